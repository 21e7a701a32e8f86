/*
 * Tests for esfile's record store. Each fixture test writes a small plug-in to a temporary folder
 * with DataFileBuilder and fills an esfile from it as if loaded. It also keeps the builder's own
 * record list, whose bodies, sizes and offsets the tests compare against. The tests cover key and
 * number lookup, copies handed out by Record that share their collections, the marks kept in
 * CheckedNodes, ReplaceRecord, unloading and rereading bodies from disk, and resizing the array.
 * In SetUp the file must be written before FillStoreAsLoaded reads it.
 */
#include "engine/esfile.h"

#include "model/TextCompare.h"
#include "model/esError.h"
#include "platform/YieldHook.h"
#include "support/DataFileBuilder.h"
#include "support/ErrorOf.h"
#include "support/KeysOf.h"
#include "support/LoadedStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::ErrorOf;
using test::Fields;

/// A plug-in with the header, eleven small records and, at index 12, the NPC "fargoth". Record 12 can be
/// given another type or one more subrecord, to stand for a file that changed on disk.
DataFileBuilder TwelveRecords(std::string_view lastType = "NPC_", bool lastGrows = false)
{
    // Built record by record, so each record's array index follows from the order of the calls
    // below: the header first, then records 1 to 11, then the NPC at 12.
    DataFileBuilder builder;
    builder.Header(0, "tester", "twelve records");
    // Odd i gives MISC and even i gives BOOK, so the keys the tests use are type plus index, as
    // MISC1, BOOK2 and MISC3.
    for (int i = 1; i <= 11; ++i)
        builder.Record(i % 2 ? "MISC" : "BOOK").SubZ("NAME", "item_" + std::to_string(i));
    // The flags 0x400 and the value 7 come back as Flags and UnknownData in
    // recordHandsOutACopyOfTheScalarFields.
    builder.Record(lastType, 0x400, 7)
        .SubZ("NAME", "fargoth")
        .SubZ("FNAM", "Fargoth")
        .Sub("NPDT", Fields().Short(12).Long(50));
    // The extra ANAM makes record 12's body longer than the size the store noted when it was
    // filled, which the reload test expects to be refused.
    if (lastGrows)
        builder.SubZ("ANAM", "more");
    return builder;
}

class esfileStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Write must come first: FillStoreAsLoaded reads this file.
        path = TwelveRecords().Write(folder / "twelve.esp");
        // A second builder with the same content gives each record's expected Body, Size and
        // Offset by index, without reading back through esfile.
        built = TwelveRecords().Records();
        test::FillStoreAsLoaded(file, path);
    }

    /// Takes record `index` out of memory the way an unloaded record looks.
    void Unload(std::int32_t index) { file.UnLoadRecordNoSave(index); }

    // Declared first, so it is destroyed last, after the store that refers to its file.
    test::TempDir folder;
    std::filesystem::path path;
    std::vector<test::BuiltRecord> built;
    esfile file;
};

// --- Creation ------------------------------------------------------------------------------------------

TEST(esfile, aNewFileHasOneBlankSlotAndEmptyIndices)
{
    esfile file;
    // A new store has RecordCount -1 but an array whose upper bound is 0, which is the one blank
    // slot at index 0.
    EXPECT_EQ(file.RecordCount, -1);
    EXPECT_EQ(file.RecordsUBound(), 0);
    EXPECT_TRUE(file.Record(0).Key.empty());
    EXPECT_FALSE(file.Changed());
    EXPECT_FALSE(file.Busy);
    EXPECT_TRUE(file.esRecArrayIndex.IsHeld());
    EXPECT_EQ(file.esRecArrayIndex->Count(), 0);
    EXPECT_EQ(file.esRecArrayCatIndex->Count(), 0);
    // The first access through -> creates the collection, as the next two checks show.
    EXPECT_FALSE(file.CheckedNodes.IsHeld()); // made on first use
    EXPECT_EQ(file.CheckedNodes->Count(), 0);
    EXPECT_TRUE(file.CheckedNodes.IsHeld());
    EXPECT_EQ(file.esKeys->Count(), 0);
    EXPECT_EQ(file.FormatTemplate, nullptr);
}

