/*
 * Checks the reference index an esfile builds and reads back. BuildReferenceIndex walks the
 * records and, for each subrecord field named by an @TEXTLOOKUP rule of the format template,
 * writes an entry of the upper-case ID, record number, 1-based subrecord position, record and
 * subrecord types and field name, into a file in IndexFolder named after the title and a hash of
 * FileName. OpenRefIndex, NextRefIndexEntry and CloseRefIndex read the entries back in order, with
 * bEndOfRefIndex raised by the call that returns the last one. Damage found while reading is
 * reported once, at close, and the index is then rebuilt from the records.
 */
#include "engine/esfile.h"

#include "IndexFileBytes.h"
#include "config/Config.h"
#include "engine/modCast.h"
#include "model/TextCompare.h"
#include "support/Corpus.h"
#include "support/DataFileBuilder.h"
#include "support/LoadedStore.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace sorlent {

// Google Test finds this printer by argument-dependent lookup, so it sits in namespace sorlent
// outside the anonymous namespace, and failed comparisons print all six fields.
void PrintTo(const tesReference& entry, std::ostream* out)
{
    *out << "{" << entry.strID << " " << entry.lngRecordNumber << " " << entry.lngSubRecordNumber << " "
         << entry.strRecordType << "." << entry.strSubRecordType << "." << entry.strPropertyType << "}";
}

namespace {

using namespace std::string_literals;
using test::DataFileBuilder;
using test::Fields;

/// Layout groups and rules shaped like the shipped template's, small enough to read in one glance.
std::shared_ptr<Config> SmallTemplate(bool withCellName = true)
{
    // Each layout entry is a group "record.subrecord", a field name and "TYPE,width"; fields lie
    // back to back in this order, so a field's offset is the sum of the widths before it. Each
    // @TEXTLOOKUP entry names a field as record.subrecord.field, which makes that field indexed.
    const std::vector<std::tuple<std::string, std::string, std::string>> entries = {
        { "NPC_.RNAM", "Race", "STRING,0" },
        { "NPC_.NPCO", "Count", "LONG,4" },
        { "NPC_.NPCO", "ItemID", "STRING,32" },
        { "NPC_.AI_E", "X", "SINGLE,4" },
        { "NPC_.AI_E", "Y", "SINGLE,4" },
        { "NPC_.AI_E", "Z", "SINGLE,4" },
        { "NPC_.AI_E", "Duration", "LONG,2" },
        { "NPC_.AI_E", "TargetID", "STRING,32" },
        { "NPC_.AI_E", "Repeat", "LONG,1" },
        { "CELL.NAME_NEXT", "ObjectID", "STRING,0" },
        { "INFO.SCVR", "Slot", "STRING,1" },
        { "INFO.SCVR", "ConditionType", "STRING,1" },
        { "INFO.SCVR", "Function", "STRING,2" },
        { "INFO.SCVR", "Comparison", "STRING,1" },
        { "INFO.SCVR", "Name", "STRING,0" },
        { "@TEXTLOOKUP", "NPC_.RNAM.Race", "RACE" },
        { "@TEXTLOOKUP", "NPC_.NPCO.ItemID", "MISC" },
        { "@TEXTLOOKUP", "NPC_.AI_E.TargetID", "NPC_" },
        { "@TEXTLOOKUP", "CELL.NAME_NEXT.ObjectID", "STAT" },
        { "@TEXTLOOKUP", "INFO.SCVR.Name", "GLOB" },
    };
    auto formatTemplate = std::make_shared<Config>();
    // The CELL.NAME group is what lets a cell's first NAME be indexed: no rule names
    // CELL.NAME.Name, yet its entry appears only when this group exists.
    if (withCellName) {
        EXPECT_EQ(formatTemplate->SetVar("CELL.NAME", "Name", "STRING,0"), 0);
    }
    for (const auto& [group, name, value] : entries)
        EXPECT_EQ(formatTemplate->SetVar(group, name, value), 0);
    return formatTemplate;
}

class ReferenceIndex : public ::testing::Test
{
protected:
    // The build writes into this folder and fails when it is missing.
    void SetUp() override { std::filesystem::create_directory(indices); }

    /// A file holding what `builder` composes, as a load leaves it, with `formatTemplate`.
    std::unique_ptr<esfile> Open(const DataFileBuilder& builder,
        std::shared_ptr<const Config> formatTemplate = SmallTemplate(), const std::string& title = "Test.esp",
        const std::string& key = "")
    {
        auto file = std::make_unique<esfile>();
        // A counter gives every file its own data path, so files opened in one test never
        // overwrite each other.
        const auto path = builder.Write(folder / ("data" + std::to_string(++files)));
        test::FillStoreAsLoaded(*file, path);
        // A nonempty key replaces the path as FileName, which is what the index path is hashed
        // from.
        file->FileName = key.empty() ? path.string() : key;
        file->FileTitle = title;
        file->FormatTemplate = std::move(formatTemplate);
        file->IndexFolder = indices;
        return file;
    }

