// frmLowLevelEdit: the dump, the support files and the refresh after a template edit, as the main window
// asks for them.

#include "editor/tree/frmLowLevelEdit.h"

#include "app/ApplicationState.h"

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
    if (Busy() || !CurrentFile)
        return;
    navigation_->GetSelection();
    const std::string type = SelectedType;
    const std::string record = SelectedRecord;
    const std::string subrecord = SelectedSubrecord;
    (void)navigation_->GotoRecord(type, record, state_.CurrentFileKey, subrecord, true, false, false);
}

} // namespace sorlent
