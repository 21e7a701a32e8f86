/*
 * Tests the in-memory configuration model. A Config holds a Groups collection, and each Group
 * holds separate Variables and Instructions lists. The tests check that every lookup ignores case
 * and matches whole names, and that duplicates are refused with a status, a null result or an
 * exception. They also check that SetVar creates missing groups, how Variable splits its value at
 * commas, and that clear keeps the path. Finally they check that collections can be swapped
 * through shared pointers and that releasing a Config yields once for itself and once per group.
 */
#include "config/Config.h"
#include "platform/YieldHook.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(ConfigModel, queriesCompareNamesWithoutRegardToCase)
{
    Config config;
    ASSERT_EQ(config.AddGroup("NPC_.NPDT"), 0);
    ASSERT_EQ(config.AddVar("npc_.npdt", "Level", "SHORT,2"), 0);
    // Instructions go into the group's own list, reached through Groups().Item, apart from the
    // variables that AddVar fills.
    config.Groups().Item("NPC_.NPDT")->Instructions().Add("Requirement", "2");

    EXPECT_TRUE(config.GroupExists("npc_.NPDT"));
    // "NPC_" is only a prefix of the stored name, so this shows that lookups compare whole names.
    EXPECT_FALSE(config.GroupExists("NPC_"));
    EXPECT_TRUE(config.VarExists("NPC_.npdt", "LEVEL"));
    EXPECT_FALSE(config.VarExists("NPC_.NPDT", "Requirement")) << "instructions are a separate list";
    EXPECT_FALSE(config.VarExists("Missing", "Level"));
    EXPECT_TRUE(config.InstrExists("NPC_.NPDT", "requirement"));
    EXPECT_FALSE(config.InstrExists("NPC_.NPDT", "Level"));
    EXPECT_FALSE(config.InstrExists("Missing", "Requirement"));
    EXPECT_EQ(config.GetVar("npc_.npdt", "level"), "SHORT,2");
    EXPECT_EQ(config.FindInstr("NPC_.NPDT", "REQUIREMENT")->Value, "2");
    // FindVar gives nullptr both for a name held only as an instruction and for a missing group,
    // where GetVar gives error text instead.
    EXPECT_EQ(config.FindVar("NPC_.NPDT", "Requirement"), nullptr);
    EXPECT_EQ(config.FindVar("Missing", "Level"), nullptr);
}

TEST(ConfigModel, getVarOfAMissingEntryReturnsAnErrorText)
{
    Config config;
    ASSERT_EQ(config.AddGroup("G"), 0);
    // Both a missing group and a missing variable in an existing group give text starting with
    // "{Error} ". rfind at position 0 checks only that prefix.
    for (const auto& text : { config.GetVar("Missing", "x"), config.GetVar("G", "x") })
        EXPECT_EQ(text.rfind("{Error} ", 0), 0u) << text;
    EXPECT_NE(config.GetVar("Missing", "x"), config.GetVar("G", "x")) << "the text names the failure";
}

TEST(ConfigModel, addGroupAddVarAndSetVarReturnTheirStatus)
{
    Config config;
    EXPECT_EQ(config.AddGroup("G"), 0);
    // A name that differs only in case counts as a duplicate, so AddGroup gives -1 and the count
    // stays at 1.
    EXPECT_EQ(config.AddGroup("g"), -1);
    EXPECT_EQ(config.Groups().Count(), 1);

    EXPECT_EQ(config.AddVar("G", "x", "1"), 0);
    EXPECT_EQ(config.AddVar("g", "X", "2"), -1);
    EXPECT_EQ(config.GetVar("G", "x"), "1") << "an existing value is left unchanged";
    // A missing group gives NoGroup, a status distinct from the -1 for a duplicate.
    EXPECT_EQ(config.AddVar("Missing", "x", "1"), ConfigStatus::NoGroup);
    EXPECT_FALSE(config.GroupExists("Missing")) << "nothing is added for a missing group";

    EXPECT_EQ(config.SetVar("G", "x", "3"), 0);
    EXPECT_EQ(config.GetVar("G", "x"), "3");
    // Unlike AddVar, SetVar creates the missing group "New" and succeeds.
    EXPECT_EQ(config.SetVar("New", "y", "4"), 0);
    EXPECT_EQ(config.GetVar("New", "y"), "4");
    // "G" is Item(1), so positions count from 1 and new groups are appended.
    EXPECT_EQ(config.Groups().Item(2)->Name, "New");
    // The refused AddGroup("g") above did not leave the collection's error flag set.
    EXPECT_FALSE(config.Groups().Errors);
}

