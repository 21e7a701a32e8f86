/*
 * Tests frmConfig, the configuration editor, by building it on files in a temporary program folder
 * through ApplicationState's current path and title, then driving it by its named actions, keys
 * and grid model. Fixture helpers find the tree view named Grid1 and its ConfigGridModel, map a
 * group and variable to a row number through the form's row table, and describe the current cell
 * as text. The tests cover opening, Save and Save As, revert, new files, closing with unsaved
 * edits, default versions and the grid's editing keys. Scripted answers decide each question the
 * form asks, and modal drivers act on the file dialogs it opens.
 */
#include "shell/configeditor/frmConfig.h"
#include "app/ApplicationState.h"
#include "config/ConfigTestFiles.h"
#include "shell/configeditor/ConfigGridModel.h"
#include "support/KeyPanelChecks.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageService.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sorlent {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The question the form asks before an action that would drop unsaved edits.
constexpr const char* SaveQuestion = "Do you wish to save the current configuration before continuing?";

/// The editor on files of a temporary program folder.
class ConfigEditor : public testing::Test
{
protected:
    ConfigEditor()
        : state(folder.Path())
    { }

    /// Opens the editor as the launcher does, on `name` of the program folder, written with `text` first
    /// unless that is empty.
    std::unique_ptr<frmConfig> Open(const std::string& name, const std::string& text = {})
    {
        // Empty text leaves the folder as it is, so a name with no file opens as a new, missing
        // file.
        if (!text.empty())
            test::WriteText(folder, name, text);
        // The form takes its file and caption from the state when it is built, so both are set
        // before it is made.
        state.CurrentConfigPath = (folder / name).string();
        state.CurrentConfigTitle = name;
        return std::make_unique<frmConfig>(state);
    }

    static QTreeView& Grid(frmConfig& form) { return *form.findChild<QTreeView*>("Grid1"); }
    static ConfigGridModel& Model(frmConfig& form)
    {
        return *qobject_cast<ConfigGridModel*>(Grid(form).model());
    }

