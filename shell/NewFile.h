#pragma once

namespace sorlent {

class frmMain;

/// "&New": the template dialog chooses a record template of the program folder's "Templates" folder; a
/// new file is made from it under the first free key "NewFile", "NewFile001", ..., which is also its file
/// name, save name and title, marked changed and not yet on disk, and is shown. Nothing happens while the
/// editor window is busy or when no template was chosen. A template that cannot be read is not reported
/// here (the load reports what it meets); the new file is added all the same.
void mnuFileNew_Click(frmMain& main);

} // namespace sorlent
