#include "editor/form/FormButtonActions.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "controls/frmSortSubrecords.h"
#include "editor/form/RecordFormController.h"
#include "editor/tree/EditorClipboard.h"
#include "editor/tree/EditorForm.h"
#include "editor/tree/EditorNavigation.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"

#include <string>

namespace sorlent {

FormButtonActions::FormButtonActions(frmLowLevelEdit& window, const RecordFormController& form)
    : window_(window)
    , form_(form)
{ }

void FormButtonActions::Click(FormButton button, std::int32_t position) const
{
    if (window_.NavigationLocked && !ActsWhileNavigationLocked(button))
        return;
    if (position < 1 || position > form_.FormEntries.Count())
        return;
    // Held for the whole click: the work may empty the form the entry belongs to.
    const esLLFormEntries::Pointer entry = form_.FormEntries.Item(position);
    RunHandler([&] { Act(button, *entry); });
}

void FormButtonActions::Act(FormButton button, const esLLFormEntry& entry) const
{
    EditorClipboard& clipboard = window_.ClipboardCommands();
    EditorForm& form = window_.RecordForm();
    switch (button) {
    case FormButton::MarkDelete:
        // Only deleting asks: a cut keeps the entries on the clipboard.
        if (window_.State().Options.ConfirmDelete
            && ShowMessage("Delete marked Records?", MsgButtons::YesNo) != MsgAnswer::Yes)
            break;
        clipboard.CutCopyDeleteMarked(true, false);
        break;
    case FormButton::MarkCut:
        clipboard.CutCopyDeleteMarked(true, true);
        break;
    case FormButton::MarkCopy:
        clipboard.CutCopyDeleteMarked(false, true);
        break;
    case FormButton::MarkShow:
        window_.ShowMarked();
        break;
    case FormButton::MarkUndo:
        window_.UnMark();
        break;
    case FormButton::RecDelete:
        clipboard.CopyCutDelete(EditDelete, entry.RecordKey, std::string());
        break;
    case FormButton::RecCut:
        clipboard.CopyCutDelete(EditCut, entry.RecordKey, std::string());
        break;
    case FormButton::RecCopy:
        clipboard.CopyCutDelete(EditCopy, entry.RecordKey, std::string());
        break;
    case FormButton::RecPaste:
        // The merge flags the file changed itself, and only when it merged something.
        clipboard.Paste(true, true, entry.RecordKey);
        break;
    case FormButton::SubDelete:
        clipboard.CopyCutDelete(EditDelete, entry.RecordKey, entry.SubRecordKey);
        break;
    case FormButton::SubCut:
        clipboard.CopyCutDelete(EditCut, entry.RecordKey, entry.SubRecordKey);
        break;
    case FormButton::SubCopy:
        clipboard.CopyCutDelete(EditCopy, entry.RecordKey, entry.SubRecordKey);
        break;
    case FormButton::RecSortSubRecs:
        SortSubrecords(entry);
        break;
    case FormButton::RecFind:
        window_.BrowseReferences(entry.RecordKey);
        break;
    case FormButton::ShowRawRecord:
        window_.EditRawData(entry.RecordKey, std::string());
        break;
    case FormButton::ShowRawSubRecord:
        window_.EditRawData(entry.RecordKey, entry.SubRecordKey);
        break;
    case FormButton::Previous:
        Page(1);
        break;
    case FormButton::More:
        Page(form_.LastShownOffset + 1);
        break;
    case FormButton::ShowChildren: {
        const std::string parent = entry.RecordKey;
        form.CommitFormEntries();
        form.BuildForm(1, true, true, parent);
        break;
    }
    case FormButton::ShowParent:
        form.CommitFormEntries();
        form.BuildForm(1, true, false, std::string());
        break;
    default:
        break;
    }
}

void FormButtonActions::Page(std::int32_t offset) const
{
    EditorForm& form = window_.RecordForm();
    form.CommitFormEntries();
    if (form_.ShowChildren) {
        // A copy: the build writes the field it is passed.
        const std::string parent = form_.ParentRecordKey;
        form.BuildForm(offset, true, true, parent);
    } else {
        form.BuildForm(offset, false, false, std::string());
    }
}

void FormButtonActions::SortSubrecords(const esLLFormEntry& entry) const
{
    window_.GetSelection();
    // The selected record's nodes list its subrecords, which the window's own sort lists again.
    if (entry.RecordKey == window_.SelectedRecord) {
        window_.SortSubrecords();
        return;
    }
    // A record of the marked or the child-records view: the form shows it again in its new order.
    const auto file = window_.CurrentFile;
    if (!file)
        return;
    const std::string record = entry.RecordKey;
    EditorForm& form = window_.RecordForm();
    // The dialog packs the record: pending edits of the form go into its subrecords first.
    form.CommitFormEntries();
    ShowSortSubrecords(window_.State(), file->FileName, record, window_.window());
    // Forced: a form kept from before the sort would name subrecords that have moved.
    const std::string parent = form_.ShowChildren ? form_.ParentRecordKey : std::string();
    form.BuildForm(1, true, form_.ShowChildren, parent);
}

} // namespace sorlent
