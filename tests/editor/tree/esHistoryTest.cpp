/*
 * Tests esHistory, a list of navigation entries with a one-based current position. Back never goes
 * below 1, even on an empty list, and Forward never passes the last item. Adding an entry drops
 * every item after the position, unless the entry equals the last item, in which case nothing is
 * added at all. Entries are compared with case kept on every key, and Remove leaves the position
 * alone until CurrentItem clamps it.
 */
#include "editor/tree/esHistory.h"
#include "model/esError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorlent::test {
namespace {

/// Adds the entry "/data/a.esp", "NPC_", `record`, "" and answers whether an item was added.
bool Visit(esHistory& history, const std::string& record)
{
    // Add returns null when it refuses the entry, which is how the tests detect a dropped repeat.
    return history.Add("/data/a.esp", "NPC_", record, "") != nullptr;
}

// The record keys in list order, so whole lists can be compared.
std::vector<std::string> Records(const esHistory& history)
{
    std::vector<std::string> records;
    for (const auto& item : history)
        records.push_back(item->RecordKey);
    return records;
}

TEST(esHistory, aNewHistoryIsEmptyAtPositionZero)
{
    esHistory history;
    EXPECT_EQ(history.CurrentItemIndex(), 0);
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.CurrentItem(), nullptr);

    history.Forward();
    EXPECT_EQ(history.CurrentItemIndex(), 0);
    history.Back();
    EXPECT_EQ(history.CurrentItemIndex(), 1) << "Back stops at 1 even with nothing in the list";
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.CurrentItem(), nullptr);
    EXPECT_TRUE(Visit(history, "A"));
    EXPECT_EQ(history.CurrentItemIndex(), 1);
}

TEST(esHistory, addingAfterGoingBackDropsTheItemsAhead)
{
    esHistory history;
    for (const char* record : { "A", "B", "C" })
        Visit(history, record);
    EXPECT_EQ(history.CurrentItemIndex(), 3);

    history.Back();
    history.Back();
    EXPECT_EQ(history.CurrentItemIndex(), 1);
    EXPECT_EQ(history.CurrentItem()->RecordKey, "A");
    history.Back();
    // The position stays at 1, the first item.
    EXPECT_EQ(history.CurrentItemIndex(), 1);

    const auto added = history.Add("/data/a.esp", "NPC_", "D", "");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->FileKey, "/data/a.esp");
    EXPECT_EQ(added->CatKey, "NPC_");
    // Adding D at position 1 dropped B and C, which were ahead of it.
    EXPECT_EQ(Records(history), (std::vector<std::string> { "A", "D" }));
    EXPECT_EQ(history.CurrentItemIndex(), 2);

    history.Forward();
    EXPECT_EQ(history.CurrentItemIndex(), 2) << "Forward stops at the last item";
}

TEST(esHistory, anEntryEqualToTheLastItemIsNotAddedWhereverThePositionIs)
{
    esHistory history;
    for (const char* record : { "A", "B", "C" })
        Visit(history, record);
    history.Back();
    history.Back();

    // The check is against the last item, not the current one, so C is refused even though the
    // position is at A.
    EXPECT_FALSE(Visit(history, "C"));
    EXPECT_EQ(Records(history), (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_EQ(history.CurrentItemIndex(), 1);
}

TEST(esHistory, repeatsAreDroppedOnlyWhenTheyFollowEachOtherAndKeysKeepTheirCase)
{
    esHistory history;
    EXPECT_TRUE(Visit(history, "A"));
    EXPECT_FALSE(Visit(history, "A"));
    EXPECT_TRUE(Visit(history, "B"));
    EXPECT_TRUE(Visit(history, "A"));
    EXPECT_TRUE(Visit(history, "a"));
    EXPECT_TRUE(history.Add("/data/a.esp", "NPC_", "a", "NAME") != nullptr);
    EXPECT_TRUE(history.Add("/data/A.esp", "NPC_", "a", "NAME") != nullptr);
    EXPECT_EQ(history.Count(), 6);
}

TEST(esHistory, removingItemsLeavesThePositionUntilTheCurrentItemIsRead)
{
    esHistory history;
    for (const char* record : { "A", "B", "C" })
        Visit(history, record);
    // Removing the last two items leaves the position at 3, now beyond the one remaining item.
    history.Remove(3);
    history.Remove(2);
    EXPECT_EQ(history.CurrentItemIndex(), 3);
    // Reading the current item clamps the position to the list, 3 becoming 1, as the next line
    // shows.
    EXPECT_EQ(history.CurrentItem()->RecordKey, "A");
    EXPECT_EQ(history.CurrentItemIndex(), 1);

    // Indexes are one-based and must lie within the list: 2 is gone after the removals, and 0 is
    // never valid.
    EXPECT_THROW(history.Remove(2), esError);
    EXPECT_THROW((void)history.Item(0), esError);
    EXPECT_EQ(history.Item(1)->RecordKey, "A");
}

} // namespace
} // namespace sorlent::test
