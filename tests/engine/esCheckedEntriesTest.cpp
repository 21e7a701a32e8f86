/*
 * Checks esCheckedEntries, a list of marks that can be reached by key, without regard to case, or
 * by a position counted from 1. The tests cover what Add stores and how it treats a key that is
 * already held, lookups of missing keys and positions, how Remove and clear close up the list, and
 * that destroying a list never calls the yield hook.
 */
#include "engine/esCheckedEntries.h"

#include "model/esError.h"
#include "platform/YieldHook.h"
#include "support/KeysOf.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

using test::KeysOf;

/// A category mark, a record mark and a subrecord mark.
void AddThreeMarks(esCheckedEntries& list)
{
    // Three marks at positions 1 to 3, in the order the later tests expect.
    list.Add("NPC_", EditNone);
    list.Add("NPC_12", EditNone);
    list.Add("NPC_12.NAME", EditDelete);
}

TEST(esCheckedEntries, addCreatesAnEntryWithItsKeyAndActionAndEmptyFields)
{
    esCheckedEntries list;
    const auto entry = list.Add("NPC_12.NAME", EditCopy);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Key, "NPC_12.NAME");
    EXPECT_EQ(entry->Action, EditCopy);
    EXPECT_EQ(entry->RecordIndex, 0);
    EXPECT_TRUE(entry->ID.empty());
    EXPECT_FALSE(entry->RecordPacked);
    EXPECT_TRUE(entry->RecordType.empty());
    EXPECT_TRUE(entry->RecordKey.empty());
    EXPECT_TRUE(entry->SubRecordKey.empty());
    EXPECT_TRUE(entry->FileKey.empty());
    // The lookup finds the entry even though the key is given in lower case.
    EXPECT_EQ(list.Item("npc_12.name"), entry);
}

TEST(esCheckedEntries, addOfAKeyListedInAnotherCaseReturnsNoneAndChangesNothing)
{
    esCheckedEntries list;
    const auto first = list.Add("NPC_12", EditNone);
    first->RecordIndex = 12;
    // A key already held, in any case, makes Add return null and leaves the first entry as it was.
    // The record indices that throw DuplicateKey do otherwise.
    EXPECT_EQ(list.Add("npc_12", EditDelete), nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1), first);
    EXPECT_EQ(first->Action, EditNone);
    EXPECT_EQ(first->RecordIndex, 12);
}

TEST(esCheckedEntries, getCheckedWithANumberAsksForAPosition)
{
    esCheckedEntries list;
    list.Add("A", EditNone);
    list.Add("B", EditNone);
    // A number is a position counted from 1: with two entries, 3 is not held until a third is
    // added, and 0 is never held.
    EXPECT_FALSE(list.GetChecked(3));
    list.Add("C", EditNone);
    EXPECT_TRUE(list.GetChecked(3));
    EXPECT_FALSE(list.GetChecked(0));
    EXPECT_TRUE(list.GetChecked("b"));
    EXPECT_FALSE(list.GetChecked("D"));
    EXPECT_EQ(list.Exists("b"), list.GetChecked("b"));
    EXPECT_EQ(list.Exists(4), list.GetChecked(4));
}

TEST(esCheckedEntries, itemOfAMissingKeyOrPositionIsAnError)
{
    esCheckedEntries list;
    AddThreeMarks(list);
    // Item throws esError for a missing key or position, whereas Remove ignores both.
    EXPECT_THROW((void)list.Item("BOOK"), esError);
    EXPECT_THROW((void)list.Item(4), esError);
    EXPECT_THROW((void)list.Item(0), esError);
    EXPECT_EQ(list.Item(2)->Key, "NPC_12");
}

TEST(esCheckedEntries, removeOfAMissingEntryIsIgnored)
{
    esCheckedEntries list;
    AddThreeMarks(list);
    EXPECT_NO_THROW(list.Remove("BOOK"));
    EXPECT_NO_THROW(list.Remove(0));
    EXPECT_NO_THROW(list.Remove(4));
    EXPECT_EQ(KeysOf(list), (std::vector<std::string> { "NPC_", "NPC_12", "NPC_12.NAME" }));
}

TEST(esCheckedEntries, removeClosesUpThePositions)
{
    esCheckedEntries list;
    AddThreeMarks(list);
    // Removing an entry moves every later entry down one position.
    list.Remove("npc_12");
    EXPECT_EQ(KeysOf(list), (std::vector<std::string> { "NPC_", "NPC_12.NAME" }));
    EXPECT_EQ(list.Item(2)->Key, "NPC_12.NAME");
    list.Remove(1);
    EXPECT_EQ(KeysOf(list), (std::vector<std::string> { "NPC_12.NAME" }));
    // A removed key can be marked again.
    EXPECT_NE(list.Add("NPC_12", EditNone), nullptr);
}

TEST(esCheckedEntries, clearEmptiesTheList)
{
    esCheckedEntries empty;
    empty.clear();
    EXPECT_EQ(empty.Count(), 0);

    esCheckedEntries list;
    AddThreeMarks(list);
    list.clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(KeysOf(list).empty());
    EXPECT_FALSE(list.Exists("NPC_"));
}

TEST(esCheckedEntries, releasingAListDoesNotYieldToTheEventLoop)
{
    int yields = 0;
    // The hook counts every call to yield; destroying the list must make none.
    ScopedYieldHook hook([&] { ++yields; });
    {
        auto list = std::make_shared<esCheckedEntries>();
        list->Add("NPC_1", EditNone);
    }
    EXPECT_EQ(yields, 0);
}

} // namespace
} // namespace sorlent
