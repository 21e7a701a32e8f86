/*
 * Tests the ID index dialog over a temporary game data folder whose workspace is a
 * SlowReleaseWorkspace. That workspace lets each test see which files the dialog loaded and make
 * releasing a file take time. The dialog's grid lists the data files, and tests drive it through
 * cell clicks, keys and the batch buttons. They then check the .idx files under the Indices
 * folder, the grid's columns, the messages raised and what the workspace still holds. PaintedTexts
 * records what the status panel actually painted, so the order of step texts can be checked. The
 * last test opens the dialog through the main window's command.
 */
#include "shell/frmIndex.h"

#include "app/ProgressStrip.h"
#include "engine/IndexFileNames.h"
#include "engine/esfile.h"
#include "shell/GameDataFolderFixture.h"
#include "shell/MainWindowFixture.h"
#include "support/DataFileBuilder.h"
#include "support/KeyPanelChecks.h"
#include "support/KeyboardPath.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "workspace/esFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;

/// A workspace that notes the files added to it and takes a while to release one, yielding meanwhile
/// with a step text of its own, as releasing a large file does.
class SlowReleaseWorkspace final : public esFiles
{
public:
    using esFiles::Remove;

    // Records the key before loading, so a test can tell whether the dialog loaded a file itself
    // or used one that was already open.
    std::shared_ptr<esfile> Add(std::string_view FileName) override
    {
        Added.emplace_back(FileName);
        return esFiles::Add(FileName);
    }
    void Remove(std::string_view key) override
    {
        // Sets its own step text first, so the status panel can show a release step after the
        // file's steps.
        SetProgAction("Releasing records");
        QElapsedTimer waited;
        waited.start();
        // Spins the event loop for ReleaseMilliseconds, at most 10 ms per pass, so the dialog
        // repaints while the release is in progress. At the default of 0 the loop never runs and
        // the release happens at once.
        while (waited.elapsed() < ReleaseMilliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        esFiles::Remove(key);
    }

    std::vector<std::string> Added;
    int ReleaseMilliseconds = 0;
};

/// The texts a label is painted with while it lives, in order, each once however often it is painted; the
/// empty text is left out. A step text is painted at once, so every step of a shown dialog is seen.
class PaintedTexts final : public QObject
{
public:
    // Holds a reference to the label, so the label must outlive this object.
    explicit PaintedTexts(QLabel& label)
        : label_(label)
    {
        label_.installEventFilter(this);
    }

    [[nodiscard]] const std::vector<std::string>& Texts() const noexcept { return texts_; }

private:
    // Reads the label's text on each paint event and drops empty texts and repeats of the last
    // entry. A text that comes back after a different one is recorded again. Returning the base
    // result never consumes the event, so the label still paints.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &label_ && event->type() == QEvent::Paint) {
            const auto text = label_.text().toStdString();
            if (!text.empty() && (texts_.empty() || texts_.back() != text))
                texts_.push_back(text);
        }
        return QObject::eventFilter(watched, event);
    }

    QLabel& label_;
    std::vector<std::string> texts_;
};

// Reads the whole file as bytes. A file that cannot be opened yields an empty string, which the
// damaged-file test guards against.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class frmIndexTest : public GameDataFolderTest<SlowReleaseWorkspace>
{
protected:
    /// Writes a small data file named `name` into the data folder: a header and two game settings.
    fs::path DataFile(const std::string& name)
    {
        DataFileBuilder builder;
        builder.Header();
        for (const char* setting : { "sFirst", "sSecond" })
            builder.Record("GMST").SubZ("NAME", setting).SubZ("STRV", "text");
        // Writes into the data folder and returns the path written, which a caller can add to the
        // workspace.
        return builder.Write(dataFiles_ / name);
    }

    // The expected index name is the data file's full name with .idx appended, for example
    // A.esm.idx.
    [[nodiscard]] fs::path IndexOf(const std::string& name) const { return indices_ / (name + ".idx"); }

    [[nodiscard]] static QTableWidget& Grid(frmIndex& dialog)
    {
        // Dereferences the lookup, so the dialog must have a grid named sggFiles.
        return *dialog.findChild<QTableWidget*>("sggFiles");
    }
    [[nodiscard]] static std::vector<std::string> Column(frmIndex& dialog, int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < Grid(dialog).rowCount(); ++row)
            texts.push_back(Grid(dialog).item(row, column)->text().toStdString());
        return texts;
    }
    /// Clicks the action cell of the file `name`.
    static void ClickAction(frmIndex& dialog, const std::string& name)
    {
        QTableWidget& grid = Grid(dialog);
        // An exact match on the whole text never hits the hidden Path column, because that column
        // holds the full path. The match found is therefore the File cell.
        const auto found = grid.findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_FALSE(found.empty()) << name;
        // Emits the grid's signal directly, which stands for a mouse click on the Action cell of
        // that row.
        emit grid.cellClicked(found.front()->row(), frmIndex::Action);
    }

    const fs::path indices_ = folder_ / "Indices";
};

