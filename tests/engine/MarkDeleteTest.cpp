/*
 * Tests esfile's removal of marked records and subrecords, its copy marks, its parent links and
 * its raw byte edits. The MarkDelete fixture fills `file` from DataFileBuilder records under a
 * template, then reads the result back through helpers: record keys, child lists, subrecord keys,
 * the header's NumRecords and the reference index entries. Most tests mark records, call
 * DeleteMarked and check the record array, its key, category and ID indices, esKeys, CheckedNodes
 * and the header together. Parent links are made by hand with Link, since the fill leaves them
 * aside. The copy level cases run as one parameterized suite.
 */
#include "engine/esfile.h"

#include "engine/TemplateStore.h"
#include "model/esError.h"
#include "support/DataFileBuilder.h"
#include "support/KeysOf.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

/// A header that counts its records, NPCs named by their NAME with a race that the reference index
/// follows, and dialogue topics whose responses follow them as children.
const char* const MarkTemplate = R"([TES3]
@Unique = True
[TES3.HEDR]
@Requirement = 2
Version = SINGLE,4
FileType = FLAGROW,4
Author = STRING,32
Description = STRING,256
NumRecords = LONG,4
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
ID = STRING,0
[NPC_.RNAM]
Race = STRING,0
[NPC_.ANAM]
Faction = STRING,32
Rank = LONG,4
[CELL]
PropID = NAME:Name
[CELL.NAME]
Name = STRING,0
[DIAL]
@PrecedesChildren = INFO
PropID = NAME:ID
[DIAL.NAME]
ID = STRING,0
[INFO]
@FollowsParent = DIAL
PropID = INAM:ID
[INFO.INAM]
ID = STRING,0
[@TEXTLOOKUP]
NPC_.RNAM.Race = RACE
)";

class MarkDelete : public test::BuiltStoreFixture
{
protected:
    // Load points IndexFolder at this folder, and References() reads the reference index through
    // OpenRefIndex, so the folder has to exist before any test runs.
    void SetUp() override { std::filesystem::create_directory(folder / "Indices"); }

    /// Fills the file with what `builder` composes, as a load leaves it (parent links aside).
    void Load(const DataFileBuilder& builder, const char* formatTemplate = MarkTemplate)
    {
        UseTemplate(formatTemplate);
        Fill(builder, "test.esp");
        file.FileTitle = "test.esp";
        file.IndexFolder = folder / "Indices";
    }

    /// The header, then NPC_1 to NPC_`count`, each named npcN with the race raceN.
    void LoadNpcs(int count)
    {
        DataFileBuilder builder;
        builder.Header();
        // The header takes index 0 with key TES30, so the record built in round n sits at index n
        // and gets the key NPC_n.
        for (int n = 1; n <= count; ++n) {
            builder.Record("NPC_")
                .SubZ("NAME", "npc" + std::to_string(n))
                .SubZ("RNAM", "race" + std::to_string(n));
        }
        Load(builder);
    }

    /// The header, DIAL1 with INFO2 and INFO3, DIAL4 with INFO5, linked as a load links them.
    void LoadTopics(const char* formatTemplate = MarkTemplate)
    {
        // Indices come out as 0 header, 1 DIAL, 2 and 3 INFO, 4 DIAL, 5 INFO, which gives the keys
        // the links below use.
        Load(DataFileBuilder()
                 .Header()
                 .Record("DIAL")
                 .SubZ("NAME", "greeting")
                 .Record("INFO")
                 .SubZ("INAM", "hello")
                 .Record("INFO")
                 .SubZ("INAM", "welcome")
                 .Record("DIAL")
                 .SubZ("NAME", "farewell")
                 .Record("INFO")
                 .SubZ("INAM", "bye"),
            formatTemplate);
        Link("INFO2", "DIAL1");
        Link("INFO3", "DIAL1");
        Link("INFO5", "DIAL4");
    }

