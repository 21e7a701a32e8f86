// esFiles: copying marked records and subrecords from one open file into another.

#include "workspace/esFiles.h"

#include "engine/esfile.h"
#include "model/esError.h"
#include "workspace/CopyProgress.h"
#include "workspace/PartialCopy.h"
#include "workspace/RecordPlacer.h"
#include "workspace/WholeRecordCopy.h"

#include <string>
#include <vector>

namespace sorlent {

namespace {

/// True when the source holds a record marked for copy; each record looked at is counted, up to the
/// first marked one.
bool AnyMarked(const esfile& source, CopyProgress& progress)
{
    for (std::int32_t index = 0; index <= source.RecordCount; ++index) {
        const auto& record = source.RecordView(index);
        progress.Count([&] { return "Checking Record " + record.RecordType + " " + record.ID; });
        if (record.Copy != 0)
            return true;
    }
    return false;
}

/// Whether the mark `key` of `file` names something it holds: a record key the record-key index holds (a
/// bare category key while the category has records), or a subrecord the record holds. A packed record is
/// unpacked to look for the subrecord and packed again.
bool NamesHeldEntry(esfile& file, const std::string& key)
{
    const auto dot = key.find('.');
    const auto recordKey = key.substr(0, dot);
    if (!file.esRecArrayIndex->Exists(recordKey)) {
        const auto category = dot == std::string::npos ? file.esRecArrayCatIndex->Item(recordKey) : nullptr;
        return category && category->esRecArrayCatEntries->Count() > 0;
    }
    if (dot == std::string::npos)
        return true;
    const auto subRecordKey = key.substr(dot + 1);
    const auto index = file.GetRecordIndex(recordKey);
    const bool packed = file.RecordView(index).Packed;
    if (packed)
        file.UnPackRecord(index, false);
    const auto& subRecords = file.RecordView(index).SubRecords;
    const bool held = subRecords && subRecords->Exists(subRecordKey);
    if (packed)
        file.PackRecord(index, false);
    return held;
}

/// Drops the marks of `file` that name nothing it holds, judged from the last to the first. The list
/// changes once, after every mark was judged: a copy into an emptied clipboard file may leave thousands of
/// marks naming nothing, and removing them one by one would renumber the rest each time.
void DropMarksOfMissingEntries(esfile& file, CopyProgress& progress)
{
    const auto& marks = *file.CheckedNodes;
    std::vector<std::string> gone;
    for (auto position = marks.Count(); position >= 1; --position) {
        const auto mark = marks.Item(position);
        progress.Count([&] { return "Updating Marked Entries " + mark->Key; });
        if (!NamesHeldEntry(file, mark->Key))
            gone.push_back(mark->Key);
    }
    file.Unmark(gone);
}

} // namespace

void esFiles::CopyMarked(std::string_view SourceFileKey, std::string& DestFileKey, bool UpdateClipboardHeader,
    ProgressCallback* frmWaiting, bool ReplaceClipboard, bool& MergeRecords, std::string_view DestRecordKey,
    PasteMergeTypes PasteMergeType)
{
    const auto source = Item(SourceFileKey);
    std::shared_ptr<esfile> destination;
    if (DestFileKey.empty()) {
        destination = FirstClipboardFile();
        if (!destination)
            throw esError(esErrorNumber::KeyNotFound, "No clipboard file is open to copy into");
        DestFileKey = destination->FileName;
    } else {
        destination = Item(DestFileKey);
    }

    CopyProgress progress(frmWaiting);
    if (AnyMarked(*source, progress)) {
        const bool merging = !DestRecordKey.empty();
        // A merge that names no record merges each record into the destination's record of its type and ID.
        const bool mergingByID = MergeRecords && !merging;
        const bool emptyFirst = ReplaceClipboard && destination->Clipboard && destination != source;
        if (merging) {
            (void)destination->RecordView(DestRecordKey);
            if (emptyFirst)
                throw esError(esErrorNumber::KeyNotFound,
                    "The record '" + std::string(DestRecordKey) + "' would be gone once '"
                        + destination->FileName + "' is emptied for the copy");
        }

        // The index rebuild below first drops the keys on this list; a copy removes no record.
        destination->esKeys->clear();
        if (emptyFirst)
            destination->ClearRecords(nullptr);
        MergeRecords = merging || mergingByID;

        RecordPlacer placer(*destination);
        WholeRecordCopy wholeCopy(*source, placer, config_.get(), progress);
        PartialCopy partialCopy(
            *source, placer, config_.get(), progress, std::string(DestRecordKey), PasteMergeType);
        const auto lastIndex = source->RecordCount;
        for (std::int32_t index = 0; index <= lastIndex; ++index) {
            if (mergingByID)
                partialCopy.PrepareMergeByID(index);
            if (!merging || partialCopy.PrepareMerge(index)) {
                const auto level = source->RecordView(index).Copy;
                if (level == 2)
                    wholeCopy.Copy(index);
                else if (level == 1)
                    partialCopy.Copy(index);
            }
            if (source->RecordView(index).Copy != 0)
                source->UnMarkCopy(index);
        }

        destination->UpdateFileHeader(UpdateClipboardHeader);
        destination->RebuildIndices(frmWaiting);
        // The reference index only speeds up searches: one that cannot be written is rebuilt by the next
        // change, as after a deletion.
        (void)destination->BuildReferenceIndex(frmWaiting);
    } else {
        destination->esKeys->clear();
    }

    DropMarksOfMissingEntries(*destination, progress);

    if (frmWaiting) {
        for (std::int32_t percent = 10; percent <= 100; ++percent)
            frmWaiting->Waiting(percent, {});
        frmWaiting->DoneWaiting();
    }
}

} // namespace sorlent
