// esfile: records split into subrecords and joined again, and the subrecord-header view.

#include "engine/esfile.h"

#include "config/TemplateVocabulary.h"
#include "engine/DataFileFormat.h"
#include "engine/SubrecordLayouts.h"
#include "engine/modCast.h"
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
    ShowMessage(CastFailureMessage);
    throw esError(esErrorNumber::OutOfRange,
        "The record " + record.Key + " of " + file + " cannot be unpacked: at offset "
            + std::to_string(offset) + ", " + why);
}

std::string RemainText(const tesRecord& record, std::int64_t offset)
{
    return "only " + std::to_string(std::max<std::int64_t>(SubrecordBytes(record) - offset, 0))
        + " of the record's " + std::to_string(record.Size) + " bytes remain";
}

/// The type a subrecord is written with: the bytes it was read with while they still name its
/// SubRecordType (so a lower-case type stays lower-case), else SubRecordType's first four characters
/// ("NPDT_12" writes "NPDT").
std::string WrittenType(const esSubRecord& subRecord)
{
    const auto named = std::string_view(subRecord.SubRecordType).substr(0, 4);
    const auto& raw = subRecord.RawSubRecordType;
    return std::string(
        raw.size() == named.size() && EqualsNoCase(raw, named) ? std::string_view(raw) : named);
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
        ? SubrecordHeader::Read(std::span(record.Data).subspan(static_cast<std::size_t>(Offset)))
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
    auto header = ReadSubRecordHeader(record, Offset);
    const auto dataStart = std::int64_t { Offset } + SubrecordHeaderSize;
    if (dataStart + header.Size > SubrecordBytes(record))
        RaiseOverrun(DescribeFile(), record, Offset,
            "the subrecord '" + header.SubRecordType + "' needs " + std::to_string(header.Size)
                + " bytes after its header, but " + RemainText(record, dataStart));

    auto subRecord = std::make_shared<esSubRecord>();
    subRecord->Offset = Offset;
    subRecord->Size = header.Size;
    subRecord->RawSubRecordType = header.SubRecordType;
    subRecord->SubRecordType = std::move(header.SubRecordType);
    const auto first = record.Data.begin() + dataStart;
    subRecord->SetData(Bytes(first, first + header.Size));
    return subRecord;
}

// ---- records ---------------------------------------------------------------------------------------------

void esfile::UnPackRecord(RecordRef RecIndex, bool KeepRawData)
{
    const auto index = GetRecordIndex(RecIndex);
    if (!RecordAt(index).Packed)
        return;
    LoadRecord(index);
    auto& record = RecordAt(index);

    // Everything is built aside and stored only once every subrecord has been read, so that a record
    // whose subrecords do not fit stays as it was.
    auto subRecords = std::make_shared<esSubRecords>();
    std::int32_t groupNumber = 0;
    std::string groupType;
    auto& layouts = Layouts();
    std::int32_t counter = 0;
    for (std::int32_t position = 0; position < record.Size; ++counter) {
        auto subRecord = ReadSubRecord(record, position);
        const auto& rawType = subRecord->RawSubRecordType;
        subRecord->Key = subRecords->Exists(rawType) ? rawType + std::to_string(counter) : rawType;
        subRecord->SubRecordType = TemplateSubrecordName(
            record.Category, ToUpperAscii(rawType), subRecord->Size, subRecord->Offset);

        const auto& layout = layouts.Find(FormatTemplate.get(), record.Category, subRecord->SubRecordType);
        // A "MAINRECORD" start puts its own subrecord in group 0 and leaves the running group as it is, so
        // that no group number is handed out twice.
        const bool startsMain = layout.StartGroup && IsMainRecordGroupType(*layout.StartGroup);
        if (layout.StartGroup && !startsMain) {
            ++groupNumber;
            groupType = *layout.StartGroup;
        }
        subRecord->GroupNumber = startsMain ? 0 : groupNumber;
        subRecord->GroupType = startsMain ? std::string() : groupType;
        subRecord->RequirementLevel = layout.RequirementLevel;

        position += SubrecordHeaderSize + subRecord->Size;
        subRecords->Insert(std::move(subRecord));
    }

    record.SubRecords = std::move(subRecords);
    record.GroupID.assign(static_cast<std::size_t>(groupNumber) + 1, std::string());
    record.MaxGroupNumber = groupNumber;
    if (!KeepRawData) {
        record.Data.assign(1, 0);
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

    Bytes data;
    data.reserve(static_cast<std::size_t>(size));
    if (record.SubRecords) {
        for (const auto& subRecord : *record.SubRecords) {
            SubrecordHeader { WrittenType(*subRecord), subRecord->Size }.AppendTo(data);
            // A packed subrecord's Data may be longer than its Size (the one-byte placeholder of an empty
            // one); only Size bytes are written, zeros standing in for any Data lacks.
            const auto& bytes = subRecord->Data();
            const auto count = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(subRecord->Size));
            data.insert(data.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
            data.resize(data.size() + (static_cast<std::size_t>(subRecord->Size) - count), 0);
        }
    }

    record.Size = static_cast<std::int32_t>(size);
    record.Data = data.empty() ? Bytes(1, 0) : std::move(data);
    if (!LeaveUnpacked)
        record.SubRecords = nullptr;
    record.Packed = true;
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
