#include "shell/EditorWindowAway.h"

#include "app/HandlerGuard.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "shell/frmMain.h"

#include <exception>

namespace sorlent {

void EditorWindowAway::PutAway(frmMain& main)
{
    if (editor_)
        return;
    if (auto* editor = dynamic_cast<frmLowLevelEdit*>(main.CurrentPage()); editor && editor->Loaded()) {
        editor_ = editor;
        editor->Form_Unload();
    }
}

void EditorWindowAway::Restore()
{
    const QPointer<frmLowLevelEdit> editor = editor_;
    editor_ = nullptr;
    if (!editor)
        return;
    try {
        editor->Form_Load();
    } catch (const std::exception& failure) {
        ReportHandlerFailure(failure);
    }
}

} // namespace sorlent
