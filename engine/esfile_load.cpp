// esfile: reading a whole data file into the record store.

#include "engine/esfile.h"
#include "platform/ScopedFlag.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "engine/DataFileFormat.h"
#include "engine/PropertyValueCast.h"
#include "engine/RecordReader.h"
#include "model/TextCompare.h"
#include "model/esError.h"
#include "platform/LargePages.h"
#include "platform/MessageBoxService.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

namespace sorlent {

namespace {

constexpr std::string_view NoFileMessage = "Error: The file does not exist";
constexpr std::string_view CountCorrectedMessage
    = "Warning: The number of records was mis-reported in the file header. This might have been caused by "
      "the file being edited in a hex editor or other low level editor. The problem has been corrected and "
      "will probably have no negative effect. ";
constexpr std::string_view ReadingRecordsAction = "Reading Records";
constexpr std::string_view ReadingOffsetText = "Reading Offset ";
constexpr std::string_view TemplateExtension = ".EST";
/// Progress is reported after this many records.
constexpr std::int32_t RecordsPerReport = 218;
/// The field of the header's first subrecord that counts the records after the header.
constexpr std::int32_t CountFieldPosition = 5;

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

std::string Quoted(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

/// What a path names that exists but is no regular file, in words; nothing for a regular file or a path
/// whose kind could not be told (the opening reports that).
std::optional<std::string> OtherKindName(std::filesystem::file_type kind)
{
    switch (kind) {
    case std::filesystem::file_type::directory:
        return "a folder";
    case std::filesystem::file_type::fifo:
        return "a named pipe";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    default:
        return std::nullopt;
    }
}

} // namespace

enum class esfile::ParentRole : std::uint8_t
{
    None, ///< the type's group gives no parent instruction (or the template has no group for it)
    Parent, ///< "PrecedesChildren": the records after it of a child type are its children
    Child, ///< "FollowsParent": linked to the last parent record read before it
};

esfile::ParentRole esfile::RoleOf(const std::string& recordType)
{
    if (const auto known = ParentRoles.find(recordType); known != ParentRoles.end())
        return known->second;
    auto role = ParentRole::None;
    const auto group = FormatTemplate ? FormatTemplate->Groups().Item(recordType) : nullptr;
    if (group && group->Instructions().Count() > 0) {
        if (group->Instructions().Exists(RecordTypeEntry::PrecedesChildren))
            role = ParentRole::Parent;
        else if (group->Instructions().Exists(RecordTypeEntry::FollowsParent))
            role = ParentRole::Child;
    }
    ParentRoles.emplace(recordType, role);
    return role;
}

bool esfile::ReadNextRecord(std::int32_t i, RecordReader& reader, tesRecord& record, std::string& damage)
{
    const auto offset = reader.Position();
    RecordHeader header;
    damage.clear();
    if (reader.Next(header, record.Data, damage) != RecordReader::Status::Record)
        return false;

    record.ESFilename = LoadingFileName;
    record.Offset = static_cast<std::int32_t>(offset);
    record.RecordType = std::move(header.RecordType);
    record.Size = header.Size;
    record.UnknownData = header.UnknownData;
    record.Flags = header.Flags;
    record.Key = record.RecordType + std::to_string(i);
    record.Loaded = true;
    record.Packed = true;
    return true;
}

void esfile::LinkToParent(std::int32_t i)
{
    auto& record = Records[static_cast<std::size_t>(i)];
    switch (RoleOf(record.RecordType)) {
    case ParentRole::Parent:
        // Only the records of a parent type get a list of children: most records of a large file have none.
        record.ChildRecords = std::make_shared<esChildRecordIndex>();
        LastParentKey = record.Key;
        LastParentID = record.ID;
        LastParentIndex = i;
        break;
    case ParentRole::Child:
        // A child before any parent stays without one; Save still writes it. The children of one parent
        // share the characters of its key and ID.
        if (LastParentIndex >= 0) {
            record.ParentRecord = LastParentKey;
            record.ParentID = LastParentID;
            // Keys are unique in a load: the child is not listed yet.
            auto child = ChildEntries.Next();
            child->Key = record.Key;
            Records[static_cast<std::size_t>(LastParentIndex)].ChildRecords->InsertNew(std::move(child));
        }
        break;
    case ParentRole::None:
        break;
    }
}

std::optional<std::int32_t> esfile::ReadAnnouncedCount()
{
    try {
        UnPackRecord(0, false);
        std::optional<std::int32_t> count;
        const auto subRecords = Records[0].SubRecords;
        if (subRecords && subRecords->Count() > 0 && UnpackSubRecord(0, 1)) {
            const auto first = subRecords->Item(1);
            if (!first->Packed() && first->Properties()->Count() >= CountFieldPosition)
                count = ValueAsLong(first->Properties()->Item(CountFieldPosition)->Data);
        }
        PackRecord(0, false);
        return count;
    } catch (const esError&) {
        return std::nullopt;
    }
}

std::int32_t esfile::LoadFile(
    std::string_view FileName_, bool LoadData, bool ShowWarnings, ProgressCallback* frmWaiting)
{
    const ScopedFlag busy(Busy);
    ProgAction = std::string(ReadingRecordsAction);
    ProgPercent = 0;
    if (!FileName_.empty())
        FileName = std::string(FileName_);

    std::error_code error;
    const auto kind = std::filesystem::status(FileName, error).type();
    if (kind == std::filesystem::file_type::not_found) {
        // The path on a second line: a file opened from a list of recent files may have been moved.
        ShowMessage(std::string(NoFileMessage) + "\n" + FileName);
        return LoadNoFile;
    }
    IsTemplate = EndsWithNoCase(FileName, TemplateExtension);
    LoadingFileName = FileName;
    // Records whose bytes cannot be decoded are told once for the whole load.
    CastFailuresReported = false;
    const auto castFailures = CastFailures();

    const auto refuse = [&](std::string_view message, bool whateverWarnings) {
        FileReader.CloseFile();
        Loaded = LoadData;
        // The refusal tells what is wrong with the file; bytes its header lacked need no message of their
        // own.
        CastFailuresReported = true;
        if (!message.empty() && (ShowWarnings || whateverWarnings))
            ShowMessage(message);
        return LoadRefused;
    };

    // A named pipe, a device or a folder is no data file: reading one could wait for ever or never end.
    if (const auto other = OtherKindName(kind)) {
        FileSize = -1;
        return refuse("Error: The file " + Quoted(FileName) + " cannot be opened: it is " + *other
                + ", not a regular file.",
            true);
    }
    (void)FileReader.OpenFileRead(FileName);
    FileSize = FileReader.Size();
    LastSeenOnDisk = StampOf(FileName);
    if (FileSize < 0)
        return refuse("Error: The file " + Quoted(FileName) + " could not be opened for reading.", true);
    if (FileSize < MinimumDataFileSize)
        return refuse({}, false);

    // The header is read and its record count decoded in slot 0, while the record that was there is kept
    // aside: a file refused here leaves the records as they were. The reader is dropped after the last
    // record. The whole file is read into one buffer, the file's image: every record's body is a part of it
    // until the record is changed. The image is a copy in memory, not a mapping of the file: another
    // program that rewrites the file while it is open here must not change the records this file holds.
    std::optional<RecordReader> reader;
    reader.emplace(FileReader, static_cast<std::size_t>(FileSize));
    tesRecord header;
    std::string damage;
    if (!ReadNextRecord(0, *reader, header, damage))
        return refuse(
            "Error: The file " + Quoted(FileName) + " cannot be read: its first record " + damage + ".",
            false);
    if (header.RecordType != FileHeaderType)
        return refuse("Error: The file " + Quoted(FileName)
                + " is not a data file: it does not begin with a file header record \"TES3\".",
            false);
    header.Category = std::string(FileHeaderType);
    std::swap(Records[0], header);
    const auto announced = ReadAnnouncedCount();
    if (!announced) {
        std::swap(Records[0], header);
        return refuse("Error: The file " + Quoted(FileName)
                + " cannot be read: its file header record \"TES3\" holds no record count.",
            false);
    }

    // From here on the file is read into a store that starts empty.
    header = std::move(Records[0]);
    ClearIndices(nullptr);
    Records.clear();
    // The announced count sizes the array once, unless it cannot be true: each record takes at least 16
    // bytes. One slot more is the one the reading after the last record tries.
    const auto bytesLeft = FileSize - (reader->Position() - 1);
    if (*announced >= 0 && std::int64_t { *announced } * RecordHeaderSize <= bytesLeft) {
        const auto slots = static_cast<std::size_t>(*announced) + 2;
        Records.reserve(slots);
        AdviseLargePages(Records.data(), slots * sizeof(tesRecord));
        esRecArrayIndex->Reserve(slots);
        // Every record has a key; the IDs, which many records lack, take blocks as they come.
        KeyEntries.Reserve(slots);
    }
    Records.push_back(std::move(header));
    UnsavedChanges = false;
    LastParentKey.clear();
    LastParentID.clear();
    LastParentIndex = -1;
    ParentRoles.clear();
    NextRecordIndex = 0;
    // Every key of a load is its record's type followed by its index: no two can be alike.
    IndexLoadedRecord(0, KeyCheck::KnownNew);
    LinkToParent(0);
    NextRecordIndex = 1;

    std::int32_t sinceReport = 0;
    std::int64_t offset = 0;
    for (;;) {
        const auto i = NextRecordIndex;
        offset = reader->Position() - 1;
        if (!ReadNextRecord(i, *reader, Records.emplace_back(), damage)) {
            Records.pop_back();
            break;
        }
        IndexLoadedRecord(i, KeyCheck::KnownNew);
        LinkToParent(i);
        if (frmWaiting && ++sinceReport >= RecordsPerReport) {
            ProgPercent = static_cast<float>(reader->Position()) / static_cast<float>(FileSize) * 100.0f;
            frmWaiting->Waiting(static_cast<std::int32_t>(ProgPercent),
                std::string(ReadingOffsetText) + std::to_string(i) + " " + Records.back().RecordType);
            sinceReport = 0;
        }
        NextRecordIndex = i + 1;
    }
    reader.reset();
    FileReader.CloseFile();
    RecordCount = RecordsUBound();
    // The entries made later (records added or pasted) come from blocks of their own.
    KeyEntries.Release();
    IDEntries.Release();
    ChildEntries.Release();

    const bool damaged = !damage.empty();
    if (damaged && ShowWarnings)
        ShowMessage("Warning: The file " + Quoted(FileName) + " is damaged: the record "
            + std::to_string(NextRecordIndex) + " at offset " + std::to_string(offset) + " " + damage
            + ". Reading stopped there: only the records before it are open.");
    // Every record read is kept, so a wrong count in the header is corrected whichever way it is wrong. The
    // damage warning says already that records are missing: one message is enough.
    if (*announced != RecordCount) {
        if (ShowWarnings && !damaged)
            ShowMessage(CountCorrectedMessage);
        UnsavedChanges = true;
        UpdateFileHeader(false);
    }

    ReadMasterFiles();
    if (const auto written = BuildReferenceIndex(frmWaiting);
        written.Error != 0 && !IndexFolder.empty() && ShowWarnings)
        ShowMessage("Warning: The reference index of " + Quoted(FileName) + " could not be written ("
            + written.Step + ": " + std::strerror(written.Error) + ").");
    FileExists = true;
    Loaded = LoadData;
    return damaged ? LoadDamaged : LoadSucceeded;
}

} // namespace sorlent
