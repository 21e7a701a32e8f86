/*
 * Checks the frmManageTools dialog, whose sggTools grid shows the application's tool list. Each
 * row has a hidden first column, then title, path, a category combo box and a document check box.
 * Title edits run through the list's refusal rules, with refusals reported as messages, and the
 * list is written back to the settings when the dialog closes, whether accepted or rejected. Tests
 * replace the file chooser through ChooseFile and the scan roots through ScanRoots, and they read
 * shown messages from messages_ and queue answers there. A scan reads Signatures.ini from the
 * folder the state was built on.
 */
#include "ToolFixtures.h"

#include "app/ApplicationState.h"
#include "support/KeyPanelChecks.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "tools/ToolScanner.h"
#include "tools/frmManageTools.h"
#include "tools/frmToolCats.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;

class frmManageToolsTest : public testing::Test
{
protected:
    frmManageToolsTest()
    {
        AddToolGroup(*state_.AppSettings, ToolFoldersGroupName, { { "Root", "0" }, { "Edit", "1" } });
        // Guide names a category that does not exist, so the grid shows it under Root.
        AddToolGroup(*state_.AppSettings, ToolsGroupName,
            { { "Vim", "Edit,/bin/vim,False" }, { "Guide", "Gone,/doc/guide.pdf,True" } });
        // Two signatures: Vim, already listed, and Packer, whose upper-case pattern must match the
        // lower-case packer.exe below; the vim file on the disk is written executable.
        std::ofstream(dir_ / "Signatures.ini") << "[Vim]\nFilename = vim\n[Packer]\nFilename = PACK*.EXE\n"
                                                  "Category = Edit\n";
        fs::create_directories(dir_ / "disk" / "sub");
        WriteToolFile(dir_ / "disk" / "sub" / "packer.exe", "", false);
        WriteToolFile(dir_ / "disk" / "vim", "", true);
    }

    [[nodiscard]] static QTableWidget& Grid(QWidget& dialog)
    {
        return *dialog.findChild<QTableWidget*>(QStringLiteral("sggTools"));
    }

    [[nodiscard]] static QString Cell(QWidget& dialog, int row, int column)
    {
        return Grid(dialog).item(row, column)->text();
    }

    // dir_ is declared first so that it exists when state_ is built on its path.
    TempDir dir_;
    ApplicationState state_ { dir_.Path() };
    ScriptedMessageService messages_;
};

TEST_F(frmManageToolsTest, showsTheListAndStoresItOnClosing)
{
    frmManageTools dialog(state_);
    EXPECT_EQ(dialog.windowTitle(), "Manage / Scan for Additional Third Party Tools");
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdScan"))->text(), " Scan For Addtional Tools");
    auto& grid = Grid(dialog);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(Cell(dialog, 1, 1), "Guide");
    EXPECT_EQ(Cell(dialog, 1, 3), "Root") << "an unknown category";
    EXPECT_EQ(grid.item(1, 4)->checkState(), Qt::Checked);
    // The path column cannot be edited in place.
    EXPECT_FALSE(grid.item(0, 2)->flags() & Qt::ItemIsEditable);

    auto* category = qobject_cast<QComboBox*>(grid.cellWidget(1, 3));
    ASSERT_NE(category, nullptr);
    // The combo box offers both categories; choosing Edit moves Guide there, as the stored value
    // after closing shows.
    EXPECT_EQ(category->count(), 2);
    category->setCurrentText(QStringLiteral("Edit"));

    // A refused title is reported once, and the cell goes back to the row's current title.
    grid.item(0, 1)->setText(QStringLiteral("GUIDE"));
    ASSERT_EQ(messages_.Messages.size(), 1U) << "a title listed already is refused";
    EXPECT_EQ(Cell(dialog, 0, 1), "Vim");
    grid.item(0, 1)->setText(QStringLiteral("Vi, improved"));
    EXPECT_EQ(messages_.Messages.size(), 2U);
    grid.item(0, 1)->setText(QStringLiteral("Neovim"));

    // Even a rejected dialog stores the list: the renamed tool replaces Vim's entry, and Guide
    // keeps the category picked above.
    dialog.reject();
    EXPECT_EQ(state_.AppSettings->GetVar(ToolsGroupName, "Neovim"), "Edit,/bin/vim,False");
    EXPECT_EQ(state_.AppSettings->GetVar(ToolsGroupName, "Guide"), "Edit,/doc/guide.pdf,True");
    EXPECT_FALSE(state_.AppSettings->VarExists(ToolsGroupName, "Vim"));
}

