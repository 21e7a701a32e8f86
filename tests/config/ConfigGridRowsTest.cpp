/*
 * Tests ConfigGridRows, the table of rows behind a configuration grid. Each group gives a name
 * row, then instruction rows, then variable rows, and rows can be inserted, renamed, moved and
 * deleted and then rebuilt into a Config. Helpers build a Config from "name=value" lines, show the
 * grid group by group in display order, and save it as text with "|" for line ends. Row numbers
 * are table positions that stay dense after a delete, while display order sorts groups by name; a
 * move changes an entry's group, not its table position.
 */
#include "config/ConfigGridRows.h"
#include "config/ConfigTestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace sorlent {
namespace {

using testing::ElementsAre;

/// A group of a small configuration: its name and its entry lines "name=value" ("@name=value" for an
/// instruction).
using GroupLines = std::pair<std::string, std::vector<std::string>>;

std::unique_ptr<Config> MakeConfig(const std::vector<GroupLines>& groups)
{
    auto config = std::make_unique<Config>();
    for (const auto& [name, lines] : groups) {
        const auto group = config->Groups().Add(name);
        for (const auto& line : lines) {
            // A line without "=" gives an empty value; a leading '@' makes the entry an
            // instruction, stored without the '@'.
            const auto equals = line.find('=');
            const auto entry = line.substr(0, equals);
            const auto value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
            if (entry.front() == '@')
                group->Instructions().Add(entry.substr(1), value);
            else
                group->Variables().Add(entry, value);
        }
    }
    return config;
}

ConfigGridRows RowsOf(const std::vector<GroupLines>& groups)
{
    ConfigGridRows rows;
    rows.Fill(*MakeConfig(groups));
    return rows;
}

/// The grid as the user sees it: "[group] name=value, ..." per group in display order, name rows left out.
std::vector<std::string> Shown(const ConfigGridRows& rows)
{
    std::vector<std::string> shown;
    // DisplayGroups lists groups in display order, each with its row numbers in table order.
    for (const auto& group : rows.DisplayGroups()) {
        std::string line = "[" + group.Name + "]";
        for (const auto row : group.Rows) {
            const auto& entry = rows.At(row);
            // Property marks a group's name row, which this view of the grid leaves out.
            if (!entry.Property)
                line += " " + entry.Variable + "=" + entry.Value;
        }
        shown.push_back(line);
    }
    return shown;
}

/// A configuration as Save writes it, with "|" for the line ends.
std::string Saved(const ConfigGridRows& rows)
{
    Config config;
    rows.RebuildConfig(config);
    return test::SavedText(config);
}

std::int32_t RowNamed(const ConfigGridRows& rows, std::string_view group, std::string_view variable)
{
    for (const auto& row : rows.RowTable()) {
        if (row.Group == group && row.Variable == variable)
            return row.Row;
    }
    // ADD_FAILURE lets the test go on; -1 then makes the checks that use the row fail too.
    ADD_FAILURE() << "no row " << variable << " in " << group;
    return -1;
}

std::int32_t NameRowOf(const ConfigGridRows& rows, std::string_view group)
{
    // A group's name row is the one whose variable is GroupNameLabel.
    return RowNamed(rows, group, GroupNameLabel);
}

// ---- Filling and rebuilding ------------------------------------------------------------------------------

TEST(ConfigGridRows, fillingGivesEachGroupItsNameRowThenInstructionsThenVariables)
{
    const auto rows = RowsOf({ { "NPC_", { "PropID=NAME:ID", "@Unique=" } }, { "GMST", {} } });
    // Instruction rows come before variable rows and keep the '@' in their name; a group with no
    // entries still gets its name row.
    EXPECT_THAT(rows.RowTable(),
        ElementsAre(ConfigGridRow { "", 0, true, "NPC_", "Group Name", "NPC_" },
            ConfigGridRow { "", 1, false, "NPC_", "@Unique", "" },
            ConfigGridRow { "", 2, false, "NPC_", "PropID", "NAME:ID" },
            ConfigGridRow { "", 3, true, "GMST", "Group Name", "GMST" }));
    EXPECT_EQ(rows.LastRow(), 3);
    // Filling alone does not count as a change.
    EXPECT_FALSE(rows.ConfigChanged);
}

TEST(ConfigGridRows, anEmptyConfigurationHasNoRows)
{
    auto rows = RowsOf({ { "A", { "x=1" } } });
    // Fill replaces all earlier rows, and an empty configuration leaves LastRow at -1.
    rows.Fill(Config {});
    EXPECT_EQ(rows.LastRow(), -1);
    EXPECT_TRUE(rows.DisplayGroups().empty());

    // Inserting into an empty table still gives a group with its name row and nothing else.
    rows.InsertGroup();
    EXPECT_THAT(Shown(rows), ElementsAre("[@NewGroup1]"));
    EXPECT_EQ(Saved(rows), "[@NewGroup1]|");
}

TEST(ConfigGridRows, savingWritesEveryGroupInTableOrderWithItsInstructionsFirst)
{
    auto rows = RowsOf({ { "B", { "x=1", "@Unique=" } }, { "A", { "y=2" } } });
    const auto added = rows.InsertVariable("B");
    // A variable renamed to start with '@' becomes an instruction, so saving writes it after
    // @Unique and before x, although it was added last.
    ASSERT_EQ(rows.CommitEdit(added, ConfigGridColumn::Variable, "@Hidden"), ConfigCommit::Stored);
    EXPECT_EQ(Saved(rows), "[B]|@Unique = |@Hidden = |x = 1|[A]|y = 2|");
}

TEST(ConfigGridRows, anEntryMovedIntoAGroupWhoseNameRowComesLaterIsSavedInThatGroup)
{
    // Z is first in the table but shown last; its entry moves up into Y, whose name row comes later.
    auto rows = RowsOf({ { "Z", { "keep=1", "moved=2" } }, { "Y", { "y=3" } } });
    ASSERT_TRUE(rows.MoveEntryUp(RowNamed(rows, "Z", "moved")));
    EXPECT_THAT(Shown(rows), ElementsAre("[Y] moved=2 y=3", "[Z] keep=1"));
    // Saving follows table order, so Z is written first even though it is shown last, and Y's
    // moved entry is written inside Y.
    EXPECT_EQ(Saved(rows), "[Z]|keep = 1|[Y]|moved = 2|y = 3|");
}

// ---- Display order ---------------------------------------------------------------------------------------

TEST(ConfigGridRows, groupsAreShownByNameWithoutRegardToCaseAndRowsInTableOrder)
{
    auto rows = RowsOf({ { "b", { "first=1" } }, { "C", {} }, { "a", {} }, { "B.NAME", {} } });
    // The new variable joins group b after its existing rows.
    rows.InsertVariable("b");
    EXPECT_THAT(Shown(rows), ElementsAre("[a]", "[b] first=1 Variable1=", "[B.NAME]", "[C]"));
    // Names equal but for case are ordered by byte value, 'G' before 'g'.
    EXPECT_TRUE(ConfigGridRows::GroupShownBefore("GMST", "gmst")) << "equal in case: byte order decides";
    // A name that is the start of another comes first, so "AB" before "abc" and "b" before
    // "B.NAME".
    EXPECT_TRUE(ConfigGridRows::GroupShownBefore("AB", "abc"));
    EXPECT_FALSE(ConfigGridRows::GroupShownBefore("abc", "AB"));
}

// ---- Names of new groups and variables -------------------------------------------------------------------

struct NumberingCase
{
    const char* Name;
    std::vector<GroupLines> Groups;
    int Inserts;
    std::vector<std::string> Expected; // the names given, in order
};

// Lets gtest name a failing parameter by its case name.
void PrintTo(const NumberingCase& row, std::ostream* out)
{
    *out << row.Name;
}

class NewGroupNames : public testing::TestWithParam<NumberingCase>
{ };

TEST_P(NewGroupNames, areNumberedAboveEveryNewGroupName)
{
    auto rows = RowsOf(GetParam().Groups);
    std::vector<std::string> given;
    for (int i = 0; i < GetParam().Inserts; ++i) {
        const auto row = rows.InsertGroup();
        EXPECT_EQ(rows.At(row).Variable, GroupNameLabel);
        EXPECT_TRUE(rows.At(row).Property);
        // A new group's name row holds the group's name as its value.
        EXPECT_EQ(rows.At(row).Value, rows.At(row).Group);
        given.push_back(rows.At(row).Group);
    }
    EXPECT_EQ(given, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, NewGroupNames,
    testing::Values(
        NumberingCase { "none", { { "NPC_", {} } }, 3, { "@NewGroup1", "@NewGroup2", "@NewGroup3" } },
        NumberingCase { "anyCase", { { "@newgroup7", {} } }, 1, { "@NewGroup8" } },
        NumberingCase { "gap", { { "@NewGroup2", {} }, { "@NewGroup1x", {} } }, 1, { "@NewGroup3" } },
        NumberingCase { "notANumber", { { "@NewGroupX", {} } }, 1, { "@NewGroup1" } },
        NumberingCase { "halfRoundsToEven", { { "@NewGroup2.5", {} } }, 1, { "@NewGroup3" } }));

TEST(ConfigGridRows, aNewVariableIsNumberedAboveVariablesOfEveryGroupAndJoinsTheGivenGroup)
{
    // Rows are A 0, Variable3 1, B 2, variable1 3; the highest number in any group, whatever the
    // case, is 3, so the new name is Variable4 and its row, 4, is appended at the table's end.
    auto rows = RowsOf({ { "A", { "Variable3=x" } }, { "B", { "variable1=y" } } });
    const auto row = rows.InsertVariable("B");
    EXPECT_EQ(rows.At(row), (ConfigGridRow { "", 4, false, "B", "Variable4", "" }));
    EXPECT_EQ(row, rows.LastRow());
    EXPECT_TRUE(rows.ConfigChanged);
    EXPECT_THAT(Shown(rows), ElementsAre("[A] Variable3=x", "[B] variable1=y Variable4="));
}

TEST(ConfigGridRows, aHugeNumberInANameDoesNotOverflowTheNextOne)
{
    // 99999999999 does not fit in 32 bits; the number is held at 2147483647 and one more is
    // written as 2147483648 without wrapping.
    auto rows = RowsOf({ { "A", { "Variable99999999999=x" } } });
    EXPECT_EQ(rows.NextVariableName(), "Variable2147483648");
}

// ---- Fix_Name --------------------------------------------------------------------------------------------

struct FixNameCase
{
    const char* Name;
    std::string Typed;
    std::string Expected;
};

void PrintTo(const FixNameCase& row, std::ostream* out)
{
    *out << row.Name;
}

class FixName : public testing::TestWithParam<FixNameCase>
{ };

TEST_P(FixName, trimsAndNumbersANameItsGroupHoldsInAnyCase)
{
    // The named row is "own" in group A; "Other5" lives in group B only.
    const auto rows
        = RowsOf({ { "A", { "own=1", "foo=2", "@Hidden=" } }, { "B", { "Other5=3", "Foo7=4" } } });
    // Fix_Name takes the row, the typed text and the group; the row's own name never counts as a
    // clash.
    EXPECT_EQ(rows.Fix_Name(RowNamed(rows, "A", "own"), GetParam().Typed, "A"), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FixName,
    testing::Values(FixNameCase { "uniqueNameIsKept", "bar", "bar" },
        FixNameCase { "spacesAreTrimmed", "  bar  ", "bar" }, FixNameCase { "tabsAreKept", "\tbar", "\tbar" },
        FixNameCase { "ownNameIsNoClash", "own", "own" },
        FixNameCase { "clashInOtherCaseIsNumberedAboveNumbersOfAllGroups", " FOO ", "FOO8" },
        FixNameCase { "nameOnlyInAnotherGroupIsNoClash", "Other5", "Other5" },
        FixNameCase { "instructionClash", "@hidden", "@hidden1" },
        FixNameCase { "groupNameLabelClash", "Group Name", "Group Name1" }));

// ---- Deleting --------------------------------------------------------------------------------------------

TEST(ConfigGridRows, deleteRemovesAnEntryAndRenumbersButKeepsAGroupNameRow)
{
    auto rows = RowsOf({ { "A", { "x=1", "y=2" } }, { "B", { "z=3" } } });
    // Rows are A 0, x 1, y 2, B 3, z 4; deleting a name row is refused and changes nothing.
    EXPECT_FALSE(rows.Delete(NameRowOf(rows, "A")));
    EXPECT_FALSE(rows.ConfigChanged);
    EXPECT_EQ(rows.LastRow(), 4);

    EXPECT_TRUE(rows.Delete(RowNamed(rows, "A", "x")));
    EXPECT_TRUE(rows.ConfigChanged);
    EXPECT_EQ(rows.LastRow(), 3);
    // After a delete the row numbers are dense again, 0 through LastRow.
    for (std::int32_t i = 0; i <= rows.LastRow(); ++i)
        EXPECT_EQ(rows.At(i).Row, i);
    EXPECT_THAT(Shown(rows), ElementsAre("[A] y=2", "[B] z=3"));
}

TEST(ConfigGridRows, deletingAGroupRemovesEveryRowOfItsExactName)
{
    // Deleting A matches the name exactly, so "a.NAME" stays while A's inserted row goes with the
    // rest of A.
    auto rows = RowsOf({ { "A", { "x=1" } }, { "B", { "y=2" } }, { "a.NAME", { "z=3" } } });
    rows.InsertVariable("A");
    rows.DeleteGroup("A");
    EXPECT_THAT(Shown(rows), ElementsAre("[a.NAME] z=3", "[B] y=2"));
    // B's name row moves up to table position 0 and is renumbered to 0.
    EXPECT_EQ(rows.At(0).Group, "B");
    EXPECT_EQ(rows.At(0).Row, 0);
    EXPECT_TRUE(rows.ConfigChanged);

    rows.DeleteGroup("B");
    rows.DeleteGroup("a.NAME");
    EXPECT_EQ(rows.LastRow(), -1);
}

// ---- Moving ----------------------------------------------------------------------------------------------

struct MoveCase
{
    const char* Name;
    std::vector<GroupLines> Groups;
    std::string Group; // of the moved row
    std::string Variable;
    MoveDirection Direction;
    std::vector<std::string> Expected;
};

void PrintTo(const MoveCase& row, std::ostream* out)
{
    *out << row.Name;
}

class MoveEntry : public testing::TestWithParam<MoveCase>
{ };

TEST_P(MoveEntry, movesIntoTheNeighbouringGroupAsShownAndFixesTheName)
{
    auto rows = RowsOf(GetParam().Groups);
    // The target group is the next one in display order, not in table order: with C, A, B in the
    // table, x moves from A to B.
    const auto row = RowNamed(rows, GetParam().Group, GetParam().Variable);
    const auto before = rows.RowTable().size();
    EXPECT_TRUE(rows.MoveEntry(row, GetParam().Direction));
    EXPECT_TRUE(rows.ConfigChanged);
    // Moving changes only the row's group, not its place in the table.
    EXPECT_EQ(rows.RowTable().size(), before) << "the row keeps its place in the table";
    EXPECT_EQ(Shown(rows), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MoveEntry,
    testing::Values(MoveCase { "downToNextShownGroup", { { "C", {} }, { "A", { "x=1" } }, { "B", {} } }, "A",
                        "x", MoveDirection::Down, { "[A]", "[B] x=1", "[C]" } },
        MoveCase { "upToPreviousShownGroup", { { "C", { "x=1" } }, { "A", {} }, { "B", {} } }, "C", "x",
            MoveDirection::Up, { "[A]", "[B] x=1", "[C]" } },
        MoveCase { "upFromFirstGroupStays", { { "A", { "x=1" } }, { "B", {} } }, "A", "x", MoveDirection::Up,
            { "[A] x=1", "[B]" } },
        MoveCase { "downFromLastGroupStays", { { "A", {} }, { "B", { "x=1" } } }, "B", "x",
            MoveDirection::Down, { "[A]", "[B] x=1" } },
        MoveCase { "nameHeldInOtherCaseIsNumbered", { { "A", { "Foo=1" } }, { "B", { "foo=2" } } }, "A",
            "Foo", MoveDirection::Down, { "[A]", "[B] Foo1=1 foo=2" } },
        MoveCase { "numberedAboveNumbersOfAnyGroup",
            { { "A", { "Foo=1" } }, { "B", { "foo=2" } }, { "C", { "Foo5=3" } } }, "A", "Foo",
            MoveDirection::Down, { "[A]", "[B] Foo6=1 foo=2", "[C] Foo5=3" } },
        MoveCase { "rowsStayInTableOrderInTheTarget", { { "A", { "x=1" } }, { "B", { "y=2" } } }, "A", "x",
            MoveDirection::Down, { "[A]", "[B] x=1 y=2" } }));

TEST(ConfigGridRows, aGroupNameRowDoesNotMove)
{
    auto rows = RowsOf({ { "A", {} }, { "B", {} } });
    // A name row never moves, and the refusal leaves ConfigChanged unset.
    EXPECT_FALSE(rows.MoveEntryDown(NameRowOf(rows, "A")));
    EXPECT_FALSE(rows.ConfigChanged);
    EXPECT_THAT(Shown(rows), ElementsAre("[A]", "[B]"));
    // MoveTarget names the group an entry would move to; from the first group upward it names the
    // group itself.
    EXPECT_EQ(rows.MoveTarget("A", MoveDirection::Down), "B");
    EXPECT_EQ(rows.MoveTarget("A", MoveDirection::Up), "A");
}

// ---- Committing an edited cell ---------------------------------------------------------------------------

TEST(ConfigGridRows, anEditedValueIsStoredAsTypedAndANameIsFixed)
{
    auto rows = RowsOf({ { "A", { "x=1", "y=2" } } });
    const auto x = RowNamed(rows, "A", "x");
    // A value is stored exactly as typed, spaces and all.
    EXPECT_EQ(rows.CommitEdit(x, ConfigGridColumn::Value, "  a, b = c "), ConfigCommit::Stored);
    EXPECT_EQ(rows.At(x).Value, "  a, b = c ");
    EXPECT_TRUE(rows.ConfigChanged);

    // A typed name is trimmed and then numbered, since y already exists in A in another case.
    EXPECT_EQ(rows.CommitEdit(x, ConfigGridColumn::Variable, " Y "), ConfigCommit::Stored);
    EXPECT_EQ(rows.At(x).Variable, "Y1");
    EXPECT_EQ(rows.At(x).Group, "A");
}

TEST(ConfigGridRows, renamingAGroupRenamesEveryRowOfItAndNumbersANameInUse)
{
    auto rows = RowsOf({ { "GMST", { "a=1" } }, { "GMST3", {} }, { "Third", { "b=2" } } });
    const auto third = NameRowOf(rows, "Third");
    rows.InsertVariable("Third");
    // "gmst" clashes with GMST in any case and GMST3 holds 3, so the name is gmst4; the preview
    // gives the same name as the commit that follows, so it changed nothing.
    EXPECT_EQ(rows.GroupRenameResult(third, "gmst"), "gmst4");
    EXPECT_EQ(rows.CommitEdit(third, ConfigGridColumn::Value, "gmst"), ConfigCommit::GroupRenamed);
    // Every row of the renamed group moves with it, including the inserted Variable1, and the name
    // row keeps its label.
    EXPECT_THAT(Shown(rows), ElementsAre("[GMST] a=1", "[GMST3]", "[gmst4] b=2 Variable1="));
    EXPECT_EQ(rows.At(third).Value, "gmst4");
    EXPECT_EQ(rows.At(third).Variable, GroupNameLabel);
}

TEST(ConfigGridRows, aGroupMayBeRenamedToItsOwnNameInOtherCase)
{
    auto rows = RowsOf({ { "gmst", { "a=1" } } });
    // Row 0 is the group's name row; the group's own name in another case is no clash.
    EXPECT_EQ(rows.CommitEdit(0, ConfigGridColumn::Value, "GMST"), ConfigCommit::GroupRenamed);
    EXPECT_THAT(Shown(rows), ElementsAre("[GMST] a=1"));
}

TEST(ConfigGridRows, editsThatWouldBreakTheTableAreRefusedAndChangeNothing)
{
    struct Refusal
    {
        ConfigGridColumn Column;
        std::string Text;
        ConfigCommit Expected;
    };
    // Row 0 is the name row: an empty group name is refused, and its Variable and Group cells are
    // read-only.
    for (const auto& [column, text, expected] :
        { Refusal { ConfigGridColumn::Value, "", ConfigCommit::EmptyGroupNameRefused },
            Refusal { ConfigGridColumn::Variable, "x", ConfigCommit::ReadOnly },
            Refusal { ConfigGridColumn::Group, "B", ConfigCommit::ReadOnly } }) {
        auto rows = RowsOf({ { "A", { "x=1" } } });
        const auto table = rows.RowTable();
        EXPECT_EQ(rows.CommitEdit(0, column, text), expected);
        // A refused edit leaves the row table as it was and does not mark the configuration
        // changed.
        EXPECT_EQ(rows.RowTable(), table);
        EXPECT_FALSE(rows.ConfigChanged);
    }
    auto rows = RowsOf({ { "A", { "x=1" } } });
    // Row 1 is the variable x, whose value may be empty.
    EXPECT_EQ(rows.CommitEdit(1, ConfigGridColumn::Value, ""), ConfigCommit::Stored)
        << "an empty value is fine";
}

} // namespace
} // namespace sorlent
