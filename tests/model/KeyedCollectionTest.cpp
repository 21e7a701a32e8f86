#include "model/KeyedCollection.h"
#include "model/esChildRecordEntry.h"
#include "model/esProperties.h"
#include "model/esSubRecords.h"
#include "support/KeysOf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <random>
#include <thread>

namespace sorlent {
namespace {

struct Item
{
    std::string Key;
    int Value = 0;
};

using test::KeysOf;

/// Runs `work` on a thread of its own and fails when it has not ended within a limit far beyond what it
/// needs, so that a probe that never meets a free slot fails the test instead of hanging the suite. The
/// thread owns everything it works on: one that never ends is left to the end of the process.
void EndsWithinLimit(std::function<void()> work)
{
    auto ended = std::make_shared<std::promise<void>>();
    auto result = ended->get_future();
    std::thread([work = std::move(work), ended] {
        try {
            work();
            ended->set_value();
        } catch (...) {
            ended->set_exception(std::current_exception());
        }
    }).detach();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the work never ended";
    result.get();
}

TEST(KeyedCollection, duplicateKeyInAnyCaseIsRefusedAndLeavesCollectionUnchanged)
{
    KeyedCollection<Item> items;
    items.Add("NAME")->Value = 1;
    EXPECT_THROW(items.Add("name"), esError);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item("Name")->Value, 1);
    EXPECT_TRUE(items.Exists("nAmE"));
}

TEST(KeyedCollection, itemsAreFoundByKeyOrOneBasedPosition)
{
    KeyedCollection<Item> items;
    for (auto key : { "A", "B", "C" })
        items.Add(key);
    EXPECT_EQ(items.Item(1)->Key, "A");
    EXPECT_EQ(items.Item(3)->Key, "C");
    EXPECT_EQ(items.Item("b"), items.Item(2));
    for (auto position : { 0, 4, -1 }) {
        EXPECT_THROW((void)items.Item(position), esError) << position;
        EXPECT_FALSE(items.Exists(position)) << position;
    }
    EXPECT_THROW((void)items.Item("D"), esError);
}

TEST(KeyedCollection, removeClosesUpPositions)
{
    struct Case
    {
        const char* name;
        std::function<void(KeyedCollection<Item>&)> remove;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases {
        { "first by position", [](auto& c) { c.Remove(1); }, { "B", "C" } },
        { "middle by key in other case", [](auto& c) { c.Remove("b"); }, { "A", "C" } },
        { "last by position", [](auto& c) { c.Remove(3); }, { "A", "B" } },
    };
    for (const auto& test : cases) {
        KeyedCollection<Item> items;
        for (auto key : { "A", "B", "C" })
            items.Add(key);
        test.remove(items);
        EXPECT_EQ(KeysOf(items), test.left) << test.name;
        EXPECT_EQ(items.Item(1)->Key, test.left[0]) << test.name;
        EXPECT_FALSE(items.Exists(3)) << test.name;
    }
}

TEST(KeyedCollection, removeOfMissingElementFailsAndChangesNothing)
{
    KeyedCollection<Item> items;
    items.Add("A");
    EXPECT_THROW(items.Remove("B"), esError);
    EXPECT_THROW(items.Remove(2), esError);
    EXPECT_EQ(items.Count(), 1);
}

TEST(KeyedCollection, removedKeyCanBeAddedAgainAtTheEnd)
{
    KeyedCollection<Item> items;
    items.Add("A");
    items.Add("B");
    items.Remove("a");
    items.Add("A");
    EXPECT_EQ(KeysOf(items), (std::vector<std::string> { "B", "A" }));
}

TEST(KeyedCollection, elementsAreSharedNotCopied)
{
    KeyedCollection<Item> items;
    items.Add("A");
    items.Item("A")->Value = 7;
    EXPECT_EQ(items.Item(1)->Value, 7);
}

TEST(KeyedCollection, variantThatReturnsNothingOnDuplicateKeepsTheHeldElement)
{
    esChildRecordIndex children;
    auto first = children.Add("INFO5");
    EXPECT_EQ(children.Add("info5"), nullptr);
    EXPECT_EQ(children.Count(), 1);
    EXPECT_EQ(children.Item(1), first);
}

TEST(KeyedCollection, variantThatReturnsNothingForMissingItem)
{
    esProperties properties;
    properties.Add("Name");
    EXPECT_EQ(properties.Item("Other"), nullptr);
    EXPECT_EQ(properties.Item(2), nullptr);
    EXPECT_FALSE(properties.Exists("Other"));
    EXPECT_THROW(properties.Add("NAME"), esError);
}

class RecordingCollection : public KeyedCollection<Item, OnDuplicate::RecordError>
{
public:
    RecordingCollection()
    {
        SetDuplicateDescription([](std::string_view key) { return "duplicate '" + std::string(key) + "'"; });
    }
};

TEST(KeyedCollection, variantThatRecordsTheDuplicateInErrors)
{
    RecordingCollection items;
    EXPECT_FALSE(items.Errors);
    items.Add("A");
    EXPECT_EQ(items.Add("a"), nullptr);
    EXPECT_TRUE(items.Errors);
    EXPECT_EQ(items.ErrorDesc, "duplicate 'a'");
    items.Errors = false;
    items.Add("B");
    EXPECT_FALSE(items.Errors) << "a successful Add leaves the flag alone";
}

TEST(KeyedCollection, addExistingAppendsUnderTheSubrecordsOwnKey)
{
    esSubRecords subrecords;
    subrecords.Add("NAME");
    auto moved = std::make_shared<esSubRecord>();
    moved->Key = "DATA";
    EXPECT_EQ(subrecords.AddExisting(moved), moved);
    EXPECT_EQ(subrecords.Item(2), moved);
    auto clash = std::make_shared<esSubRecord>();
    clash->Key = "name";
    EXPECT_THROW(subrecords.AddExisting(clash), esError);
}

TEST(KeyedCollection, manyKeysStayFoundThroughAddsAndRemovalsAnywhere)
{
    // Enough keys for the look-up table to grow several times, removed from the front, the middle and the
    // end, checked against a plain list after every step.
    KeyedCollection<Item> items;
    std::vector<std::string> expected;
    std::minstd_rand random(7);
    const auto check = [&] {
        ASSERT_EQ(items.Count(), static_cast<std::int32_t>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(items.Item(static_cast<std::int64_t>(i + 1))->Key, expected[i]);
            ASSERT_EQ(items.Item(ToLowerAscii(expected[i]))->Key, expected[i]);
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            expected.push_back("KEY" + std::to_string(round) + "_" + std::to_string(i));
            items.Add(expected.back());
        }
        for (int i = 0; i < 150; ++i) {
            const auto at = random() % expected.size();
            if (i % 2 == 0)
                items.Remove(static_cast<std::int64_t>(at + 1));
            else
                items.Remove(expected[at]);
            EXPECT_FALSE(items.Exists(expected[at]));
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        }
        check();
    }
    while (!expected.empty()) {
        items.Remove(items.Count());
        expected.pop_back();
    }
    EXPECT_EQ(items.begin(), items.end());
    items.Add("again");
    EXPECT_EQ(KeysOf(items), (std::vector<std::string> { "again" }));
}

// Small collections find keys by comparing them, larger ones through a table: every size on either side of
// the change, reserved or not, thinned by RemoveWhere to either side again, finds every held key in any
// case, none of the removed ones, and refuses a held key added again.
TEST(KeyedCollection, keysAreFoundWhicheverSizeTheCollectionGrowsOrShrinksTo)
{
    struct Case
    {
        int Count;
        int KeepEvery; ///< RemoveWhere keeps the keys whose number is a multiple of this
        bool Reserved;
    };
    const Case cases[] = {
        { 5, 2, false },
        { 16, 1, false },
        { 17, 1, false },
        { 17, 2, false },
        { 40, 3, false },
        { 40, 30, true },
        { 200, 11, true },
        { 3, 1, true },
    };
    for (const auto& c : cases) {
        KeyedCollection<Item> items;
        if (c.Reserved)
            items.Reserve(static_cast<std::size_t>(c.Count));
        for (int i = 0; i < c.Count; ++i)
            items.Add("Key" + std::to_string(i))->Value = i;
        const auto kept = [&](int i) { return i % c.KeepEvery == 0; };
        items.RemoveWhere([&](const Item& item) { return !kept(item.Value); });

        std::vector<std::string> expected;
        for (int i = 0; i < c.Count; ++i) {
            const auto key = "KEY" + std::to_string(i);
            ASSERT_EQ(items.Exists(key), kept(i)) << c.Count << "/" << c.KeepEvery << ": " << key;
            if (kept(i)) {
                EXPECT_EQ(items.Item(key)->Value, i);
                expected.push_back("Key" + std::to_string(i));
            }
        }
        EXPECT_EQ(KeysOf(items), expected) << c.Count << "/" << c.KeepEvery;
        EXPECT_THROW(items.Add("key0"), esError) << c.Count << "/" << c.KeepEvery;
        items.Add("added");
        EXPECT_EQ(items.Item("ADDED")->Key, "added");
        EXPECT_EQ(items.Count(), static_cast<std::int32_t>(expected.size()) + 1);
    }
}

// Elements appended without a look-up (InsertNew) leave a large collection without its table until a key is
// looked up; removals before that must not leave the table, made later, pointing at the wrong positions.
TEST(KeyedCollection, elementsAppendedUncheckedAreFoundAfterRemovalsBeforeAnyLookUp)
{
    KeyedCollection<Item> items;
    for (int i = 0; i < 40; ++i) {
        auto item = std::make_shared<Item>();
        item->Key = "Sub" + std::to_string(i);
        item->Value = i;
        if (i % 2 == 0)
            items.InsertNew(std::move(item));
        else
            items.InsertNew(std::move(item), KeyPositions::Hash("Sub" + std::to_string(i)));
    }
    items.Remove(std::int64_t { 1 });
    items.Remove(std::int64_t { 20 });
    const auto& read = items;
    EXPECT_FALSE(read.Exists("SUB0"));
    EXPECT_FALSE(read.Exists("sub20"));
    for (int i = 1; i < 40; ++i) {
        if (i == 20)
            continue;
        const auto key = "SUB" + std::to_string(i);
        ASSERT_TRUE(read.Exists(key, KeyPositions::Hash(key))) << key;
        EXPECT_EQ(read.Item(key)->Value, i);
    }
    EXPECT_EQ(read.Item(std::int64_t { 19 })->Key, "Sub19");
    EXPECT_EQ(read.Item(std::int64_t { 20 })->Key, "Sub21");
    EXPECT_THROW(items.Add("sub39"), esError);
    items.Add("Sub0");
    EXPECT_EQ(items.Item("sub0")->Key, "Sub0");
    EXPECT_EQ(items.Count(), 39);
}

// RemoveWhere renumbers the look-up table in one pass. Each case thins a collection whose table is built
// and then checks it against a plain list: every kept key, asked in other letters, names the element at its
// new position; a removal by key after the thinning takes exactly that element (a table left pointing at
// old positions would take another); no removed key is found; a removed key can be added again at the end.
TEST(KeyedCollection, removeWhereKeepsTheLookUpTableInStepWithTheOrder)
{
    struct Case
    {
        const char* Name;
        int Count;
        std::function<bool(int)> Goes; ///< judged on the number of the key
    };
    const Case cases[] = {
        { "every third", 300, [](int i) { return i % 3 == 0; } },
        { "a run at the front", 300, [](int i) { return i < 120; } },
        { "a run at the end", 300, [](int i) { return i >= 180; } },
        { "all but one", 300, [](int i) { return i != 150; } },
        { "all", 40, [](int) { return true; } },
        { "none", 40, [](int) { return false; } },
        { "scattered, many keys", 5000, [](int i) { return (i * 7919) % 11 < 6; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        KeyedCollection<Item> items;
        std::vector<std::string> expected;
        for (int i = 0; i < c.Count; ++i) {
            items.Add("Key" + std::to_string(i))->Value = i;
            if (!c.Goes(i))
                expected.push_back("Key" + std::to_string(i));
        }
        ASSERT_TRUE(items.Exists("KEY0")); // the table is built before the thinning

        const auto removed = items.RemoveWhere([&](const Item& item) { return c.Goes(item.Value); });
        EXPECT_EQ(removed, c.Count - static_cast<int>(expected.size()));
        ASSERT_EQ(KeysOf(items), expected);
        for (int i = 0; i < c.Count; ++i)
            ASSERT_EQ(items.Exists("kEY" + std::to_string(i)), !c.Goes(i)) << i;
        for (std::size_t at = 0; at < expected.size(); ++at)
            ASSERT_EQ(items.Item(ToUpperAscii(expected[at])), items.Item(static_cast<std::int64_t>(at + 1)));

        std::minstd_rand random(11);
        for (int round = 0; round < 25 && !expected.empty(); ++round) {
            const auto at = random() % expected.size();
            items.Remove(ToLowerAscii(expected[at]));
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            ASSERT_EQ(KeysOf(items), expected);
        }
        if (c.Goes(0)) {
            items.Add("KEY0");
            EXPECT_EQ(items.Item(items.Count())->Key, "KEY0");
            EXPECT_EQ(items.Item("key0"), items.Item(items.Count()));
        }
    }
}

// The table renumbered by a RemoveWhere still knows how many keys it holds: the keys added afterwards grow
// it as it fills (a table that thought itself emptier would fill to the last slot, and the next key would
// look for a free slot for ever).
TEST(KeyedCollection, keysAddedAfterARemoveWhereGrowTheLookUpTableAndAreAllFound)
{
    EndsWithinLimit([] {
        constexpr int Before = 300;
        constexpr int After = 2000;
        const auto goes = [](int i) { return i < Before && i % 10 == 0; };
        KeyedCollection<Item> items;
        for (int i = 0; i < Before; ++i)
            items.Add("Key" + std::to_string(i))->Value = i;
        ASSERT_TRUE(items.Exists("KEY1")); // the table is built before the thinning
        ASSERT_EQ(items.RemoveWhere([&](const Item& item) { return goes(item.Value); }), Before / 10);

        for (int i = Before; i < Before + After; ++i)
            items.Add("Key" + std::to_string(i))->Value = i;

        for (int i = 0; i < Before + After; ++i) {
            const auto key = "kEY" + std::to_string(i);
            ASSERT_EQ(items.Exists(key), !goes(i)) << key;
            if (!goes(i)) {
                ASSERT_EQ(items.Item(key)->Value, i);
            }
        }
        EXPECT_EQ(items.Count(), Before - Before / 10 + After);
    });
}

TEST(KeyedCollection, removeKeysTakesTheNamedKeysInAnyCaseAndPassesOverKeysItDoesNotHold)
{
    KeyedCollection<Item> items;
    for (const char* key : { "Alpha", "Beta", "Gamma", "Delta" })
        items.Add(key);

    EXPECT_EQ(items.RemoveKeys({ "gamma", "ALPHA", "Omega" }), 2);
    EXPECT_EQ(KeysOf(items), (std::vector<std::string> { "Beta", "Delta" }));
    EXPECT_TRUE(items.Exists("delta"));
    EXPECT_EQ(items.RemoveKeys({}), 0);
}

TEST(KeyedCollection, clearEmptiesTheCollectionForNewKeys)
{
    KeyedCollection<Item> items;
    items.Add("A");
    items.Add("B");
    items.clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_FALSE(items.Exists("A"));
    EXPECT_EQ(items.begin(), items.end());
    items.Add("a");
    EXPECT_EQ(items.Item("A")->Key, "a");
}

} // namespace
} // namespace sorlent
