// esfile: the file header's file type and its list of master files.

#include "engine/esfile.h"

#include "engine/DataFileFormat.h"
#include "engine/PropertyValueCast.h"
#include "model/esError.h"

#include <optional>
#include <type_traits>
#include <variant>

namespace sorlent {

namespace {

// The subrecord types of the header that name a master file and give its size; a "DATA" counts
// only right after a "MAST" has been read.
constexpr std::string_view MasterType = "MAST";
constexpr std::string_view MasterSizeType = "DATA";
/// The file type is the first byte of this field of "HEDR".
constexpr std::int32_t FileTypeFieldPosition = 2;
/// The bits of the file type byte that tell the kinds apart (0, 1 and 5).
constexpr std::uint8_t FileTypeMask = 35;

/// File type codes as stored, and what FileType makes of them.
struct FileTypeCode
{
    std::int32_t FileType;
    std::uint8_t Code;
};
// Every three codes keep only the bits the mask lets through, so a stored byte is matched after
// masking. For example, byte 129 masks to 1 and reads as file type 0, while byte 33 masks to 33,
// matches none and gives -1.
constexpr FileTypeCode FileTypeCodes[] = { { 0, 1 }, { 1, 0 }, { 2, 32 } };

/// The first byte of a field's value: of bytes the first, of a number its lowest, of a text its first
/// character. Nothing for an empty or missing value.
std::optional<std::uint8_t> FirstByteOf(const PropertyValue& value)
{
    return std::visit(
        [](const auto& held) -> std::optional<std::uint8_t> {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, Bytes>) {
                return held.empty() ? std::nullopt : std::optional<std::uint8_t>(held.front());
            } else if constexpr (std::is_same_v<Held, std::string>) {
                return held.empty() ? std::nullopt
                                    : std::optional<std::uint8_t>(static_cast<std::uint8_t>(held[0]));
            } else if constexpr (std::is_integral_v<Held>) {
                return static_cast<std::uint8_t>(held & 0xFF);
            } else {
                return std::nullopt;
            }
        },
        value);
}

} // namespace

std::int32_t esfile::FirstHeaderIndex() const
{
    // Takes the first entry in the category index for header records. It gives -1 when there is no
    // such category or the category has no entries.
    const auto headers = esRecArrayCatIndex->Item(FileHeaderType);
    if (!headers || headers->esRecArrayCatEntries->Count() == 0)
        return -1;
    // Entries count from 1.
    return headers->esRecArrayCatEntries->Item(1)->IndexNumber;
}

std::shared_ptr<esSubRecord> esfile::HeaderData(std::int32_t h) const
{
    // The first "HEDR" found wins. A record whose subrecords are not unpacked has none to search,
    // and the result is null.
    if (const auto& subRecords = RecordView(h).SubRecords) {
        for (const auto& subRecord : *subRecords) {
            if (subRecord->SubRecordType == FileHeaderDataType)
                return subRecord;
        }
    }
    return nullptr;
}

std::shared_ptr<esSubRecord> esfile::HeaderDataMadeWhenMissing(std::int32_t h)
{
    if (auto headerData = HeaderData(h))
        return headerData;
    // A whole "HEDR" with the template's fields, so the header stays readable.
    (void)AddSubrecord(h, FileHeaderDataType);
    // The result of AddSubrecord is not used; a second search decides whether a "HEDR" now exists.
    return HeaderData(h);
}

std::int32_t esfile::FileType()
{
    const auto h = FirstHeaderIndex();
    if (h < 0)
        return -1;
    // The record must be unpacked before its subrecords can be searched. The subrecord must then
    // be decoded, because a "HEDR" that stays packed has no fields to read.
    UnPackRecord(h, false);
    const auto headerData = HeaderData(h);
    if (!headerData || !UnpackSubRecord(h, headerData->Key) || headerData->Packed())
        return -1;
    const auto& fields = *headerData->Properties();
    // Fields count from 1, so the file type field needs at least two fields.
    if (fields.Count() < FileTypeFieldPosition)
        return -1;
    const auto code = FirstByteOf(fields.Item(FileTypeFieldPosition)->Data);
    if (!code)
        return -1;
    for (const auto& known : FileTypeCodes) {
        if ((*code & FileTypeMask) == known.Code)
            return known.FileType;
    }
    return -1;
}