    static void Trigger(frmConfig& form, const char* name)
    {
        auto* action = form.findChild<QAction*>(name);
        // An ASSERT inside a void helper only returns from the helper: a missing action is
        // reported with its name, the trigger is skipped and the test goes on.
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    static std::int32_t RowNamed(frmConfig& form, std::string_view group, std::string_view variable)
    {
        // Returns the Row field of the first entry matching both names; that number is what
        // IndexOfRow and At take.
        for (const auto& row : form.Rows().RowTable()) {
            if (row.Group == group && row.Variable == variable)
                return row.Row;
        }
        // A missing row is recorded as a failure, and -1 lets the calling test carry on.
        ADD_FAILURE() << variable << " in " << group;
        return -1;
    }

    static void MakeCurrent(
        frmConfig& form, std::string_view group, std::string_view variable, int column = 0)
    {
        // Column 0 is the name cell and column 1 the value cell, which Current marks with "
        // (value)".
        Grid(form).setCurrentIndex(Model(form).IndexOfRow(RowNamed(form, group, variable), column));
    }

    /// The current cell as "group/variable" (a header as "[group]") and its column.
    static std::string Current(frmConfig& form)
    {
        const auto current = Grid(form).currentIndex();
        // Headers are checked first because they have no row; for an index that is neither a
        // header nor a row, RowAt gives a negative number.
        if (Model(form).IsGroupHeader(current))
            return "[" + Model(form).GroupAt(current) + "]";
        const auto row = Model(form).RowAt(current);
        if (row < 0)
            return "none";
        const auto& entry = form.Rows().At(row);
        // For example, the value cell of variable a2 in group A reads "A/a2 (value)".
        return entry.Group + "/" + entry.Variable + (current.column() == 1 ? " (value)" : "");
    }

    // Gives the file's contents for comparison with the exact text a save wrote.
    [[nodiscard]] std::string File(const std::string& name) const { return test::ReadText(folder / name); }

    // Declared before state, whose initializer reads this folder's path; members are built in
    // declaration order.
    test::TempDir folder;
    test::ScriptedMessageService messages;
    ApplicationState state;
};

// NPC_ has a variable before an @ line, and GMST has an @ line with an empty value and an unspaced
// x=1, so loading and saving show how rows are reordered and respaced.
constexpr const char* Mixed = "[NPC_]\r\nPropID = NAME:ID\r\n@Unique\r\n[GMST]\r\n@HexID = \r\nx=1\r\n";

TEST_F(ConfigEditor, opensTheFileWithItsNameAsCaptionAndTheFirstRowCurrent)
{
    const auto form = Open("Test.ini", Mixed);
    EXPECT_EQ(form->windowTitle(), "Test.ini");
    EXPECT_FALSE(form->EditingTemplate());
    // Each group adds a Group Name row: NPC_ gives rows 0 to 2 and GMST rows 3 to 5, so the last
    // row is 5.
    EXPECT_EQ(form->Rows().LastRow(), 5);
    EXPECT_EQ(form->Rows().At(1).Variable, "@Unique") << "instructions first";
    EXPECT_EQ(Current(*form), "NPC_/Group Name");
    // Only the first group starts expanded.
    EXPECT_TRUE(Grid(*form).isExpanded(Model(*form).IndexOfGroup("NPC_")));
    EXPECT_FALSE(Grid(*form).isExpanded(Model(*form).IndexOfGroup("GMST")));
    EXPECT_TRUE(messages.Messages.empty());

    form->SaveConfig(false);
    // The save writes @ lines before the other variables, gives the @ line an empty value after "
    // = ", and spaces x = 1.
    EXPECT_EQ(
        File("Test.ini"), "[NPC_]\r\n@Unique = \r\nPropID = NAME:ID\r\n[GMST]\r\n@HexID = \r\nx = 1\r\n");
}

TEST_F(ConfigEditor, theStatusBarShowsTheKeyboardStatesBeforeTheKeysHelp)
{
    const auto form = Open("Test.ini", Mixed);
    form->show();
    // The keyboard-state panels must come before the StatusText label in the status bar.
    test::ExpectKeyPanelsBeforeText(*form, "StatusText");
    EXPECT_TRUE(form->findChild<QLabel*>("StatusText")->text().startsWith("[Ctrl-Ins] Insert Group"));
}

TEST_F(ConfigEditor, aMissingTemplateGivesAnEmptyGridThatAGroupCanBeInsertedInto)
{
    const auto form = Open("ESTemplate.ini");
    EXPECT_EQ(form->windowTitle(), "ESTemplate.ini");
    EXPECT_TRUE(form->EditingTemplate());
    // -1 means the grid has no rows at all.
    EXPECT_EQ(form->Rows().LastRow(), -1);
    EXPECT_EQ(Model(*form).rowCount(), 0);
    EXPECT_TRUE(messages.Messages.empty()) << "a missing file is a new one";

    // The inserted group is named @NewGroup1, and its Group Name row becomes current.
    Trigger(*form, "mnuInsertGroup");
    EXPECT_EQ(form->Rows().LastRow(), 0);
    EXPECT_EQ(Current(*form), "@NewGroup1/Group Name");
}

TEST_F(ConfigEditor, savingTheTemplateMarksIdSubrecordsRequiredAndShowsTheResult)
{
    const auto form = Open("ESTemplate.ini", "[ABCD]\r\n[AB CD]\r\nPropID = NAME:ID\r\n");
    MakeCurrent(*form, "ABCD", "Group Name");
    Trigger(*form, "mnuInsertVar");
    const auto index = Grid(*form).currentIndex();
    // Column 0 of the new row takes the variable's name and column 1 its value; both are set
    // through the model as an edit would set them.
    ASSERT_TRUE(Model(*form).setData(index, "PropID"));
    ASSERT_TRUE(Model(*form).setData(index.siblingAtColumn(1), "NAME:ID"));
    EXPECT_TRUE(form->Rows().ConfigChanged);

    Trigger(*form, "mnuSave");
    // Only ABCD gets the extra ABCD.NAME group with @Requirement = 2; the group "AB CD" also has
    // PropID but gets none.
    EXPECT_EQ(File("ESTemplate.ini"),
        "[ABCD]\r\nPropID = NAME:ID\r\n[AB CD]\r\nPropID = NAME:ID\r\n[ABCD.NAME]\r\n@Requirement = 2\r\n");
    EXPECT_FALSE(form->Rows().ConfigChanged);
    // Rows after the reload: ABCD 0 and 1, AB CD 2 and 3, then ABCD.NAME's Group Name at 4 and
    // @Requirement at 5.
    EXPECT_EQ(RowNamed(*form, "ABCD.NAME", "@Requirement"), 5) << "read back after the save";
}

TEST_F(ConfigEditor, aFailedSaveIsReportedAndKeepsTheEditsMarked)
{
    const auto form = Open("ESTemplate.ini", "[A]\r\n");
    Trigger(*form, "mnuInsertGroup");
    // The template's folder goes away: the write cannot even begin.
    state.CurrentConfigPath = (folder / "gone" / "ESTemplate.ini").string();
    Trigger(*form, "mnuSave");
    ASSERT_EQ(messages.Messages.size(), 1u);
    // The message must begin with the prefix 76: and include the failed path.
    EXPECT_EQ(messages.Messages[0].Text.rfind("76:", 0), 0u) << messages.Messages[0].Text;
    EXPECT_THAT(messages.Messages[0].Text, HasSubstr(state.CurrentConfigPath));
    EXPECT_TRUE(form->Rows().ConfigChanged);
    // Still two rows, A's and @NewGroup1's Group Name rows, because a failed save does not read
    // the file again.
    EXPECT_EQ(form->Rows().LastRow(), 1) << "not read back";
}

TEST_F(ConfigEditor, saveAsOntoAnExistingFileAsksAndANoSavesNothing)
{
    const auto form = Open("Test.ini", "[A]\r\n");
    const auto other = test::WriteText(folder, "Other.ini", "[Other]\r\n");
    Trigger(*form, "mnuInsertGroup");

    // The driver picks the existing Other.ini in the save dialog; the No that follows refuses the
    // replacement.
    test::ModalDriver<QFileDialog> refuse([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Save Configuration File");
        test::ChooseFile(dialog, other);
    });
    messages.Answers = { MsgAnswer::No };
    Trigger(*form, "mnuSaveAs");
    EXPECT_EQ(refuse.Acted(), 1);
    // Refusing the replacement brings a second message, and the file, edits, current path and
    // caption all stay as they were.
    EXPECT_THAT(messages.Texts(),
        ElementsAre("Are you sure you want to replace " + other.string() + "?",
            "The configuration has not been saved."));
    EXPECT_EQ(File("Other.ini"), "[Other]\r\n");
    EXPECT_TRUE(form->Rows().ConfigChanged);
    EXPECT_EQ(state.CurrentConfigPath, (folder / "Test.ini").string());

    test::ModalDriver<QFileDialog> replace([&](QFileDialog& dialog) { test::ChooseFile(dialog, other); });
    messages.Answers = { MsgAnswer::Yes };
    Trigger(*form, "mnuSaveAs");
    // After a Yes, the rows in memory go to Other.ini, Test.ini keeps its last saved text, and the
    // current path moves to the new file.
    EXPECT_EQ(File("Other.ini"), "[A]\r\n[@NewGroup1]\r\n");
    EXPECT_EQ(File("Test.ini"), "[A]\r\n");
    EXPECT_FALSE(form->Rows().ConfigChanged);
    EXPECT_EQ(state.CurrentConfigPath, other.string());
    EXPECT_EQ(form->windowTitle(), "Test.ini") << "Save As keeps the caption";
}

TEST_F(ConfigEditor, revertReadsTheSavedFileAgainOrSaysThereIsNone)
{
    const auto form = Open("Test.ini", "[A]\r\n");
    Trigger(*form, "mnuInsertGroup");
    messages.Answers = { MsgAnswer::Yes };
    Trigger(*form, "mnuRevert");
    EXPECT_THAT(messages.Texts(),
        ElementsAre("Are you sure you wish to revert to the last saved version of this configuration?"));
    // The Yes reverts the edits: only A's Group Name row, row 0, is left.
    EXPECT_EQ(form->Rows().LastRow(), 0);

    messages.Messages.clear();
    // New clears the current path, sets the caption to New.ini and starts with a group named
    // NewGroup1.
    Trigger(*form, "mnuFileNew");
    EXPECT_EQ(form->windowTitle(), "New.ini");
    EXPECT_EQ(Model(*form).GroupAt(Model(*form).index(0, 0)), "NewGroup1");
    EXPECT_TRUE(state.CurrentConfigPath.empty());
    Trigger(*form, "mnuRevert");
    // With no saved path, revert first asks the save question and then reports that there is
    // nothing to go back to, and the grid is kept.
    EXPECT_THAT(messages.Texts(), ElementsAre(SaveQuestion, "No saved version to revert to."));
    EXPECT_EQ(Model(*form).GroupAt(Model(*form).index(0, 0)), "NewGroup1");
}

TEST_F(ConfigEditor, cancellingTheOpenDialogChangesNothing)
{
    const auto form = Open("Test.ini", "[A]\r\n");
    Trigger(*form, "mnuInsertGroup");
    test::ModalDriver<QFileDialog> cancel([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Open Configuration File");
        dialog.reject();
    });
    messages.Answers = { MsgAnswer::No };
    // Answering No to the save question and then cancelling the dialog keeps the edits, so row 1
    // for the inserted group is still there.
    Trigger(*form, "mnuOpen");
    EXPECT_EQ(cancel.Acted(), 1);
    EXPECT_THAT(messages.Texts(), ElementsAre(SaveQuestion));
    EXPECT_EQ(form->Rows().LastRow(), 1);
    EXPECT_EQ(form->windowTitle(), "Test.ini");
    EXPECT_EQ(state.CurrentConfigPath, (folder / "Test.ini").string());

    const auto other = test::WriteText(folder, "Other.ini", "[Other]\r\n");
    test::ModalDriver<QFileDialog> choose([&](QFileDialog& dialog) { test::ChooseFile(dialog, other); });
    messages.Answers = { MsgAnswer::No };
    // Choosing a file after a No to the save question discards the edits and loads the chosen
    // file, updating the caption and the state's title.
    Trigger(*form, "mnuOpen");
    EXPECT_EQ(form->windowTitle(), "Other.ini");
    EXPECT_EQ(state.CurrentConfigTitle, "Other.ini");
    EXPECT_EQ(Model(*form).GroupAt(Model(*form).index(0, 0)), "Other");
}

TEST_F(ConfigEditor, aFileThatCannotBeReadWhollyIsReported)
{
    // A variable before any group cannot be read; the message begins with the prefix 91: and
    // quotes the line's number and text.
    const auto form = Open("Test.ini", "x = 1\r\n[A]\r\n");
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text.rfind("91:", 0), 0u);
    EXPECT_THAT(messages.Messages[0].Text, HasSubstr("line 1: x = 1"));
}

