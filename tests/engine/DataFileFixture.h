#pragma once

#include "engine/DataFileFormat.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "model/LittleEndian.h"
#include "support/DataFileBuilder.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace sorlent::test {

/// The header layout of the game's files (the one DataFileBuilder writes), masters, a parent type with
/// its child type, a few plain types with IDs, and the write order TES3, the rest, INFO, DIAL.
inline const char* const LoadSaveTemplate = R"([TES3]
@Unique = True
[TES3.HEDR]
@Requirement = 2
@Unique = True
Version = SINGLE,4
FileType = FLAGROW,4
Author = STRING,32
Description = STRING,256
NumRecords = LONG,4
[TES3.MAST]
@StartGroup = MASTER
@Requirement = 1
MasterFile = STRING,0
[TES3.DATA]
@Requirement = 1
MasterSize = LONG64,8
[DIAL]
@PrecedesChildren = INFO
PropID = NAME:ID
[DIAL.NAME]
ID = STRING,0
[INFO]
@FollowsParent = DIAL,Dialogue Topic
PropID = INAM:ID
[INFO.INAM]
ID = STRING,0
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
@Requirement = 2
ID = STRING,0
[NPC_.FNAM]
Name = STRING,0
[BOOK]
PropID = NAME:ID
[BOOK.NAME]
ID = STRING,0
[@FILESEQUENCE]
TES3
NOSEQUENCE
INFO
DIAL
)";

/// A header and `count` NPC_ records named npc1, npc2, ...
inline DataFileBuilder Npcs(std::int32_t count)
{
    DataFileBuilder builder;
    builder.Header();
    for (std::int32_t i = 1; i <= count; ++i)
        builder.Record("NPC_").SubZ("NAME", "npc" + std::to_string(i));
    return builder;
}

/// One record as a file holds it.
struct StoredRecord
{
    std::string RecordType;
    std::int32_t Size = 0;
    std::int32_t UnknownData = 0;
    std::int32_t Flags = 0;
    Bytes Body;

    bool operator==(const StoredRecord&) const = default;
};

/// The records of a data file in file order, read without the engine. A record cut short ends the list.
inline std::vector<StoredRecord> StoredRecords(const std::filesystem::path& path)
{
    const auto bytes = ReadWholeFile(path);
    std::vector<StoredRecord> records;
    std::size_t position = 0;
    while (bytes.size() - position >= static_cast<std::size_t>(RecordHeaderSize)) {
        const auto header = *RecordHeader::Read(std::span(bytes).subspan(position));
        const auto start = position + RecordHeaderSize;
        if (header.Size < 0 || bytes.size() - start < static_cast<std::size_t>(header.Size))
            break;
        records.push_back({ header.RecordType, header.Size, header.UnknownData, header.Flags,
            Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                bytes.begin() + static_cast<std::ptrdiff_t>(start + header.Size)) });
        position = start + static_cast<std::size_t>(header.Size);
    }
    return records;
}

/// The record count a header record's body holds, for a body that begins with the 300-byte "HEDR"
/// DataFileBuilder writes.
inline std::int32_t HeaderCountOf(const Bytes& headerBody)
{
    return ReadLE<std::int32_t>(headerBody, SubrecordHeaderSize + DataFileBuilder::HedrNumRecordsOffset);
}

/// A file engine with the load-and-save template, a folder for data files and the messages shown.
class DataFileFixture : public ::testing::Test
{
protected:
    DataFileFixture() { file.FormatTemplate = formatTemplate; }

    /// Writes the file `builder` composes as `name` in the folder and returns its path.
    std::filesystem::path Write(const DataFileBuilder& builder, const std::string& name = "test.esp")
    {
        return builder.Write(folder / name);
    }

    /// Loads the file `builder` composes, with warnings unless told otherwise.
    std::int32_t Load(const DataFileBuilder& builder, bool showWarnings = true,
        ProgressCallback* progress = nullptr, const std::string& name = "test.esp")
    {
        return file.LoadFile(Write(builder, name).string(), true, showWarnings, progress);
    }

    /// The IDs of the records of `type` in a list of stored records, in order (the text of their first
    /// subrecord without its zero byte).
    static std::vector<std::string> IdsOf(const std::vector<StoredRecord>& records, const std::string& type)
    {
        std::vector<std::string> ids;
        for (const auto& record : records) {
            if (record.RecordType == type && record.Body.size() > 8)
                ids.emplace_back(record.Body.begin() + 8, record.Body.end() - 1);
        }
        return ids;
    }

    /// "TYPE:id" of every stored record after the header, in file order.
    static std::vector<std::string> Sequence(const std::vector<StoredRecord>& records)
    {
        std::vector<std::string> sequence;
        for (std::size_t i = 1; i < records.size(); ++i) {
            const auto& body = records[i].Body;
            sequence.push_back(records[i].RecordType + ":"
                + (body.size() > 8 ? std::string(body.begin() + 8, body.end() - 1) : std::string()));
        }
        return sequence;
    }

    std::shared_ptr<Config> formatTemplate = TemplateFromText(LoadSaveTemplate);
    ScriptedMessageService messages;
    TempDir folder;
    esfile file;
};

} // namespace sorlent::test