TEST(esfile, releasingAFileDoesNotYieldToTheEventLoop)
{
    int yields = 0;
    // Counts every yield made while the hook is in scope.
    ScopedYieldHook hook([&] { ++yields; });
    {
        test::TempDir folder;
        const auto path = TwelveRecords().Write(folder / "x.esp");
        esfile file;
        test::FillStoreAsLoaded(file, path);
        // Each index and collection gets an entry, so releasing the store has something to free in
        // each one.
        file.CheckedNodes->Add("NPC_12", EditNone);
        file.EnterInIDIndex(12, "fargoth", "");
        file.esRecArrayCatIndex->Item("NPC_")->esIDs->Add("NAME", "Name", false);
        file.esKeys->Add("NPC_12", 12, "fargoth");
    }
    // The inner block has ended, so the store and its folder are already destroyed when the count
    // is checked.
    EXPECT_EQ(yields, 0);
}

// --- GetRecordIndex --------------------------------------------------------------------------------------

TEST_F(esfileStore, getRecordIndexGivesTheSameIndexForTheKeyAndTheNumber)
{
    EXPECT_EQ(file.RecordCount, 12);
    EXPECT_EQ(file.GetRecordIndex("NPC_12"), 12);
    EXPECT_EQ(file.GetRecordIndex(12), 12);
    // Key lookup ignores letter case.
    EXPECT_EQ(file.GetRecordIndex("npc_12"), 12);
    // The header's key maps to index 0.
    EXPECT_EQ(file.GetRecordIndex(std::string("TES30")), 0);
    EXPECT_EQ(file.Record("NPC_12").RecordType, "NPC_");
}

TEST_F(esfileStore, getRecordIndexReturnsANumberUnchanged)
{
    // A number in the int32 range comes back as given, with no bounds check, even 99 and -1.
    EXPECT_EQ(file.GetRecordIndex(99), 99);
    EXPECT_EQ(file.GetRecordIndex(-1), -1);
    // A number past the int32 range, here 2^40, is refused with OutOfRange instead of being cut
    // down.
    EXPECT_EQ(
        ErrorOf([&] { (void)file.GetRecordIndex(std::int64_t { 1 } << 40); }), esErrorNumber::OutOfRange);
}