TEST_F(ConfigEditor, newThenSaveAsksForAFileAndLeavesThePreviousOneAlone)
{
    const auto form = Open("Test.ini", "[A]\r\n");
    Trigger(*form, "mnuFileNew");
    test::ModalDriver<QFileDialog> cancel([](QFileDialog& dialog) { dialog.reject(); });
    // A new configuration has no path, so Save opens a file dialog; cancelling it writes nothing
    // and shows no message.
    Trigger(*form, "mnuSave");
    EXPECT_EQ(cancel.Acted(), 1);
    EXPECT_EQ(File("Test.ini"), "[A]\r\n");
    EXPECT_TRUE(messages.Messages.empty()) << "cancelling is silent";
}

TEST_F(ConfigEditor, closingAsksOnceToSaveThenReloadsTheSettings)
{
    const auto form = Open("Sorlent.ini", "[Editing]\r\nEnableDelete = False\r\n");
    MakeCurrent(*form, "Editing", "EnableDelete", 1);
    ASSERT_TRUE(Model(*form).setData(Grid(*form).currentIndex(), "True"));
    form->show();
    messages.Answers = { MsgAnswer::Yes };
    // The Yes saves the edit, the form closes, the state's Options take the saved value, and the
    // current path is cleared.
    Trigger(*form, "mnuExit");
    EXPECT_THAT(messages.Texts(), ElementsAre(SaveQuestion));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(state.Options.EnableDelete) << "the saved settings took effect";
    EXPECT_TRUE(state.CurrentConfigPath.empty());

    // Opened without text, so it reads the file just saved, where EnableDelete is now True.
    const auto unsaved = Open("Sorlent.ini");
    MakeCurrent(*unsaved, "Editing", "EnableDelete", 1);
    ASSERT_TRUE(Model(*unsaved).setData(Grid(*unsaved).currentIndex(), "False"));
    unsaved->show();
    messages.Messages.clear();
    messages.Answers = { MsgAnswer::No };
    // reject is a way of closing too: it asks the save question once, and the No discards the
    // edit, so the settings keep True.
    unsaved->reject();
    EXPECT_EQ(messages.Messages.size(), 1u);
    EXPECT_FALSE(unsaved->isVisible());
    EXPECT_TRUE(state.Options.EnableDelete) << "the file was not changed";
}

