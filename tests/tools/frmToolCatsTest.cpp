/*
 * Drives the tool-category dialog through its widgets, found by object name, and checks what it
 * shows, how the grid edits, deletes and moves rows, and what leaving it does to the settings. The
 * fixture points the application state at a settings file in a temporary folder and seeds two
 * categories with their order values and two tools that name them. Some tests build the dialog
 * directly and act on it. Others run it through ShowToolCats with a ModalDriver callback that
 * types and clicks, then read the settings file, the in-memory settings and the messages the
 * scripted message service collected.
 */
#include "ToolFixtures.h"

#include "app/ApplicationState.h"
#include "config/ConfigTestFiles.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "tools/ToolsMenuPlan.h"
#include "tools/frmToolCats.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

// Records a non-fatal failure that names the widget when no child has that object name, and
// returns the pointer either way.
template <class T> T* Find(QWidget& dialog, const char* name)
{
    auto* found = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void Click(QWidget& dialog, const char* name)
{
    QTest::mouseClick(Find<QPushButton>(dialog, name), Qt::LeftButton);
}

// Every helper below reaches the grid's model through this, so the rows they use are model rows,
// including the blank row at the bottom.
QTableView& Grid(QWidget& dialog)
{
    return *Find<QTableView>(dialog, "sggCats");
}

/// The grid's rows as shown, the blank row as "".
std::vector<std::string> Shown(QWidget& dialog)
{
    // Reads column 0 of every model row as display text, so the blank row appears as an empty
    // string at the end.
    std::vector<std::string> rows;
    auto* model = Grid(dialog).model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.push_back(model->index(row, 0).data().toString().toStdString());
    return rows;
}

/// Types `name` into the row as an edit of the grid ends with it.
bool Type(QWidget& dialog, int row, const char* name)
{
    // Goes through the model's setData in the edit role, as a finished cell edit does. The result
    // tells whether the model took the name, which is how the tests see a refusal such as the Root
    // row or a comma.
    auto* model = Grid(dialog).model();
    return model->setData(model->index(row, 0), QString::fromLatin1(name), Qt::EditRole);
}

void SelectRow(QWidget& dialog, int row)
{
    // Sets the current index, which is what the Delete key and the move buttons act on.
    Grid(dialog).setCurrentIndex(Grid(dialog).model()->index(row, 0));
}

class frmToolCatsTest : public testing::Test
{
protected:
    // Category values are order numbers: Edit is 1 and Paint is 2, so the grid lists Edit first. A
    // tool's value begins with its category. Brush carries a fourth field, "old", which later
    // tests watch being dropped on save or kept on cancel.
    frmToolCatsTest()
    {
        state_.AppSettings->SetPath(settingsFile_.string());
        AddToolGroup(*state_.AppSettings, ToolFoldersGroupName, { { "Paint", "2" }, { "Edit", "1" } });
        AddToolGroup(*state_.AppSettings, ToolsGroupName,
            { { "Brush", "Paint,/bin/brush,False,old" }, { "Vim", "Edit,/bin/vim,False" } });
    }

    // Returns the raw bytes of the file, so the CRLF line ends stay in the text the tests search.
    [[nodiscard]] std::string SettingsText() const
    {
        const auto bytes = ReadWholeFile(settingsFile_);
        return std::string(bytes.begin(), bytes.end());
    }

    TempDir dir_;
    // Members initialise in declaration order, so dir_ must come before settingsFile_ and state_,
    // which are both built from it.
    std::filesystem::path settingsFile_ = dir_ / "Sorlent.ini";
    ApplicationState state_ { dir_.Path() };
    // Tests check the dialog's messages through its Messages list, each with a Text.
    ScriptedMessageService messages_;
};

TEST_F(frmToolCatsTest, showsTheCategoriesInOrderAboveTheBlankRow)
{
    frmToolCats dialog(state_);
    EXPECT_EQ(dialog.windowTitle(), "Manage Tool Categories");
    EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(),
        "Use the blank bottom row to add a category. Press delete to delete a category.");
    // The expected OK caption carries a trailing space, so it must be matched exactly.
    const std::pair<const char*, const char*> buttons[] = { { "cmdUp", "Move Up" },
        { "cmdDown", "Move Down" }, { "cmdOK", "OK " }, { "cmdCancel", "Cancel" } };
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(Find<QPushButton>(dialog, name)->text(), caption);
    EXPECT_EQ(Grid(dialog).model()->columnCount(), 1);
    EXPECT_EQ(Grid(dialog).model()->headerData(0, Qt::Horizontal).toString(), "Category");
    EXPECT_EQ(Shown(dialog), (std::vector<std::string> { "Edit", "Paint", "" }));
    // Opening the dialog sets the next order to one past the highest stored order: 2 + 1 = 3.
    EXPECT_EQ(state_.ToolCategoryNextOrder, 3);
}

