#pragma once

#include "editor/form/RecordFormController.h"

namespace sorlent {

class frmLowLevelEdit;

/// What the record form works on in the editor window: the window's file, tree, selection and progress
/// display, read from the window itself at each use. The form's edits and its commit thereby reach the
/// file the window shows without a detour through the main window.
[[nodiscard]] RecordFormContext EditorWindowFormContext(frmLowLevelEdit& window);

} // namespace sorlent