    /// Builds the file's reference index and returns its bytes.
    std::string Build(esfile& file, ProgressCallback* progress = nullptr)
    {
        const auto result = file.BuildReferenceIndex(progress);
        // Step tells which part of the build failed.
        EXPECT_EQ(result.Error, 0) << result.Step;
        return test::ReadBytes(file.RefIndexPath());
    }

    /// Builds the file's reference index and returns every entry the reader gives.
    std::vector<tesReference> BuildAndRead(esfile& file)
    {
        (void)Build(file);
        return ReadAll(file);
    }

    /// Every entry the reader gives, in order.
    static std::vector<tesReference> ReadAll(esfile& file)
    {
        std::vector<tesReference> entries;
        if (!file.OpenRefIndex())
            return entries;
        // bEndOfRefIndex turns true with the last entry, so checking it before each call reads
        // every entry once; an empty index raises it at open.
        while (!file.bEndOfRefIndex)
            entries.push_back(file.NextRefIndexEntry());
        file.CloseRefIndex();
        return entries;
    }

    static std::vector<std::string> IdsOf(const std::vector<tesReference>& entries)
    {
        std::vector<std::string> ids;
        for (const auto& entry : entries)
            ids.push_back(entry.strID);
        return ids;
    }

    /// A plug-in of the header and one NPC_ whose RNAM holds `race`.
    static DataFileBuilder NpcWithRace(const Bytes& race)
    {
        return std::move(DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "fargoth").Sub("RNAM", race));
    }

    test::TempDir folder;
    std::filesystem::path indices = folder / "Indices";
    test::ScriptedMessageService messages;
    int files = 0;
};

// --- The writer ------------------------------------------------------------------------------------------

TEST_F(ReferenceIndex, eachReferenceIsOneStringOfSixFieldsJoinedWithNul)
{
    auto file = Open(DataFileBuilder()
                         .Header()
                         .Record("MISC")
                         .SubZ("NAME", "gold_001")
                         .Record("NPC_")
                         .SubZ("NAME", "fargoth")
                         .SubZ("RNAM", "Wood Elf")
                         .Sub("NPCO", Fields().Long(2).Text("gold_001", 32)));

    // Each entry is a 4-byte little-endian length and six fields joined by NUL with no final
    // terminator: 0x1B is 27, the 8 bytes of WOOD ELF, three 4-byte fields, two 1-byte numbers and
    // five separators. Record 2 is the NPC_ after header and MISC; RNAM is its 2nd subrecord, NPCO
    // its 3rd, whose ItemID starts 4 bytes in, behind Count.
    EXPECT_EQ(Build(*file),
        "\x1B\0\0\0"s
        "WOOD ELF\0"
        "2\0"
        "2\0"
        "NPC_\0"
        "RNAM\0"
        "Race"
        "\x1D\0\0\0"
        "GOLD_001\0"
        "2\0"
        "3\0"
        "NPC_\0"
        "NPCO\0"
        "ItemID"s);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ReferenceIndex, theIdIsCutAtItsFirstZeroByteAndLosesTrailingSpaces)
{
    // An ID ending at a zero byte or in spaces loses them; a value that is empty, all spaces, or
    // starts with a zero byte gives no entry at all.
    const std::vector<std::pair<Bytes, std::vector<std::string>>> cases = {
        { Fields().Text("abc").Byte(0).Byte(0), { "ABC" } },
        { Fields().Text("ab  "), { "AB" } },
        { Fields().Text("Wood Elf ").Byte(0), { "WOOD ELF" } },
        // A zero byte inside an ID would split its entry into wrong fields.
        { Fields().Text("ab").Byte(0).Text("xyz"), { "AB" } },
        { Fields(), {} },
        { Fields().Text("   ").Byte(0), {} },
        { Fields().Byte(0).Text("abc"), {} },
    };
    for (const auto& [race, expected] : cases) {
        auto file = Open(NpcWithRace(race));
        EXPECT_EQ(IdsOf(BuildAndRead(*file)), expected) << "RNAM of " << race.size() << " bytes";
    }
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ReferenceIndex, aFieldAmongSeveralIsFoundByTheWidthsOfTheFieldsBeforeIt)
{
    // AI_E lays out three 4-byte singles and a 2-byte Duration, so TargetID starts at byte 14 and
    // is read 32 bytes wide. INFO is record 2, and its SCVR holds 5 bytes of one- and two-byte
    // fields, "01sX0", before Name.
    auto file
        = Open(DataFileBuilder()
                   .Header()
                   .Record("NPC_")
                   .SubZ("NAME", "guard")
                   .Sub("AI_E", Fields().Single(1).Single(2).Single(3).Short(10).Text("fargoth", 32).Byte(1))
                   // A package cut short ends its ID with its own data, not with the next subrecord's bytes.
                   .Sub("AI_E", Fields().Single(1).Single(2).Single(3).Short(10).Text("guard"))
                   .SubZ("RNAM", "Nord")
                   .Record("INFO")
                   .Sub("SCVR", Fields().Text("01sX0").TextZ("gold_001")));
    const auto entries = BuildAndRead(*file);

    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (tesReference { "FARGOTH", 1, 2, "NPC_", "AI_E", "TargetID" }));
    EXPECT_EQ(entries[1], (tesReference { "GUARD", 1, 3, "NPC_", "AI_E", "TargetID" }));
    EXPECT_EQ(entries[2].strID, "NORD");
    // A field of width 0 (a zero-terminated text) runs to the end of its subrecord.
    EXPECT_EQ(entries[3], (tesReference { "GOLD_001", 2, 1, "INFO", "SCVR", "Name" }));
}