TEST_F(frmIndexTest, listsTheDataFolderOfTheRegistryMastersFirstEachGroupSorted)
{
    // The text file and the directory named like a master are both expected to be left out of the
    // list.
    for (const char* name : { "plug.esp", "b.esm", "X.ESP", "A.ESM", "notes.txt" })
        DataFile(name);
    fs::create_directory(dataFiles_ / "folder.esm");

    frmIndex dialog(state_);

    // Both sides are made canonical, because the dialog may spell the same folder differently.
    EXPECT_EQ(fs::canonical(dialog.DataFolder()), fs::canonical(dataFiles_));
    EXPECT_EQ(
        Column(dialog, frmIndex::File), (std::vector<std::string> { "A.ESM", "b.esm", "plug.esp", "X.ESP" }));
    // Row 2 is plug.esp, and its hidden Path cell holds the full path inside the data folder.
    EXPECT_EQ(Column(dialog, frmIndex::Path)[2], (dialog.DataFolder() / "plug.esp").string());
    EXPECT_TRUE(Grid(dialog).isColumnHidden(frmIndex::Path));
    EXPECT_EQ(Grid(dialog).currentRow(), 0);
    EXPECT_EQ(Grid(dialog).currentColumn(), frmIndex::File);
}

TEST_F(frmIndexTest, tabLeavesTheGridForTheButtonsAndTheArrowsMoveWithinIt)
{
    for (const char* name : { "A.esm", "B.esp", "C.esp" })
        DataFile(name);
    frmIndex dialog(state_);
    ASSERT_TRUE(FocusIn(dialog, Grid(dialog)));

    // The Down arrow stays in the grid and moves to the next row.
    QTest::keyClick(&Grid(dialog), Qt::Key_Down);
    EXPECT_EQ(Grid(dialog).currentRow(), 1);
    std::vector<QString> reached;
    // Five Tabs from the grid reach only the buttons, in this order, so Tab leaves the grid
    // instead of moving across its cells.
    for (QWidget* control : FocusPath(5))
        reached.push_back(control->objectName());
    EXPECT_EQ(reached,
        (std::vector<QString> {
            "cmdIndexAll", "cmdReIndexAll", "cmdIndexNotIndexed", "cmdSupportFiles", "cmdOK" }));
}

