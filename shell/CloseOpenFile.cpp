#include "shell/CloseOpenFile.h"

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"
#include "shell/FileButtonBar.h"
#include "shell/SaveFile.h"
#include "shell/frmMain.h"
#include "shell/frmUnload.h"
#include "workspace/ShellWorkspace.h"

#include <QToolButton>

#include <memory>

namespace sorlent {

bool CloseOpenFile(frmMain& main, std::string FileKey, bool CanCancel)
{
    ApplicationState& state = main.State();
    if (FileKey.empty())
        FileKey = state.CurrentFileKey;

    // The form's pending edits are committed against the file shown, while it is still the current file:
    // the save below makes the closing file current first.
    if (state.CurrentEditorForm)
        state.CurrentEditorForm->Save();

    const auto file = state.Files->Item(FileKey);
    if (file->Changed() && !file->Clipboard) {
        const auto answer = ShowMessage("Save changes to " + file->FileTitle + " before closing?",
            CanCancel ? MsgButtons::YesNoCancel : MsgButtons::YesNo, MsgIcon::Question);
        if (answer == MsgAnswer::Cancel)
            return false;
        if (answer == MsgAnswer::Yes) {
            state.CurrentFileKey = FileKey;
            // The changes are never dropped without the user's word: a save that did not complete keeps
            // the file open.
            if (!SaveFile(main, false))
                return false;
        }
    }

    state.CurrentFileKey = FileKey;
    if (state.CurrentEditorForm)
        state.CurrentEditorForm->CloseFile();

    FileButtonBar& buttons = *main.FileButtons();
    {
        const auto unload = std::make_unique<frmUnload>(state, &main);
        unload->show();
        YieldToEventLoop();
        // The first button's file (a clipboard file) is the one selected while the file goes.
        if (!buttons.Buttons().isEmpty())
            buttons.Press(buttons.Buttons().constFirst());
        if (state.Files->Exists(FileKey))
            state.Files->Remove(FileKey);
        if (state.Files->Count() == 0)
            main.Report(ClosableFileOpen { false });
        unload->close();
    }
    main.RefreshFileButtons({});

    if (!buttons.Buttons().isEmpty()) {
        QToolButton* last = buttons.Buttons().constLast();
        buttons.Press(last);
        main.Toolbar1_ButtonClick(last);
    }
    return true;
}

} // namespace sorlent
