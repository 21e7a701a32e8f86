#pragma once

#include "app/ApplicationState.h"
#include "config/Config.h"
#include "engine/IndexFileNames.h"
#include "engine/esfile.h"
#include "support/DataFileBuilder.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "workspace/esFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace sorlent::test {

/// The format template of the look-up tests: items (MISC, WEAP) with an ID, containers (CONT) whose
/// "CNTO" holds an item's ID by the rule "WEAP,MISC", and info records (INFO) that follow a topic (DIAL).
inline constexpr std::string_view LookupTemplate = R"([TES3]
@Unique = True
[TES3.HEDR]
@Requirement = 2
Version = SINGLE,4
FileType = FLAGROW,4
Author = STRING,32
Description = STRING,256
NumRecords = LONG,4
[TES3.MAST]
@StartGroup = MASTER
MasterFile = STRING,0
[TES3.DATA]
MasterSize = LONG64,8
[MISC]
PropID = NAME:ID
[MISC.NAME]
ID = STRING,0
[WEAP]
PropID = NAME:ID
[WEAP.NAME]
ID = STRING,0
[CONT]
PropID = NAME:ID
[CONT.NAME]
ID = STRING,0
[CONT.CNTO]
Count = LONG,4
ItemID = STRING,32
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
[SCPT]
@FollowsParent = ZZZZ,Nothing
PropID = NAME:ID
[SCPT.NAME]
ID = STRING,0
[@TEXTLOOKUP]
CONT.CNTO.ItemID = WEAP,MISC
)";

/// An application state with a workspace, the look-up template, a program folder with its "Indices" and
/// a game data folder. Files are written with DataFileBuilder and either opened in the workspace or only
/// indexed.
class LookupFixture : public ::testing::Test
{
protected:
    LookupFixture()
    {
        std::filesystem::create_directories(programFolder_ / IndicesFolderName);
        std::filesystem::create_directories(dataFiles_);
        const auto templatePath = programFolder_ / "ESTemplate.ini";
        std::ofstream(templatePath, std::ios::binary) << LookupTemplate;
        EXPECT_EQ(state_.FormatTemplate->OpenFile(templatePath.string()), 0);
        state_.Files->SetConfig(state_.FormatTemplate);
        state_.Files->SetIndexFolder(programFolder_ / IndicesFolderName);
        state_.DataFilesPath = dataFiles_;
    }

    /// Writes `builder` to the data folder as `name` and opens it in the workspace under its path.
    std::shared_ptr<esfile> Open(const DataFileBuilder& builder, const std::string& name)
    {
        const auto path = builder.Write(dataFiles_ / name);
        auto file = state_.Files->Add(path.string());
        file->FileTitle = name;
        EXPECT_EQ(file->LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);
        return file;
    }

    /// Writes `builder` to the data folder as `name` and writes its ID index, without opening it.
    void Index(const DataFileBuilder& builder, const std::string& name)
    {
        const auto path = builder.Write(dataFiles_ / name);
        esfile file;
        file.FormatTemplate = state_.FormatTemplate;
        file.FileTitle = name;
        EXPECT_EQ(file.LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);
        file.IndexFolder = programFolder_ / IndicesFolderName;
        EXPECT_EQ(file.BuildIndex(nullptr).Error, 0);
    }

    /// Writes an ID index for `name` by hand: one category `type` holding `ids` as they stand.
    void WriteIndex(const std::string& name, const std::string& type, const std::vector<std::string>& ids)
    {
        std::string bytes;
        const auto put = [&bytes](const std::string& text) {
            const auto length = static_cast<std::uint32_t>(text.size());
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<char>((length >> shift) & 0xFF));
            bytes += text;
        };
        std::size_t blockLength = 0;
        for (const auto& id : ids)
            blockLength += 4 + id.size();
        put("1");
        put(type);
        put(type);
        put(std::to_string(ids.size()));
        put(std::to_string(blockLength));
        for (const auto& id : ids)
            put(id);
        std::ofstream(programFolder_ / IndicesFolderName / (name + ".idx"), std::ios::binary) << bytes;
    }

    /// A container record "chest" whose "CNTO" holds `itemId`, in a plug-in of `masters`.
    static DataFileBuilder Plugin(const std::vector<std::string>& masters, const std::string& itemId)
    {
        DataFileBuilder builder;
        builder.Header();
        for (const auto& master : masters)
            builder.Master(master, 100);
        builder.Record("CONT").SubZ("NAME", "chest").Sub("CNTO", Fields().Long(1).Text(itemId, 32));
        return builder;
    }

    /// Points the dialog arguments at the "CNTO" item of the container of `file`, whose record is
    /// unpacked as the record form leaves it, with `value` as the field's value.
    void AimAtContainerItem(esfile& file, const std::string& value)
    {
        const auto key = file.esRecArrayCatIndex->Item("CONT")->esRecArrayCatEntries->Item(1)->Key;
        file.UnPackRecord(key, false);
        state_.DlgFileKey = file.FileName;
        state_.DlgRecordKey = key;
        state_.DlgSubrecordKey = "CNTO";
        state_.DlgPropertyKey = "ItemID";
        state_.DlgValue = value;
    }

    ScriptedMessageService messages_;
    TempDir folder_;
    std::filesystem::path programFolder_ = folder_ / "Program";
    std::filesystem::path dataFiles_ = folder_ / "Data Files";
    ApplicationState state_ { programFolder_, std::make_shared<esFiles>() };
};

} // namespace sorlent::test
