#pragma once

#include <QPointer>

namespace sorlent {

class frmLowLevelEdit;
class frmMain;

/// Unloads the editor window while the open files change under it (a file is read or saved) and loads
/// it again afterwards, so that it shows the current file afresh. Does nothing while the main window
/// shows another page.
class EditorWindowAway
{
public:
    EditorWindowAway() = default;
    EditorWindowAway(const EditorWindowAway&) = delete;
    EditorWindowAway& operator=(const EditorWindowAway&) = delete;

    /// Unloads the main window's editor window when it is loaded; once only until Restore.
    void PutAway(frmMain& main);
    /// Loads the editor window put away again, its tree taking the focus as soon as the main window takes
    /// input again; a file it cannot show is reported.
    void Restore();
    [[nodiscard]] bool IsAway() const noexcept { return !editor_.isNull(); }

private:
    QPointer<frmLowLevelEdit> editor_;
    QPointer<frmMain> main_;
};

} // namespace sorlent