TEST_F(ReferenceIndex, aFieldWidthThatIsNoNumberCountsAsZeroAndTheBuildGoesOn)
{
    // With its width read as 0, Count takes no bytes, so ItemID starts at byte 0 and reads the
    // leading "ab".
    auto formatTemplate = SmallTemplate();
    ASSERT_EQ(formatTemplate->SetVar("NPC_.NPCO", "Count", "LONG,four"), 0);
    auto file = Open(DataFileBuilder()
                         .Header()
                         .Record("NPC_")
                         .Sub("NPCO", Fields().Text("ab").Byte(0).Byte(0).Text("gold_001", 32))
                         .SubZ("RNAM", "Nord"),
        formatTemplate);
    EXPECT_EQ(IdsOf(BuildAndRead(*file)), (std::vector<std::string> { "AB", "NORD" }));
}

TEST_F(ReferenceIndex, aFieldBehindAWidthNoSubrecordHoldsHasNoPlace)
{
    // 2 x 2147483647 + 2 is 2^32: summed in 32 bits, the offset of ItemID would wrap round to 0.
    auto formatTemplate = std::make_shared<Config>();
    for (const auto& [name, value] :
        std::vector<std::pair<std::string, std::string>> { { "Count", "LONG,2147483647" },
            { "Skip", "STRING,2147483647" }, { "Pad", "STRING,2" }, { "ItemID", "STRING,32" } })
        ASSERT_EQ(formatTemplate->SetVar("NPC_.NPCO", name, value), 0);
    ASSERT_EQ(formatTemplate->SetVar("NPC_.RNAM", "Race", "STRING,0"), 0);
    ASSERT_EQ(formatTemplate->SetVar("@TEXTLOOKUP", "NPC_.NPCO.ItemID", "MISC"), 0);
    ASSERT_EQ(formatTemplate->SetVar("@TEXTLOOKUP", "NPC_.RNAM.Race", "RACE"), 0);
    auto file = Open(DataFileBuilder()
                         .Header()
                         .Record("NPC_")
                         .Sub("NPCO", Fields().Text("gold_001", 32))
                         .SubZ("RNAM", "Nord"),
        formatTemplate);
    // NPCO holds only 32 bytes, far short of where ItemID would start, so it gives no entry and no
    // message, and the RNAM after it is still indexed.
    EXPECT_EQ(IdsOf(BuildAndRead(*file)), std::vector<std::string> { "NORD" });
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ReferenceIndex, onlyLaterNamesOfACellAreObjectsTheFirstUsesTheCellNameGroup)
{
    const auto cell = DataFileBuilder()
                          .Header()
                          .Record("CELL")
                          .SubZ("NAME", "Balmora")
                          .Sub("DATA", Fields().Long(0).Long(1).Long(2))
                          .SubZ("NAME", "chair_01")
                          .SubZ("NAME", "door");

    auto file = Open(cell);
    // The first NAME gives a CELL.NAME Name entry at position 1; the later ones, at positions 3
    // and 4 behind DATA, are objects of the NAME_NEXT group.
    EXPECT_EQ(BuildAndRead(*file),
        (std::vector<tesReference> { { "BALMORA", 1, 1, "CELL", "NAME", "Name" },
            { "CHAIR_01", 1, 3, "CELL", "NAME_NEXT", "ObjectID" },
            { "DOOR", 1, 4, "CELL", "NAME_NEXT", "ObjectID" } }));

    auto withoutGroup = Open(cell, SmallTemplate(false));
    // Without the cell-name group the first NAME gives nothing.
    EXPECT_EQ(IdsOf(BuildAndRead(*withoutGroup)), (std::vector<std::string> { "CHAIR_01", "DOOR" }));
}

