// frmLowLevelEdit: inserting a record or a subrecord. The file engine decides what the new entry holds and
// where it goes; the window passes the chosen type on and selects the result by writing the file's
// remembered position, to which Showfile returns.

#include "editor/tree/frmLowLevelEdit.h"

#include "controls/frmInsertRecord.h"
#include "controls/frmInsertSubrecord.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/RecordTreeView.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"

namespace sorlent {

namespace {

/// The file's remembered position becomes the new entry, and the window shows the file there again.
void SelectInserted(frmLowLevelEdit& window, esfile& file, const std::string& category,
    const std::string& record, const std::string& subrecord)
{
    file.SetCurrentEntry(category, record, subrecord);
    (void)window.Showfile();
    window.Tree1()->setFocus();
}

/// The key the subrecord `key` of the unpacked record `record` has once the record is packed and
/// unpacked again. A new subrecord's key counts from 1 where unpacking counts positions from 0, and
/// showing the file packs the record it had open: the record is packed and unpacked here, so that the
/// key that is remembered is the one the tree will list.
std::string KeyAfterRepacking(esfile& file, const std::string& record, const std::string& key)
{
    const auto& subrecords = *file.RecordView(record).SubRecords;
    std::int32_t position = 1;
    for (const auto& subrecord : subrecords) {
        if (subrecord->Key == key)
            break;
        ++position;
    }
    file.PackRecord(record, false);
    file.UnPackRecord(record, false);
    return file.RecordView(record).SubRecords->Item(position)->Key;
}

} // namespace

void frmLowLevelEdit::AddRecord()
{
    if (Busy() || !CurrentFile)
        return;
    const std::optional<std::string> chosen = ShowInsertRecord(state_, window());
    if (!chosen || chosen->empty())
        return;
    const std::string type = *chosen;
    const auto file = CurrentFile;

    const std::int32_t index = file->AddRecord(type, true, false);
    if (index < 0) {
        ShowMessage("The Record could not be added because there is already a " + type
            + " record in the file.\n\nOnly one " + type + " record is allowed per file.");
        return;
    }
    // Flagged at once, so that the new record is never left unsaved without a word whatever follows.
    file->MarkChanged();
    form_->ClearForm(true);
    SelectInserted(*this, *file, type, file->RecordView(index).Key, std::string());
}

void frmLowLevelEdit::AddSubrecord()
{
    if (Busy() || !CurrentFile)
        return;
    const RecordTreeModel::Node* node = SelectedNode();
    if (!node)
        return;
    const RecordTreeModel::NodeLevel level = model_->LevelOf(*node);
    if (level == RecordTreeModel::NodeLevel::Category) {
        // The tree's next click on a record or subrecord enables the command again.
        host_->Report(NoRecordOpen {});
        return;
    }
    const std::string recordKey
        = level == RecordTreeModel::NodeLevel::Record ? node->Data.Key : node->Parent->Data.Key;
    const std::string recordType = recordKey.substr(0, 4);
    const auto file = CurrentFile;

    const std::optional<std::string> chosen
        = ShowInsertSubrecord(state_, file->FileName, recordKey, window());
    if (!chosen || chosen->empty())
        return;
    const std::string type = *chosen;
    form_->ClearForm(true);

    const std::string added = file->AddSubrecord(recordKey, type);
    if (added == esfile::NotUnique) {
        ShowMessage("The subrecord could not be added because there is already a " + type
            + " subrecord in the selected record.\n\nOnly one " + type + " subrecord is allowed in a "
            + recordType + " record.");
        // The form emptied above comes back for the selection as it is.
        (void)navigation_->GotoRecord(
            recordType, recordKey, std::string(), std::string(), false, false, false);
        return;
    }
    file->MarkChanged();
    SelectInserted(*this, *file, recordType, file->RecordView(recordKey).Key,
        KeyAfterRepacking(*file, recordKey, added));
}

} // namespace sorlent
