/*
 * Checks the planning of the Tools menu. ToolCategories reads each ToolFolders entry's order from
 * its leading number, sorts stably by it and leaves out the entry named exactly Root.
 * PlanToolsMenu puts Root tools at the top level and every other tool into the submenu whose
 * category it names exactly, keeping the Tools group's order. Malformed values are skipped, and
 * each item keeps the raw stored value. SplitToolEntry's reading of the three fields, above all
 * the document flag, is tested on its own at the end.
 */
#include "ToolFixtures.h"

#include "config/Config.h"
#include "tools/ToolsMenuPlan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

// Category names of the submenus, in plan order.
std::vector<std::string> CategoryNames(const ToolsMenuPlan& plan)
{
    std::vector<std::string> names;
    for (const auto& submenu : plan.Submenus)
        names.push_back(submenu.Category);
    return names;
}

std::vector<std::string> Titles(const std::vector<ToolMenuItem>& items)
{
    std::vector<std::string> titles;
    for (const auto& item : items)
        titles.push_back(item.Title);
    return titles;
}

TEST(ToolsMenuPlanTest, CategoriesFollowTheirOrdersStablyWithHalvesRoundedToEven)
{
    struct Case
    {
        const char* Name;
        SettingLines Folders;
        std::vector<ToolCategory> Expected;
    };
    // Each case lists the expected categories in menu order with the orders read from them. "abc"
    // has no leading number and reads 0, and "7 seven" reads 7 despite its trailing text. Only
    // "Root" in that exact case is left out, wherever it stands in the group.
    const Case cases[] = {
        { "equal orders keep the group's order", { { "A", "10" }, { "B", "2" }, { "C", "2" } },
            { { "B", 2 }, { "C", 2 }, { "A", 10 } } },
        // 2.5 reads 2 (not 3, which would put C first); 3.5 reads 4 (not 3, which would put D before E).
        { "leading numbers, halves to even",
            { { "B", "2.5" }, { "C", "2" }, { "E", "4" }, { "D", "3.5" }, { "A", "abc" } },
            { { "A", 0 }, { "B", 2 }, { "C", 2 }, { "E", 4 }, { "D", 4 } } },
        { "Root first", { { "Root", "0" }, { "Util", "1" } }, { { "Util", 1 } } },
        { "Root between", { { "X", "5" }, { "Root", "1" }, { "Y", "3" } }, { { "Y", 3 }, { "X", 5 } } },
        { "Root last", { { "X", "1" }, { "Root", "0" } }, { { "X", 1 } } },
        { "root in another case is a category", { { "root", "1" } }, { { "root", 1 } } },
        { "negative and trailing text", { { "P", "7 seven" }, { "Q", "-3" } }, { { "Q", -3 }, { "P", 7 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh Config for each case, so no group carries over.
        Config settings;
        AddToolGroup(settings, ToolFoldersGroupName, c.Folders);
        EXPECT_EQ(ToolCategories(settings), c.Expected);
    }
}

TEST(ToolsMenuPlanTest, ToolsGoToTheTopLevelOrToTheSubmenuOfTheirExactCategory)
{
    Config settings;
    AddToolGroup(settings, ToolFoldersGroupName, { { "Utils", "2" }, { "Root", "0" }, { "Docs", "1" } });
    // Lower root and Lower utils differ from a category only in case and Unknown names none, so
    // none of the three gets an item; a flag of 0 is accepted.
    AddToolGroup(settings, ToolsGroupName,
        {
            { "Viewer", "Root,/opt/view,False" },
            { "Guide", "Docs,/doc/guide.htm,True" },
            { "Packer", "Utils,/opt/pack,False,ignored field" },
            { "Lower root", "root,/opt/a,False" },
            { "Lower utils", "utils,/opt/b,False" },
            { "Unknown", "Elsewhere,/opt/c,False" },
            { "Second root", "Root,/opt/second,0" },
            { "Manual", "Docs,/doc/manual.txt,TRUE" },
        });

    const ToolsMenuPlan plan = PlanToolsMenu(settings);

    EXPECT_EQ(plan.TopLevel,
        (std::vector<ToolMenuItem> {
            { "Viewer", "Root,/opt/view,False" }, { "Second root", "Root,/opt/second,0" } }));
    // Submenus follow category order, Docs (1) before Utils (2), with Root left out; this one is
    // asserted because the next lines index both submenus.
    ASSERT_EQ(CategoryNames(plan), (std::vector<std::string> { "Docs", "Utils" }));
    EXPECT_EQ(Titles(plan.Submenus[0].Tools), (std::vector<std::string> { "Guide", "Manual" }));
    // The item keeps the whole value, fourth field included.
    EXPECT_EQ(plan.Submenus[1].Tools,
        (std::vector<ToolMenuItem> { { "Packer", "Utils,/opt/pack,False,ignored field" } }));
}

TEST(ToolsMenuPlanTest, WithoutGroupsOnlyAnEmptyToolsGroupIsAddedInMemory)
{
    Config settings;
    const ToolsMenuPlan plan = PlanToolsMenu(settings);

    EXPECT_TRUE(plan.TopLevel.empty());
    EXPECT_TRUE(plan.Submenus.empty());
    ASSERT_TRUE(settings.GroupExists(ToolsGroupName));
    // Planning adds an empty Tools group but no ToolFolders group, and the empty path shows the
    // Config is tied to no file.
    EXPECT_EQ(settings.Groups().Item(ToolsGroupName)->Variables().Count(), 0);
    EXPECT_FALSE(settings.GroupExists(ToolFoldersGroupName));
    EXPECT_TRUE(settings.path().empty());
}

TEST(ToolsMenuPlanTest, EveryOneOfManyCategoriesGetsASubmenuInAStableOrder)
{
    // 25 categories with three orders among them: the ones of order 0 in the group's order, then those
    // of order 1, then those of order 2.
    Config settings;
    SettingLines folders;
    for (int number = 1; number <= 25; ++number)
        folders.push_back({ "Category " + std::to_string(number), std::to_string(2 - number % 3) });
    AddToolGroup(settings, ToolFoldersGroupName, folders);
    AddToolGroup(settings, ToolsGroupName, { { "Last", "Category 25,/opt/last,False" } });

    const ToolsMenuPlan plan = PlanToolsMenu(settings);

    std::vector<std::string> expected;
    // Remainders 2, 1 and 0 pick out orders 0, 1 and 2 in turn, each in ascending number, which is
    // the group's order.
    for (int remainder : { 2, 1, 0 })
        for (int number = 1; number <= 25; ++number)
            if (number % 3 == remainder)
                expected.push_back("Category " + std::to_string(number));
    ASSERT_EQ(CategoryNames(plan), expected);
    // Every category gets a submenu even when it is empty; only Category 25 holds the one tool.
    for (const ToolSubmenu& submenu : plan.Submenus)
        EXPECT_EQ(Titles(submenu.Tools),
            submenu.Category == "Category 25" ? std::vector<std::string> { "Last" }
                                              : std::vector<std::string> {})
            << submenu.Category;
}

TEST(ToolsMenuPlanTest, MalformedValuesGetNoItemAndStayInTheSettings)
{
    Config settings;
    const SettingLines tools = {
        { "Two fields", "Root,/opt/two" },
        { "One field", "Root" },
        { "Empty", "" },
        { "Flag not a Boolean", "Root,/opt/maybe,maybe" },
        { "Good", "Root,/opt/good,false" },
    };
    AddToolGroup(settings, ToolsGroupName, tools);

    const ToolsMenuPlan plan = PlanToolsMenu(settings);

    // Lower-case false still counts as a Boolean, so Good is the only value planned.
    EXPECT_EQ(Titles(plan.TopLevel), (std::vector<std::string> { "Good" }));
    // Planning neither drops nor rewrites the malformed entries.
    for (const auto& [name, value] : tools)
        EXPECT_EQ(settings.GetVar(ToolsGroupName, name), value);
}

TEST(ToolsMenuPlanTest, SplitToolEntryReadsTheDocumentFlagAsABoolean)
{
    struct Case
    {
        const char* Value;
        std::optional<bool> IsDocument; // none: malformed
    };
    // True and False in any case, even padded with spaces, read as words; a number reads as false
    // only when it is zero, so -1 and 2.5 are true. Trailing text as in 1x, an empty flag, other
    // words and fewer than three fields make the value malformed, while fields after the third are
    // ignored.
    const Case cases[] = {
        { "C,/p,True", true },
        { "C,/p,TRUE", true },
        { "C,/p,true", true },
        { "C,/p,False", false },
        { "C,/p, False ", false },
        { "C,/p,0", false },
        { "C,/p,-1", true },
        { "C,/p,2.5", true },
        { "C,/p,True,more,fields", true },
        { "C,/p,yes", std::nullopt },
        { "C,/p,", std::nullopt },
        { "C,/p,1x", std::nullopt },
        { "C,/p", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        const auto entry = SplitToolEntry(c.Value);
        // Asserting here ends the case before *c.IsDocument could read an empty optional.
        ASSERT_EQ(entry.has_value(), c.IsDocument.has_value());
        if (!entry)
            continue;
        EXPECT_EQ(entry->Category, "C");
        EXPECT_EQ(entry->Path, "/p");
        EXPECT_EQ(entry->IsDocument, *c.IsDocument);
    }
}

} // namespace
} // namespace sorlent::test
