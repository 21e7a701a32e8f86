// esfile: records split into subrecords and joined again, and the subrecord-header view.

#include "engine/esfile.h"

#include "config/TemplateVocabulary.h"
#include "engine/CastFailures.h"
#include "engine/DataFileFormat.h"
#include "engine/SubrecordLayouts.h"
#include "engine/modCast.h"
#include "model/LittleEndian.h"
#include "model/TextCompare.h"
#include "model/esError.h"
#include "platform/MessageBoxService.h"

#include <algorithm>
#include <limits>
#include <span>

namespace sorlent {

namespace {

/// The bytes of a record's Data that hold its subrecords: Size of them, as far as Data has them.
std::int64_t SubrecordBytes(const tesRecord& record)
{
    return std::min<std::int64_t>(record.Size, static_cast<std::int64_t>(record.Data.size()));
}

/// A subrecord does not fit in its record: the conversion's message, then the error that says where.
[[noreturn]] void RaiseOverrun(
    const std::string& file, const tesRecord& record, std::int32_t offset, const std::string& why)
{
    {
        const CastPlaceScope place(CastPlaceScope::Record { record.Key, record.ID });
        const CastPlaceScope subrecord(CastPlaceScope::Subrecord { {}, 0, offset });
        ReportCastFailure();
    }
    throw esError(esErrorNumber::OutOfRange,
        "The record " + record.Key + " of " + file + " cannot be unpacked: at offset "
            + std::to_string(offset) + ", " + why);
}

/// True when `bytes` begin with the subrecord header packing writes for `type` and `size`.
bool IsHeaderOf(const ByteBlock& bytes, std::string_view type, std::int32_t size)
{
    if (bytes.size() < static_cast<std::size_t>(SubrecordHeaderSize) || type.size() > 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto expected = i < type.size() ? static_cast<std::uint8_t>(type[i]) : std::uint8_t { 0 };
        if (bytes[i] != expected)
            return false;
    }
    return ReadLE<std::int32_t>(bytes, 4) == size;
}

/// A subrecord type's four bytes as one number, the ASCII letters upper-cased: two types equal without
/// regard to case have the same code.
std::uint32_t NoCaseTypeCode(std::string_view type) noexcept
{
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < type.size() && i < 4; ++i)
        code |= std::uint32_t { static_cast<unsigned char>(AsciiUpper(type[i])) } << (8 * i);
    return code;
}

std::string RemainText(const tesRecord& record, std::int64_t offset)
{
    return "only " + std::to_string(std::max<std::int64_t>(SubrecordBytes(record) - offset, 0))
        + " of the record's " + std::to_string(record.Size) + " bytes remain";
}

} // namespace

SubrecordLayouts& esfile::Layouts()
{
    if (!LayoutCache)
        LayoutCache = std::make_shared<SubrecordLayouts>();
    return *LayoutCache;
}

// ---- reading subrecords out of a record's bytes ----------------------------------------------------------

esSubRecHeader esfile::ReadSubRecordHeader(const tesRecord& record, std::int32_t Offset) const
{
    const auto available = SubrecordBytes(record) - Offset;
    const auto header = available >= SubrecordHeaderSize
        ? SubrecordHeader::Read(record.Data.span().subspan(static_cast<std::size_t>(Offset)))
        : std::nullopt;
    if (!header)
        RaiseOverrun(DescribeFile(), record, Offset,
            "a subrecord header needs " + std::to_string(SubrecordHeaderSize) + " bytes, but "
                + RemainText(record, Offset));
    if (header->Size < 0)
        RaiseOverrun(DescribeFile(), record, Offset,
            "the subrecord '" + header->SubRecordType + "' has the size " + std::to_string(header->Size));
    return { header->SubRecordType, header->Size, {} };
}

std::shared_ptr<esSubRecord> esfile::ReadSubRecord(const tesRecord& record, std::int32_t Offset) const
{
    auto subRecord = std::make_shared<esSubRecord>();
    auto type = ReadSubRecordInto(*subRecord, record, Offset);
    subRecord->RawSubRecordType = type;
    subRecord->SubRecordType = std::move(type);
    return subRecord;
}

std::string esfile::ReadSubRecordInto(
    esSubRecord& subRecord, const tesRecord& record, std::int32_t Offset) const
{
    auto header = ReadSubRecordHeader(record, Offset);
    const auto dataStart = std::int64_t { Offset } + SubrecordHeaderSize;
    if (dataStart + header.Size > SubrecordBytes(record))
        RaiseOverrun(DescribeFile(), record, Offset,
            "the subrecord '" + header.SubRecordType + "' needs " + std::to_string(header.Size)
                + " bytes after its header, but " + RemainText(record, dataStart));

    subRecord.Offset = Offset;
    subRecord.Size = header.Size;
    subRecord.SetData(
        record.Data.Part(static_cast<std::size_t>(dataStart), static_cast<std::size_t>(header.Size)));
    return std::move(header.SubRecordType);
}