TEST_F(ConfigEditor, closingStaysOpenWhenTheChosenSaveDoesNotHappen)
{
    const auto form = Open("Test.ini", "[A]\r\n");
    Trigger(*form, "mnuFileNew");
    Trigger(*form, "mnuInsertGroup");
    form->show();
    test::ModalDriver<QFileDialog> cancel([](QFileDialog& dialog) { dialog.reject(); });
    messages.Answers = { MsgAnswer::Yes };
    // A Yes to the save question followed by a cancelled save dialog keeps the form open with the
    // edits still marked.
    form->reject();
    EXPECT_TRUE(form->isVisible()) << "the edits would be lost";
    EXPECT_TRUE(form->Rows().ConfigChanged);
}

TEST_F(ConfigEditor, revertToDefaultCopiesTheDefaultVersionOrReportsWhyNot)
{
    const auto form = Open("ESTemplate.ini", "[Edited]\r\n");
    messages.Answers = { MsgAnswer::Yes };
    // Without ESTemplate.def, the confirmation is followed by a message naming the missing file,
    // and the .ini is not touched.
    Trigger(*form, "mnuRevertDefault");
    ASSERT_EQ(messages.Messages.size(), 2u);
    EXPECT_EQ(messages.Messages[0].Caption, "Confirm File Revert");
    EXPECT_THAT(messages.Messages[1].Text, HasSubstr("ESTemplate.def"));
    EXPECT_EQ(File("ESTemplate.ini"), "[Edited]\r\n");

    test::WriteText(folder, "ESTemplate.def", "[Default]\r\n");
    messages.Messages.clear();
    messages.Answers = { MsgAnswer::Yes };
    // Once the default exists, only the confirmation is shown; the file is overwritten and the
    // grid is read from it again.
    Trigger(*form, "mnuRevertDefault");
    EXPECT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(File("ESTemplate.ini"), "[Default]\r\n");
    EXPECT_EQ(Model(*form).GroupAt(Model(*form).index(0, 0)), "Default");

    Trigger(*form, "mnuFileNew");
    messages.Messages.clear();
    // After New there is no file, so a single message comes instead of the confirmation.
    Trigger(*form, "mnuRevertDefault");
    EXPECT_EQ(messages.Messages.size(), 1u) << "a new configuration has no default version";
}