TEST_F(esfileStore, getRecordIndexOfAnUnknownKeyIsAClearError)
{
    try {
        (void)file.GetRecordIndex("NPC_13");
        FAIL() << "no error";
    } catch (const esError& error) {
        EXPECT_EQ(error.Number, esErrorNumber::KeyNotFound);
        // The message names both the missing key and the file it was looked for in.
        EXPECT_NE(std::string(error.what()).find("NPC_13"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("twelve.esp"), std::string::npos) << error.what();
    }
}

TEST_F(esfileStore, aKeyKeepsPointingWhereTheIndexSaysAfterTheRecordMoved)
{
    // Keys are never renumbered: when records move, the record-key index carries the new position.
    file.esRecArrayIndex->Item("NPC_12")->IndexNumber = 5;
    EXPECT_EQ(file.GetRecordIndex("NPC_12"), 5);
}

// --- Record ----------------------------------------------------------------------------------------------

TEST_F(esfileStore, recordHandsOutACopyOfTheScalarFields)
{
    auto copy = file.Record("NPC_12");
    EXPECT_EQ(copy.Key, "NPC_12");
    EXPECT_EQ(copy.Flags, 0x400);
    EXPECT_EQ(copy.UnknownData, 7);
    EXPECT_EQ(copy.Data, built[12].Body);

    // Each of these changes is made on the copy only; none of them may reach the stored record.
    copy.ID = "changed";
    copy.Flags = 1;
    copy.Data.MutableData()[0] = 'X';
    copy.Deleted = true;
    copy.GroupID.push_back("1");

    const auto stored = file.Record(12);
    EXPECT_TRUE(stored.ID.empty());
    EXPECT_EQ(stored.Flags, 0x400);
    EXPECT_EQ(stored.Data, built[12].Body);
    EXPECT_FALSE(stored.Deleted);
    EXPECT_TRUE(stored.GroupID.empty());
}

TEST_F(esfileStore, recordSharesTheThreeCollectionsWithTheStoredRecord)
{
    // Gives the stored record non-null SubRecords and SubRecHeaders; ChildRecords is used as it
    // is.
    auto withCollections = file.Record(12);
    withCollections.SubRecords = std::make_shared<esSubRecords>();
    withCollections.SubRecHeaders = std::make_shared<esSubRecHeaders>();
    file.ReplaceRecord(12, withCollections);

    const auto copy = file.Record("NPC_12");
    copy.SubRecords->Add("NAME");
    copy.SubRecHeaders->Add("FNAM");
    copy.ChildRecords->Add("INFO13");

    const auto stored = file.Record(12);
    EXPECT_TRUE(stored.SubRecords->Exists("NAME"));
    EXPECT_TRUE(stored.SubRecHeaders->Exists("FNAM"));
    EXPECT_TRUE(stored.ChildRecords->Exists("INFO13"));
    // The two records hold the same pointer, so a change through either one shows in both.
    EXPECT_EQ(stored.SubRecords, copy.SubRecords);
}

TEST_F(esfileStore, recordOutsideTheArrayOrUnderAnUnknownKeyIsAClearError)
{
    EXPECT_EQ(ErrorOf([&] { (void)file.Record(13); }), esErrorNumber::OutOfRange);
    EXPECT_EQ(ErrorOf([&] { (void)file.Record(-1); }), esErrorNumber::OutOfRange);
    EXPECT_EQ(ErrorOf([&] { (void)file.Record("BOOK3"); }), esErrorNumber::KeyNotFound);
    EXPECT_EQ(ErrorOf([&] { (void)file.RecordView(100); }), esErrorNumber::OutOfRange);
    // A key whose index entry points past the array.
    file.esRecArrayIndex->Add("MISC99", 99);
    EXPECT_EQ(ErrorOf([&] { (void)file.Record("MISC99"); }), esErrorNumber::OutOfRange);
    try {
        (void)file.Record(13);
    } catch (const esError& error) {
        // The message gives the valid range, which here runs 0 to 12.
        EXPECT_NE(std::string(error.what()).find("0 to 12"), std::string::npos) << error.what();
    }
}

// --- Marks -----------------------------------------------------------------------------------------------

TEST_F(esfileStore, theMarkedFlagFollowsTheMarksThroughEachVerb)
{
    // Marked is the expected value of file.Marked() after Act runs, and Count is the expected
    // number of entries in CheckedNodes.
    struct Step
    {
        const char* What;
        std::function<void()> Act;
        bool Marked;
        std::int32_t Count;
    };
    // Mark and Unmark change only CheckedNodes. The Marked flag follows them only when
    // RecountMarks runs, while ClearMarks clears both at once. Marking a key a second time adds no
    // entry.
    const Step steps[] = {
        { "a record marked, not yet counted", [&] { file.Mark("NPC_12"); }, false, 1 },
        { "the marks counted", [&] { file.RecountMarks(); }, true, 1 },
        { "the same record marked again", [&] { file.Mark("NPC_12"); }, true, 1 },
        { "a subrecord marked", [&] { file.Mark("BOOK2.NAME"); }, true, 2 },
        { "one of two marks taken off", [&] { file.Unmark("NPC_12"); }, true, 1 },
        { "the last mark taken off", [&] { file.Unmark("BOOK2.NAME"); }, true, 0 },
        { "no mark left to count", [&] { file.RecountMarks(); }, false, 0 },
        { "a mark counted",
            [&] {
                file.Mark("MISC1");
                file.RecountMarks();
            },
            true, 1 },
        { "every mark cleared", [&] { file.ClearMarks(); }, false, 0 },
    };
    for (const auto& step : steps) {
        step.Act();
        EXPECT_EQ(file.Marked(), step.Marked) << step.What;
        EXPECT_EQ(file.CheckedNodes->Count(), step.Count) << step.What;
    }
}

// Unticking a node takes the marks of everything listed below it off at once: the keys in any letter
// case, those not marked passed over, the other marks kept in their order.
TEST_F(esfileStore, manyMarksTakenOffAtOnceLeaveTheOthersInOrder)
{
    std::vector<std::string> marked;
    for (int i = 0; i < 60; ++i) {
        // Every fourth key is a subrecord path, as NPC_0.NAME or NPC_4.NAME.
        marked.push_back("NPC_" + std::to_string(i) + (i % 4 == 0 ? ".NAME" : ""));
        file.Mark(marked.back());
    }
    // NPC_59 is given in lower case, and MISC99 was never marked and must be passed over.
    std::vector<std::string> unmarked { "npc_59", "MISC99" };
    std::vector<std::string> kept;
    // i runs only to 58, so NPC_59 leaves through the npc_59 entry above. With i % 3 == 1, i = 1
    // gives npc_1 and i = 4 gives npc_4.name to remove, while i = 0, 2 and 3 are kept.
    for (int i = 0; i < 59; ++i) {
        if (i % 3 == 1)
            unmarked.push_back(ToLowerAscii(marked[static_cast<std::size_t>(i)]));
        else
            kept.push_back(marked[static_cast<std::size_t>(i)]);
    }
    file.Unmark(unmarked);
    EXPECT_EQ(test::KeysOf(*file.CheckedNodes), kept);
    // Each kept key is at its 1-based position in kept order, and it can also be found by its key
    // in upper case.
    for (std::size_t at = 0; at < kept.size(); ++at)
        ASSERT_EQ(
            file.CheckedNodes->Item(ToUpperAscii(kept[at])), file.CheckedNodes->Item(std::int64_t(at + 1)));
    // An empty list removes nothing.
    file.Unmark(std::vector<std::string> {});
    EXPECT_EQ(test::KeysOf(*file.CheckedNodes), kept);
}

// --- ReplaceRecord -----------------------------------------------------------------------------------------

TEST_F(esfileStore, replaceRecordStoresACopyAndLeavesIndicesMarksAndChangedAlone)
{
    file.CheckedNodes->Add("MISC1", EditNone);
    auto record = file.Record(1);
    record.ID = "replaced";
    record.Data = { 1, 2, 3 };
    file.ReplaceRecord(1, record);

    // Changed after the store: the scalar ID stays behind, but ChildRecords is the same collection
    // the store holds.
    record.ID = "later";
    record.ChildRecords->Add("X5");

    const auto stored = file.Record("MISC1");
    EXPECT_EQ(stored.ID, "replaced");
    EXPECT_EQ(stored.Data, (Bytes { 1, 2, 3 }));
    EXPECT_TRUE(stored.ChildRecords->Exists("X5")); // the collections are shared, as with Record
    EXPECT_EQ(file.GetRecordIndex("MISC1"), 1);
    // One index entry for each of the 13 records, 0 to 12, so nothing was added.
    EXPECT_EQ(file.esRecArrayIndex->Count(), 13);
    EXPECT_TRUE(file.CheckedNodes->Exists("MISC1"));
    EXPECT_FALSE(file.Changed());
}

TEST_F(esfileStore, replaceRecordOutsideTheArrayIsAClearErrorAndChangesNothing)
{
    const auto record = file.Record(1);
    EXPECT_EQ(ErrorOf([&] { file.ReplaceRecord(13, record); }), esErrorNumber::OutOfRange);
    EXPECT_EQ(ErrorOf([&] { file.ReplaceRecord(-1, record); }), esErrorNumber::OutOfRange);
    // A refused replace leaves the array size as it was.
    EXPECT_EQ(file.RecordsUBound(), 12);
}

// --- UnLoadRecordNoSave and LoadRecord
// ----------------------------------------------------------------------

TEST_F(esfileStore, unloadDropsTheBodyAndTheSubrecords)
{
    // Packed is set to false and a subrecord is added, so the unload below has both to reset.
    auto record = file.Record(12);
    record.Packed = false;
    record.SubRecords = std::make_shared<esSubRecords>();
    record.SubRecords->Add("NAME");
    file.ReplaceRecord(12, record);

    file.UnLoadRecordNoSave("NPC_12");

    const auto unloaded = file.Record(12);
    EXPECT_TRUE(unloaded.Packed);
    EXPECT_FALSE(unloaded.Loaded);
    // An unloaded body is a single zero byte, not an empty one.
    EXPECT_EQ(unloaded.Data, Bytes { 0 });
    EXPECT_EQ(unloaded.SubRecords, nullptr);
    EXPECT_EQ(unloaded.Key, "NPC_12");
    // Size and Offset are kept, because LoadRecord reads the body again from them.
    EXPECT_EQ(unloaded.Size, built[12].Size);
    EXPECT_EQ(unloaded.Offset, built[12].Offset);
    EXPECT_EQ(ErrorOf([&] { file.UnLoadRecordNoSave("NPC_99"); }), esErrorNumber::KeyNotFound);
}

TEST_F(esfileStore, loadRecordReadsTheBodyAgainFromItsFile)
{
    // Covers every index, the header at 0 included.
    for (std::int32_t index = 0; index <= 12; ++index) {
        Unload(index);
        file.LoadRecord(index);
        const auto record = file.Record(index);
        EXPECT_TRUE(record.Loaded) << index;
        EXPECT_EQ(record.Data, built[static_cast<std::size_t>(index)].Body) << index;
    }
    Unload(12);
    // The key overload of LoadRecord also ignores letter case.
    file.LoadRecord("npc_12");
    EXPECT_EQ(file.Record(12).Data, built[12].Body);
}

TEST_F(esfileStore, loadRecordLeavesPackedAsItWas)
{
    Unload(3);
    auto record = file.Record(3);
    record.Packed = false;
    file.ReplaceRecord(3, record);
    file.LoadRecord(3);
    EXPECT_FALSE(file.Record(3).Packed);
    EXPECT_TRUE(file.Record(3).Loaded);
}

TEST_F(esfileStore, loadRecordLeavesALoadedRecordAlone)
{
    auto record = file.Record(3);
    record.Data = { 9, 9 };
    file.ReplaceRecord(3, record);
    // With the file gone, a read would fail, so the unchanged data shows a loaded record is not
    // read again.
    std::filesystem::remove(path); // not even looked at
    file.LoadRecord(3);
    EXPECT_EQ(file.Record(3).Data, (Bytes { 9, 9 }));
}

TEST_F(esfileStore, loadRecordOfAnEmptyBodyGivesNoBytes)
{
    test::TempDir other;
    // A record with no subrecords has a zero-length body.
    const auto emptyFile = DataFileBuilder().Header().Record("SSCR").Write(other / "empty.esp");
    esfile withEmpty;
    test::FillStoreAsLoaded(withEmpty, emptyFile);
    withEmpty.UnLoadRecordNoSave(1);
    withEmpty.LoadRecord("SSCR1");
    EXPECT_TRUE(withEmpty.Record(1).Data.empty());
    EXPECT_TRUE(withEmpty.Record(1).Loaded);
}

// Reading a body again checks that the file still has the record's bytes; otherwise the caller gets a
// clear error and the record stays as it was.
TEST_F(esfileStore, loadRecordFromAFileThatNoLongerHasTheRecordIsAClearErrorAndChangesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void()> damage;
    };
    // Each case damages the file after the store was filled. Cutting at Offset + 20 ends the file
    // inside record 12's body, and cutting at Offset + 3 ends it before the record header is
    // complete. Writing a BOOK at 12 keeps the layout but changes the type, and the extra ANAM
    // makes the size on disk differ.
    const std::vector<Case> cases {
        { "file deleted", [&] { std::filesystem::remove(path); } },
        { "file cut inside the body",
            [&] { std::filesystem::resize_file(path, static_cast<std::uintmax_t>(built[12].Offset) + 20); } },
        { "file cut inside the header",
            [&] { std::filesystem::resize_file(path, static_cast<std::uintmax_t>(built[12].Offset) + 3); } },
        { "file replaced by a shorter one", [&] { DataFileBuilder().Header().Write(path); } },
        { "another record type at that position", [&] { TwelveRecords("BOOK").Write(path); } },
        { "the record grew on disk", [&] { TwelveRecords("NPC_", true).Write(path); } },
    };
    for (const auto& c : cases) {
        // Rewritten whole each time, since the previous case left it damaged.
        TwelveRecords().Write(path);
        c.damage();
        Unload(12);
        try {
            file.LoadRecord(12);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const esError& error) {
            EXPECT_EQ(error.Number, esErrorNumber::FileIO) << c.name;
            EXPECT_NE(std::string(error.what()).find("NPC_12"), std::string::npos)
                << c.name << ": " << error.what();
        }
        // After the error the record must still be unloaded, with its one zero byte.
        const auto record = file.Record(12);
        EXPECT_FALSE(record.Loaded) << c.name;
        EXPECT_EQ(record.Data, Bytes { 0 }) << c.name;
    }
}