TEST_F(frmToolCatsTest, theGridAddsRenamesAndDeletesButProtectsTheRootRow)
{
    frmToolCats dialog(state_);
    dialog.show();
    // Row 2 is the blank row. Typing there adds "Root" and a new blank row at 3, so "Games" is
    // typed into row 3. Each addition takes one order value: 3 becomes 5.
    ASSERT_TRUE(Type(dialog, 2, "Root"));
    ASSERT_TRUE(Type(dialog, 3, "Games"));
    EXPECT_EQ(Shown(dialog), (std::vector<std::string> { "Edit", "Paint", "Root", "Games", "" }));
    EXPECT_EQ(state_.ToolCategoryNextOrder, 5);

    auto* model = Grid(dialog).model();
    // Once a row holds "Root" it is not editable, and the rename attempted two steps later is
    // refused.
    EXPECT_FALSE(model->flags(model->index(2, 0)) & Qt::ItemIsEditable) << "the Root row";
    EXPECT_TRUE(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(Type(dialog, 2, "Other"));
    ASSERT_TRUE(Type(dialog, 1, "Draw"));

    for (const int row : { 2, 4 }) { // the Root row, the blank row: the Delete key does nothing
        SelectRow(dialog, row);
        QTest::keyClick(&Grid(dialog), Qt::Key_Delete);
    }
    // Row 1 was renamed from Paint to Draw, and neither Delete press removed anything.
    EXPECT_EQ(Shown(dialog), (std::vector<std::string> { "Edit", "Draw", "Root", "Games", "" }));
    SelectRow(dialog, 0);
    // Deleting an ordinary row takes effect at once, and no confirmation message is shown.
    QTest::keyClick(&Grid(dialog), Qt::Key_Delete);
    EXPECT_EQ(Shown(dialog), (std::vector<std::string> { "Draw", "Root", "Games", "" }));
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(frmToolCatsTest, aNameHoldingACommaOrAnEqualsSignIsRefusedWithAMessage)
{
    frmToolCats dialog(state_);
    dialog.show();
    // A rename of an existing row and a name typed into the blank row are both refused, and no row
    // is added.
    EXPECT_FALSE(Type(dialog, 0, "Ed,it"));
    EXPECT_FALSE(Type(dialog, 2, "A=B"));
    // Lets queued events run before the messages are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(messages_.Messages.size(), 2u);
    // The first message quotes the refused name in double quotes; the second states the rule.
    EXPECT_NE(messages_.Messages[0].Text.find("\"Ed,it\""), std::string::npos);
    EXPECT_NE(messages_.Messages[1].Text.find("cannot contain \",\" or \"=\""), std::string::npos);
    EXPECT_EQ(Shown(dialog), (std::vector<std::string> { "Edit", "Paint", "" }));
}

TEST_F(frmToolCatsTest, theMoveButtonsCarryTheCurrentRowAndActOnceForADoubleClick)
{
    // AddVar returns 0 when it succeeds. Web with order 3 gives three categories above the blank
    // row.
    ASSERT_EQ(state_.AppSettings->AddVar(ToolFoldersGroupName, "Web", "3"), 0);
    frmToolCats dialog(state_);
    dialog.show();
    SelectRow(dialog, 0);
    // Down on row 0 swaps Edit and Paint, and the current index follows the moved row to row 1.
    Click(dialog, "cmdDown");
    EXPECT_EQ(Shown(dialog), (std::vector<std::string> { "Paint", "Edit", "Web", "" }));
    EXPECT_EQ(Grid(dialog).currentIndex().row(), 1) << "the moved row stays current";

    auto* up = Find<QPushButton>(dialog, "cmdUp");
    // The single click moves Edit from row 1 to row 0. The double-click and the stray release that
    // follow must leave the order and the current row as that one move left them.
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseDClick(up, Qt::LeftButton);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(Shown(dialog), (std::vector<std::string> { "Edit", "Paint", "Web", "" }));
    EXPECT_EQ(Grid(dialog).currentIndex().row(), 0);

    // Row 3 is the blank row.
    SelectRow(dialog, 3);
    Click(dialog, "cmdUp");
    EXPECT_EQ(Shown(dialog), (std::vector<std::string> { "Edit", "Paint", "Web", "" }))
        << "the blank row does not move";
}

TEST_F(frmToolCatsTest, okWritesTheCategoriesAndTheRenamedToolsToTheSettingsFile)
{
    // The callback runs against the dialog ShowToolCats shows. Acted reports how many times it
    // ran, which the test expects to be 1.
    ModalDriver<frmToolCats> driver([](frmToolCats& dialog) {
        // Row 1 is Paint, renamed Art; row 2 is the blank row, which becomes New.
        ASSERT_TRUE(Type(dialog, 1, "Art"));
        ASSERT_TRUE(Type(dialog, 2, "New"));
        Click(dialog, "cmdOK");
    });
    EXPECT_EQ(ShowToolCats(state_, nullptr), QDialog::Accepted);
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_TRUE(messages_.Messages.empty());
    const std::string text = SettingsText();
    // Orders are written from the grid's row order: Edit 1, Art 2, New 3, each line ending in
    // CRLF.
    EXPECT_NE(text.find("[ToolFolders]\r\nEdit = 1\r\nArt = 2\r\nNew = 3\r\n"), std::string::npos) << text;
    // Brush's category follows the rename, and its fourth field "old" is not written back.
    EXPECT_NE(text.find("Brush = Art,/bin/brush,False\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Vim = Edit,/bin/vim,False\r\n"), std::string::npos) << text;
}

TEST_F(frmToolCatsTest, cancelEscapeAndTheCloseBoxWriteNothingButKeepTheCountersGrowth)
{
    // The dialog can be left in three ways; each must give Rejected and save nothing.
    const std::pair<const char*, std::function<void(frmToolCats&)>> leaves[] = {
        { "Cancel", [](frmToolCats& dialog) { Click(dialog, "cmdCancel"); } },
        { "Esc", [](frmToolCats& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); } },
        { "close box", [](frmToolCats& dialog) { dialog.close(); } },
    };
    // Each pass adds two categories, so the counter becomes 5, then 7, then 9, even though every
    // pass is rejected.
    std::int32_t expectedNext = 3;
    for (const auto& [name, leave] : leaves) {
        SCOPED_TRACE(name);
        ModalDriver<frmToolCats> driver([&leave](frmToolCats& dialog) {
            ASSERT_TRUE(Type(dialog, 2, "One"));
            ASSERT_TRUE(Type(dialog, 3, "Two"));
            ASSERT_TRUE(Type(dialog, 0, "Renamed"));
            leave(dialog);
        });
        EXPECT_EQ(ShowToolCats(state_, nullptr), QDialog::Rejected);
        EXPECT_EQ(driver.Acted(), 1);
        expectedNext += 2;
        EXPECT_EQ(state_.ToolCategoryNextOrder, expectedNext);
        // The fixture never saved, so the file still does not exist after any way of leaving.
        EXPECT_FALSE(std::filesystem::exists(settingsFile_));
        // The in-memory settings are untouched too: Edit keeps order 1, One is absent and Brush
        // keeps its "old" field.
        EXPECT_EQ(state_.AppSettings->GetVar(ToolFoldersGroupName, "Edit"), "1");
        EXPECT_FALSE(state_.AppSettings->VarExists(ToolFoldersGroupName, "One"));
        EXPECT_EQ(state_.AppSettings->GetVar(ToolsGroupName, "Brush"), "Paint,/bin/brush,False,old");
    }
}

TEST_F(frmToolCatsTest, aFailedWriteIsReportedAndTheChangesStayInMemory)
{
    std::filesystem::create_directory(settingsFile_); // a folder cannot be written as a file, even by root
    ModalDriver<frmToolCats> driver([](frmToolCats& dialog) {
        ASSERT_TRUE(Type(dialog, 0, "Text"));
        Click(dialog, "cmdOK");
    });
    // Failing to save still returns Accepted; the failure is reported only through the message.
    EXPECT_EQ(ShowToolCats(state_, nullptr), QDialog::Accepted);
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_EQ(messages_.Messages[0].Text.rfind("Error: The settings could not be saved.", 0), 0u)
        << messages_.Messages[0].Text;
    // The rename of Edit to Text, and Vim's category with it, remain in the in-memory settings.
    EXPECT_EQ(state_.AppSettings->GetVar(ToolFoldersGroupName, "Text"), "1");
    EXPECT_EQ(state_.AppSettings->GetVar(ToolsGroupName, "Vim"), "Text,/bin/vim,False");
}

TEST_F(frmToolCatsTest, theBlankRowGoesWithThe23rdCategoryAndComesBackAtTheNextOpening)
{
    // Adds C3 to C22 with orders 3 to 22. Together with Edit and Paint that makes 22 categories,
    // and the blank row brings the grid to 23 rows.
    for (int n = 3; n <= 22; ++n)
        ASSERT_EQ(
            state_.AppSettings->AddVar(ToolFoldersGroupName, "C" + std::to_string(n), std::to_string(n)), 0);
    {
        frmToolCats dialog(state_);
        auto* model = Grid(dialog).model();
        ASSERT_EQ(model->rowCount(), 23);
        // Typing into the blank row 22 adds a 23rd category, and no new blank row follows it.
        ASSERT_TRUE(Type(dialog, 22, "Last"));
        EXPECT_EQ(model->rowCount(), 23) << "no blank row below the 23rd category";
        EXPECT_EQ(Shown(dialog).back(), "Last");
    }
    // The first dialog was destroyed without OK, so the settings still hold 22 categories, and the
    // blank row returns below them.
    frmToolCats again(state_);
    EXPECT_EQ(Grid(again).model()->rowCount(), 23) << "22 categories and the blank row";
    EXPECT_EQ(Shown(again).back(), "");
}

TEST_F(frmToolCatsTest, okKeepsASettingsFileThatCouldNotBeReadAndSaysOnceWhy)
{
    // The "stray" line before any group makes the load fail (LoadSettings returns nonzero), while
    // the groups after it are still usable.
    const std::string damaged
        = "stray\r\n[ToolFolders]\r\nPaint = 2\r\n[Tools]\r\nVim = Paint,/bin/vim,False\r\n";
    WriteText(dir_, "Sorlent.ini", damaged);
    ASSERT_NE(state_.LoadSettings(), 0);
    ModalDriver<frmToolCats> driver([](frmToolCats& dialog) {
        ASSERT_TRUE(Type(dialog, 0, "Text"));
        Click(dialog, "cmdOK");
    });
    EXPECT_EQ(ShowToolCats(state_, nullptr), QDialog::Accepted);
    EXPECT_EQ(driver.Acted(), 1);
    // OK leaves the file byte for byte as it was instead of writing over it.
    EXPECT_EQ(SettingsText(), damaged);
    ASSERT_EQ(messages_.Messages.size(), 1u);
    const std::string& text = messages_.Messages[0].Text;
    // A single message starts with the save error, says the file could not be read at start-up and
    // names its path.
    EXPECT_EQ(text.rfind("Error: The settings could not be saved.", 0), 0u) << text;
    EXPECT_NE(text.find("could not be read when the program started"), std::string::npos) << text;
    EXPECT_NE(text.find(settingsFile_.string()), std::string::npos) << text;
}

} // namespace
} // namespace sorlent::test