TEST_F(ReferenceIndex, aSubrecordSizeBeyondTheRecordEndsThatRecordWithOneMessageNamingIt)
{
    // 500 runs past the record and -8 is negative; either way NPCO and anything after it in that
    // record are skipped, the RNAM before it stays indexed, and the next record is indexed in
    // full.
    for (const std::int32_t badSize : { 500, -8 }) {
        messages.Messages.clear();
        auto file = Open(DataFileBuilder()
                             .Header()
                             .Record("NPC_")
                             .SubZ("RNAM", "Nord")
                             .Sub("NPCO", Fields().Long(1).Text("gold_001", 32))
                             .SubSizeField(badSize)
                             .Record("NPC_")
                             .SubZ("RNAM", "Breton"));
        EXPECT_EQ(IdsOf(BuildAndRead(*file)), (std::vector<std::string> { "NORD", "BRETON" }))
            << "size " << badSize;
        // Byte 13 is where NPCO begins, RNAM "Nord\0" taking 8 header bytes plus 5. The one
        // message names the file, the record as type plus number, and the subrecord's position and
        // type.
        EXPECT_EQ(messages.Texts(),
            std::vector<std::string> { std::string(CastFailureMessage) + "\n\nFile: " + file->FileName
                + "\nFirst at: record NPC_1, subrecord 2 NPCO at byte 13 of the record" });
    }
}

TEST_F(ReferenceIndex, aRecordWhoseBodyIsNotInMemoryIsSkippedQuietly)
{
    auto file = Open(NpcWithRace(Fields().TextZ("Nord")));
    // With its body out of memory the record gives nothing: the index stays empty and no message
    // is shown.
    file->UnLoadRecordNoSave(1);
    EXPECT_EQ(Build(*file), "");
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ReferenceIndex, withoutRulesTheIndexIsAnEmptyFile)
{
    auto noRules = std::make_shared<Config>();
    ASSERT_EQ(noRules->SetVar("NPC_.RNAM", "Race", "STRING,0"), 0);
    auto file = Open(NpcWithRace(Fields().TextZ("Nord")), noRules);
    // A template with layout but no @TEXTLOOKUP rule still writes an index file, only an empty
    // one; so does no template at all.
    EXPECT_EQ(Build(*file), "");
    EXPECT_TRUE(file->RefIndexExists());

    file->FormatTemplate = nullptr;
    EXPECT_EQ(Build(*file), "");
}

TEST_F(ReferenceIndex, theRuleListHoldsRulesOnlyDuringTheBuild)
{
    auto file = Open(NpcWithRace(Fields().TextZ("Nord")));
    (void)Build(*file);
    // The rules are loaded into esTextLookups for the build and cleared after it, their record
    // types too.
    EXPECT_EQ(file->esTextLookups->Count(), 0);
    EXPECT_EQ(file->esTextLookups->estlRecordTypes->Count(), 0);
}

TEST_F(ReferenceIndex, progressStartsAndEndsAndIsThrottledByOneSharedCounter)
{
    DataFileBuilder builder;
    builder.Header();
    for (int i = 0; i < 400; ++i)
        builder.Record("NPC_").SubZ("NAME", "n").SubZ("RNAM", "Nord");
    auto file = Open(builder);
    test::RecordingProgress progress;
    (void)Build(*file, &progress);

    // Header: 1 tick. NPC_ record i: a record tick, a rule tick, one per subrecord (4i-2 .. 4i+1); the
    // first count past 1500 is 4 * 375 + 1, the RNAM of record 375.
    ASSERT_GE(progress.Calls.size(), 2u);
    // The first call marks the start, with Percent -1 and no record named. In all there are 1 +
    // 400 * 4 = 1601 ticks, so the count passes 1500 just once, and the finish is counted once in
    // DoneCount.
    EXPECT_EQ(progress.Calls[0].Percent, -1);
    EXPECT_EQ(progress.Calls[0].Action, "Indexing object references ");
    EXPECT_EQ(progress.Calls[1].Action, "Indexing object references NPC_375/RNAM");
    EXPECT_EQ(progress.Calls.size(), 2u);
    EXPECT_EQ(progress.DoneCount, 1);
}

TEST_F(ReferenceIndex, recordsOfTypesWithoutRulesReportOncePer3500)
{
    DataFileBuilder builder;
    builder.Header();
    for (int i = 0; i < 3600; ++i)
        builder.Record("MISC").SubZ("NAME", "m");
    auto file = Open(builder);
    test::RecordingProgress progress;
    (void)Build(*file, &progress);
    // Each of the 3600 MISC records counts once, with no rule or subrecord ticks, so the one
    // report comes at record 3500 and names no subrecord.
    ASSERT_EQ(progress.Calls.size(), 2u);
    EXPECT_EQ(progress.Calls[1].Action, "Indexing object references MISC3500");
}

TEST_F(ReferenceIndex, aFailedWriteIsReportedAndLeavesNoFile)
{
    auto file = Open(NpcWithRace(Fields().TextZ("Nord")));
    file->IndexFolder = folder / "missing";
    test::RecordingProgress progress;
    // A missing index folder fails the build, leaves no file behind, and still reports the finish
    // once.
    EXPECT_NE(file->BuildReferenceIndex(&progress).Error, 0);
    EXPECT_FALSE(file->RefIndexExists());
    EXPECT_EQ(progress.DoneCount, 1);

    // Without an index folder there is no path, so building and opening both fail.
    file->IndexFolder.clear();
    EXPECT_EQ(file->RefIndexPath(), "");
    EXPECT_NE(file->BuildReferenceIndex(nullptr).Error, 0);
    EXPECT_FALSE(file->OpenRefIndex());
}

