// esFiles: carrying out the actions chosen for the relatives of a dependency scan.

#include "workspace/esFiles.h"

#include "engine/esRecArrayIndex.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"
#include "workspace/CopyProgress.h"

#include <string>

namespace sorlent {

namespace {

bool Removes(EditAction action)
{
    return action == EditDelete || action == EditCut;
}

/// Whether the action marks the relative for deletion: a cleared record is deleted too.
bool MarksForDeletion(const esRelative& relative)
{
    return Removes(relative.Action) || (relative.Action == EditClear && relative.SubRecordKey.empty());
}

/// Sets the marks the relative's action asks for in `file`.
void Tag(esfile& file, const esRelative& relative)
{
    const auto& record = relative.RecordKey;
    const auto& subRecord = relative.SubRecordKey;
    switch (relative.Action) {
    case EditDelete:
        file.MarkAsDeleted(record, subRecord);
        break;
    case EditCut:
        file.MarkAsDeleted(record, subRecord);
        file.MarkForCopy(record, subRecord);
        break;
    case EditCopy:
        file.MarkForCopy(record, subRecord);
        break;
    case EditClear:
        if (subRecord.empty())
            file.MarkAsDeleted(record);
        else
            file.ClearSubrecordLookup(record, subRecord);
        break;
    default:
        break;
    }
}

} // namespace

void esFiles::ProcessRelatives(std::string DestFileKey, ProgressCallback* frmWaiting, bool ReplaceClipboard)
{
    if (DestFileKey.empty()) {
        if (const auto clipboard = FirstClipboardFile())
            DestFileKey = clipboard->FileName;
    }

    const auto& relatives = *esRelatives;
    const std::string sourceKey = relatives.Count() > 0 ? relatives.Item(1)->FileKey : std::string();

    // A cut deletes what it copies: without a place for the copy it would only delete.
    for (const auto& relative : relatives) {
        if (relative->Action != EditCut)
            continue;
        std::string refusal;
        if (DestFileKey.empty())
            refusal = "There is no clipboard file to take the records that are cut. Nothing was changed.";
        else if (Item(sourceKey)->Clipboard)
            refusal = "Records cannot be cut from the clipboard file. Nothing was changed.";
        if (refusal.empty())
            break;
        ShowMessage(refusal, MsgButtons::OK, MsgIcon::Warning);
        if (frmWaiting)
            frmWaiting->DoneWaiting();
        return;
    }

    CopyProgress tagging(frmWaiting);
    bool sourceMarkedForDeletion = false;
    for (const auto& relative : relatives) {
        tagging.Count([&] { return "Tagging Record " + relative->RecordKey + " " + relative->ID; });
        const auto file = Item(relative->FileKey);
        Tag(*file, *relative);
        // Emptied text fields are an edit of the file at once; deletions count when they are carried out.
        if (relative->Action == EditClear && !relative->SubRecordKey.empty())
            file->MarkChanged();
        if (MarksForDeletion(*relative) && file == Item(sourceKey))
            sourceMarkedForDeletion = true;
    }

    if (!sourceKey.empty() && !DestFileKey.empty() && !Item(sourceKey)->Clipboard) {
        bool mergeRecords = false;
        CopyMarked(
            sourceKey, DestFileKey, false, frmWaiting, ReplaceClipboard, mergeRecords, "", SameRecordType);
    }

    if (sourceMarkedForDeletion) {
        const auto source = Item(sourceKey);
        source->DeleteMarked(false, frmWaiting);
        source->MarkChanged();
    }

    if (!LeaveRecordsUnpacked()) {
        for (const auto& relative : relatives) {
            if (Removes(relative->Action) || !relative->SubRecordKey.empty() || !relative->RecordPacked)
                continue;
            // By key: the deletion moves records, and a record it removed is not there to pack.
            const auto file = Item(relative->FileKey);
            if (file->esRecArrayIndex->Exists(relative->RecordKey))
                file->PackRecord(relative->RecordKey, false);
        }
    }

    if (frmWaiting)
        frmWaiting->DoneWaiting();
}

} // namespace sorlent