TEST(ConfigModel, collectionsRecordRefusedNamesWithTheExactTexts)
{
    // The collections themselves report a duplicate by returning nullptr and setting Errors and
    // ErrorDesc.
    Groups groups;
    ASSERT_NE(groups.Add("Editing"), nullptr);
    EXPECT_EQ(groups.Add("EDITING"), nullptr);
    EXPECT_TRUE(groups.Errors);
    EXPECT_EQ(groups.ErrorDesc,
        "Configuration file error: Could not add group heading 'EDITING'. This could be caused by a "
        "duplicate "
        "entry");
    EXPECT_EQ(groups.Item("missing"), nullptr) << "Groups.Item gives nothing for a missing name";
    // With a single group, position 2 is out of range and also gives nullptr.
    EXPECT_EQ(groups.Item(2), nullptr);

    Variables variables;
    ASSERT_NE(variables.Add("Width", "4"), nullptr);
    EXPECT_EQ(variables.Add("width", "5"), nullptr);
    EXPECT_TRUE(variables.Errors);
    EXPECT_EQ(variables.ErrorDesc,
        "Configuration file error: Could not add variable setting 'width'. This could be caused by a "
        "duplicate entry");
    EXPECT_EQ(variables.Item("WIDTH")->Value, "4");
    // Groups::Item returns nullptr for a missing name, but Variables::Item throws esError, so
    // callers must guard the two differently.
    EXPECT_THROW((void)variables.Item("missing"), esError) << "Variables.Item fails for a missing name";
    EXPECT_TRUE(variables.Exists("wIdTh"));
    // Remove also matches regardless of case.
    variables.Remove("WIDTH");
    EXPECT_EQ(variables.Count(), 0);
}

TEST(ConfigModel, value1AndValue2SplitAtTheFirstCommas)
{
    struct Case
    {
        std::string value, value1, value2;
    };
    // Value1 is the text before the first comma and Value2 the text between the first and second
    // commas, untrimmed. For example, "a,b,c" gives "a" and "b" and drops "c", and a value with no
    // comma gives itself and "".
    const std::vector<Case> cases {
        { "LONG,4", "LONG", "4" },
        { "NPC_", "NPC_", "" },
        { "", "", "" },
        { "CELL, Select Parent", "CELL", " Select Parent" },
        { "a,b,c", "a", "b" },
        { "a,", "a", "" },
        { ",b", "", "b" },
        { " a , b ", " a ", " b " },
    };
    for (const auto& test : cases) {
        Variable variable;
        variable.Value = test.value;
        EXPECT_EQ(variable.Value1(), test.value1) << test.value;
        EXPECT_EQ(variable.Value2(), test.value2) << test.value;
    }
}

TEST(ConfigModel, clearEmptiesEverythingButKeepsThePath)
{
    Config config;
    config.SetPath("/somewhere/x.ini");
    ASSERT_EQ(config.SetVar("A", "x", "1"), 0);
    ASSERT_EQ(config.SetVar("B", "y", "2"), 0);
    // The group handle is kept across clear to show that clear empties each group's own lists, not
    // just the Groups collection.
    const auto held = config.Groups().Item("A");
    held->Instructions().Add("Unique", "");
    config.clear();
    EXPECT_EQ(config.Groups().Count(), 0);
    EXPECT_EQ(held->Variables().Count(), 0) << "the group's entries were removed too";
    EXPECT_EQ(held->Instructions().Count(), 0);
    // Keeping the path lets OpenFile() or Save() without a name still find the file.
    EXPECT_EQ(config.path(), "/somewhere/x.ini");
}

TEST(ConfigModel, groupCollectionsCanBeReplaced)
{
    Config config;
    auto groups = std::make_shared<Groups>();
    groups->Add("Mine");
    // SetGroups installs the caller's shared collection, which GroupExists then searches.
    config.SetGroups(groups);
    EXPECT_TRUE(config.GroupExists("mine"));
    // A null collection still leaves Groups() usable, with a count of 0.
    config.SetGroups(nullptr);
    EXPECT_EQ(config.Groups().Count(), 0);

    Group group;
    group.Variables().Add("x", "1");
    auto replacement = std::make_shared<Variables>();
    group.SetVariables(replacement);
    EXPECT_EQ(group.Variables().Count(), 0);
    // SetVariables installs the given object itself, so Variables() returns that same address.
    EXPECT_EQ(&group.Variables(), replacement.get());
}

TEST(ConfigModel, releasingAConfigAndItsGroupsEachYieldOnce)
{
    int yields = 0;
    // The hook runs the lambda only while it is in scope, and each yield increments the counter.
    ScopedYieldHook hook([&] { ++yields; });
    {
        Config config;
        ASSERT_EQ(config.SetVar("G", "x", "1"), 0);
    }
    // SetVar created one group, so the two yields come from releasing the Config and its group "G"
    // at the closing brace.
    EXPECT_EQ(yields, 2);
}

} // namespace
} // namespace sorlent