    /// Links a child to its parent the way a load does.
    void Link(const std::string& child, const std::string& parent)
    {
        // `auto` makes a copy of the record, so the parent fields only reach the file through the
        // ReplaceRecord call below.
        auto record = file.Record(child);
        record.ParentRecord = parent;
        // ParentID carries the parent's ID, not its key: "greeting" for DIAL1, as the parent link
        // tests check.
        record.ParentID = file.Record(parent).ID;
        file.ReplaceRecord(file.GetRecordIndex(child), record);
        // ChildRecords is reached through a pointer, so this adds to the list the file holds
        // without any ReplaceRecord.
        file.Record(parent).ChildRecords->Add(child);
    }

    // Sets the flag straight on a copy and writes it back, bypassing MarkAsDeleted, so a topic's
    // responses are not marked along with it.
    void SetDeleted(const std::string& key)
    {
        auto record = file.Record(key);
        record.Deleted = true;
        file.ReplaceRecord(file.GetRecordIndex(key), record);
    }

    [[nodiscard]] std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        // RecordsUBound is an inclusive upper bound, hence `<=`.
        for (std::int32_t i = 0; i <= file.RecordsUBound(); ++i)
            keys.push_back(file.RecordView(i).Key);
        return keys;
    }

    [[nodiscard]] std::vector<std::string> Children(const std::string& parent) const
    {
        return test::KeysOf(*file.Record(parent).ChildRecords);
    }

    [[nodiscard]] std::vector<std::string> SubKeys(const std::string& record) const
    {
        return test::KeysOf(*file.Record(record).SubRecords);
    }

    /// The record count the header states in its first "HEDR".
    [[nodiscard]] std::int32_t NumRecords()
    {
        // The header has to be unpacked before its subrecords can be walked, and HEDR has to be
        // unpacked before its properties can be read.
        file.UnPackRecord(0, false);
        for (const auto& subRecord : *file.Record(0).SubRecords) {
            if (subRecord->SubRecordType == "HEDR") {
                (void)file.UnpackSubRecord(0, subRecord->Key);
                return std::get<std::int32_t>(subRecord->Properties()->Item("NumRecords")->Data);
            }
        }
        ADD_FAILURE() << "the header has no HEDR";
        // Returned only after the failure is recorded, so that the caller's count comparison fails
        // as well.
        return -2;
    }

    /// Every reference the reference index holds: the referenced ID and the referring record's index.
    [[nodiscard]] std::vector<std::pair<std::string, std::int32_t>> References()
    {
        std::vector<std::pair<std::string, std::int32_t>> references;
        // A file whose reference index cannot be opened yields no entries rather than failing.
        if (!file.OpenRefIndex())
            return references;
        // Entries are read one after another until bEndOfRefIndex, and the index is closed only
        // after the last one.
        while (!file.bEndOfRefIndex) {
            const auto entry = file.NextRefIndexEntry();
            references.emplace_back(entry.strID, entry.lngRecordNumber);
        }
        file.CloseRefIndex();
        return references;
    }
};

// --- DeleteMarked --------------------------------------------------------------------------------------

