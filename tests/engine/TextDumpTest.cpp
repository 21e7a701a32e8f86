/*
 * Tests esfile::DumpAsText, which writes the file's records as CR LF lines to
 * Dumps/<FileTitle>.txt under a given folder and returns that path. The depth selects whole
 * records with their bytes (0), subrecords (1) or decoded fields (2), and values below or above
 * that range act as 0 and 2. The tab flag chooses one line per item or an indented layout. Header,
 * byte and trim flags shape each item's text. Further tests check that dumping leaves every
 * record's packed state and objects as they were, and cover the progress calls, cancelling through
 * the yield hook, the failure when the file cannot be made, and the replacement of an older dump.
 */
#include "engine/esfile.h"

#include "engine/TemplateStore.h"
#include "model/esError.h"
#include "platform/YieldHook.h"
#include "support/DataFileBuilder.h"
#include "support/LoadedStore.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sorlent {
namespace {

using namespace std::string_literals;
using test::DataFileBuilder;
using test::Fields;
using ::testing::ElementsAre;

// HEDR decodes to Count, an NPC_ gets its ID from NAME, and DATA decodes to Level. Subrecords
// without an entry, such as TEXT, show up as "Unknown Data", and STAT has no entry at all.
const char* const DumpTemplate = R"([TES3.HEDR]
Count = LONG,4
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
ID = STRING,0
[NPC_.DATA]
Level = LONG,4
)";

/// Byte values as the dump writes them: three digits and a TAB each.
std::string Values(const Bytes& bytes)
{
    std::string text;
    for (const auto byte : bytes) {
        // For example, 7 becomes "007\t" and 255 becomes "255\t".
        const auto digits = std::to_string(byte);
        text += std::string(3 - digits.size(), '0') + digits + "\t";
    }
    return text;
}

class TextDump : public test::BuiltStoreFixture
{
protected:
    // DumpAsText writes into this folder and throws if it is missing.
    void SetUp() override { std::filesystem::create_directory(folder / "Dumps"); }

    void Load(const DataFileBuilder& builder)
    {
        UseTemplate(DumpTemplate);
        Fill(builder, "test.esp");
        // The file title names the dump, so its file is test.esp.txt, and an empty title makes the
        // dump fail.
        file.FileTitle = "test.esp";
    }

    /// A small header, an NPC with two subrecords and a record without any.
    void LoadSmallFile()
    {
        Load(DataFileBuilder()
                 .Record("TES3")
                 .Sub("HEDR", Fields().Long(7))
                 .Record("NPC_", 1024)
                 .SubZ("NAME", "ab")
                 .Sub("DATA", Fields().Long(5))
                 .Record("STAT"));
    }

    /// Dumps with headers and the given options and returns the file's text.
    std::string Dump(std::int32_t depth, bool tab, bool headers = true, bool bytes = true, bool trim = false,
        ProgressCallback* progress = nullptr)
    {
        const auto path = file.DumpAsText(depth, tab, headers, bytes, trim, progress, folder.Path());
        EXPECT_EQ(path, (folder / "Dumps" / "test.esp.txt").string());
        const auto text = test::ReadWholeFile(path);
        return std::string(text.begin(), text.end());
    }

    /// The lines of a dump, without their CR LF.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < text.size();) {
            // Only CR LF splits lines, so the "\n\t" of the indented layout stays inside one line,
            // and a trailing CR LF adds no empty line.
            const auto end = text.find("\r\n", start);
            lines.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }
};

// --- Layouts and depths ----------------------------------------------------------------------------------

struct LayoutCase
{
    const char* Name;
    std::int32_t Depth;
    bool Tab;
    std::vector<std::string> Lines;
};

// Lets gtest name a failing case by its Name instead of printing the struct's bytes.
void PrintTo(const LayoutCase& layoutCase, std::ostream* out)
{
    *out << layoutCase.Name;
}

// The sizes count subrecord headers. TES3 has 8 + 4 = 12, and NPC_ has NAME 8 + 3 plus DATA 8 + 4
// = 23. The 1024 is the flags given to Record("NPC_", 1024).
const std::string HeaderLine = "Record Name:TES3 Size:12 Header1:0 Flags:0";
const std::string NpcLine = "Record Name:NPC_ Size:23 Header1:0 Flags:1024";
const std::string StatLine = "Record Name:STAT Size:0 Header1:0 Flags:0";
const std::string Hedr = "SUBRECORD Name:HEDR Size:4";
// Three bytes: "ab" and the terminating zero that SubZ adds.
const std::string Name = "SUBRECORD Name:NAME Size:3";
const std::string Data = "SUBRECORD Name:DATA Size:4";
// Depth 0 writes a record's whole body, including each subrecord's type and 32-bit little-endian
// length.
const std::string HeaderBytes = Values({ 'H', 'E', 'D', 'R', 4, 0, 0, 0, 7, 0, 0, 0 });
const std::string NpcBytes
    = Values({ 'N', 'A', 'M', 'E', 3, 0, 0, 0, 'a', 'b', 0, 'D', 'A', 'T', 'A', 4, 0, 0, 0, 5, 0, 0, 0 });

