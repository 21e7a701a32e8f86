/*
 * Checks esLLFormEntry::SetByte and the esLLFormEntries collection. SetByte must change a byte
 * only when Data holds a byte array and the index lies within it; any other value type, or an
 * index below 0 or at the size or beyond, leaves Data as it was. The collection must number
 * entries from 1, find them by position or by the key "Entry" plus that number, throw out_of_range
 * for position 0 and for any other key, and start numbering again after clear.
 */
#include "editor/form/esLLFormEntry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sorlent::test {
namespace {

struct SetByteCase
{
    const char* name;
    PropertyValue data;
    std::int32_t index;
    PropertyValue expected;
};

TEST(esLLFormEntryTest, setByteWritesOnlyInsideAByteArray)
{
    const SetByteCase cases[] = {
        { "inside", Bytes { 1, 2, 3 }, 1, Bytes { 1, 9, 3 } },
        { "last", Bytes { 1, 2, 3 }, 2, Bytes { 1, 2, 9 } },
        { "below", Bytes { 1, 2, 3 }, -1, Bytes { 1, 2, 3 } },
        { "above", Bytes { 1, 2, 3 }, 3, Bytes { 1, 2, 3 } },
        { "text", std::string("abc"), 0, std::string("abc") },
        { "number", std::int32_t { 7 }, 0, std::int32_t { 7 } },
        { "no value", std::int16_t { 0 }, 0, std::int16_t { 0 } },
    };
    for (const auto& c : cases) {
        esLLFormEntry entry;
        // A fresh entry per case keeps one case's write from affecting the next.
        entry.Data = c.data;
        entry.SetByte(c.index, 9);
        EXPECT_TRUE(SameValue(entry.Data, c.expected)) << c.name;
    }
}

TEST(esLLFormEntriesTest, entriesAreFoundByPositionAndKeyAndKeysRestartAfterClear)
{
    esLLFormEntries entries;
    entries.Add()->Caption = "first";
    entries.Add()->Caption = "second";
    EXPECT_EQ(entries.Item(2)->Caption, "second");
    EXPECT_EQ(entries.Item("Entry1")->Caption, "first");
    for (const char* key : { "Entry0", "Entry3", "Entry", "Entry1x", "Row1" })
        EXPECT_THROW((void)entries.Item(key), std::out_of_range) << key;
    // Position 0 is out of range because positions start at 1.
    EXPECT_THROW((void)entries.Item(0), std::out_of_range);

    entries.clear();
    EXPECT_EQ(entries.Count(), 0);
    entries.Add()->Caption = "again";
    // After clear the first new entry is Entry1 again, so the keys follow positions rather than a
    // running total.
    EXPECT_EQ(entries.Item("Entry1")->Caption, "again");
}

} // namespace
} // namespace sorlent::test