TEST_F(MarkDelete, scatteredRecordsGoAndTheKeptOnesCloseUpWithTheirKeys)
{
    // Ten NPCs at indices 1 to 10; two are marked by key and NPC_6 by its index.
    LoadNpcs(10);
    file.MarkAsDeleted("NPC_2");
    file.MarkAsDeleted("NPC_3");
    file.MarkAsDeleted(6);
    // The record that moves into the first gap loses its marked subrecord too.
    file.MarkAsDeleted("NPC_4", "RNAM");

    // With the marks on 2, 3 and 6, the kept records close up as 0, 1, 4, 5, 7, 8, 9, 10 and end
    // up at indices 0 to 7.
    file.DeleteMarked(false, nullptr);

    EXPECT_THAT(Keys(), ElementsAre("TES30", "NPC_1", "NPC_4", "NPC_5", "NPC_7", "NPC_8", "NPC_9", "NPC_10"));
    EXPECT_EQ(file.RecordCount, 7);
    EXPECT_EQ(NumRecords(), 7);
    EXPECT_THAT(SubKeys("NPC_4"), ElementsAre("NAME"));
    EXPECT_FALSE(file.Record("NPC_4").Packed);

    std::vector<std::tuple<std::string, std::int32_t, std::string>> removed;
    // esKeys lists the removed records in order with their IDs; NPC_6 is expected with 4 here, not
    // with its starting index 6.
    for (const auto& key : *file.esKeys)
        removed.emplace_back(key->Key, key->IndexNumber, key->ID);
    EXPECT_THAT(removed,
        ElementsAre(
            std::tuple("NPC_2", 2, "npc2"), std::tuple("NPC_3", 3, "npc3"), std::tuple("NPC_6", 4, "npc6")));

    // Every index points each kept key and ID at its new position and holds nothing of the removed ones.
    EXPECT_EQ(file.esRecArrayIndex->Count(), 8);
    EXPECT_FALSE(file.esRecArrayIndex->Exists("NPC_6"));
    const auto npcs = file.esRecArrayCatIndex->Item("NPC_");
    std::vector<std::pair<std::string, std::int32_t>> members;
    for (const auto& member : *npcs->esRecArrayCatEntries)
        members.emplace_back(member->Key, member->IndexNumber);
    EXPECT_THAT(members,
        ElementsAre(Pair("NPC_1", 1), Pair("NPC_4", 2), Pair("NPC_5", 3), Pair("NPC_7", 4), Pair("NPC_8", 5),
            Pair("NPC_9", 6), Pair("NPC_10", 7)));
    // RecordCount is 7 while the slots run from 0 to 7, so `<=` checks the last record too.
    for (std::int32_t i = 0; i <= file.RecordCount; ++i)
        EXPECT_EQ(file.GetRecordIndex(file.RecordView(i).Key), i);
    EXPECT_EQ(npcs->esRecIDIndex->Count(), 7);
    EXPECT_FALSE(npcs->esRecIDIndex->Exists("npc3"));
    EXPECT_EQ(npcs->esRecIDIndex->Item("npc10")->IndexNumber, 7);

    // The reference index names the records at their new positions.
    EXPECT_THAT(References(),
        ElementsAre(Pair("RACE1", 1), Pair("RACE5", 3), Pair("RACE7", 4), Pair("RACE8", 5), Pair("RACE9", 6),
            Pair("RACE10", 7)));
}

TEST_F(MarkDelete, progressReportsTheFirstPointAndThenEvery218th)
{
    // 499 NPCs and no marks, so only the scan is reported: at index 0, then at 218 and 436; the
    // next report would fall at 654, beyond the last index.
    LoadNpcs(499);
    test::RecordingProgress progress;

    file.DeleteMarked(false, &progress);

    std::vector<std::string> scanned;
    for (const auto& call : progress.Calls) {
        EXPECT_EQ(call.Percent, -1);
        if (call.Action.starts_with("Scanning Record "))
            scanned.push_back(call.Action);
    }
    EXPECT_THAT(scanned,
        ElementsAre(
            "Scanning Record TES30 ", "Scanning Record NPC_218 npc218", "Scanning Record NPC_436 npc436"));
}

TEST_F(MarkDelete, removingRecordsReportsTheResizeAndTheMarksDirectly)
{
    LoadNpcs(3);
    file.MarkAsDeleted("NPC_2");
    test::RecordingProgress progress;

    file.DeleteMarked(false, &progress);

    std::vector<std::string> actions;
    for (const auto& call : progress.Calls)
        actions.push_back(call.Action);
    // The position in the recorded calls stands for the order of the steps, so comparing two
    // iterators checks which action came first.
    const auto at = [&](const std::string& text) { return std::find(actions.begin(), actions.end(), text); };
    ASSERT_NE(at("Resizing Record Collection..."), actions.end());
    EXPECT_LT(at("Resizing Record Collection..."), at("Clearing Indices..."));
    EXPECT_LT(at("Rebuilding Indices..."), at("Clearing Checked Entries..."));
    EXPECT_NE(at("Clearing Checked Entries..."), actions.end());
}