TEST_F(ConfigEditor, makeDefaultSavesAndCopiesTheFileToItsDefaultVersion)
{
    const auto form = Open("Test.ini", "[A]\r\n");
    Trigger(*form, "mnuInsertGroup");
    messages.Answers = { MsgAnswer::No };
    // Answering No saves nothing and creates no default version.
    Trigger(*form, "mnuMakeDefault");
    EXPECT_FALSE(std::filesystem::exists(folder / "Test.def"));

    messages.Answers = { MsgAnswer::Yes };
    // A Yes saves the edits first and then copies them, so both files hold the same text.
    Trigger(*form, "mnuMakeDefault");
    EXPECT_EQ(File("Test.ini"), "[A]\r\n[@NewGroup1]\r\n");
    EXPECT_EQ(File("Test.def"), "[A]\r\n[@NewGroup1]\r\n");

    std::filesystem::remove(folder / "Test.def");
    // A directory where Test.def should be makes the copy fail, and a second message reports it.
    std::filesystem::create_directory(folder / "Test.def");
    messages.Messages.clear();
    messages.Answers = { MsgAnswer::Yes };
    Trigger(*form, "mnuMakeDefault");
    ASSERT_EQ(messages.Messages.size(), 2u);
    EXPECT_THAT(messages.Messages[1].Text, HasSubstr("could not be made the default"));
}

