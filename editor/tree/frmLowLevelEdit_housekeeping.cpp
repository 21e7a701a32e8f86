// frmLowLevelEdit: the dump, the support files and the refresh after a template edit, as the main window
// asks for them.

#include "editor/tree/frmLowLevelEdit.h"

#include "app/ApplicationState.h"
#include "workspace/ShellWorkspace.h"

namespace sorlent {

void frmLowLevelEdit::Dump()
{
    // The dump reads the records: the edits the form shows go into them first.
    form_->CommitFormEntries();
    if (state_.ShowDump)
        state_.ShowDump();
}

void frmLowLevelEdit::UpdateSupportFiles()
{
    navigation_->GetSelection();
    // Copies: going there clicks nodes, which read the selection anew.
    const std::string type = SelectedType;
    const std::string record = SelectedRecord;
    const std::string subrecord = SelectedSubrecord;
    form_->CommitFormEntries();
    if (state_.ShowSupportFiles)
        state_.ShowSupportFiles();
    // Going to the current file rebuilds its tree, which shows what the dialog changed.
    if (CurrentFile)
        (void)navigation_->GotoRecord(type, record, state_.CurrentFileKey, subrecord, true, false, false);
}

void frmLowLevelEdit::RefreshForm()
{
    if (Busy())
        return;
    // Closing every file (before the template is edited) leaves the window showing none: the current file,
    // the clipboard file by then, is shown afresh, its tree and form built with the template read again.
    if (!CurrentFile) {
        if (state_.Files && state_.Files->Exists(state_.CurrentFileKey))
            (void)Showfile();
        return;
    }
    navigation_->GetSelection();
    const std::string type = SelectedType;
    const std::string record = SelectedRecord;
    const std::string subrecord = SelectedSubrecord;
    (void)navigation_->GotoRecord(type, record, state_.CurrentFileKey, subrecord, true, false, false);
}

} // namespace sorlent