TEST_F(MarkDelete, deletingEveryRecordOfTheClipboardLeavesOneBlankSlotAndTheNextRecordGoesToIndexZero)
{
    LoadNpcs(3);
    // Index 0 is marked too, so the header goes like any other record of the clipboard.
    file.Clipboard = true;
    for (std::int32_t i = 0; i <= 3; ++i)
        file.MarkAsDeleted(i);

    file.DeleteMarked(false, nullptr);

    // Nothing is left, yet one blank slot with an empty key remains, so the next record added
    // takes index 0 and the key NPC_0.
    EXPECT_EQ(file.RecordCount, -1);
    EXPECT_EQ(file.RecordsUBound(), 0);
    EXPECT_EQ(file.RecordView(0).Key, "");
    EXPECT_EQ(file.esRecArrayIndex->Count(), 0);
    // All four removed records, the header included, are listed in esKeys.
    EXPECT_EQ(file.esKeys->Count(), 4);
    EXPECT_EQ(file.AddRecord("NPC_", false, false), 0);
    EXPECT_EQ(file.RecordView(0).Key, "NPC_0");
}

TEST_F(MarkDelete, deletingEveryRecordOfADataFileGivesItANewHeader)
{
    LoadNpcs(2);
    // The header at index 0 is marked as well, yet a data file keeps a header whose NumRecords
    // states zero.
    for (std::int32_t i = 0; i <= 2; ++i)
        file.MarkAsDeleted(i);

    file.DeleteMarked(false, nullptr);

    EXPECT_THAT(Keys(), ElementsAre("TES30"));
    EXPECT_EQ(file.RecordCount, 0);
    EXPECT_EQ(NumRecords(), 0);
}

TEST_F(MarkDelete, onlySubrecordsMarkedLeavesRecordsIndicesMarksAndHeaderAndRebuildsTheReferenceIndex)
{
    LoadNpcs(2);
    // A mark on the very subrecord that goes, to show that removing only subrecords keeps every
    // mark.
    file.CheckedNodes->Add("NPC_2.RNAM", EditNone);
    file.MarkAsDeleted("NPC_2", "RNAM");

    file.DeleteMarked(false, nullptr);

    EXPECT_THAT(Keys(), ElementsAre("TES30", "NPC_1", "NPC_2"));
    EXPECT_EQ(file.RecordCount, 2);
    EXPECT_EQ(file.esRecArrayIndex->Count(), 3);
    EXPECT_EQ(file.esKeys->Count(), 0);
    EXPECT_TRUE(file.CheckedNodes->Exists("NPC_2.RNAM"));
    // The header stays packed, so neither its bytes nor its NumRecords are rewritten when no
    // record goes.
    EXPECT_TRUE(file.Record(0).Packed) << "the header is not touched";
    EXPECT_THAT(SubKeys("NPC_2"), ElementsAre("NAME"));
    // The reference index is rebuilt: NPC_2 lost its RNAM and so its entry.
    EXPECT_THAT(References(), ElementsAre(Pair("RACE1", 1)));
}

TEST_F(MarkDelete, marksWhoseRecordSubrecordOrCategoryIsGoneAreDropped)
{
    Load(DataFileBuilder()
             .Header()
             .Record("NPC_")
             .SubZ("NAME", "a")
             .Record("CELL")
             .SubZ("NAME", "Balmora")
             .Sub("DATA", Fields().Long(1))
             .Record("NPC_")
             .SubZ("NAME", "b"));
    // Marks on a removed record, a kept record, a kept and a missing subrecord, a lower-case
    // subrecord key and three categories, one of which, NPC_, has no record left once both NPCs
    // go.
    for (const auto* key :
        { "NPC_1", "CELL2", "CELL2.NAME", "CELL2.NAME2", "cell2.data", "NPC_", "CELL", "TES3" })
        file.CheckedNodes->Add(key, EditNone);
    file.MarkAsDeleted("NPC_1");
    file.MarkAsDeleted("NPC_3");

    file.DeleteMarked(false, nullptr);

    const auto marks = test::KeysOf(*file.CheckedNodes);
    // The lower-case cell2.data survives, so its match against CELL2 and DATA does not depend on
    // case; CELL2.NAME2 goes because CELL2 holds no such subrecord.
    EXPECT_THAT(marks, ElementsAre("CELL2", "CELL2.NAME", "cell2.data", "CELL", "TES3"));
    EXPECT_FALSE(file.Record("CELL2").Packed) << "a subrecord mark is checked on the unpacked record";
}

