// esfile: creation, record addressing and reading a record body again.

#include "engine/esfile.h"

#include "engine/DataFileFormat.h"
#include "model/esError.h"
#include "model/esTypes.h"

#include <optional>
#include <utility>

namespace sorlent {

namespace {

[[noreturn]] void RaiseUnreadable(const tesRecord& record, const std::string& why)
{
    throw esError(esErrorNumber::FileIO,
        "The record " + record.Key + " cannot be read again from '" + record.ESFilename + "': " + why);
}

/// The body of `record` read again from its source file, after checking that the file still holds the
/// record's header (type and size) at its Offset and all of its body bytes.
Bytes ReadBodyAgain(const tesRecord& record)
{
    if (record.ESFilename.empty())
        RaiseUnreadable(record, "it was not read from a file");
    if (record.Offset < 1 || record.Size < 0)
        RaiseUnreadable(record,
            "its position " + std::to_string(record.Offset) + " or size " + std::to_string(record.Size)
                + " is not valid");

    FastFile reader;
    if (reader.OpenFileRead(record.ESFilename) < 0)
        RaiseUnreadable(record, "the file cannot be opened");
    // Offset is 1-based, as the check above and SeekPos show. Offset 1 and Size 100 with a 16-byte
    // header give 1 - 1 + 16 + 100 = 116, so a file of 116 bytes holds the record. The sum is
    // taken in 64 bits so large values cannot overflow.
    const std::int64_t lastByte = std::int64_t { record.Offset } - 1 + RecordHeaderSize + record.Size;
    if (lastByte > reader.Size())
        RaiseUnreadable(record,
            "the file has " + std::to_string(reader.Size()) + " bytes, the record needs "
                + std::to_string(lastByte));

    reader.SeekPos(record.Offset);
    const auto headerBytes = reader.ReadExactly(RecordHeaderSize);
    const auto header = headerBytes ? RecordHeader::Read(*headerBytes) : std::nullopt;
    if (!header)
        RaiseUnreadable(record, "its header could not be read");
    // A type or size that differs means other bytes now sit at Offset; reading them as this
    // record's body would give wrong data.
    if (header->RecordType != record.RecordType || header->Size != record.Size)
        RaiseUnreadable(record,
            "the file has changed: position " + std::to_string(record.Offset) + " holds a "
                + std::to_string(header->Size) + "-byte record of type '" + header->RecordType + "'");

    auto body = reader.ReadExactly(static_cast<std::size_t>(record.Size));
    if (!body)
        RaiseUnreadable(record, "its body could not be read");
    return std::move(*body);
}

} // namespace

// Records(1) creates slot 0 at once, so RecordsUBound is 0 while RecordCount is still -1.
esfile::esfile()
    : esRecArrayCatIndex(std::make_shared<sorlent::esRecArrayCatIndex>())
    , esRecArrayIndex(std::make_shared<sorlent::esRecArrayIndex>())
    , Records(1)
{ }

esfile::~esfile() = default;

std::int32_t esfile::GetRecordIndex(RecordRef Index) const
{
    // A numeric reference is passed on unchecked; RecordView checks the range.
    if (!Index.IsKey())
        return Index.Index();
    const auto& keys = *esRecArrayIndex;
    if (!keys.Exists(Index.Key()))
        throw esError(esErrorNumber::KeyNotFound,
            "No record has the key '" + std::string(Index.Key()) + "' in " + DescribeFile());
    return keys.Item(Index.Key())->IndexNumber;
}

const tesRecord& esfile::RecordView(RecordRef Index) const
{
    const auto index = GetRecordIndex(Index);
    // Valid indices run from 0 to RecordsUBound.
    if (index < 0 || index > RecordsUBound())
        RaiseNoSuchIndex(index);
    return Records[static_cast<std::size_t>(index)];
}

tesRecord& esfile::RecordAt(RecordRef Index)
{
    // RecordView does the look-up and the range check once for both forms; the result refers into
    // this object's non-const Records.
    return const_cast<tesRecord&>(RecordView(Index));
}

tesRecord esfile::Record(RecordRef Index) const
{
    return RecordView(Index);
}

void esfile::ReplaceRecord(std::int32_t Index, const tesRecord& vData)
{
    RecordAt(Index) = vData;
}

void esfile::LoadRecord(RecordRef RecIndex)
{
    auto& record = RecordAt(RecIndex);
    // A loaded record may hold edits that the file lacks, so it is not read again.
    if (record.Loaded)
        return;
    // ReadBodyAgain raises before anything is assigned, so a failure leaves both Data and Loaded
    // as they were.
    record.Data = ReadBodyAgain(record);
    record.Loaded = true;
}

void esfile::UnLoadRecordNoSave(RecordRef RecIndex)
{
    auto& record = RecordAt(RecIndex);
    // Packed True with Loaded False makes the record one that LoadRecord reads again from its
    // file.
    record.Packed = true;
    record.Loaded = false;
    record.Data = ByteBlock::ZeroByte();
    record.SubRecords = nullptr;
}

void esfile::ResizeRecords(std::int32_t highestIndex)
{
    if (highestIndex < 0)
        throw esError(esErrorNumber::InvalidArgument,
            "The record array of " + DescribeFile()
                + " cannot end below index 0 (asked: " + std::to_string(highestIndex) + ")");
    // highestIndex 0 keeps only the header slot; the size is always highestIndex + 1.
    Records.resize(static_cast<std::size_t>(highestIndex) + 1);
}

void esfile::RaiseNoSuchIndex(std::int32_t index) const
{
    throw esError(esErrorNumber::OutOfRange,
        "Record index " + std::to_string(index) + " is outside the record array of " + DescribeFile()
            + " (0 to " + std::to_string(RecordsUBound()) + ")");
}

std::string esfile::DescribeFile() const
{
    // A file without a name still reads well in the error messages.
    return FileName.empty() ? std::string("this file") : "'" + FileName + "'";
}

void esfile::SetCurrentEntry(std::string CatKey, std::string RecordKey, std::string SubRecordKey)
{
    ShownCatKey = std::move(CatKey);
    ShownRecordKey = std::move(RecordKey);
    ShownSubRecordKey = std::move(SubRecordKey);
}

void esfile::Mark(std::string_view key)
{
    (void)CheckedNodes->Add(key, EditNone);
}

void esfile::Unmark(std::string_view key)
{
    CheckedNodes->Remove(key);
}

void esfile::Unmark(const std::vector<std::string>& keys)
{
    // Reading an AutoNew that holds nothing would create an empty collection just to remove
    // nothing from it.
    if (CheckedNodes.IsHeld())
        CheckedNodes->RemoveKeys(keys);
}

void esfile::ClearMarks()
{
    // Dropping the collection empties the marks; the next read of CheckedNodes creates an empty
    // one.
    CheckedNodes = nullptr;
    AnyMarked = false;
}

void esfile::RecountMarks()
{
    // Reading CheckedNodes creates an empty collection when none is held, so Marked then becomes
    // False.
    AnyMarked = CheckedNodes->Count() >= 1;
}

} // namespace sorlent
