#include "shell/EditorWindowAway.h"

#include "app/HandlerGuard.h"
#include "editor/tree/RecordTreeView.h"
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
        main_ = &main;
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
    // The tree takes the focus, so that the arrows move from the node shown again at once; the main
    // window may still be locked while the files change.
    if (main_)
        main_->FocusWhenUnlocked(editor->Tree1());
}

} // namespace sorlent