TEST_F(MarkDelete, aTopicGoesWithItsResponsesAndOtherTopicsKeepTheirs)
{
    LoadTopics();

    // Marking a topic marks its linked responses at once, before any deletion.
    file.MarkAsDeleted("DIAL1");
    EXPECT_TRUE(file.Record("INFO2").Deleted);
    EXPECT_TRUE(file.Record("INFO3").Deleted);
    EXPECT_FALSE(file.Record("INFO5").Deleted);

    file.DeleteMarked(false, nullptr);

    // The kept response stays linked to its topic under that topic's new key.
    EXPECT_THAT(Keys(), ElementsAre("TES30", "DIAL4", "INFO5"));
    EXPECT_THAT(Children("DIAL4"), ElementsAre("INFO5"));
    EXPECT_EQ(file.Record("INFO5").ParentRecord, "DIAL4");
}

TEST_F(MarkDelete, aRemovedResponseLeavesTheChildListOfItsKeptTopic)
{
    LoadTopics();
    // Only a response is marked, so both topics stay and each keeps its other responses.
    file.MarkAsDeleted("INFO2");

    file.DeleteMarked(false, nullptr);

    EXPECT_THAT(Children("DIAL1"), ElementsAre("INFO3"));
    EXPECT_THAT(Children("DIAL4"), ElementsAre("INFO5"));
}

TEST_F(MarkDelete, responsesWhoseTopicWentAloneStayWithoutAParentLink)
{
    Load(DataFileBuilder()
             .Header()
             .Record("INFO")
             .SubZ("INAM", "hello")
             .Record("INFO")
             .SubZ("INAM", "welcome")
             .Record("DIAL")
             .SubZ("NAME", "greeting"));
    // The topic comes after its responses here, at index 3.
    Link("INFO1", "DIAL3");
    Link("INFO2", "DIAL3");
    // SetDeleted leaves INFO1 and INFO2 unmarked, so the topic goes while its responses stay.
    SetDeleted("DIAL3");

    file.DeleteMarked(false, nullptr);

    EXPECT_THAT(Keys(), ElementsAre("TES30", "INFO1", "INFO2"));
    for (const auto* key : { "INFO1", "INFO2" }) {
        EXPECT_EQ(file.Record(key).ParentRecord, "") << key;
        EXPECT_EQ(file.Record(key).ParentID, "") << key;
    }
    // The next topic takes the removed key, and must not take the responses with it.
    ASSERT_EQ(file.AddRecord("DIAL", false, false), 3);
    ASSERT_EQ(file.RecordView(3).Key, "DIAL3");
    // Had the responses kept their ParentRecord, this mark would have reached them through the
    // reused key.
    file.MarkAsDeleted("DIAL3");
    EXPECT_FALSE(file.Record("INFO1").Deleted);
}

// --- Marks for deletion and copying ----------------------------------------------------------------------

TEST_F(MarkDelete, markingASubrecordUnpacksItsRecordAndAnUnknownOneFailsAfterThat)
{
    LoadNpcs(1);

    // Marking a subrecord unpacks the record and flags only that subrecord; the record itself
    // stays unmarked.
    file.MarkAsDeleted("NPC_1", "RNAM");
    EXPECT_FALSE(file.Record("NPC_1").Packed);
    EXPECT_TRUE(file.Record("NPC_1").SubRecords->Item("RNAM")->Deleted);
    EXPECT_FALSE(file.Record("NPC_1").Deleted);
    // An unknown subrecord and an unknown record key both throw esError.
    EXPECT_THROW(file.MarkAsDeleted("NPC_1", "XXXX"), esError);
    EXPECT_THROW(file.MarkAsDeleted("NPC_9"), esError);
}