TEST_F(frmManageToolsTest, theStatusBarShowsTheKeyboardStatesBeforeTheScannedFolder)
{
    frmManageTools dialog(state_);
    dialog.show();
    ExpectKeyPanelsBeforeText(dialog, "Status1Text");
    ExpectInsertKeyShown(dialog);
}

TEST_F(frmManageToolsTest, titlesTheSettingsCannotStoreAreRefusedAndTheToolSurvivesTheNextStart)
{
    const auto file = dir_ / "Sorlent.ini";
    {
        frmManageTools dialog(state_);
        // An equals sign or a leading @ in a title is refused, each time with a message that
        // quotes the title, and the cell reverts.
        for (const auto* title : { "Vim = improved", "@Vim" }) {
            const auto shown = messages_.Messages.size();
            Grid(dialog).item(0, 1)->setText(QString::fromLatin1(title));
            ASSERT_EQ(messages_.Messages.size(), shown + 1) << title;
            EXPECT_NE(
                messages_.Messages.back().Text.find(std::string("\"") + title + "\""), std::string::npos)
                << messages_.Messages.back().Text;
            EXPECT_EQ(Cell(dialog, 0, 1), "Vim") << title;
        }
        dialog.reject();
    }
    // Save and OpenFile return 0 on success; reading the saved file back must still give Vim's
    // entry.
    ASSERT_EQ(state_.AppSettings->Save(file.string()), 0);

    Config next;
    ASSERT_EQ(next.OpenFile(file.string()), 0);
    EXPECT_EQ(next.GetVar(ToolsGroupName, "Vim"), "Edit,/bin/vim,False");
}