// --- Unpacked records -----------------------------------------------------------------------------------

/// A file with every kind of rule: one-field and many-field groups, a width-0 field,
/// the first and later names of a cell, a value that is empty, and subrecords no rule covers.
DataFileBuilder EveryKindOfRule()
{
    return std::move(
        DataFileBuilder()
            .Header()
            .Record("NPC_")
            .SubZ("NAME", "guard")
            .SubZ("RNAM", "Wood Elf")
            .Sub("NPCO", Fields().Long(2).Text("gold_001", 32))
            .Sub("NPCO", Fields().Long(1).Text("", 32))
            .Sub("AI_E", Fields().Single(1).Single(2).Single(3).Short(10).Text("fargoth", 32).Byte(1))
            .Record("CELL")
            .SubZ("NAME", "Balmora")
            .Sub("DATA", Fields().Long(0).Long(1).Long(2))
            .SubZ("NAME", "chair_01")
            .SubZ("NAME", "")
            .Record("INFO")
            .Sub("SCVR", Fields().Text("01sX0").TextZ("gold_001")));
}

/// Packed state and property values of every subrecord of the file's unpacked records.
std::vector<std::string> SubrecordStates(esfile& file)
{
    std::vector<std::string> states;
    for (std::int32_t index = 1; index <= file.RecordCount; ++index) {
        const auto record = file.Record(index);
        if (!record.SubRecords)
            continue;
        for (const auto& sub : *record.SubRecords) {
            auto state = record.Key + "." + sub->Key + (sub->Packed() ? " packed" : " unpacked");
            if (!sub->Packed())
                for (const auto& property : *sub->Properties())
                    if (const auto* text = std::get_if<std::string>(&property->Data))
                        state += " " + property->Key + "=" + *text;
            states.push_back(state);
        }
    }
    return states;
}

TEST_F(ReferenceIndex, anUnpackedRecordGivesTheEntriesOfItsPackedForm)
{
    auto file = Open(EveryKindOfRule());
    const auto packed = BuildAndRead(*file);
    // Six entries: RNAM, the NPCO with an ItemID, AI_E, the cell's first and second names, and
    // SCVR; the NPCO with an empty ItemID and the empty cell NAME give none.
    ASSERT_EQ(packed.size(), 6u);

    for (std::int32_t index = 1; index <= file->RecordCount; ++index)
        file->UnPackRecord(index, false);
    // Unpacked with the raw bytes dropped, each record must give the same entries as its packed
    // bytes did.
    EXPECT_EQ(BuildAndRead(*file), packed);

    // Subrecords decoded before the build are decoded after it, with the same values.
    for (std::int32_t index = 1; index <= file->RecordCount; ++index)
        for (std::int32_t position = 1; position <= file->Record(index).SubRecords->Count(); position += 2)
            ASSERT_TRUE(file->UnpackSubRecord(index, position));
    const auto before = SubrecordStates(*file);
    EXPECT_EQ(BuildAndRead(*file), packed);
    // The build must leave each subrecord as it found it: decoded ones still decoded with the same
    // values, the rest still packed.
    EXPECT_EQ(SubrecordStates(*file), before);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ReferenceIndex, anEditedValueOfAnUnpackedSubrecordIsIndexed)
{
    auto file = Open(NpcWithRace(Fields().TextZ("Nord")));
    file->UnPackRecord(1, false);
    ASSERT_TRUE(file->UnpackSubRecord(1, "RNAM"));
    // The edited value, not the bytes loaded from the file, is what the index holds, and the
    // subrecord stays decoded after the build.
    file->Record(1).SubRecords->Item("RNAM")->Properties()->Item("Race")->Data = std::string("Khajiit");
    EXPECT_EQ(IdsOf(BuildAndRead(*file)), std::vector<std::string> { "KHAJIIT" });
    EXPECT_FALSE(file->Record(1).SubRecords->Item("RNAM")->Packed());
}

// --- Where the index lives -------------------------------------------------------------------------------