// One sequence of copy calls on NPC_1 and the state expected after it; RecordCopy is the record's
// level, seen here as 2 for the whole record, 1 for some of its subrecords and 0 for none.
struct CopyCase
{
    const char* Name;
    std::function<void(esfile&)> Steps;
    std::int32_t RecordCopy;
    bool NameCopy; ///< the NAME subrecord's mark (False while the record is packed)
    bool RaceCopy;
    bool Packed;
};

// Gives GoogleTest the case's name to print in place of the raw struct bytes.
void PrintTo(const CopyCase& copyCase, std::ostream* out)
{
    *out << copyCase.Name;
}

class CopyLevels : public MarkDelete, public ::testing::WithParamInterface<CopyCase>
{ };

TEST_P(CopyLevels, copyMarksGiveTheRecordItsLevel)
{
    LoadNpcs(1);
    const auto& copyCase = GetParam();

    copyCase.Steps(file);

    // The copy made here keeps the SubRecords pointer, so the subrecord marks can be read off it.
    const auto record = file.Record("NPC_1");
    EXPECT_EQ(record.Copy, copyCase.RecordCopy);
    EXPECT_EQ(record.Packed, copyCase.Packed);
    // The subrecord marks are only compared while the record is unpacked, since Packed is expected
    // true only in cases with no subrecord calls.
    if (!record.Packed) {
        EXPECT_EQ(record.SubRecords->Item("NAME")->Copy, copyCase.NameCopy);
        EXPECT_EQ(record.SubRecords->Item("RNAM")->Copy, copyCase.RaceCopy);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, CopyLevels,
    ::testing::Values(
        CopyCase { "wholeRecord", [](esfile& f) { f.MarkForCopy("NPC_1"); }, 2, false, false, true },
        CopyCase { "aSubrecordAfterTheWholeRecordLowersTheLevelToOne",
            [](esfile& f) {
                // Marking the whole record keeps it packed; the following subrecord mark unpacks
                // it and lowers the level from 2 to 1, with only RNAM marked.
                f.MarkForCopy("NPC_1");
                f.MarkForCopy("NPC_1", "RNAM");
            },
            1, false, true, false },
        CopyCase { "unmarkingOneOfTwoSubrecordsUnmarksTheRecord",
            [](esfile& f) {
                f.MarkForCopy("NPC_1", "NAME");
                f.MarkForCopy("NPC_1", "RNAM");
                // RNAM is still marked, yet unmarking NAME sets the record's level to 0.
                f.UnMarkCopy("NPC_1", "NAME");
            },
            0, false, true, false },
        CopyCase { "unmarkingAnUnknownSubrecordStillUnmarksAndUnpacksTheRecord",
            [](esfile& f) {
                f.MarkForCopy("NPC_1");
                // An unknown subrecord does not throw when unmarking; the record is still unmarked
                // and unpacked.
                f.UnMarkCopy("NPC_1", "XXXX");
            },
            0, false, false, false },
        CopyCase { "unmarkingAnUnknownRecordIsIgnored", [](esfile& f) { f.UnMarkCopy("NPC_9"); }, 0, false,
            false, true },
        CopyCase { "markingAnUnknownSubrecordFailsAfterSettingLevelOne",
            [](esfile& f) { EXPECT_THROW(f.MarkForCopy("NPC_1", "XXXX"), esError); }, 1, false, false,
            false },
        CopyCase { "theLevelCanBeSetDirectly", [](esfile& f) { f.SetRecordCopyLevel("NPC_1", 1); }, 1, false,
            false, true }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MarkDelete, copyModifiersFollowTheMarks)
{
    LoadNpcs(1);
    // A whole-record mark sets the record's modifier to aieReplace; the subrecord calls below set
    // the subrecord's own modifier.
    file.MarkForCopy("NPC_1");
    EXPECT_EQ(file.Record("NPC_1").CopyModifier, aieReplace);
    file.MarkForCopy("NPC_1", "NAME");
    // The subrecord object is held across the unmark, so the same object shows its modifier
    // changing to aieCancelCopy.
    const auto name = file.Record("NPC_1").SubRecords->Item("NAME");
    EXPECT_EQ(name->CopyModifer, aieReplace);
    file.UnMarkCopy("NPC_1", "NAME");
    EXPECT_EQ(name->CopyModifer, aieCancelCopy);
    file.UnMarkCopy("NPC_1");
    EXPECT_EQ(file.Record("NPC_1").CopyModifier, aieCancelCopy);
}

TEST_F(MarkDelete, clearingALookupEmptiesTheTextFieldsAndKeepsTheNumbers)
{
    Load(DataFileBuilder()
             .Header()
             .Record("NPC_")
             .SubZ("NAME", "guard")
             .Sub("ANAM", Fields().Text("Hlaalu", 32).Long(7)));

    // ANAM has a 32-byte text field followed by a LONG, so clearing should blank the faction and
    // keep the rank.
    file.ClearSubrecordLookup("NPC_1", "ANAM");

    const auto anam = file.Record("NPC_1").SubRecords->Item("ANAM");
    // Clearing leaves the subrecord unpacked with its properties at hand.
    ASSERT_FALSE(anam->Packed());
    EXPECT_EQ(std::get<std::string>(anam->Properties()->Item("Faction")->Data), "");
    EXPECT_EQ(std::get<std::int32_t>(anam->Properties()->Item("Rank")->Data), 7);
    file.PackRecord("NPC_1", false);
    // Repacking still writes all 32 bytes of the emptied text, so the body equals one built with
    // an empty 32-byte faction.
    EXPECT_EQ(file.Record("NPC_1").Data,
        DataFileBuilder()
            .Record("NPC_")
            .SubZ("NAME", "guard")
            .Sub("ANAM", Fields().Text("", 32).Long(7))
            .Records()[0]
            .Body);
    EXPECT_THROW(file.ClearSubrecordLookup("NPC_1", "XXXX"), esError);
}

// --- Parent links -----------------------------------------------------------------------------------------

TEST_F(MarkDelete, aResponseMovedToAnotherTopicLeavesTheChildListOfTheFirst)
{
    LoadTopics();

    // The second, identical call adds no second entry for INFO3 to DIAL4's list.
    file.SetParentRecord("INFO3", "DIAL4");
    file.SetParentRecord("INFO3", "DIAL4");

    EXPECT_THAT(Children("DIAL1"), ElementsAre("INFO2"));
    // The moved response is appended after the topic's existing one.
    EXPECT_THAT(Children("DIAL4"), ElementsAre("INFO5", "INFO3"));
    EXPECT_EQ(file.Record("INFO3").ParentRecord, "DIAL4");
    EXPECT_EQ(file.Record("INFO3").ParentID, "farewell");
}

TEST_F(MarkDelete, linkingToAParentThatIsNoRecordChangesNothing)
{
    LoadTopics();

    // An unknown parent key throws before the response or either child list changes.
    EXPECT_THROW(file.SetParentRecord("INFO3", "DIAL99"), esError);

    EXPECT_EQ(file.Record("INFO3").ParentRecord, "DIAL1");
    EXPECT_EQ(file.Record("INFO3").ParentID, "greeting");
    EXPECT_THAT(Children("DIAL1"), ElementsAre("INFO2", "INFO3"));
}

TEST_F(MarkDelete, aParentWithoutAChildListGetsOne)
{
    LoadTopics();
    // Index 4 is DIAL4 in the LoadTopics layout; its child list is dropped to test a parent that
    // has none.
    auto topic = file.Record("DIAL4");
    topic.ChildRecords = nullptr;
    file.ReplaceRecord(4, topic);

    // SetParentRecord creates the list for DIAL4 and still takes INFO2 off DIAL1's list.
    file.SetParentRecord("INFO2", "DIAL4");

    EXPECT_THAT(Children("DIAL4"), ElementsAre("INFO2"));
    EXPECT_THAT(Children("DIAL1"), ElementsAre("INFO3"));
}

// --- Raw bytes and subrecord order --------------------------------------------------------------------

TEST_F(MarkDelete, aByteAtOffsetZeroIsTheFirstLetterOfTheFirstSubrecordType)
{
    LoadNpcs(1);
    file.UnPackRecord("NPC_1", true); // subrecords kept beside the bytes

    // Offset 0 is the first byte of the record's data, which is the first letter of its first
    // subrecord type, NAME.
    file.SetRecordByte("NPC_1", 0, 'X');

    const auto record = file.Record("NPC_1");
    EXPECT_EQ(record.Data[0], 'X');
    EXPECT_TRUE(record.Packed);
    // The record stays packed, with the changed byte read back only through a new unpack.
    EXPECT_EQ(record.SubRecords, nullptr) << "subrecords that no longer describe the bytes are released";
    file.UnPackRecord("NPC_1", false);
    // A new unpack reads the changed type, so NAME comes back as XAME.
    EXPECT_THAT(SubKeys("NPC_1"), ElementsAre("XAME", "RNAM"));
}

TEST_F(MarkDelete, aByteOutsideTheRecordOrOfAnUnpackedRecordFailsAndChangesNothing)
{
    LoadNpcs(2);
    const auto before = file.Record("NPC_1").Data;
    // Size is one past the last byte, so it and -1 both lie outside and throw.
    EXPECT_THROW(file.SetRecordByte("NPC_1", file.Record("NPC_1").Size, 1), esError);
    EXPECT_THROW(file.SetRecordByte("NPC_1", -1, 1), esError);
    EXPECT_EQ(file.Record("NPC_1").Data, before);

    file.UnPackRecord("NPC_2", false);
    // Bytes can only be set on a packed record; the unpacked one throws and stays unpacked.
    EXPECT_THROW(file.SetRecordByte("NPC_2", 0, 1), esError);
    EXPECT_FALSE(file.Record("NPC_2").Packed);
}

TEST_F(MarkDelete, newBytesGiveTheRecordTheirSizeAndMakeItPacked)
{
    LoadNpcs(1);
    file.UnPackRecord("NPC_1", false);
    // The body of a new NPC_ record with a single NAME of "renamed".
    const auto bytes = DataFileBuilder().Record("NPC_").SubZ("NAME", "renamed").Records()[0].Body;

    file.SetRecordBytes("NPC_1", bytes);

    auto record = file.Record("NPC_1");
    // The record's Size follows the new bytes and the record becomes packed, so GetID reads the
    // new NAME.
    EXPECT_EQ(record.Size, static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(record.Data, bytes);
    EXPECT_TRUE(record.Packed);
    EXPECT_EQ(file.GetID("NPC_1"), "renamed");

    // Empty bytes give a Size of 0 while Data still holds a single byte.
    file.SetRecordBytes("NPC_1", {});
    record = file.Record("NPC_1");
    EXPECT_EQ(record.Size, 0);
    EXPECT_EQ(record.Data.size(), 1u);
}

TEST_F(MarkDelete, givenSubrecordsArePackedInTheirNewOrder)
{
    LoadNpcs(1);
    file.UnPackRecord("NPC_1", false);
    const auto held = file.Record("NPC_1").SubRecords;
    // A new list with the same subrecord objects in the order RNAM, NAME.
    auto reordered = std::make_shared<esSubRecords>();
    reordered->AddExisting(held->Item("RNAM"));
    reordered->AddExisting(held->Item("NAME"));

    file.SetSubrecords("NPC_1", reordered);
    // The record keeps the given list itself, not a copy of it.
    EXPECT_EQ(file.Record("NPC_1").SubRecords, reordered);
    file.PackRecord("NPC_1", false);

    // Packing writes the subrecords in the list's order, RNAM first.
    EXPECT_EQ(file.Record("NPC_1").Data,
        DataFileBuilder().Record("NPC_").SubZ("RNAM", "race1").SubZ("NAME", "npc1").Records()[0].Body);
}

} // namespace
} // namespace sorlent
