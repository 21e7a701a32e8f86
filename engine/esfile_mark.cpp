// esfile: marking records and subrecords for deletion and copying, deleting what is marked, parent links
// and edits of a record's raw bytes.

#include "engine/esfile.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "model/esError.h"

#include <exception>
#include <limits>
#include <unordered_set>

namespace sorlent {

namespace {

constexpr std::int32_t CategoryKeyLength = 4;

/// The report points of DeleteMarked: the first one reports, then one after every PointsBetweenReports.
class DeleteProgress
{
public:
    explicit DeleteProgress(ProgressCallback* frmWaiting) noexcept
        : frmWaiting_(frmWaiting)
    { }

    /// One report point, naming `record` behind `prefix`.
    void Point(std::string_view prefix, const tesRecord& record)
    {
        if (!frmWaiting_ || ++counter_ <= PointsBetweenReports)
            return;
        frmWaiting_->Waiting(-1, std::string(prefix) + record.Key + " " + record.ID);
        counter_ = 0;
    }

    /// A step reported whatever the counter says.
    void Report(const std::string& text)
    {
        if (frmWaiting_)
            frmWaiting_->Waiting(-1, text);
    }

private:
    static constexpr std::int32_t PointsBetweenReports = 217;
    ProgressCallback* frmWaiting_;
    std::int32_t counter_ = PointsBetweenReports;
};

} // namespace

// ---- marks ------------------------------------------------------------------------------------------------

std::shared_ptr<esSubRecord> esfile::UnpackedSubRecord(std::int32_t index, std::string_view SubRecordKey)
{
    if (RecordView(index).Packed)
        UnPackRecord(index, false);
    const auto& record = RecordView(index);
    if (!record.SubRecords)
        RaiseKeyNotFound(SubRecordKey);
    return record.SubRecords->Item(SubRecordKey);
}

void esfile::MarkAsDeleted(RecordRef RecordKey, std::string_view SubRecordKey)
{
    const auto index = GetRecordIndex(RecordKey);
    if (!SubRecordKey.empty()) {
        UnpackedSubRecord(index, SubRecordKey)->Deleted = true;
        return;
    }
    auto& record = RecordAt(index);
    record.Deleted = true;

    // The direct children go with a record whose type precedes them.
    const auto precedes = FormatTemplate
        ? FormatTemplate->FindInstr(record.RecordType, RecordTypeEntry::PrecedesChildren)
        : nullptr;
    const auto children = precedes ? esRecArrayCatIndex->Item(precedes->Value1()) : nullptr;
    if (!children)
        return;
    const std::string parentKey = record.Key;
    for (const auto& member : *children->esRecArrayCatEntries) {
        auto& child = RecordAt(member->IndexNumber);
        if (child.ParentRecord == parentKey)
            child.Deleted = true;
    }
}

void esfile::ClearSubrecordLookup(RecordRef RecordKey, std::string_view SubRecordKey)
{
    const auto index = GetRecordIndex(RecordKey);
    const auto subRecord = UnpackedSubRecord(index, SubRecordKey);
    (void)DecodeSubRecord(RecordView(index), subRecord.get());
    // A subrecord that could not be decoded stays packed (the message has been shown): it has no fields.
    if (subRecord->Packed())
        return;
    for (const auto& property : *subRecord->Properties()) {
        if (property->DataType == esptString)
            property->Data = std::string();
    }
}

void esfile::MarkForCopy(RecordRef RecordKey, std::string_view SubRecordKey)
{
    const auto index = GetRecordIndex(RecordKey);
    auto& record = RecordAt(index);
    if (SubRecordKey.empty()) {
        record.Copy = 2;
        record.CopyModifier = aieReplace;
        return;
    }
    record.Copy = 1;
    const auto subRecord = UnpackedSubRecord(index, SubRecordKey);
    subRecord->Copy = true;
    subRecord->CopyModifer = aieReplace;
}

void esfile::UnMarkCopy(RecordRef RecordKey, std::string_view SubRecordKey) noexcept
{
    try {
        const auto index = GetRecordIndex(RecordKey);
        auto& record = RecordAt(index);
        record.Copy = 0;
        if (SubRecordKey.empty()) {
            record.CopyModifier = aieCancelCopy;
            return;
        }
        const auto subRecord = UnpackedSubRecord(index, SubRecordKey);
        subRecord->Copy = false;
        subRecord->CopyModifer = aieCancelCopy;
    } catch (const std::exception&) {
        // The copy engine unmarks what it has copied; a mark that is gone already needs nothing.
    }
}

void esfile::CancelProcess() noexcept
{
    Cancelled = true;
}

// ---- deleting what is marked
// -------------------------------------------------------------------------------

void esfile::DeleteMarked(bool UpdateClipboardHeader, ProgressCallback* frmWaiting)
{
    DeleteProgress progress(frmWaiting);
    esKeys->clear();
    esChildRecordIndex parentKeys;

    // One pass closes every gap: each kept record moves down once, to the slot behind the kept records
    // before it, so the pass stays linear however scattered the removed records are. A removed record is
    // listed with the index it has once the runs of removed records before it are closed.
    const std::int32_t last = RecordsUBound();
    std::int32_t kept = 0;
    std::int32_t removedBeforeRun = 0;
    bool inRun = false;
    for (std::int32_t at = 0; at <= last; ++at) {
        auto& record = Records[static_cast<std::size_t>(at)];
        if (record.Deleted) {
            if (!inRun)
                removedBeforeRun = at - kept;
            progress.Point(inRun ? "Adding Record " : "Scanning Record ", record);
            inRun = true;
            esKeys->Add(record.Key, at - removedBeforeRun, record.ID);
            if (!record.ParentRecord.empty())
                parentKeys.Add(record.ParentRecord);
            continue;
        }
        inRun = false;
        progress.Point("Scanning Record ", record);
        if (record.SubRecords)
            record.SubRecords->RemoveWhere([](const esSubRecord& subRecord) { return subRecord.Deleted; });
        if (kept != at) {
            // A slot that still holds a removed record gives it up; one whose record moved on takes the next.
            auto& slot = Records[static_cast<std::size_t>(kept)];
            if (slot.Deleted)
                progress.Point("Deleting Record ", slot);
            else
                progress.Point("Re-indexing Record ", record);
            slot = std::move(record);
        }
        ++kept;
    }

    const std::int32_t removed = last + 1 - kept;
    if (removed >= 1) {
        RecordCount = last - removed;
        progress.Report("Resizing Record Collection...");
        if (RecordCount > -1)
            Records.resize(static_cast<std::size_t>(kept));
        else
            Records.assign(1, tesRecord {});
        RebuildIndices(frmWaiting);
        // The links are repaired before anything that may fail (unpacking a record for a mark), so that no
        // child list ever names a record that is gone.
        RepairParentLinks(parentKeys);
        progress.Report("Clearing Checked Entries...");
        DropMarksOfRemovedEntries();
        UpdateFileHeader(UpdateClipboardHeader);
    }
    // Nothing is shown for an index that cannot be written: readers then find no index, or the old one.
    (void)BuildReferenceIndex(frmWaiting);
}

void esfile::RepairParentLinks(const esChildRecordIndex& parentKeys)
{
    const auto& keys = *esRecArrayIndex;
    for (const auto& parent : parentKeys) {
        if (!keys.Exists(parent->Key))
            continue;
        if (const auto& children = RecordView(parent->Key).ChildRecords)
            children->RemoveWhere([&](const esChildRecordEntry& child) { return !keys.Exists(child.Key); });
    }
    // A record whose parent went stays; without a parent it is saved like any other record. A link left to
    // the removed key would tie it to whatever record takes that key next.
    for (auto& record : Records) {
        if (!record.ParentRecord.empty() && !keys.Exists(record.ParentRecord)) {
            record.ParentRecord.clear();
            record.ParentID.clear();
        }
    }
}

void esfile::DropMarksOfRemovedEntries()
{
    if (!CheckedNodes.IsHeld())
        return;
    auto& marks = *CheckedNodes;
    const auto holds = [this](std::string_view key) {
        const auto dot = key.find('.');
        const auto first = key.substr(0, dot);
        if (first.size() == CategoryKeyLength) {
            const auto category = esRecArrayCatIndex->Item(first);
            return category && category->esRecArrayCatEntries->Count() > 0;
        }
        if (!esRecArrayIndex->Exists(first))
            return false;
        const auto rest = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
        // Only a key of exactly two parts names a subrecord.
        if (dot == std::string_view::npos || rest.find('.') != std::string_view::npos)
            return true;
        const auto index = GetRecordIndex(first);
        if (RecordView(index).Packed)
            UnPackRecord(index, false);
        const auto& subRecords = RecordView(index).SubRecords;
        return subRecords && subRecords->Exists(rest);
    };
    // Every mark is judged first and the list changed once: judging may fail (a record that cannot be
    // unpacked), and must not leave the list half changed.
    std::unordered_set<const esCheckedEntry*> gone;
    for (auto position = marks.Count(); position >= 1; --position) {
        const auto mark = marks.Item(position);
        if (!holds(mark->Key))
            gone.insert(mark.get());
    }
    marks.RemoveWhere([&](const esCheckedEntry& mark) { return gone.contains(&mark); });
}

// ---- parent links, copy levels, raw bytes, subrecord order ---------------------------------------------

void esfile::SetParentRecord(RecordRef RecordKey, std::string_view ParentRecordKey)
{
    // Both records are found before anything changes.
    const auto index = GetRecordIndex(RecordKey);
    const auto parentIndex = GetRecordIndex(ParentRecordKey);
    auto& record = RecordAt(index);
    auto& parent = RecordAt(parentIndex);

    if (!record.ParentRecord.empty() && esRecArrayIndex->Exists(record.ParentRecord)) {
        const auto previousIndex = GetRecordIndex(record.ParentRecord);
        const auto& previousChildren = RecordView(previousIndex).ChildRecords;
        if (previousIndex != parentIndex && previousChildren && previousChildren->Exists(record.Key))
            previousChildren->Remove(record.Key);
    }
    record.ParentRecord = parent.Key;
    record.ParentID = parent.ID;
    if (!parent.ChildRecords)
        parent.ChildRecords = std::make_shared<esChildRecordIndex>();
    parent.ChildRecords->Add(record.Key);
}

void esfile::SetRecordCopyLevel(RecordRef RecordKey, std::int32_t CopyLevel)
{
    RecordAt(RecordKey).Copy = CopyLevel;
}

void esfile::SetRecordByte(RecordRef RecordKey, std::int32_t Offset, std::uint8_t Value)
{
    const auto index = GetRecordIndex(RecordKey);
    const auto& record = RecordView(index);
    if (!record.Packed)
        throw esError(esErrorNumber::InvalidArgument,
            "The record " + record.Key + " is unpacked: its bytes are made when it is packed");
    if (Offset < 0 || Offset >= record.Size)
        throw esError(esErrorNumber::OutOfRange,
            "Byte " + std::to_string(Offset) + " is outside the " + std::to_string(record.Size)
                + " bytes of the record " + record.Key);
    LoadRecord(index);
    auto& loaded = RecordAt(index);
    if (static_cast<std::size_t>(Offset) >= loaded.Data.size())
        throw std::out_of_range(
            "Byte " + std::to_string(Offset) + " is outside the bytes held for " + loaded.Key);
    // The record's bytes become its own before the write: the file's image is shared.
    loaded.Data.MutableData()[static_cast<std::size_t>(Offset)] = Value;
    loaded.SubRecords = nullptr;
}

void esfile::SetRecordBytes(RecordRef RecordKey, const sorlent::Bytes& Bytes)
{
    auto& record = RecordAt(RecordKey);
    if (Bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw esError(esErrorNumber::OutOfRange,
            "The record " + record.Key + " cannot hold " + std::to_string(Bytes.size()) + " bytes");
    record.Size = static_cast<std::int32_t>(Bytes.size());
    record.Data = Bytes.empty() ? ByteBlock::ZeroByte() : ByteBlock(Bytes);
    record.Packed = true;
    record.Loaded = true;
    record.SubRecords = nullptr;
}

void esfile::SetSubrecords(RecordRef RecordKey, std::shared_ptr<esSubRecords> Subrecords)
{
    RecordAt(RecordKey).SubRecords = std::move(Subrecords);
}

} // namespace sorlent