void esfile::FileType(std::int32_t vData)
{
    auto h = FirstHeaderIndex();
    if (h < 0) {
        // Without a header record, one is created so that the type can be stored. If creation
        // fails, nothing is written.
        h = AddRecord(FileHeaderType, true, true);
        if (h < 0)
            return;
    }
    UnPackRecord(h, false);
    const auto headerData = HeaderDataMadeWhenMissing(h);
    if (!headerData || !UnpackSubRecord(h, headerData->Key) || headerData->Packed())
        return;
    const auto& fields = *headerData->Properties();
    if (fields.Count() < FileTypeFieldPosition)
        return;
    // A vData that matches no known file type leaves the header unchanged. A known one writes its
    // stored code into the first byte of the field.
    for (const auto& known : FileTypeCodes) {
        if (known.FileType == vData)
            fields.Item(FileTypeFieldPosition)->SetByte(0, known.Code);
    }
}

void esfile::ReadMasterFiles()
{
    // Each step that cannot be read is skipped and the reading goes on.
    const auto skipFailure = [](auto&& step) {
        try {
            step();
        } catch (const esError&) { }
    };
    // The list is rebuilt from nothing, so masters already removed from the header do not remain.
    esMasterFiles->clear();
    skipFailure([&] { UnPackRecord(0, false); });
    // Reads record 0 even when unpacking it failed. With no subrecords, the count is 0 and the
    // loop does not run.
    const auto subRecords = RecordView(0).SubRecords;
    const auto count = subRecords ? subRecords->Count() : 0;
    for (std::int32_t j = 1; j <= count; ++j) {
        if (subRecords->Item(j)->SubRecordType != MasterType)
            continue;
        std::shared_ptr<esMasterFile> entry;
        skipFailure([&] {
            if (!UnpackSubRecord(0, j) || subRecords->Item(j)->Packed())
                return;
            const auto& fields = *subRecords->Item(j)->Properties();
            const auto name = fields.Count() > 0 ? ValueAsText(fields.Item(1)->Data) : std::nullopt;
            // A name already in the list is not added again, and entry stays null, so its
            // following subrecord is not read as a size.
            if (name && !esMasterFiles->Exists(*name))
                entry = esMasterFiles->Add(*name, 0);
        });
        // The size is taken from the subrecord right after the "MAST", when one exists.
        if (entry && j < count) {
            skipFailure([&] {
                if (!UnpackSubRecord(0, j + 1) || subRecords->Item(j + 1)->Packed())
                    return;
                const auto& fields = *subRecords->Item(j + 1)->Properties();
                if (const auto size = fields.Count() > 0 ? ValueAsLong(fields.Item(1)->Data) : std::nullopt)
                    entry->Size = *size;
            });
        }
        // Both subrecords are packed again whether reading succeeded or not, so the header keeps
        // the packed form it had.
        skipFailure([&] {
            if (j < count)
                PackSubRecord(0, j + 1);
            PackSubRecord(0, j);
        });
    }
    skipFailure([&] { PackRecord(0, false); });
}

void esfile::UpdateMasterFiles()
{
    esMasterFiles->clear();
    const auto h = FirstHeaderIndex();
    if (h < 0)
        return;
    // The record's packed state is remembered so it can be restored afterwards; pack state is left
    // alone for a record that was already unpacked.
    const bool wasPacked = RecordView(h).Packed;
    if (wasPacked)
        UnPackRecord(h, false);

    // Holds the name of a "MAST" that is waiting for its "DATA". For example, MAST a, MAST b, DATA
    // 5 adds a with size 0 and b with size 5.
    std::optional<std::string> pending;
    const auto addMaster = [&](std::int32_t size) {
        if (!esMasterFiles->Exists(*pending))
            (void)esMasterFiles->Add(*pending, size);
        pending.reset();
    };
    if (const auto subRecords = RecordView(h).SubRecords) {
        for (const auto& subRecord : *subRecords) {
            const bool isMaster = subRecord->SubRecordType == MasterType;
            // A "DATA" with no waiting name is skipped, as is any other type.
            if (!isMaster && !(pending && subRecord->SubRecordType == MasterSizeType))
                continue;
            if (!UnpackSubRecord(h, subRecord->Key) || subRecord->Packed()
                || subRecord->Properties()->Count() == 0)
                continue;
            const auto& value = subRecord->Properties()->Item(1)->Data;
            if (isMaster) {
                if (pending)
                    addMaster(0);
                // An unreadable name leaves nothing waiting, so the "DATA" that follows it is
                // skipped.
                pending = ValueAsText(value);
            } else {
                addMaster(ValueAsLong(value).value_or(0));
            }
        }
    }
    // A "MAST" at the end, with no "DATA" after it, is still added, with size 0.
    if (pending)
        addMaster(0);

    // The record is packed again only when it was packed on entry and records are not meant to
    // stay unpacked.
    if (wasPacked && !LeaveRecordsUnpacked)
        PackRecord(h, false);
}

} // namespace sorlent
