/*
 * Runs the New command: once a template is chosen, it adds a workspace file under a free NewFile
 * key, reads the template named by state.DlgFileKey into it, and shows it.
 */
#include "shell/NewFile.h"

#include "app/ApplicationState.h"
#include "engine/esfile.h"
#include "shell/NewFileKey.h"
#include "shell/frmMain.h"
#include "shell/frmSelectTemplate.h"
#include "workspace/ShellWorkspace.h"

namespace sorlent {

void mnuFileNew_Click(frmMain& main)
{
    ApplicationState& state = main.State();
    if (state.PageBusy() || !state.Files)
        return;
    if (ShowSelectTemplate(state, &main).empty())
        return;

    const std::string key = NewFileKey([&state](std::string_view each) { return state.Files->Exists(each); });
    const auto file = state.Files->Add(key);
    (void)file->LoadFile(
        (state.ProgramFolder / "Templates" / state.DlgFileKey).string(), true, true, nullptr);
    // Set after the load so that the new key replaces the template's names and flags; the load's
    // result is ignored.
    file->FileExists = false;
    file->FileTitle = key;
    file->SaveFileName = key;
    file->FileName = key;
    file->IsSupport = false;
    file->Clipboard = false;
    file->MarkChanged();

    main.RefreshFileButtons({});
    main.ClickFileButton(key);
}

} // namespace sorlent