class DumpLayouts : public TextDump, public ::testing::WithParamInterface<LayoutCase>
{ };

TEST_P(DumpLayouts, eachDepthAndLayoutWritesItsLines)
{
    LoadSmallFile();
    EXPECT_THAT(Lines(Dump(GetParam().Depth, GetParam().Tab)), ::testing::ElementsAreArray(GetParam().Lines));
}

// At depth 1 the values are only the subrecord's data, with no header bytes. In the indented
// layout the record keeps its own line, so STAT still writes one.
INSTANTIATE_TEST_SUITE_P(SmallFile, DumpLayouts,
    ::testing::Values(LayoutCase { "recordsTabular", 0, true,
                          { HeaderLine + "\t" + HeaderBytes, NpcLine + "\t" + NpcBytes, StatLine + "\t" } },
        LayoutCase { "recordsIndented", 0, false,
            { HeaderLine + "\n\t" + HeaderBytes, NpcLine + "\n\t" + NpcBytes, StatLine + "\n\t" } },
        // A record without subrecords writes no line of its own in the tabular layout.
        LayoutCase { "subrecordsTabular", 1, true,
            { HeaderLine + "\t" + Hedr + "\t007\t000\t000\t000\t",
                NpcLine + "\t" + Name + "\t097\t098\t000\t",
                NpcLine + "\t" + Data + "\t005\t000\t000\t000\t" } },
        LayoutCase { "subrecordsIndented", 1, false,
            { HeaderLine + "\n\t" + Hedr + "\t007\t000\t000\t000\t",
                NpcLine + "\n\t" + Name + "\t097\t098\t000\t" + "\n\t" + Data + "\t005\t000\t000\t000\t",
                StatLine } },
        LayoutCase { "fieldsTabular", 2, true,
            { HeaderLine + "\t" + Hedr + "\tPROPERTY Count:7", NpcLine + "\t" + Name + "\tPROPERTY ID:ab",
                NpcLine + "\t" + Data + "\tPROPERTY Level:5" } },
        LayoutCase { "fieldsIndented", 2, false,
            { HeaderLine + "\n\t" + Hedr + "\n\t\tPROPERTY Count:7",
                NpcLine + "\n\t" + Name + "\n\t\tPROPERTY ID:ab" + "\n\t" + Data + "\n\t\tPROPERTY Level:5",
                StatLine } },
        LayoutCase { "belowZeroIsRecords", -3, true,
            { HeaderLine + "\t" + HeaderBytes, NpcLine + "\t" + NpcBytes, StatLine + "\t" } },
        LayoutCase { "aboveTwoIsFields", 7, true,
            { HeaderLine + "\t" + Hedr + "\tPROPERTY Count:7", NpcLine + "\t" + Name + "\tPROPERTY ID:ab",
                NpcLine + "\t" + Data + "\tPROPERTY Level:5" } }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextDump, withoutHeadersOnlyTheTypesAndValuesAreWritten)
{
    LoadSmallFile();
    // Without headers a line holds just the record type, the subrecord type and the value.
    EXPECT_THAT(Lines(Dump(2, true, false)), ElementsAre("TES3\tHEDR\t7", "NPC_\tNAME\tab", "NPC_\tDATA\t5"));
}

TEST_F(TextDump, textDataNamesLineFeedEscapeAndEnterAndKeepsOtherBytes)
{
    // Line feed, escape and carriage return are written as names, and other bytes, including an
    // embedded zero, are kept. Without bytes, depth 1 writes NAME's data as text with its zero,
    // while the decoded ID at depth 2 has none. The record size is TEXT 8 + 9 plus NAME 8 + 4 =
    // 29.
    Load(DataFileBuilder().Record("NPC_").Sub("TEXT", "a\nb\x1b"s + "c\rd\0e"s).SubZ("NAME", "x\ry"));

    EXPECT_THAT(Lines(Dump(1, true, false, false)),
        ElementsAre("NPC_\tTEXT\ta<LINEFEED>b<ESCAPE>c<ENTER>d\0e"s, "NPC_\tNAME\tx<ENTER>y\0"s));
    EXPECT_THAT(Lines(Dump(2, true, true, false)),
        ElementsAre(
            "Record Name:NPC_ Size:29 Header1:0 Flags:0\tSUBRECORD Name:TEXT Size:9\tPROPERTY Unknown "
            "Data:a<LINEFEED>b<ESCAPE>c<ENTER>d\0e"s,
            "Record Name:NPC_ Size:29 Header1:0 Flags:0\tSUBRECORD Name:NAME Size:4\tPROPERTY ID:x<ENTER>y"));
}

TEST_F(TextDump, byteValuesHaveThreeDigitsAndATabEach)
{
    // A body with no subrecord headers is written byte for byte at depth 0.
    Load(DataFileBuilder().Record("NPC_").RawBody({ 1, 2, 255 }));
    EXPECT_THAT(Lines(Dump(0, true, false)), ElementsAre("NPC_\t001\t002\t255\t"));
}

struct TrimCase
{
    std::int32_t Depth;
    bool Trim;
    std::size_t Values;
};

class DumpTrimming : public TextDump, public ::testing::WithParamInterface<TrimCase>
{ };

TEST_P(DumpTrimming, trimmingBoundsTheValuesOfOneItem)
{
    // A record of 300 bytes at depth 0, a subrecord of 300 bytes at depth 1.
    const auto size = GetParam().Depth == 0 ? 292 : 300;
    // At depth 0 the record body is 8 header bytes + 292 = 300 values, and at depth 1 the
    // subrecord's data is the 300.
    Load(DataFileBuilder().Record("NPC_").Sub("BIGS", Bytes(static_cast<std::size_t>(size), 9)));

    // Each value ends in a TAB, so the TABs after the prefix count the values.
    const auto lines = Lines(Dump(GetParam().Depth, true, false, true, GetParam().Trim));

    ASSERT_EQ(lines.size(), 1u);
    const auto prefix = GetParam().Depth == 0 ? "NPC_\t"s : "NPC_\tBIGS\t"s;
    EXPECT_EQ(
        std::count(lines[0].begin(), lines[0].end(), '\t') - std::count(prefix.begin(), prefix.end(), '\t'),
        static_cast<std::ptrdiff_t>(GetParam().Values));
}

// Trimming keeps 255 values of a record and 253 of a subrecord, and without it all 300 are
// written.
INSTANTIATE_TEST_SUITE_P(Limits, DumpTrimming,
    ::testing::Values(TrimCase { 0, true, 255 }, TrimCase { 0, false, 300 }, TrimCase { 1, true, 253 },
        TrimCase { 1, false, 300 }));

// --- What the dump leaves as it was ----------------------------------------------------------------------

TEST_F(TextDump, recordsKeepTheirPackedStateSubrecordObjectsKeysAndMarks)
{
    Load(DataFileBuilder()
             .Record("NPC_")
             .SubZ("NAME", "guard")
             .Sub("DATA", Fields().Long(3))
             .SubZ("NAME", "second")
             .Record("NPC_")
             .SubZ("NAME", "packed")
             .Record("NPC_")
             .SubZ("NAME", "kept"));
    // Record 0: unpacked, a subrecord removed (so the keys no longer follow the positions), one decoded
    // and edited, one marked. Record 1: packed. Record 2: packed with its subrecords kept beside the bytes.
    file.UnPackRecord(0, false);
    // The shared pointers are held so that after each dump the test can check that the same
    // objects are still in place.
    const auto unpacked = file.Record(0).SubRecords;
    unpacked->Remove("DATA");
    ASSERT_TRUE(file.UnpackSubRecord(0, "NAME"));
    const auto edited = unpacked->Item("NAME")->Properties()->Item("ID");
    edited->Data = "captain"s;
    // With DATA removed, the second NAME keeps the key NAME2 although it now sits at position 2.
    unpacked->Item("NAME2")->Deleted = true;
    unpacked->Item("NAME2")->Copy = true;
    const auto packedData = file.Record(1).Data;
    file.UnPackRecord(2, true);
    const auto keptSubrecords = file.Record(2).SubRecords;

    for (const auto depth : { 0, 1, 2 }) {
        const auto lines = Lines(Dump(depth, false, false, false));
        ASSERT_EQ(lines.size(), 3u);
        if (depth == 0) {
            // Depth 0 writes record 0 from its current subrecords: the edited ID as NAME with
            // length 8 ("captain" and its zero), the second NAME with length 7, and no DATA.
            EXPECT_EQ(lines[0], "NPC_\n\tNAME\b\0\0\0captain\0NAME\a\0\0\0second\0"s);
        }

        const auto first = file.Record(0);
        EXPECT_FALSE(first.Packed);
        EXPECT_EQ(first.SubRecords, unpacked);
        ASSERT_EQ(unpacked->Count(), 2);
        EXPECT_EQ(unpacked->Item(1)->Key, "NAME");
        EXPECT_EQ(unpacked->Item(2)->Key, "NAME2");
        EXPECT_FALSE(unpacked->Item("NAME")->Packed());
        EXPECT_EQ(unpacked->Item("NAME")->Properties()->Item("ID"), edited);
        // The second NAME was never decoded, and the dump does not decode it.
        EXPECT_TRUE(unpacked->Item("NAME2")->Packed());
        EXPECT_TRUE(unpacked->Item("NAME2")->Deleted);
        EXPECT_TRUE(unpacked->Item("NAME2")->Copy);

        const auto second = file.Record(1);
        EXPECT_TRUE(second.Packed);
        EXPECT_EQ(second.SubRecords, nullptr);
        EXPECT_EQ(second.Data, packedData);

        const auto third = file.Record(2);
        EXPECT_TRUE(third.Packed);
        EXPECT_EQ(third.SubRecords, keptSubrecords);
    }
}

// --- Progress, cancel and failures -------------------------------------------------------------------

TEST_F(TextDump, progressNamesEachRecordOrSubrecordAndEnds)
{
    LoadSmallFile();
    test::RecordingProgress progress;
    (void)Dump(0, true, true, true, false, &progress);
    (void)Dump(1, true, true, true, false, &progress);

    std::vector<std::string> actions;
    for (const auto& call : progress.Calls) {
        // The dump reports no percentage, only the item it is working on.
        EXPECT_EQ(call.Percent, -1);
        actions.push_back(call.Action);
    }
    // Depth 0 names each record by type and index, while depth 1 names each subrecord under its
    // record. STAT has no subrecords, so it gets no depth 1 action.
    EXPECT_THAT(actions,
        ElementsAre("Record TES30", "Record NPC_1", "Record STAT2", "RECORD TES30 / Subrecord HEDR",
            "RECORD NPC_1 / Subrecord NAME", "RECORD NPC_1 / Subrecord DATA"));
    // Each of the two dumps reports done once.
    EXPECT_EQ(progress.DoneCount, 2);
}

TEST_F(TextDump, aCancelStopsAfterTheCurrentByteAndWritesWhatWasMade)
{
    Load(DataFileBuilder().Record("NPC_").RawBody(Bytes(40, 1)).Record("NPC_").RawBody({ 2 }));
    file.Cancelled = true; // a request left from before is cleared when the dump starts
    int yields = 0;
    bool busyMeanwhile = false;
    // The yields here come once per value, so cancelling on the tenth call writes ten of the first
    // record's forty values and nothing of the second record. Meanwhile the hook sees the file
    // busy.
    const ScopedYieldHook hook([&] {
        busyMeanwhile = busyMeanwhile || file.Busy;
        if (++yields == 10)
            file.CancelProcess();
    });
    test::RecordingProgress progress;

    const auto lines = Lines(Dump(0, true, false, true, false, &progress));

    EXPECT_THAT(lines, ElementsAre("NPC_\t" + Values(Bytes(10, 1))));
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_FALSE(file.Busy);
    EXPECT_TRUE(file.Cancelled);
    // A cancelled dump still reports done once and leaves Cancelled set.
    EXPECT_EQ(progress.DoneCount, 1);
}

TEST_F(TextDump, aCancelAmongFieldsEndsTheRecordLine)
{
    LoadSmallFile();
    int yields = 0;
    // Cancelling at the second yield keeps the lines already written, and the DATA line is never
    // written.
    const ScopedYieldHook hook([&] {
        if (++yields == 2)
            file.CancelProcess();
    });

    EXPECT_THAT(Lines(Dump(2, true, false)), ElementsAre("TES3\tHEDR\t7", "NPC_\tNAME\tab"));
}

TEST_F(TextDump, aDumpThatCannotMakeItsFileFailsAndLeavesTheFileNotBusy)
{
    LoadSmallFile();
    // Without the Dumps folder the file cannot be created, and Busy must still be cleared.
    std::filesystem::remove(folder / "Dumps");
    EXPECT_THROW((void)file.DumpAsText(0, true, true, true, false, nullptr, folder.Path()), esError);
    EXPECT_FALSE(file.Busy);

    std::filesystem::create_directory(folder / "Dumps");
    // An empty title also fails, and no file is left behind in Dumps.
    file.FileTitle = "";
    EXPECT_THROW((void)file.DumpAsText(0, true, true, true, false, nullptr, folder.Path()), esError);
    EXPECT_FALSE(file.Busy);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "Dumps"));
}

TEST_F(TextDump, aNewDumpReplacesTheOldOne)
{
    LoadSmallFile();
    // The old text is longer than the new dump, so matching lines show that the file is truncated
    // and not just overwritten from its start.
    std::ofstream(folder / "Dumps" / "test.esp.txt")
        << "an older dump that is longer than the new one will be";

    EXPECT_THAT(Lines(Dump(2, true, false)), ElementsAre("TES3\tHEDR\t7", "NPC_\tNAME\tab", "NPC_\tDATA\t5"));
}

} // namespace
} // namespace sorlent