// ---- The grid's keys and row commands ---------------------------------------------------------------------

TEST_F(ConfigEditor, keysInsertDeleteAndMoveRowsOfTheCurrentGroup)
{
    const auto form = Open("Test.ini", "[A]\r\na1 = 1\r\na2 = 2\r\n[B]\r\nb = 3\r\n");
    auto& grid = Grid(*form);
    MakeCurrent(*form, "A", "a1");

    // Insert adds a variable named Variable1 to the current group and makes it current;
    // Ctrl+Insert adds a group.
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(Current(*form), "A/Variable1");
    QTest::keyClick(&grid, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Current(*form), "@NewGroup1/Group Name");

    MakeCurrent(*form, "A", "a2", 1);
    // Ctrl+Down on the last variable of A moves it into B, and Ctrl+Up moves it back.
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Current(*form), "B/a2 (value)") << "the moved row stays current; the cursor does not move";
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Current(*form), "A/a2 (value)");

    // Deleting a variable row asks nothing; the final check confirms no message was shown.
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(Current(*form), "A/a1 (value)") << "the row shown above becomes current";
    MakeCurrent(*form, "A", "Group Name");
    QTest::keyClick(&grid, Qt::Key_Delete);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier);
    // Row 0 is still A's Group Name row after both keys.
    EXPECT_EQ(RowNamed(*form, "A", "Group Name"), 0) << "a group name row neither goes nor moves";
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ConfigEditor, deletingAGroupFromItsHeaderAsksFirst)
{
    const auto form = Open("Test.ini", "[A]\r\na = 1\r\n[B]\r\nb = 2\r\n");
    Grid(*form).setCurrentIndex(Model(*form).IndexOfGroup("B"));
    messages.Answers = { MsgAnswer::No };
    // Delete is the toolbar button's action and mnuEditDelete the menu item's; both ask the same
    // question, and only the Yes removes B.
    Trigger(*form, "Delete");
    EXPECT_EQ(form->Rows().LastRow(), 3);
    EXPECT_FALSE(form->Rows().ConfigChanged);

    messages.Answers = { MsgAnswer::Yes };
    Trigger(*form, "mnuEditDelete");
    EXPECT_THAT(messages.Texts(),
        ElementsAre(
            "Are you sure you want to delete this group (all variables in the group will be deleted)?",
            "Are you sure you want to delete this group (all variables in the group will be deleted)?"));
    // Only group A's two rows remain, and its Group Name row becomes current.
    EXPECT_EQ(form->Rows().LastRow(), 1);
    EXPECT_EQ(Current(*form), "A/Group Name");
}