TEST_F(frmIndexTest, spaceOrEnterOnAnActionCellIndexesItsFileAndEnterElsewherePressesOK)
{
    for (const char* name : { "A.esm", "B.esp", "C.esp", "D.esp" })
        DataFile(name);
    frmIndex dialog(state_);
    ASSERT_TRUE(FocusIn(dialog, Grid(dialog)));
    QTableWidget& grid = Grid(dialog);

    // Enter of the keypad comes with the keypad modifier on X11.
    const struct
    {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } presses[] = { { "B.esp", Qt::Key_Space, {} }, { "C.esp", Qt::Key_Return, {} },
        { "A.esm", Qt::Key_Enter, {} }, { "D.esp", Qt::Key_Enter, Qt::KeypadModifier } };
    for (const auto& each : presses) {
        SCOPED_TRACE(each.Name);
        const int row = grid.findItems(QString::fromLatin1(each.Name), Qt::MatchExactly).front()->row();
        grid.setCurrentCell(row, frmIndex::File);
        // Two presses of Right move from the File cell to the Action cell; the hidden Path column
        // is skipped.
        QTest::keyClick(&grid, Qt::Key_Right);
        QTest::keyClick(&grid, Qt::Key_Right);
        ASSERT_EQ(grid.currentColumn(), frmIndex::Action);
        // Each case covers one key. The keypad Enter is sent once without a modifier and once with
        // the keypad modifier, so both forms are handled.
        QTest::keyClick(&grid, each.Key, each.Modifiers);
        EXPECT_TRUE(fs::exists(IndexOf(each.Name)));
        EXPECT_TRUE(dialog.isVisible()) << "the key indexes; it does not press OK";
        EXPECT_EQ(grid.currentRow(), row) << "the keyboard stays on the row it worked on";
        EXPECT_EQ(QApplication::focusWidget(), &grid);
    }

    // On the File cell, Return is not taken by the grid and presses the default button, which
    // accepts the dialog.
    grid.setCurrentCell(0, frmIndex::File);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(frmIndexTest, aSingleFileOrNoneLeavesNoCurrentCell)
{
    {
        frmIndex dialog(state_);
        EXPECT_EQ(Grid(dialog).rowCount(), 0);
    }
    DataFile("Only.esp");
    frmIndex dialog(state_);
    EXPECT_EQ(Grid(dialog).rowCount(), 1);
    // With a single row there is no current item, unlike the first-row current cell the sorting
    // test checks with four files.
    EXPECT_EQ(Grid(dialog).currentItem(), nullptr);
}

TEST_F(frmIndexTest, theIndexedStateFollowsTheIndicesFolder)
{
    for (const char* name : { "Fresh.esm", "Stale.esm", "Cased.esp", "None.esp" })
        DataFile(name);
    WriteTo(indices_ / "Fresh.esm.idx", "0");
    // The index is matched without regard to case, so cased.ESP.IDX counts for Cased.esp.
    WriteTo(indices_ / "cased.ESP.IDX", "0");
    // An index older than its data file still counts: age is not compared.
    WriteTo(indices_ / "Stale.esm.idx", "0");
    // Makes the index a day older than its data file.
    fs::last_write_time(
        indices_ / "Stale.esm.idx", fs::last_write_time(dataFiles_ / "Stale.esm") - std::chrono::hours(24));

    frmIndex dialog(state_);

    EXPECT_EQ(Column(dialog, frmIndex::File),
        (std::vector<std::string> { "Fresh.esm", "Stale.esm", "Cased.esp", "None.esp" }));
    EXPECT_EQ(Column(dialog, frmIndex::Indexed),
        (std::vector<std::string> { "Indexed", "Indexed", "Indexed", "" }));
    EXPECT_EQ(Column(dialog, frmIndex::Action),
        (std::vector<std::string> { "Re-index File", "Re-index File", "Re-index File", "Index File" }));
    // A file that has an index and one that has none show their action in different foreground
    // colours.
    EXPECT_EQ(Grid(dialog).item(0, frmIndex::Action)->foreground().color(), QColor(0, 112, 185));
    EXPECT_EQ(Grid(dialog).item(3, frmIndex::Action)->foreground().color(), QColor(0, 0, 255));
}

TEST_F(frmIndexTest, aFileThatWasNotOpenIsLoadedIndexedAndReleasedWithStatusInOrder)
{
    DataFile("A.esm");
    DataFile("B.esp");
    // A 250 ms release keeps the unloading step on screen long enough for the panel to paint it.
    files_->ReleaseMilliseconds = 250;
    frmIndex dialog(state_);
    dialog.show();
    QLabel* panel = dialog.findChild<QLabel*>("Status1Text");
    ASSERT_NE(panel, nullptr) << "the status bar's text panel";
    const PaintedTexts painted(*panel);
    // The workspace count before the click should come back once the dialog has released the file
    // it loaded.
    const auto before = files_->Count();

    ClickAction(dialog, "A.esm");

    EXPECT_TRUE(fs::exists(IndexOf("A.esm")));
    EXPECT_EQ(files_->Count(), before);
    EXPECT_FALSE(files_->Exists((dataFiles_ / "A.esm").string()));
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(Column(dialog, frmIndex::Indexed), (std::vector<std::string> { "Indexed", "" }));
    // The streamed text is built only when the expectation fails, which means at least one message
    // exists for front().
    EXPECT_TRUE(messages_.Messages.empty()) << messages_.Texts().front();

    // The file's own steps, then the release's, then the panel is emptied.
    EXPECT_EQ(panel->text(), "");
    const auto& shown = painted.Texts();
    ASSERT_FALSE(shown.empty());
    // The first text that begins with "Unloading: " divides the file's own steps from the
    // release's.
    const auto unloading = std::find_if(
        shown.begin(), shown.end(), [](const std::string& text) { return text.starts_with("Unloading: "); });
    ASSERT_NE(unloading, shown.end());
    EXPECT_EQ(*unloading, "Unloading: Releasing records");
    // At least one step of the file itself must have been painted before the release.
    EXPECT_NE(unloading, shown.begin());
    for (auto text = shown.begin(); text != unloading; ++text)
        EXPECT_TRUE(text->starts_with("A.esm: ")) << *text;
    for (auto text = unloading; text != shown.end(); ++text)
        EXPECT_TRUE(text->starts_with("Unloading: ")) << *text;
}

TEST_F(frmIndexTest, theStatusBarShowsTheKeyboardStatesBeforeTheStepText)
{
    DataFile("A.esm");
    frmIndex dialog(state_);
    dialog.show();
    ExpectKeyPanelsBeforeText(dialog, "Status1Text");
    ExpectInsertKeyShown(dialog);
}

TEST_F(frmIndexTest, anOpenFileIsIndexedInPlaceAndStaysOpen)
{
    const std::string path = DataFile("Open.esp").string();
    DataFile("Other.esp");
    // Opens the file in the workspace before the dialog is made, so the dialog finds it already
    // loaded.
    const auto open = files_->Add(path);
    open->FileTitle = "Open.esp";
    ASSERT_EQ(open->LoadFile(path, true, false, nullptr), esfile::LoadSucceeded);
    // Clears the log of this manual add, so any later entry can only come from the dialog.
    files_->Added.clear();
    frmIndex dialog(state_);

    ClickAction(dialog, "Open.esp");

    EXPECT_TRUE(fs::exists(IndexOf("Open.esp")));
    EXPECT_TRUE(files_->Added.empty());
    ASSERT_TRUE(files_->Exists(path));
    // The same esfile object is still registered, showing that the dialog indexed it in place
    // without reloading it.
    EXPECT_EQ(files_->Item(path), open);
}

TEST_F(frmIndexTest, aDamagedFileKeepsItsOldIndexAndIsReportedOnce)
{
    DataFile("Broken.esp");
    frmIndex dialog(state_);
    // The first click on the intact file writes the good index that the damaged run must leave
    // alone.
    ClickAction(dialog, "Broken.esp");
    const std::string goodIndex = ReadAll(IndexOf("Broken.esp"));
    ASSERT_FALSE(goodIndex.empty());

    // The last record claims more bytes than the file holds: only part of the file can be read.
    DataFileBuilder damaged;
    damaged.Header().Record("GMST").SubZ("NAME", "sFirst").SubZ("STRV", "text").SizeField(4000);
    damaged.Write(dataFiles_ / "Broken.esp");
    ClickAction(dialog, "Broken.esp");

    // The failed run leaves the earlier index byte for byte as it was.
    EXPECT_EQ(ReadAll(IndexOf("Broken.esp")), goodIndex);
    ASSERT_EQ(messages_.Messages.size(), 1U);
    EXPECT_NE(
        messages_.Messages.front().Text.find("The ID index of Broken.esp is not built."), std::string::npos);
    // The damaged file is still released, and the dialog is enabled again after the message.
    EXPECT_FALSE(files_->Exists((dataFiles_ / "Broken.esp").string()));
    EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(frmIndexTest, aMissingFileWritesNoIndexAndGivesOneMessage)
{
    DataFile("Gone.esp");
    frmIndex dialog(state_);
    // The file is removed after the grid was filled, so the grid still offers it when clicked.
    fs::remove(dataFiles_ / "Gone.esp");

    ClickAction(dialog, "Gone.esp");

    EXPECT_FALSE(fs::exists(IndexOf("Gone.esp")));
    ASSERT_EQ(messages_.Messages.size(), 1U);
    EXPECT_NE(messages_.Messages.front().Text.find("does not exist"), std::string::npos);
    // After the failed attempt the grid is refilled from the folder, and the missing file's row is
    // gone.
    EXPECT_EQ(Grid(dialog).rowCount(), 0);
}

TEST_F(frmIndexTest, waitingMovesTheBarWithoutPassingTheEnds)
{
    struct Case
    {
        int start;
        int percent;
        int shown;
    };
    for (const Case& each :
        { Case { 0, 150, 100 }, Case { 100, -1, 1 }, Case { 40, -1, 41 }, Case { 40, 7, 7 } }) {
        // A new dialog per case makes each bar start from its own first Waiting call.
        frmIndex dialog(state_);
        auto* bar = dialog.findChild<ProgressStrip*>("Progress1");
        dialog.Waiting(each.start, "step");
        dialog.Waiting(each.percent, "step");
        EXPECT_EQ(bar->value(), each.shown) << each.start << " then " << each.percent;
    }
}

TEST_F(frmIndexTest, theBatchCommandsAskAndIndexTheRowsThatPassTheirTest)
{
    struct Case
    {
        const char* button;
        MsgAnswer answer;
        std::vector<std::string> loaded;
    };
    const std::vector<Case> cases {
        { "cmdIndexAll", MsgAnswer::No, {} },
        { "cmdReIndexAll", MsgAnswer::No, {} },
        { "cmdIndexNotIndexed", MsgAnswer::No, {} },
        { "cmdIndexAll", MsgAnswer::Yes, { "A.esm", "B.esm", "C.esp" } },
        { "cmdReIndexAll", MsgAnswer::Yes, { "B.esm" } },
        { "cmdIndexNotIndexed", MsgAnswer::Yes, { "A.esm", "C.esp" } },
    };
    for (const char* name : { "A.esm", "B.esm", "C.esp" })
        DataFile(name);
    for (const Case& each : cases) {
        // Each case starts from an Indices folder that holds only B.esm's index, with the
        // placeholder content "0".
        fs::remove_all(indices_);
        fs::create_directory(indices_);
        WriteTo(indices_ / "B.esm.idx", "0");
        files_->Added.clear();
        messages_.Messages.clear();
        // One scripted answer is queued per case; the check below expects exactly one YesNo
        // question.
        messages_.Answers = { each.answer };
        frmIndex dialog(state_);

        dialog.findChild<QPushButton*>(each.button)->click();

        std::vector<std::string> loaded;
        for (const std::string& key : files_->Added)
            loaded.push_back(fs::path(key).filename().string());
        EXPECT_EQ(loaded, each.loaded) << each.button;
        ASSERT_EQ(messages_.Messages.size(), 1U) << each.button;
        EXPECT_EQ(messages_.Messages.front().Buttons, MsgButtons::YesNo);
        // B.esm's index keeps its placeholder content exactly when B.esm was not loaded, that is,
        // when it was not re-indexed.
        EXPECT_EQ(ReadAll(IndexOf("B.esm")) == "0",
            std::find(loaded.begin(), loaded.end(), "B.esm") == loaded.end())
            << each.button;
    }
}

TEST_F(MainWindowTest, manageIdIndicesShowsTheIndexDialogModallyOverTheMainWindow)
{
    const ScopedWinePrefix prefix(folder_ / "prefix");
    Start();
    QWidget* owner = nullptr;
    // The driver runs this when the dialog is shown modally, records its parent and accepts it so
    // exec returns.
    ModalDriver<frmIndex> driver([&](frmIndex& dialog) {
        owner = dialog.parentWidget();
        dialog.accept();
    });

    Command(CommandId::mnuFileIndexManager)->trigger();

    // The dialog must have been shown modally exactly once by the menu command.
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(owner, window_.get());
}

} // namespace
} // namespace sorlent::test