std::size_t esfile::CountSubRecords(const tesRecord& record)
{
    const auto body = record.Data.span().first(static_cast<std::size_t>(SubrecordBytes(record)));
    std::size_t count = 0;
    for (std::size_t position = 0; position + SubrecordHeaderSize <= body.size(); ++count) {
        const auto size = ReadLE<std::int32_t>(body, position + 4);
        if (size < 0)
            break;
        position += SubrecordHeaderSize + static_cast<std::size_t>(size);
    }
    return count;
}

// ---- records ---------------------------------------------------------------------------------------------

void esfile::UnPackRecord(RecordRef RecIndex, bool KeepRawData)
{
    const auto index = GetRecordIndex(RecIndex);
    if (!RecordAt(index).Packed)
        return;
    LoadRecord(index);
    auto& record = RecordAt(index);
    const auto castFailures = CastFailures();

    // Everything is built aside and stored only once every subrecord has been read, so that a record
    // whose subrecords do not fit stays as it was. The subrecords of a record live in one block, which goes
    // with the last of them: a file unpacked whole holds millions of them.
    const auto count = CountSubRecords(record);
    const auto block = std::make_shared<esSubRecord[]>(count);
    auto subRecords = std::make_shared<esSubRecords>();
    subRecords->Reserve(count);
    std::int32_t groupNumber = 0;
    SharedText groupType;
    auto& layouts = Layouts();
    std::int32_t counter = 0;
    std::string typeText;
    // The types met so far. A type read from the file has four bytes and a numbered key more, so a type is
    // held as a key exactly when an earlier subrecord had it (in any case): no key is looked up in the
    // collection, which therefore never builds a look-up table for a record that is only read in order.
    std::vector<std::uint32_t> typesMet;
    for (std::int32_t position = 0; position < record.Size; ++counter) {
        const auto slot = static_cast<std::size_t>(counter);
        auto subRecord = slot < count ? std::shared_ptr<esSubRecord>(block, &block[slot])
                                      : std::make_shared<esSubRecord>();
        const auto rawType = ReadSubRecordInto(*subRecord, record, position);
        subRecord->RawSubRecordType = PooledText(rawType);
        const auto code = NoCaseTypeCode(rawType);
        if (std::find(typesMet.begin(), typesMet.end(), code) != typesMet.end()) {
            typeText.assign(rawType).append(std::to_string(counter));
            subRecord->Key = PooledText(typeText);
        } else {
            subRecord->Key = subRecord->RawSubRecordType;
            typesMet.push_back(code);
        }
        subRecord->SubRecordType = PooledText(TemplateSubrecordName(
            record.Category, ToUpperAscii(rawType), subRecord->Size, subRecord->Offset));

        const auto& layout = layouts.Find(FormatTemplate.get(), record.Category, subRecord->SubRecordType);
        // A "MAINRECORD" start puts its own subrecord in group 0 and leaves the running group as it is, so
        // that no group number is handed out twice.
        const bool startsMain = layout.StartGroup && IsMainRecordGroupType(*layout.StartGroup);
        if (layout.StartGroup && !startsMain) {
            ++groupNumber;
            groupType = PooledText(*layout.StartGroup);
        }
        subRecord->GroupNumber = startsMain ? 0 : groupNumber;
        subRecord->GroupType = startsMain ? SharedText() : groupType;
        subRecord->RequirementLevel = layout.RequirementLevel;

        position += SubrecordHeaderSize + subRecord->Size;
        subRecords->InsertNew(std::move(subRecord));
    }

    record.SubRecords = std::move(subRecords);
    record.GroupID.assign(static_cast<std::size_t>(groupNumber) + 1, std::string());
    record.MaxGroupNumber = groupNumber;
    if (!KeepRawData) {
        record.Data = ByteBlock::ZeroByte();
        record.Packed = false;
    }
}

void esfile::PackRecord(RecordRef RecIndex, bool LeaveUnpacked)
{
    auto& record = RecordAt(RecIndex);
    if (record.Packed)
        return;

    std::int64_t size = 0;
    if (record.SubRecords) {
        for (const auto& subRecord : *record.SubRecords) {
            EncodeSubRecord(*subRecord);
            if (subRecord->Size < 0)
                throw esError(esErrorNumber::InvalidArgument,
                    "The subrecord " + subRecord->Key + " of the record " + record.Key + " has the size "
                        + std::to_string(subRecord->Size));
            size += SubrecordHeaderSize + subRecord->Size;
        }
    }
    if (size > std::numeric_limits<std::int32_t>::max())
        throw esError(esErrorNumber::OutOfRange,
            "The record " + record.Key + " would hold " + std::to_string(size)
                + " bytes, more than a record can");

    record.Size = static_cast<std::int32_t>(size);
    record.Data = record.SubRecords ? JoinedBody(*record.SubRecords, size) : ByteBlock::ZeroByte();
    if (!LeaveUnpacked)
        record.SubRecords = nullptr;
    record.Packed = true;
}