TEST_F(frmManageToolsTest, addFileLocateAndRemove)
{
    frmManageTools dialog(state_);
    fs::path offered;
    QString title;
    // The stub notes the preset when there is one and otherwise the folder, plus the caption, and
    // always answers with packer.exe.
    dialog.ChooseFile = [&](const fs::path& folder, const fs::path& preset,
                            const QString& caption) -> std::optional<fs::path> {
        offered = preset.empty() ? folder : preset;
        title = caption;
        return dir_ / "disk" / "sub" / "packer.exe";
    };
    dialog.cmdOpen_Click();
    // Adding a file appends a row titled by the file's stem, in Root and not a document, after
    // offering an absolute starting folder with no caption.
    ASSERT_EQ(Grid(dialog).rowCount(), 3);
    EXPECT_EQ(Cell(dialog, 2, 1), "packer");
    EXPECT_EQ(Cell(dialog, 2, 3), "Root");
    EXPECT_EQ(Grid(dialog).item(2, 4)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(offered.is_absolute()) << "the game's folder";
    EXPECT_TRUE(title.isEmpty());

    // Locating for row 1 starts from Guide's current path and names the tool in the caption; the
    // new executable path clears the document box.
    dialog.LocateFile(1);
    EXPECT_EQ(offered, fs::path("/doc/guide.pdf"));
    EXPECT_EQ(title, "Locate executable/document file for tool: Guide");
    EXPECT_EQ(Cell(dialog, 1, 2).toStdString(), (dir_ / "disk" / "sub" / "packer.exe").string());
    EXPECT_EQ(Grid(dialog).item(1, 4)->checkState(), Qt::Unchecked);

    // The questions below use these answers in turn: No to the first removal, Yes to the second,
    // Yes to removing all.
    messages_.Answers = { MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes };
    dialog.cmdRemoveALL_Click();
    EXPECT_TRUE(messages_.Messages.empty()) << "no current cell: nothing is asked";
    Grid(dialog).setCurrentCell(0, 1);
    dialog.cmdRemove_Click();
    // Answering No keeps all three rows.
    EXPECT_EQ(Grid(dialog).rowCount(), 3);
    EXPECT_EQ(messages_.Messages.back().Text, "Are you sure you want to remove Vim?");
    // The second removal gets Yes, so Vim goes and Guide moves up to row 0.
    dialog.cmdRemove_Click();
    EXPECT_EQ(Cell(dialog, 0, 1), "Guide");
    Grid(dialog).setCurrentCell(0, 1);
    dialog.cmdRemoveALL_Click();
    EXPECT_EQ(Grid(dialog).rowCount(), 0);
    dialog.accept();
    // Accepting stores an empty Tools group, while the two categories stay.
    EXPECT_EQ(state_.AppSettings->Groups().Item(ToolsGroupName)->Variables().Count(), 0);
    EXPECT_EQ(state_.AppSettings->Groups().Item(ToolFoldersGroupName)->Variables().Count(), 2);
}

TEST_F(frmManageToolsTest, theScanAddsNewToolsOfTheSignatures)
{
    frmManageTools dialog(state_);
    // Limits the scan to the prepared disk folder.
    dialog.ScanRoots = [this] { return std::vector<fs::path> { dir_ / "disk" }; };
    // Answering No to the question scans nothing.
    messages_.Answers = { MsgAnswer::No };
    dialog.cmdScan_Click();
    EXPECT_EQ(Grid(dialog).rowCount(), 2);

    messages_.Answers = { MsgAnswer::Yes };
    dialog.cmdScan_Click();
    ASSERT_EQ(Grid(dialog).rowCount(), 3);
    // Packer is found through its pattern and takes the signature's category; Vim's signature also
    // matches disk/vim, but the listed Vim keeps its path.
    EXPECT_EQ(Cell(dialog, 2, 1), "Packer");
    EXPECT_EQ(Cell(dialog, 2, 2).toStdString(), (dir_ / "disk" / "sub" / "packer.exe").string());
    EXPECT_EQ(Cell(dialog, 2, 3), "Edit");
    EXPECT_EQ(Cell(dialog, 0, 2), "/bin/vim") << "a listed tool keeps its path";
    // The scan button is enabled again once the scan is over.
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("cmdScan"))->isEnabled());
}

TEST_F(frmManageToolsTest, signaturesThatCannotBeReadAreReportedAtTheScanWhichThenSearchesNothing)
{
    // Three ways to spoil the signatures: the file is removed, replaced by a folder, or rewritten
    // as UTF-16 text with a byte-order mark.
    const struct
    {
        const char* Name;
        std::function<void(const fs::path&)> Spoil;
    } cases[] = {
        { "missing", [](const fs::path& file) { fs::remove(file); } },
        { "a folder", [](const fs::path& file) { fs::remove(file), fs::create_directory(file); } },
        { "UTF-16 text",
            [](const fs::path& file) {
                std::ofstream(file, std::ios::binary) << std::string("\xFF\xFE[\0V\0]\0", 8);
            } },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        const auto signatures = dir_ / "Signatures.ini";
        // remove_all also clears a folder an earlier case may have left, and the file is rewritten
        // readable before this case spoils it.
        fs::remove_all(signatures);
        std::ofstream(signatures) << "[Packer]\nFilename = PACK*.EXE\n";
        each.Spoil(signatures);
        frmManageTools dialog(state_);
        dialog.show();
        EXPECT_TRUE(messages_.Messages.empty()) << "nothing is said until a scan needs the signatures";
        dialog.ScanRoots = [this] { return std::vector<fs::path> { dir_ / "disk" }; };
        messages_.Messages.clear();
        messages_.Answers = { MsgAnswer::Yes };
        // Clicking goes through the button's signal rather than calling the slot directly.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdScan")), Qt::LeftButton);

        const auto texts = messages_.Texts();
        ASSERT_EQ(texts.size(), 2U) << "the question, then one report";
        EXPECT_TRUE(texts[1].starts_with(
            "Error: The tool signatures could not be read, so a scan cannot recognise any tool."));
        EXPECT_NE(texts[1].find("File: " + signatures.string()), std::string::npos) << texts[1];
        EXPECT_EQ(Grid(dialog).rowCount(), 2) << "no tool was added";
        messages_.Messages.clear();
    }
}