TEST_F(ReferenceIndex, thePathIsTheTitleAndAHashOfTheFileKeyInTheIndexFolder)
{
    // Bare esfile objects suffice, since the path needs only IndexFolder, FileTitle and FileName.
    esfile a, b, c;
    for (auto* file : { &a, &b, &c }) {
        file->IndexFolder = indices;
        file->FileTitle = "Test.esp";
    }
    a.FileName = "/games/one/Test.esp";
    b.FileName = "/games/two/Test.esp";
    c.FileName = a.FileName;

    const std::filesystem::path path = a.RefIndexPath();
    EXPECT_EQ(path.parent_path(), indices);
    // The name is the title, eight hex digits of a hash of FileName, and .rdx; the same FileName
    // gives the same path and another FileName a different one.
    EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex(R"(Test\.esp\.[0-9a-f]{8}\.rdx)")))
        << path;
    EXPECT_NE(a.RefIndexPath(), b.RefIndexPath());
    EXPECT_EQ(a.RefIndexPath(), c.RefIndexPath());

    // Titles of new files and titles with a separator still name a file inside the folder.
    for (const std::string title : { "", "../../x", "a/b", ".." }) {
        a.FileTitle = title;
        EXPECT_EQ(std::filesystem::path(a.RefIndexPath()).parent_path(), indices) << "title " << title;
    }
}

TEST_F(ReferenceIndex, twoOpenFilesWithOneTitleKeepSeparateIndices)
{
    // Same title, different keys: the hash of the key keeps the two index files apart.
    auto first = Open(NpcWithRace(Fields().TextZ("Nord")), SmallTemplate(), "Clipboard", "<Clipboard>");
    auto second = Open(NpcWithRace(Fields().TextZ("Dunmer")), SmallTemplate(), "Clipboard", "<Clipboard1>");
    (void)Build(*first);
    (void)Build(*second);
    EXPECT_EQ(IdsOf(ReadAll(*first)), std::vector<std::string> { "NORD" });
    EXPECT_EQ(IdsOf(ReadAll(*second)), std::vector<std::string> { "DUNMER" });
}

TEST_F(ReferenceIndex, aReaderOfTheOldIndexReadsItWholeWhileTheIndexIsRebuilt)
{
    // Many times larger than what the reader takes in at once.
    DataFileBuilder builder;
    builder.Header().Record("NPC_");
    for (int i = 0; i < 10000; ++i)
        builder.SubZ("RNAM", "race" + std::to_string(i));
    auto file = Open(builder);
    (void)Build(*file);
    ASSERT_TRUE(file->OpenRefIndex());
    EXPECT_EQ(file->NextRefIndexEntry().strID, "RACE0");

    // A second file with the same key writes its index to the same path while the first reading is
    // still open.
    auto rebuilt = Open(NpcWithRace(Fields().TextZ("Dunmer")), SmallTemplate(), "Test.esp", file->FileName);
    (void)Build(*rebuilt);
    ASSERT_EQ(rebuilt->RefIndexPath(), file->RefIndexPath());

    std::vector<tesReference> rest;
    while (!file->bEndOfRefIndex)
        rest.push_back(file->NextRefIndexEntry());
    file->CloseRefIndex();
    // The open reading still gives the 9999 old entries left after RACE0, ending with the 10000th
    // subrecord; only a new reading sees the rebuilt index.
    ASSERT_EQ(rest.size(), 9999u);
    EXPECT_EQ(rest.back(), (tesReference { "RACE9999", 1, 10000, "NPC_", "RNAM", "Race" }));
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(IdsOf(ReadAll(*file)), std::vector<std::string> { "DUNMER" });
}

TEST_F(ReferenceIndex, aDamagedIndexIsRebuiltFromTheRecordsWhenItsReadingCloses)
{
    auto file = Open(NpcWithRace(Fields().TextZ("Nord")));
    const auto whole = Build(*file);
    // Two entries short of fields: NORD with only its record number, and Y alone.
    test::WriteBytes(file->RefIndexPath(),
        test::IndexString("NORD\0"s
                          "1")
            + test::IndexString("Y"));

    // Missing fields read as 0 or empty.
    EXPECT_EQ(ReadAll(*file),
        (std::vector<tesReference> { { "NORD", 1, 0, "", "", "" }, { "Y", 0, 0, "", "", "" } }));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].Text.find("2 entries have fewer than their 6 fields"), std::string::npos);
    // Closing rewrote the index from the records, byte for byte as the first build wrote it, so
    // the next reading gives the full entry without a message.
    EXPECT_EQ(test::ReadBytes(file->RefIndexPath()), whole);
    messages.Messages.clear();
    EXPECT_EQ(ReadAll(*file), (std::vector<tesReference> { { "NORD", 1, 2, "NPC_", "RNAM", "Race" } }));
    EXPECT_TRUE(messages.Messages.empty());
}

// --- The reader ------------------------------------------------------------------------------------------

class ReferenceIndexReader : public ReferenceIndex
{
protected:
    void SetUp() override
    {
        ReferenceIndex::SetUp();
        file.IndexFolder = indices;
        file.FileTitle = "Test.esp";
        file.FileName = "/games/Test.esp";
    }

    void WriteIndex(const std::string& bytes) { test::WriteBytes(file.RefIndexPath(), bytes); }

