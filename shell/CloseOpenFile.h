#pragma once

#include <string>

namespace sorlent {

class frmMain;

/// The main window's close routine: closes the open file `FileKey` (empty: the current file).
///
/// A changed file that is not a clipboard file is asked about first: "Save changes to <title> before
/// closing?" with Yes, No and, when `CanCancel`, Cancel. Cancel closes nothing; No closes the file without
/// saving; Yes saves it (SaveFile) and closes it only when the save completed, so a cancelled or failed
/// save leaves the file open with its changes.
///
/// Closing lets the editor window go of its file, shows the unload window while the workspace releases
/// the file, rebuilds the file buttons and shows the file of the last button. Returns whether the file
/// was closed. Failures are raised to the caller.
bool CloseOpenFile(frmMain& main, std::string FileKey, bool CanCancel);

} // namespace sorlent