TEST_F(frmManageToolsTest, theCategoriesDialogSeesTheStoredListAndItsChangesReachTheGrid)
{
    frmManageTools dialog(state_);
    Grid(dialog).item(0, 1)->setText(QStringLiteral("Neovim"));
    // The new title has reached the settings before the categories dialog opens, and the driver
    // adds a category there while that dialog is up. After it closes, the grid's combo box lists
    // three categories and the edit survives.
    ModalDriver<frmToolCats> driver([this](frmToolCats& categories) {
        EXPECT_TRUE(state_.AppSettings->VarExists(ToolsGroupName, "Neovim"));
        ASSERT_EQ(state_.AppSettings->SetVar(ToolFoldersGroupName, "Extra", "2"), 0);
        categories.reject();
    });
    dialog.cmdCategories_Click();
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(qobject_cast<QComboBox*>(Grid(dialog).cellWidget(0, 3))->count(), 3);
    EXPECT_EQ(Cell(dialog, 0, 1), "Neovim");
}

TEST_F(frmManageToolsTest, aScanThroughLongFolderNamesAndAVisitToTheCategoriesLeaveTheDialogAsItWas)
{
    fs::path deep = dir_ / "disk";
    // Seven nested folders of 40 letters each, a to g, give the scan long folder names to show.
    for (char level = 'a'; level < 'h'; ++level)
        deep /= std::string(40, level);
    fs::create_directories(deep);
    frmManageTools dialog(state_);
    dialog.ScanRoots = [this] { return std::vector<fs::path> { dir_ / "disk" }; };
    dialog.show();
    // Lets the window settle before its geometry is measured.
    QApplication::processEvents();
    const QRect screen = dialog.screen()->availableGeometry();
    ASSERT_TRUE(screen.contains(dialog.frameGeometry()));
    const QSize before = dialog.size();

    messages_.Answers = { MsgAnswer::Yes };
    dialog.cmdScan_Click();
    ModalDriver<frmToolCats> driver([](frmToolCats& categories) { categories.reject(); });
    dialog.cmdCategories_Click();
    QApplication::processEvents();

    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(dialog.size(), before);
    EXPECT_TRUE(screen.contains(dialog.frameGeometry()));
    for (const auto* button : dialog.findChildren<QPushButton*>()) {
        if (!button->isVisible())
            continue;
        // Every visible button must lie wholly inside the dialog after the scan and the visit to
        // the categories.
        EXPECT_TRUE(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())))
            << button->objectName().toStdString();
    }
}

TEST(ShippedSignatures, everyKnownToolHasAFileName)
{
    Config file;
    // Reads the Signatures.ini shipped in the source tree. It must have no duplicate groups, and
    // every group must yield a signature, which by the reading rules means each has a non-empty
    // Filename.
    ASSERT_EQ(file.OpenFile((fs::path(SORLENT_SOURCE_DIR) / "data" / "Signatures.ini").string()), 0);
    EXPECT_EQ(file.LastRead().DuplicateCount, 0);
    EXPECT_EQ(ReadToolSignatures(file).size(), static_cast<std::size_t>(file.Groups().Count()));
}

} // namespace
} // namespace sorlent::test