    // Two well-formed entries; IndexString adds the length in front of the joined fields.
    const std::string first = test::IndexString("NORD\0"s
                                                "12\0"
                                                "3\0"
                                                "NPC_\0"
                                                "RNAM\0"
                                                "Race");
    const std::string second = test::IndexString("GOLD_001\0"s
                                                 "7\0"
                                                 "1\0"
                                                 "CONT\0"
                                                 "NPCO\0"
                                                 "ItemID");
    esfile file;
};

TEST_F(ReferenceIndexReader, theEndIsSetByTheCallThatReturnsTheLastEntry)
{
    WriteIndex(first + second);
    ASSERT_TRUE(file.OpenRefIndex());
    EXPECT_FALSE(file.bEndOfRefIndex);
    EXPECT_EQ(file.NextRefIndexEntry(), (tesReference { "NORD", 12, 3, "NPC_", "RNAM", "Race" }));
    EXPECT_FALSE(file.bEndOfRefIndex);
    EXPECT_EQ(file.NextRefIndexEntry(), (tesReference { "GOLD_001", 7, 1, "CONT", "NPCO", "ItemID" }));
    EXPECT_TRUE(file.bEndOfRefIndex);
    file.CloseRefIndex();
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ReferenceIndexReader, anEmptyIndexEndsAtOnceWithoutAMessage)
{
    WriteIndex("");
    ASSERT_TRUE(file.OpenRefIndex());
    EXPECT_TRUE(file.bEndOfRefIndex);
    // Reading past the end gives a default entry.
    EXPECT_EQ(file.NextRefIndexEntry(), tesReference {});
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ReferenceIndexReader, aDamagedTailEndsTheReadingWithOneMessage)
{
    const std::vector<std::string> tails = {
        second.substr(0, 2), // part of a length
        second.substr(0, 10), // a length longer than the bytes that follow
        "\xFF\xFF\xFF\x7F"s, // a length no file of this size can hold
        "\xF0\xFF\xFF\xFF"s, // a negative length
    };
    for (const auto& tail : tails) {
        messages.Messages.clear();
        WriteIndex(first + tail);
        ASSERT_TRUE(file.OpenRefIndex());
        // The last whole entry still comes out, and the end is raised with it because what follows
        // cannot be read.
        EXPECT_EQ(file.NextRefIndexEntry().strID, "NORD");
        EXPECT_TRUE(file.bEndOfRefIndex);
        EXPECT_EQ(file.NextRefIndexEntry(), tesReference {});
        file.CloseRefIndex();
        ASSERT_EQ(messages.Messages.size(), 1u) << "tail of " << tail.size() << " bytes";
        EXPECT_TRUE(messages.Messages[0].Text.starts_with("Function NextRefIndexEntry: "));
    }
}

TEST_F(ReferenceIndexReader, anEntryOfFewerThanSixFieldsGivesWhatItHasAndTheReadingGoesOn)
{
    // An entry of two fields, the second "5x", then an entry of none; "5x" reads as record 5 and
    // the empty entry gives a default tesReference.
    WriteIndex(test::IndexString("ABC\0"s
                                 "5x")
        + test::IndexString("") + second);
    ASSERT_TRUE(file.OpenRefIndex());
    EXPECT_EQ(file.NextRefIndexEntry(), (tesReference { "ABC", 5, 0, "", "", "" }));
    EXPECT_EQ(file.NextRefIndexEntry(), tesReference {});
    EXPECT_EQ(file.NextRefIndexEntry().strID, "GOLD_001");
    EXPECT_TRUE(file.bEndOfRefIndex);
    EXPECT_TRUE(messages.Messages.empty()) << "the damage is told when the reading closes";
    file.CloseRefIndex();
    // One message at close counts both short entries, gives the byte of the first and says the
    // index was rebuilt.
    EXPECT_EQ(messages.Texts(),
        std::vector<std::string> { "Function NextRefIndexEntry: 9 - The reference index "
            + file.RefIndexPath()
            + " is damaged: 2 entries have fewer than their 6 fields (the first at byte 0). It has been "
              "rebuilt "
              "from the records of the file." });
}

TEST_F(ReferenceIndexReader, manyDamagedEntriesAreOneMessageWithTheirCount)
{
    std::string entries;
    // 100000 one-field entries between a whole entry and a truncated one must be counted into one
    // message rather than reported one by one.
    for (int i = 0; i < 100000; ++i)
        entries += test::IndexString("X");
    WriteIndex(first + entries + second.substr(0, 10));
    ASSERT_TRUE(file.OpenRefIndex());
    std::size_t read = 0;
    while (!file.bEndOfRefIndex) {
        (void)file.NextRefIndexEntry();
        ++read;
    }
    file.CloseRefIndex();
    // The whole entry plus the 100000 short ones; the truncated tail ends the reading without an
    // entry.
    EXPECT_EQ(read, 100001u);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text,
        "Function NextRefIndexEntry: 9 - The reference index " + file.RefIndexPath()
            + " is damaged: 100000 entries have fewer than their 6 fields (the first at byte "
            + std::to_string(first.size()) + "), and it ends inside the entry at byte "
            + std::to_string(first.size() + entries.size())
            + ". It has been rebuilt from the records of the file.");
    messages.Messages.clear();
    ASSERT_TRUE(file.OpenRefIndex());
    file.CloseRefIndex();
    EXPECT_TRUE(messages.Messages.empty()) << "the rebuilt index reads without a message";
}

