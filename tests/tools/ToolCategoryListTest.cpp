/*
 * Tests ToolCategoryList, the editable list of tool categories loaded from the ToolFolders group
 * of a Config and stored back into it. The list shares a next-order counter with its owner:
 * loading raises it above every stored order, and each added row takes it and advances it. Rows
 * stay sorted by order, and a move exchanges orders with a neighbour. A row named exactly Root
 * cannot be renamed or deleted. Store rewrites the group with whole orders and carries renames
 * into the first field of the Tools group's values.
 */
#include "ToolFixtures.h"

#include "config/Config.h"
#include "tools/ToolCategoryList.h"
#include "tools/ToolsMenuPlan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

// Row names in the list's order, that is, as shown.
std::vector<std::string> Names(const ToolCategoryList& list)
{
    std::vector<std::string> names;
    for (const auto& row : list.Rows())
        names.push_back(row.Name);
    return names;
}

std::vector<double> Orders(const ToolCategoryList& list)
{
    std::vector<double> orders;
    for (const auto& row : list.Rows())
        orders.push_back(row.Order);
    return orders;
}

// The group's variables as name and value pairs in their order; empty when the group is missing.
SettingLines GroupLines(const Config& settings, std::string_view group)
{
    SettingLines lines;
    if (const auto found = settings.Groups().Item(group))
        for (const auto& variable : found->Variables())
            lines.push_back({ variable->Name, variable->Value });
    return lines;
}

/// Categories loaded from a "ToolFolders" group holding `folders`, with the next order `nextBefore` before
/// the load.
struct Loaded
{
    explicit Loaded(const SettingLines& folders, std::int32_t nextBefore = 0)
        : next(nextBefore)
    {
        AddToolGroup(settings, ToolFoldersGroupName, folders);
        list.LoadToolCategories(settings);
    }

    // Declared before next and list, so the group can be filled before the load.
    Config settings;
    std::int32_t next;
    // Built after next, which it is given; the tests read next to see what the list did to the
    // counter.
    ToolCategoryList list { next };
};