TEST_F(esfileStore, loadRecordOfARecordNotReadFromAFileIsAClearError)
{
    // A default tesRecord has no file position to read from, so reloading it is a FileIO error.
    tesRecord created;
    created.Key = "MISC1";
    created.RecordType = "MISC";
    file.ReplaceRecord(1, created);
    EXPECT_EQ(ErrorOf([&] { file.LoadRecord(1); }), esErrorNumber::FileIO);

    auto badOffset = file.Record(2);
    badOffset.Loaded = false;
    // An unloaded record whose Offset is 0 is refused with FileIO as well.
    badOffset.Offset = 0;
    file.ReplaceRecord(2, badOffset);
    EXPECT_EQ(ErrorOf([&] { file.LoadRecord(2); }), esErrorNumber::FileIO);
}

TEST_F(esfileStore, loadRecordOfAnUnknownKeyOrIndexIsAClearError)
{
    EXPECT_EQ(ErrorOf([&] { file.LoadRecord("NPC_13"); }), esErrorNumber::KeyNotFound);
    EXPECT_EQ(ErrorOf([&] { file.LoadRecord(13); }), esErrorNumber::OutOfRange);
}

// --- The record array
// ----------------------------------------------------------------------------------------

TEST_F(esfileStore, resizeRecordsKeepsTheRecordsBelowAndAddsBlankSlots)
{
    file.ResizeRecords(14);
    EXPECT_EQ(file.RecordsUBound(), 14);
    // RecordCount stays at 12 whatever the array size.
    EXPECT_EQ(file.RecordCount, 12); // kept by the operations that resize, not by the array
    EXPECT_EQ(file.Record(12).Key, "NPC_12");
    EXPECT_TRUE(file.Record(14).Key.empty());
    // Shrinking to 0 keeps the header in slot 0.
    file.ResizeRecords(0);
    EXPECT_EQ(file.Record(0).Key, "TES30");
    // A negative bound is refused, and the array stays at upper bound 0.
    EXPECT_EQ(ErrorOf([&] { file.ResizeRecords(-1); }), esErrorNumber::InvalidArgument);
    EXPECT_EQ(file.RecordsUBound(), 0);
}

TEST_F(esfileStore, recordViewShowsTheStoredRecordWithoutACopy)
{
    const auto& view = file.RecordView("NPC_12");
    // Both the key and the number give the same stored object, so RecordView makes no copy.
    EXPECT_EQ(&view, &file.RecordView(12));
    EXPECT_EQ(view.Data, built[12].Body);
}

} // namespace
} // namespace sorlent