TEST_F(ReferenceIndexReader, withoutAnIndexNothingOpensAndClosingIsHarmless)
{
    // Without a file every call is harmless: the end flag reads true and Next gives a default
    // entry.
    EXPECT_FALSE(file.RefIndexExists());
    EXPECT_FALSE(file.OpenRefIndex());
    file.CloseRefIndex();
    EXPECT_EQ(file.NextRefIndexEntry(), tesReference {});
    EXPECT_TRUE(file.bEndOfRefIndex);
    EXPECT_TRUE(messages.Messages.empty());
}

// --- Real files ------------------------------------------------------------------------------------------

/// The shipped template and the data files of the corpus.
class ReferenceIndexOfRealFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SORLENT_REQUIRE_CORPUS();
        // Uses the template shipped in the source tree instead of the small one above.
        ASSERT_EQ(formatTemplate->OpenFile(
                      (std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / "ESTemplate.ini").string()),
            0);
    }

    /// Fills `file` with the corpus file at `path` as a load leaves it; False for a file that is not made
    /// of whole records.
    bool Fill(esfile& file, const std::filesystem::path& path)
    {
        // FillStoreAsLoaded throws std::runtime_error for a file it cannot split into whole
        // records, which becomes a false result and fails the calling test.
        try {
            test::FillStoreAsLoaded(file, path);
        } catch (const std::runtime_error&) {
            return false;
        }
        file.FileTitle = path.filename().string();
        file.FormatTemplate = formatTemplate;
        file.IndexFolder = folder.Path();
        return true;
    }

    test::ScriptedMessageService messages;
    std::shared_ptr<Config> formatTemplate = std::make_shared<Config>();
    test::TempDir folder;
};

TEST_F(ReferenceIndexOfRealFiles, everyEntryNamesARuleAndTheRecordAndSubrecordItCameFrom)
{
    // The rules loaded from the same template are the list every entry's rule must be on.
    esTextLookups rules;
    rules.Load(formatTemplate.get());
    std::size_t total = 0;
    for (const auto& path : test::CorpusFiles()) {
        esfile file;
        ASSERT_TRUE(Fill(file, path)) << path << " is not made of whole records";
        ASSERT_EQ(file.BuildReferenceIndex(nullptr).Error, 0) << path;
        ASSERT_TRUE(file.OpenRefIndex()) << path;
        while (!file.bEndOfRefIndex) {
            const auto entry = file.NextRefIndexEntry();
            ++total;
            const auto rule
                = entry.strRecordType + "." + entry.strSubRecordType + "." + entry.strPropertyType;
            // CELL.NAME.Name is the one accepted form without a rule, as a cell's first NAME comes
            // from the cell-name group.
            EXPECT_TRUE(rules.Exists(rule) || rule == "CELL.NAME.Name") << path << ": " << rule;
            // Each entry must point at an existing record of its own type, with a nonempty
            // upper-case ID and a 1-based subrecord position.
            ASSERT_LE(entry.lngRecordNumber, file.RecordCount) << path;
            const auto& record = file.RecordView(entry.lngRecordNumber);
            EXPECT_EQ(record.RecordType, entry.strRecordType) << path;
            EXPECT_FALSE(entry.strID.empty()) << path;
            EXPECT_EQ(entry.strID, ToUpperAscii(entry.strID)) << path;
            EXPECT_GE(entry.lngSubRecordNumber, 1) << path;
        }
        file.CloseRefIndex();
    }
    EXPECT_GT(total, 0u);
    EXPECT_EQ(messages.Texts(), std::vector<std::string> {});
}

TEST_F(ReferenceIndexOfRealFiles, unpackedRecordsGiveTheEntriesOfTheirPackedForm)
{
    for (const auto& path : test::CorpusFiles()) {
        esfile file;
        ASSERT_TRUE(Fill(file, path)) << path << " is not made of whole records";
        ASSERT_EQ(file.BuildReferenceIndex(nullptr).Error, 0) << path;
        const auto packed = test::ReadBytes(file.RefIndexPath());
        // Every record, the header at index 0 included, is unpacked before the second build, which
        // must write the same bytes.
        for (std::int32_t index = 0; index <= file.RecordCount; ++index)
            file.UnPackRecord(index, false);
        ASSERT_EQ(file.BuildReferenceIndex(nullptr).Error, 0) << path;
        EXPECT_EQ(test::ReadBytes(file.RefIndexPath()), packed) << path;
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string> {});
}

} // namespace
} // namespace sorlent