tesRecord esfile::PackedCopy(RecordRef RecIndex)
{
    const auto index = GetRecordIndex(RecIndex);
    if (RecordView(index).Packed)
        return Record(index);
    PackRecord(index, true);
    auto& record = RecordAt(index);
    tesRecord copy = record;
    copy.SubRecords = nullptr;
    record.Data = ByteBlock::ZeroByte();
    record.Packed = false;
    return copy;
}

std::optional<ByteBlock> esfile::UnchangedBody(const esSubRecords& subRecords, std::int64_t size)
{
    std::optional<ByteBlock> body;
    for (const auto& subRecord : subRecords) {
        const auto& data = subRecord->Data();
        if (subRecord->Size == 0 && body) {
            // An empty subrecord that was decoded holds a placeholder, not a part of the bytes: its header,
            // when unchanged, is the next bytes after the body.
            auto grown = body->WithBytesAfter(SubrecordHeaderSize);
            if (!grown
                || !IsHeaderOf(grown->Part(grown->size() - SubrecordHeaderSize, SubrecordHeaderSize),
                    subRecord->WrittenType(), 0))
                return std::nullopt;
            body = std::move(grown);
            continue;
        }
        if (static_cast<std::int64_t>(data.size()) != subRecord->Size)
            return std::nullopt;
        auto withHeader = data.WithBytesBefore(SubrecordHeaderSize);
        if (!withHeader || !IsHeaderOf(*withHeader, subRecord->WrittenType(), subRecord->Size))
            return std::nullopt;
        if (!body)
            body = std::move(withHeader);
        else if (body->IsFollowedBy(*withHeader))
            body = body->JoinedWith(*withHeader);
        else
            return std::nullopt;
    }
    if (!body || static_cast<std::int64_t>(body->size()) != size)
        return std::nullopt;
    return body;
}

ByteBlock esfile::JoinedBody(const esSubRecords& subRecords, std::int64_t size)
{
    // Subrecords that still lie one after another in the bytes they were read from, each behind a header
    // that says what packing would write, are those bytes: the body is a part of them, not a copy.
    if (const auto unchanged = UnchangedBody(subRecords, size))
        return *unchanged;
    Bytes data;
    data.reserve(static_cast<std::size_t>(size));
    {
        for (const auto& subRecord : subRecords) {
            SubrecordHeader { std::string(subRecord->WrittenType()), subRecord->Size }.AppendTo(data);
            // A packed subrecord's Data may be longer than its Size (the one-byte placeholder of an empty
            // one); only Size bytes are written, zeros standing in for any Data lacks.
            const auto& bytes = subRecord->Data();
            const auto count = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(subRecord->Size));
            data.insert(data.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
            data.resize(data.size() + (static_cast<std::size_t>(subRecord->Size) - count), 0);
        }
    }

    return data.empty() ? ByteBlock::ZeroByte() : ByteBlock(std::move(data));
}

// ---- the subrecord-header view -----------------------------------------------------------------------

void esfile::UnPackSubHeaders(RecordRef RecIndex, std::string_view SubRecordType, std::int32_t SubRecNumber)
{
    auto& record = RecordAt(RecIndex);
    const auto wanted = SubRecordType.substr(0, 4);
    const auto target = std::int64_t { SubRecNumber } - 1;
    bool seen = false;

    auto headers = std::make_shared<esSubRecHeaders>();
    std::int32_t counter = 0;
    for (std::int64_t position = 0; position < record.Size; ++counter) {
        auto header = ReadSubRecordHeader(record, static_cast<std::int32_t>(position));
        if (counter != target) {
            seen = seen || header.SubRecordType == wanted;
            position += SubrecordHeaderSize + std::int64_t { header.Size };
            continue;
        }
        header.Key = seen ? header.SubRecordType + std::to_string(counter) : header.SubRecordType;
        if (header.SubRecordType == "NAME" && position > 0)
            header.SubRecordType = CellNextNameVariant;
        headers->Insert(std::make_shared<esSubRecHeader>(std::move(header)));
        break;
    }
    record.SubRecHeaders = std::move(headers);
}

void esfile::PackSubHeaders(RecordRef RecIndex)
{
    RecordAt(RecIndex).SubRecHeaders = nullptr;
}

} // namespace sorlent
