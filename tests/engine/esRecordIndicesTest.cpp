/*
 * Checks the record indices and the AutoNew holder. The tests cover the argument order each Add
 * takes, and the two ways a duplicate is handled: esRecArrayIndex, esRecArrayCatEntries and esKeys
 * throw DuplicateKey, while esRecIDIndex and esRecArrayCatIndex return null. They also cover the
 * errors or null results for missing keys and positions, ID cleaning and renaming, clearing with
 * progress reports counted across calls, and a 140,000-record index.
 */
#include "engine/AutoNew.h"
#include "engine/esIDs.h"
#include "engine/esKeys.h"
#include "engine/esRecArrayCatIndex.h"
#include "engine/esRecArrayIndex.h"
#include "engine/esRecIDIndex.h"
#include "model/esError.h"
#include "support/ErrorOf.h"
#include "support/KeysOf.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <functional>

namespace sorlent {
namespace {

using test::ErrorOf;
using test::KeysOf;

// --- Argument orders ---------------------------------------------------------------------------------

TEST(esRecArrayIndex, addTakesTheKeyFirstAndFindsItInAnyCase)
{
    esRecArrayIndex index;
    // The key comes first and the index number second; esRecArrayCatEntries takes the two the
    // other way round.
    const auto entry = index.Add("NPC_12", 12);
    EXPECT_EQ(entry->Key, "NPC_12");
    EXPECT_EQ(entry->IndexNumber, 12);
    EXPECT_EQ(index.Item("npc_12"), entry);
    EXPECT_EQ(index.Item(1), entry);
    EXPECT_TRUE(index.Exists("Npc_12"));
}

TEST(esRecArrayCatEntries, addTakesTheIndexFirst)
{
    esRecArrayCatEntries members;
    const auto entry = members.Add(12, "NPC_12");
    EXPECT_EQ(entry->Key, "NPC_12");
    EXPECT_EQ(entry->IndexNumber, 12);
}

TEST(esRecIDIndex, addStoresIdIndexDescriptionAndType)
{
    esRecIDIndex ids;
    const auto entry = ids.Add("fargoth", 3, "Fargoth", "NPC_");
    EXPECT_EQ(entry->ID(), "fargoth");
    EXPECT_EQ(entry->IndexNumber, 3);
    EXPECT_EQ(entry->Description, "Fargoth");
    EXPECT_EQ(entry->RecordType, "NPC_");
    EXPECT_EQ(ids.Item("FARGOTH"), entry);
}

TEST(esKeys, addTakesKeyIndexAndId)
{
    esKeys keys;
    const auto entry = keys.Add("NPC_5", 5, "fargoth");
    EXPECT_EQ(entry->Key, "NPC_5");
    EXPECT_EQ(entry->IndexNumber, 5);
    EXPECT_EQ(entry->ID, "fargoth");
}

// --- The two duplicate behaviours --------------------------------------------------------------------

TEST(RecordIndices, addingAHeldKeyInAnyCaseFailsAsADuplicateAndKeepsTheFirstEntry)
{
    struct Case
    {
        const char* name;
        std::function<void()> addTwice;
        std::function<std::int32_t()> count;
    };
    esRecArrayIndex keys;
    esRecArrayCatEntries members;
    esKeys scratch;
    // Each case adds the same key twice to one of the three indices that throw on a duplicate.
    const std::vector<Case> cases {
        { "esRecArrayIndex",
            [&] {
                keys.Add("NPC_1", 1);
                // The second key differs only in case, so it still counts as a duplicate.
                keys.Add("npc_1", 2);
            },
            [&] { return keys.Count(); } },
        { "esRecArrayCatEntries",
            [&] {
                members.Add(1, "NPC_1");
                members.Add(2, "NPC_1");
            },
            [&] { return members.Count(); } },
        { "esKeys",
            [&] {
                scratch.Add("NPC_1", 1, "a");
                scratch.Add("NPC_1", 2, "b");
            },
            [&] { return scratch.Count(); } },
    };
    for (const auto& c : cases) {
        // The second Add must fail with DuplicateKey and leave only the first entry.
        EXPECT_EQ(ErrorOf(c.addTwice), esErrorNumber::DuplicateKey) << c.name;
        EXPECT_EQ(c.count(), 1) << c.name;
    }
    EXPECT_EQ(keys.Item("NPC_1")->IndexNumber, 1);
    EXPECT_EQ(members.Item("NPC_1")->IndexNumber, 1);
    EXPECT_EQ(scratch.Item("NPC_1")->ID, "a");
}

TEST(esRecArrayCatIndex, aHeldCategoryReturnsNoneAndKeepsTheFirst)
{
    esRecArrayCatIndex categories;
    const auto first = categories.Add("NPC_");
    first->HexID = true;
    // This index returns null on a duplicate rather than throwing.
    EXPECT_EQ(categories.Add("npc_"), nullptr);
    EXPECT_EQ(categories.Count(), 1);
    EXPECT_TRUE(categories.Item("NPC_")->HexID);
}

TEST(esRecIDIndex, aHeldIdInAnyCaseReturnsNoneAndKeepsTheFirstEntry)
{
    esRecIDIndex ids;
    ids.Add("Iron Sword", 4, "first", "WEAP");
    EXPECT_EQ(ids.Add("iron sword", 9, "second", "WEAP"), nullptr);
    EXPECT_EQ(ids.Count(), 1);
    EXPECT_EQ(ids.Item("IRON SWORD")->IndexNumber, 4);
    EXPECT_EQ(ids.Item(1)->Description, "first");
}

// --- Missing keys and positions ----------------------------------------------------------------------

TEST(esRecArrayCatIndex, itemOfACategoryNotHeldReturnsNone)
{
    esRecArrayCatIndex categories;
    categories.Add("BOOK");
    // A missing category or position gives null here, while the other indices throw.
    EXPECT_EQ(categories.Item("NPC_"), nullptr);
    EXPECT_EQ(categories.Item(2), nullptr);
    EXPECT_EQ(categories.Item(0), nullptr);
    EXPECT_FALSE(categories.CatExists("NPC_"));
    EXPECT_TRUE(categories.CatExists("book"));
}

TEST(RecordIndices, itemOfAKeyOrPositionNotHeldIsAClearError)
{
    esRecArrayIndex keys;
    keys.Add("NPC_1", 1);
    esRecArrayCatEntries members;
    esRecIDIndex ids;
    esKeys scratch;
    esIDs parts;
    // A missing key fails with KeyNotFound, and a missing position with OutOfRange.
    EXPECT_EQ(ErrorOf([&] { (void)keys.Item("NPC_2"); }), esErrorNumber::KeyNotFound);
    EXPECT_EQ(ErrorOf([&] { (void)keys.Item(2); }), esErrorNumber::OutOfRange);
    EXPECT_EQ(ErrorOf([&] { (void)members.Item("NPC_1"); }), esErrorNumber::KeyNotFound);
    EXPECT_EQ(ErrorOf([&] { (void)ids.Item("fargoth"); }), esErrorNumber::KeyNotFound);
    EXPECT_EQ(ErrorOf([&] { (void)scratch.Item(1); }), esErrorNumber::OutOfRange);
    EXPECT_EQ(ErrorOf([&] { (void)parts.Item(1); }), esErrorNumber::OutOfRange);
    EXPECT_FALSE(keys.Exists("NPC_2"));
    EXPECT_FALSE(ids.Exists("fargoth"));
    try {
        (void)keys.Item("NPC_2");
    } catch (const esError& error) {
        // The error text names the key that was not found.
        EXPECT_NE(std::string(error.what()).find("NPC_2"), std::string::npos) << error.what();
    }
}

// --- esRecIDIndex: IDs ---------------------------------------------------------------------------------

TEST(esRecIDIndex, validIdReplacesEveryApostropheWithATilde)
{
    const std::vector<std::pair<std::string, std::string>> cases {
        { "M'aiq's hat", "M~aiq~s hat" },
        { "iron sword", "iron sword" },
        { "", "" },
        { "''", "~~" },
    };
    for (const auto& [before, after] : cases) {
        auto id = before;
        // ValidID edits the string in place, turning every apostrophe into a tilde; an empty
        // string stays empty.
        esRecIDIndex::ValidID(id);
        EXPECT_EQ(id, after) << before;
    }
}

TEST(esRecIDIndex, changeIdMovesTheEntryToTheNewId)
{
    esRecIDIndex ids;
    ids.Add("old", 7, "An old thing", "MISC");
    ids.Add("other", 8, "", "MISC");
    // The old ID is found without regard to case. The entry keeps its index, description and type,
    // and moves to the end of the order.
    ids.ChangeID("OLD", "new");
    EXPECT_FALSE(ids.Exists("old"));
    ASSERT_TRUE(ids.Exists("new"));
    const auto moved = ids.Item("new");
    EXPECT_EQ(moved->ID(), "new");
    EXPECT_EQ(moved->IndexNumber, 7);
    EXPECT_EQ(moved->Description, "An old thing");
    EXPECT_EQ(moved->RecordType, "MISC");
    EXPECT_EQ(KeysOf(ids), (std::vector<std::string> { "other", "new" }));
}

TEST(esRecIDIndex, changeIdToAHeldIdFailsAndKeepsTheOldEntry)
{
    // Renaming to the entry's own ID, in either case, counts as a duplicate just as renaming to
    // another held ID does.
    for (const char* newId : { "OLD", "old", "other" }) {
        esRecIDIndex ids;
        ids.Add("old", 7, "", "MISC");
        ids.Add("other", 8, "", "MISC");
        EXPECT_EQ(ErrorOf([&] { ids.ChangeID("old", newId); }), esErrorNumber::DuplicateKey) << newId;
        EXPECT_EQ(KeysOf(ids), (std::vector<std::string> { "old", "other" })) << newId;
        EXPECT_EQ(ids.Item("old")->IndexNumber, 7);
    }
}

TEST(esRecIDIndex, changeIdOfAnIdNotHeldChangesNothing)
{
    esRecIDIndex ids;
    ids.Add("a", 1, "", "MISC");
    // An old ID that is not held makes ChangeID do nothing, without any error.
    ids.ChangeID("b", "c");
    EXPECT_EQ(KeysOf(ids), (std::vector<std::string> { "a" }));
}

// --- Clearing with reports -------------------------------------------------------------------------------

template <class Index> void FillWith(Index& index, int count)
{
    for (int i = 1; i <= count; ++i) {
        // A record index needs a key and a number, and a category index only a key; if constexpr
        // compiles only the branch that fits Index.
        if constexpr (std::is_same_v<Index, esRecArrayIndex>)
            index.Add("REC_" + std::to_string(i), i);
        else
            index.Add("C" + std::to_string(i));
    }
}

template <class Index> class ClearingAnIndex : public ::testing::Test
{ };
using TheTwoReportingIndices = ::testing::Types<esRecArrayIndex, esRecArrayCatIndex>;
TYPED_TEST_SUITE(ClearingAnIndex, TheTwoReportingIndices);

TYPED_TEST(ClearingAnIndex, reportsOnceEvery21RemovalsWithThePositionRemoved)
{
    TypeParam index;
    FillWith(index, 45);
    test::RecordingProgress progress;
    // Entries are removed from position 45 down, with a report every 21st removal. The 21st
    // removal is of position 25 and the 42nd of position 4. Each report gives the percent -1 and
    // no DoneWaiting call follows.
    index.clear(&progress);
    EXPECT_EQ(index.Count(), 0);
    ASSERT_EQ(progress.Calls.size(), 2u);
    EXPECT_EQ(progress.Calls[0].Percent, -1);
    EXPECT_EQ(progress.Calls[0].Action, "Clearing Entry 25");
    EXPECT_EQ(progress.Calls[1].Action, "Clearing Entry 4");
    EXPECT_EQ(progress.DoneCount, 0);
}

TYPED_TEST(ClearingAnIndex, theRemovalCountCarriesOverToTheNextClear)
{
    TypeParam index;
    FillWith(index, 45); // 3 removals are left over after the report at position 4
    index.clear(nullptr);
    // After 3 left-over removals, the 18th removal here is the 21st in the count; it is of
    // position 1, which is reported.
    FillWith(index, 18);
    test::RecordingProgress progress;
    index.clear(&progress);
    ASSERT_EQ(progress.Calls.size(), 1u);
    EXPECT_EQ(progress.Calls[0].Action, "Clearing Entry 1");
}

TYPED_TEST(ClearingAnIndex, removesFromTheLastPositionToTheFirst)
{
    TypeParam index;
    FillWith(index, 21);
    struct Watcher final : ProgressCallback
    {
        TypeParam* watched = nullptr;
        std::int32_t countWhenCalled = -1;
        // Records how many entries are still held at the moment of the report.
        void Waiting(std::int32_t, const std::string&) override { countWhenCalled = watched->Count(); }
        void DoneWaiting() override { }
    } watcher;
    watcher.watched = &index;
    index.clear(&watcher);
    // The 21st removal is of position 1, reported before it is removed: the first entry is still there.
    EXPECT_EQ(watcher.countWhenCalled, 1);
    EXPECT_EQ(index.Count(), 0);
}

// --- Categories ----------------------------------------------------------------------------------------

TEST(esRecArrayCatIndexEntries, aNewCategoryHasEmptyCollectionsThatStayTheSameObjects)
{
    esRecArrayCatIndex categories;
    const auto category = categories.Add("NPC_");
    // The holder is empty until its first use through ->. After that, Get returns the same object
    // each time.
    EXPECT_FALSE(category->esRecIDIndex.IsHeld());
    EXPECT_EQ(category->esRecIDIndex->Count(), 0);
    EXPECT_EQ(category->esIDs->Count(), 0);
    EXPECT_EQ(category->esRecArrayCatEntries->Count(), 0);
    EXPECT_EQ(category->esRecIDIndex.Get(), category->esRecIDIndex.Get());
    EXPECT_EQ(category->esIDs.Get(), category->esIDs.Get());
    EXPECT_EQ(category->esRecArrayCatEntries.Get(), category->esRecArrayCatEntries.Get());

    category->esRecArrayCatEntries->Add(3, "NPC_3");
    EXPECT_EQ(categories.Item("npc_")->esRecArrayCatEntries->Item("NPC_3")->IndexNumber, 3);
    EXPECT_TRUE(category->SubID.empty());
    EXPECT_FALSE(category->HexID);
}

TEST(esIDs, partsAreKeptInOrderAndReachedByPosition)
{
    esIDs parts;
    parts.Add("NAME", "Name", false);
    parts.Add("DATA", "GridX", true);
    parts.Add("DATA", "GridY", true);
    ASSERT_EQ(parts.Count(), 3);
    EXPECT_EQ(parts.Item(2)->PropID, "GridX");
    EXPECT_TRUE(parts.Item(2)->MultiPropID);
    EXPECT_EQ(parts.Item(1)->SubID, "NAME");

    // Removing position 1 moves the rest up. Removing a position not held fails with OutOfRange,
    // unlike esCheckedEntries, which ignores it.
    parts.Remove(1);
    EXPECT_EQ(parts.Item(1)->PropID, "GridX");
    EXPECT_EQ(ErrorOf([&] { parts.Remove(3); }), esErrorNumber::OutOfRange);
    std::vector<std::string> order;
    for (const auto& part : parts)
        order.push_back(part->PropID);
    EXPECT_EQ(order, (std::vector<std::string> { "GridX", "GridY" }));
    parts.clear();
    EXPECT_EQ(parts.Count(), 0);
}

// --- Size ----------------------------------------------------------------------------------------------

TEST(esRecArrayIndex, holdsAndFindsTheRecordsOfAMasterSizedFile)
{
    constexpr int records = 140'000;
    esRecArrayIndex index;
    for (int i = 0; i < records; ++i)
        index.Add("REC_" + std::to_string(i), i);
    // Every 997th record is looked up by its key in lower case.
    for (int i = 0; i < records; i += 997)
        ASSERT_EQ(index.Item("rec_" + std::to_string(i))->IndexNumber, i);
    index.clear(nullptr);
    EXPECT_EQ(index.Count(), 0);
}

// --- AutoNew -------------------------------------------------------------------------------------------

TEST(AutoNew, createsOnFirstReadKeepsTheObjectAndStartsAgainAfterBeingEmptied)
{
    AutoNew<esKeys> keys;
    EXPECT_FALSE(keys.IsHeld());
    // The first use through -> creates the object that Add then fills.
    keys->Add("A1", 1, "");
    EXPECT_TRUE(keys.IsHeld());
    EXPECT_EQ(keys->Count(), 1);

    auto other = std::make_shared<esKeys>();
    keys = other;
    EXPECT_EQ(keys.Get(), other);
    // Assigning null empties the holder; the next -> creates a fresh, empty object, not the one
    // assigned before.
    keys = nullptr;
    EXPECT_FALSE(keys.IsHeld());
    EXPECT_EQ(keys->Count(), 0);
    EXPECT_NE(keys.Get(), other);
}

} // namespace
} // namespace sorlent