TEST_F(ConfigEditor, insAndDelActOnTheTextWhileACellIsEdited)
{
    const auto form = Open("Test.ini", "[A]\r\nname = value\r\n");
    form->show();
    MakeCurrent(*form, "A", "name");
    auto& grid = Grid(*form);
    // While a cell is being edited, Insert, Ctrl+Insert and Delete reach the line edit instead of
    // the grid, so the number of rows does not change.
    grid.edit(grid.currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Insert);
    QTest::keyClick(editor, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(form->Rows().LastRow(), 1);

    editor->setText("  ame  ");
    QTest::keyClick(editor, Qt::Key_Return);
    // Running pending events lets the committed text reach the rows before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Rows().At(1).Variable, "ame") << "a committed name is trimmed";
    EXPECT_EQ(Current(*form), "A/ame");
    EXPECT_TRUE(form->Rows().ConfigChanged);
}

TEST_F(ConfigEditor, clickingAGroupHeaderShowsOnlyThatGroup)
{
    const auto form = Open("Test.ini", "[A]\r\na = 1\r\n[B]\r\nb = 2\r\n[C]\r\n");
    auto& grid = Grid(*form);
    Trigger(*form, "ExpandAll");
    const auto b = Model(*form).IndexOfGroup("B");
    // Clicking B's header after everything was expanded collapses the other groups.
    emit grid.clicked(b);
    EXPECT_FALSE(grid.isExpanded(Model(*form).IndexOfGroup("A")));
    EXPECT_TRUE(grid.isExpanded(b));
    Trigger(*form, "CollapseAll");
    EXPECT_FALSE(grid.isExpanded(b));

    // RunCommand runs the same command as the menu action, chosen by its enum value.
    form->RunCommand(ConfigCommand::InsertGroup);
    EXPECT_EQ(Current(*form), "@NewGroup1/Group Name");
}

TEST_F(ConfigEditor, anEmptyGroupNameIsRefusedWithAMessage)
{
    const auto form = Open("Test.ini", "[A]\r\n");
    // Column 1 of a group's Group Name row holds the group's name; clearing it is refused, a
    // message is shown and the group keeps the name A.
    Model(*form).setData(Model(*form).IndexOfRow(0, 1), "");
    QCoreApplication::processEvents();
    EXPECT_THAT(messages.Texts(), ElementsAre(HasSubstr("cannot be empty")));
    EXPECT_EQ(form->Rows().At(0).Group, "A");
}

} // namespace
TEST_F(ConfigEditor, eachToolBarButtonRunsTheCommandOfItsMenuItem)
{
    // Combines the current cell with every row's group and variable, so two forms can be compared
    // as text.
    const auto snapshot = [](frmConfig& form) {
        std::string rows = Current(form);
        for (const auto& row : form.Rows().RowTable())
            rows += " " + row.Group + "/" + row.Variable;
        return rows;
    };
    struct Pair
    {
        const char* Button;
        const char* MenuItem;
    };
    for (const Pair pair : { Pair { "InsertGroup", "mnuInsertGroup" },
             Pair { "InsertVariable", "mnuInsertVar" }, Pair { "Delete", "mnuEditDelete" } }) {
        SCOPED_TRACE(pair.Button);
        std::vector<std::string> after;
        // Each control runs on a fresh form built from the same file, so the button and the menu
        // item start from the same state; their two results must then match.
        for (const char* control : { pair.Button, pair.MenuItem }) {
            const auto form = Open("Test.ini", "[A]\r\na = 1\r\nb = 2\r\n");
            MakeCurrent(*form, "A", "b");
            const std::string before = snapshot(*form);
            Trigger(*form, control);
            after.push_back(snapshot(*form));
            EXPECT_NE(after.back(), before) << control << " changed nothing";
        }
        EXPECT_EQ(after.front(), after.back());
    }
}

} // namespace sorlent