TEST(ToolCategoryListTest, LoadSortsByOrderAndRaisesTheNextOrderAboveEveryStoredOrder)
{
    struct Case
    {
        const char* Name;
        std::int32_t NextBefore;
        SettingLines Folders;
        std::vector<std::string> Shown;
        std::int32_t NextAfter;
    };
    // The next order becomes the larger of its old value and the largest stored order plus one,
    // rounded half to even. Orders 5 and 1 give 6, while a counter already at 10 stays at 10.
    const Case cases[] = {
        { "orders 0, 1, 2", 0, { { "A", "0" }, { "B", "1" }, { "C", "2" } }, { "A", "B", "C" }, 3 },
        { "orders 5 and 1", 0, { { "Five", "5" }, { "One", "1" } }, { "One", "Five" }, 6 },
        // 2.5 + 1 rounds to the even 4, still above 2.5.
        { "a half", 0, { { "H", "2.5" } }, { "H" }, 4 },
        { "a larger counter stays", 10, { { "A", "1" }, { "B", "2" } }, { "A", "B" }, 10 },
        { "equal orders keep the group's order", 0, { { "Y", "1" }, { "X", "1" }, { "Root", "0" } },
            { "Root", "Y", "X" }, 2 },
        { "text without a number reads 0", 0, { { "T", "none" } }, { "T" }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Loaded loaded(c.Folders, c.NextBefore);
        auto& list = loaded.list;
        EXPECT_EQ(Names(list), c.Shown);
        EXPECT_EQ(loaded.next, c.NextAfter);
        // After a load each row's old name is its name, so nothing counts as renamed until an
        // edit.
        for (const auto& row : list.Rows())
            EXPECT_EQ(row.OldName, row.Name);
    }
}

TEST(ToolCategoryListTest, AddedRowsTakeTheNextOrderAndStayLast)
{
    Loaded loaded(SettingLines { { "C", "2" }, { "A", "0" }, { "B", "1" } });
    auto& list = loaded.list;

    // The name is trimmed. The row goes last with the next order, 3, and the counter moves on to
    // 4.
    EXPECT_EQ(list.AddRow("  New  "), 3u);
    EXPECT_EQ(list.AddRow("Newer"), 4u);
    EXPECT_EQ(Names(list), (std::vector<std::string> { "A", "B", "C", "New", "Newer" }));
    EXPECT_EQ(Orders(list), (std::vector<double> { 0, 1, 2, 3, 4 }));
    // An added row has no old name, so Store carries no rename into the tools for it.
    EXPECT_EQ(list.Rows()[3].OldName, "");
    EXPECT_EQ(loaded.next, 5);

    // A name that is blank after trimming is refused and uses no order.
    EXPECT_EQ(list.AddRow("   "), std::nullopt) << "a blank name adds nothing";
    EXPECT_EQ(loaded.next, 5);
}

TEST(ToolCategoryListTest, TheNextOrderStopsAtTheLargestReadableOrder)
{
    // 99999999999 is beyond the int32 range. The counter stops at the int32 maximum and does not
    // wrap when two more rows take orders.
    Loaded loaded(SettingLines { { "Top", "99999999999" } });
    auto& list = loaded.list;
    ASSERT_TRUE(list.AddRow("After"));
    ASSERT_TRUE(list.AddRow("Later"));
    EXPECT_EQ(loaded.next, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Orders(list).front(), std::numeric_limits<std::int32_t>::max());
}

TEST(ToolCategoryListTest, MovesExchangeOrdersWithTheNeighbourAndFollowTheMovedRow)
{
    using Move = std::optional<std::size_t> (ToolCategoryList::*)(std::optional<std::size_t>);
    struct Case
    {
        const char* Name;
        Move Step;
        std::optional<std::size_t> Current;
        std::optional<std::size_t> Place;
        std::vector<std::string> Shown;
    };
    const std::vector<std::string> unchanged { "A", "B", "C" };
    // Row 3 is the blank row past the three loaded ones. It cannot move, and neither can the first
    // row going up or the last row going down.
    const Case cases[] = {
        { "up from the middle", &ToolCategoryList::MoveUp, 1, 0, { "B", "A", "C" } },
        { "down from the first", &ToolCategoryList::MoveDown, 0, 1, { "B", "A", "C" } },
        { "up on the first", &ToolCategoryList::MoveUp, 0, std::nullopt, unchanged },
        { "down on the last", &ToolCategoryList::MoveDown, 2, std::nullopt, unchanged },
        { "up on the blank row", &ToolCategoryList::MoveUp, 3, std::nullopt, unchanged },
        { "down on the blank row", &ToolCategoryList::MoveDown, 3, std::nullopt, unchanged },
        { "up without a current row", &ToolCategoryList::MoveUp, std::nullopt, std::nullopt, unchanged },
        { "down without a current row", &ToolCategoryList::MoveDown, std::nullopt, std::nullopt, unchanged },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Loaded loaded(SettingLines { { "A", "1" }, { "B", "2" }, { "C", "3" } });
        auto& list = loaded.list;
        EXPECT_EQ((list.*c.Step)(c.Current), c.Place);
        EXPECT_EQ(Names(list), c.Shown);
    }
}

TEST(ToolCategoryListTest, AMoveRoundsTheMovedOrderAndRowsOfEqualOrderStay)
{
    Loaded loaded(SettingLines { { "A", "1.5" }, { "B", "4" }, { "C", "4" } });
    auto& list = loaded.list;

    // A's 1.5 goes to B as 2 (half to even); B takes A's place.
    EXPECT_EQ(list.MoveDown(0), 1u);
    EXPECT_EQ(Names(list), (std::vector<std::string> { "B", "A", "C" }));
    // A now holds B's 4, tying with C, and keeps its place before C.
    EXPECT_EQ(Orders(list), (std::vector<double> { 2, 4, 4 }));
    // A and C share the order 4: the exchange changes nothing and no row moves.
    EXPECT_EQ(list.MoveDown(1), 1u);
    EXPECT_EQ(Names(list), (std::vector<std::string> { "B", "A", "C" }));
}

TEST(ToolCategoryListTest, TheRootRowCanBeMovedButNeitherRenamedNorDeleted)
{
    for (const bool typed : { false, true }) {
        SCOPED_TRACE(typed ? "typed into the blank row" : "loaded");
        // Root enters the list either from the group or typed into a new row; both must be
        // recognised as the root row.
        Loaded loaded(typed ? SettingLines { { "A", "1" } } : SettingLines { { "A", "1" }, { "Root", "2" } });
        auto& list = loaded.list;
        if (typed) {
            ASSERT_EQ(list.AddRow("Root"), 1u);
        }

        ASSERT_TRUE(list.IsRootRow(1));
        EXPECT_FALSE(list.Rename(1, "Other"));
        EXPECT_FALSE(list.Delete(1));
        EXPECT_EQ(Names(list), (std::vector<std::string> { "A", "Root" }));
        EXPECT_EQ(list.MoveUp(1), 0u);
        EXPECT_EQ(Names(list), (std::vector<std::string> { "Root", "A" }));
    }
    // The same word in another letter case is an ordinary category.
    std::int32_t next = 0;
    ToolCategoryList list(next);
    ASSERT_EQ(list.AddRow("root"), 0u);
    EXPECT_FALSE(list.IsRootRow(0));
    EXPECT_TRUE(list.Rename(0, "Renamed"));
    EXPECT_TRUE(list.Delete(0));
}

TEST(ToolCategoryListTest, NamesHoldingACommaOrAnEqualsSignAreRefused)
{
    Loaded loaded(SettingLines { { "A", "1" } });
    auto& list = loaded.list;
    // A comma would split the fields of a tool value, whose first field is the category name.
    for (const char* name : { "a,b", "a=b", ",", "=" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ToolCategoryList::AcceptableName(name));
        EXPECT_EQ(list.AddRow(name), std::nullopt);
        EXPECT_FALSE(list.Rename(0, name));
    }
    EXPECT_EQ(Names(list), (std::vector<std::string> { "A" }));
    // Loading order 1 set the counter to 2, and the refused names leave it there.
    EXPECT_EQ(loaded.next, 2) << "a refused row takes no order";
}

TEST(ToolCategoryListTest, AddingStopsOnceMoreThan22RowsAreHeldUntilTheNextLoad)
{
    SettingLines folders;
    for (int n = 1; n <= 22; ++n)
        folders.push_back({ "C" + std::to_string(n), std::to_string(n) });
    Loaded loaded(folders);
    auto& list = loaded.list;
    EXPECT_TRUE(list.AddingRows()) << "22 loaded rows still offer the blank row";

    // The 23rd row is still accepted, but afterwards AddingRows turns false.
    ASSERT_TRUE(list.AddRow("Twenty-third"));
    EXPECT_FALSE(list.AddingRows());
    EXPECT_EQ(list.AddRow("Twenty-fourth"), std::nullopt);
    ASSERT_TRUE(list.Delete(0));
    // Once adding has stopped, it stays stopped through deletes until LoadToolCategories runs
    // again.
    EXPECT_FALSE(list.AddingRows()) << "deleting does not bring the blank row back";

    // Nothing was stored to the settings, so the reload brings back the 22 loaded rows and, with
    // them, the blank row.
    list.LoadToolCategories(loaded.settings);
    EXPECT_TRUE(list.AddingRows());
}

// One Store case: the groups before the load, an edit to the loaded list, and the groups expected
// afterwards.
struct StoreCase
{
    const char* Name;
    SettingLines Folders;
    /// Applied after the load, before Store.
    std::function<void(ToolCategoryList&)> Edit;
    SettingLines Tools;
    SettingLines FoldersAfter;
    SettingLines ToolsAfter;
};

TEST(ToolCategoryListTest, StoreRewritesTheCategoriesAndCarriesRenamesIntoTheTools)
{
    // Builds an edit that renames one row. A failing ASSERT in it ends only the lambda, but it
    // still fails the test.
    const auto renameTo = [](std::size_t row, const char* name) {
        return [=](ToolCategoryList& list) { ASSERT_TRUE(list.Rename(row, name)); };
    };
    // Orders are stored rounded half to even: 2.5 becomes 2, and "3.5x" is read as 3.5 and becomes
    // 4. Values of tools in a listed category are cut to three fields, while t3, in the unlisted
    // X, keeps four. A rename matches the old name in exact letter case. When a row is renamed to
    // another row's name in another case, only the first row is stored, yet its tools still take
    // the new name.
    const StoreCase cases[] = {
        { "no change: whole orders, tool values cut to three fields", { { "A", "2.5" }, { "B", "3.5x" } },
            [](ToolCategoryList&) {},
            { { "t1", "A,/bin/a,False,extra,more" }, { "t2", "B,/bin/b,True" }, { "t3", "X,/x,False,4" } },
            { { "A", "2" }, { "B", "4" } },
            { { "t1", "A,/bin/a,False" }, { "t2", "B,/bin/b,True" }, { "t3", "X,/x,False,4" } } },
        { "A renamed B changes A's tools, not a's", { { "A", "1" } }, renameTo(0, "B"),
            { { "t1", "A,/p,False" }, { "t2", "a,/q,False" } }, { { "B", "1" } },
            { { "t1", "B,/p,False" }, { "t2", "a,/q,False" } } },
        { "A and B exchanged stay two categories", { { "A", "1" }, { "B", "2" } },
            [](ToolCategoryList& list) {
                // Both renames count from the old names, so A's tools go to B and B's go to A,
                // rather than all of them ending in one category.
                ASSERT_TRUE(list.Rename(0, "B"));
                ASSERT_TRUE(list.Rename(1, "A"));
            },
            { { "ta", "A,/a,False" }, { "tb", "B,/b,False" } }, { { "B", "1" }, { "A", "2" } },
            { { "ta", "B,/a,False" }, { "tb", "A,/b,False" } } },
        { "a deleted category keeps its tools' text", { { "A", "1" }, { "B", "2" } },
            [](ToolCategoryList& list) { ASSERT_TRUE(list.Delete(0)); },
            { { "ta", "A,/a,False,x" }, { "tb", "B,/b,False" } }, { { "B", "2" } },
            { { "ta", "A,/a,False,x" }, { "tb", "B,/b,False" } } },
        { "an added row renames nothing", {}, [](ToolCategoryList& list) { ASSERT_TRUE(list.AddRow("New")); },
            { { "t", ",/p,False" } }, { { "New", "0" } }, { { "t", ",/p,False" } } },
        { "a short value is left as it is", { { "A", "1" } }, renameTo(0, "B"),
            { { "short", "A,/p" }, { "bare", "A" } }, { { "B", "1" } },
            { { "short", "A,/p" }, { "bare", "A" } } },
        { "a category given the name Root moves its tools to the top", { { "A", "1" } }, renameTo(0, "Root"),
            { { "t", "A,/p,True" } }, { { "Root", "1" } }, { { "t", "Root,/p,True" } } },
        { "of two rows of one name only the first is stored", { { "A", "1" }, { "B", "2" } },
            renameTo(1, "a"), { { "tb", "B,/b,False" } }, { { "A", "1" } }, { { "tb", "a,/b,False" } } },
        { "an emptied name is stored empty", { { "A", "1" } }, renameTo(0, ""), { { "t", "A,/p,False" } },
            { { "", "1" } }, { { "t", ",/p,False" } } },
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Loaded loaded(c.Folders);
        AddToolGroup(loaded.settings, ToolsGroupName, c.Tools);
        c.Edit(loaded.list);
        // Store writes both groups into the same Config the list was loaded from.
        loaded.list.Store(loaded.settings);
        EXPECT_EQ(GroupLines(loaded.settings, ToolFoldersGroupName), c.FoldersAfter);
        EXPECT_EQ(GroupLines(loaded.settings, ToolsGroupName), c.ToolsAfter);
    }
}

TEST(ToolCategoryListTest, StoreCreatesAMissingGroupAndLeavesOtherGroupsAlone)
{
    Config settings;
    // An unrelated group that Store must leave as it is.
    ASSERT_EQ(settings.SetVar("Options", "EnableSafeEdit", "True"), 0);
    std::int32_t next = 0;
    ToolCategoryList list(next);
    list.LoadToolCategories(settings);
    EXPECT_TRUE(list.Rows().empty());
    list.Store(settings);
    // Storing an empty list still creates an empty ToolFolders group, but it makes no Tools group
    // when none was there.
    ASSERT_TRUE(settings.GroupExists(ToolFoldersGroupName));
    EXPECT_TRUE(GroupLines(settings, ToolFoldersGroupName).empty());
    EXPECT_FALSE(settings.GroupExists(ToolsGroupName));
    EXPECT_EQ(settings.GetVar("Options", "EnableSafeEdit"), "True");
}

} // namespace
} // namespace sorlent::test
