/*
 * Exercises the find-all dialog through real Qt widgets and input events. The fixture builds three
 * small data files from one people template and adds them to the workspace in a fixed order. It
 * makes Camp.esp the current file and gives the dialog a page that records each GotoRecord call. A
 * main window that logs its status and progress calls writes into one shared log, so tests can
 * check how the dialog finishes with it. Each test loads a fresh shown dialog, types criteria,
 * presses Find All and reads back the grid's record ID, subrecord, property and file name columns.
 */
#include "search/frmSearchAll.h"

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "platform/ProgressCallback.h"
#include "platform/StatusTextCallback.h"
#include "platform/YieldHook.h"
#include "support/DataFileBuilder.h"
#include "support/QtPrinting.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"
#include "workspace/esFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Log = std::vector<std::string>;

// One record type, NPC_, whose NAME subrecord holds the ID property that PropID points at and
// whose FNAM subrecord holds Name; the grid rows below show them as "NAME|ID" and "FNAM|Name".
const char* const PeopleTemplate = R"([NPC_]
PropID = NAME:ID
[NPC_.NAME]
ID = STRING,0
[NPC_.FNAM]
Name = STRING,0
)";

/// The main window: its status text and its progress display, whose pass through the event loop goes
/// through the yield hook, as the real window's does.
class RecordingMainWindow final : public ProgressCallback, public StatusTextCallback
{
public:
    explicit RecordingMainWindow(Log& log)
        : log_(log)
    { }

    void Waiting(std::int32_t, const std::string& Action) override
    {
        log_.push_back("Waiting " + Action);
        // Runs whatever ScopedYieldHook has installed; the Esc test relies on this to deliver a
        // key press in the middle of a search.
        YieldToEventLoop();
    }
    void DoneWaiting() override { log_.push_back("DoneWaiting"); }
    void SetStatusText() override { log_.push_back("SetStatusText"); }

private:
    Log& log_;
};

/// The editor window as the dialog reaches it: it records where it was sent.
class RecordingPage final : public EditorPage
{
public:
    [[nodiscard]] bool Busy() const override { return false; }
    [[nodiscard]] bool Showfile() override { return true; }
    bool GotoRecord(const std::string& CatKey, const std::string& RecordKey, const std::string& FileKey,
        const std::string& SubRecordKey, bool AddToHistory, bool ForceNewNavigate, bool NoTreeFocus) override
    {
        // std::to_string turns each bool into "1" or "0", so "100" means only AddToHistory was
        // set.
        Visits.push_back(CatKey + "|" + RecordKey + "|" + FileKey + "|" + SubRecordKey + "|"
            + std::to_string(AddToHistory) + std::to_string(ForceNewNavigate) + std::to_string(NoTreeFocus));
        return true;
    }

    Log Visits;
};

/// Three open files in this order: Town.esp (people fargoth and guard), the clipboard (vivec) and
/// Camp.esp (the current file: people ulfgar and hrisskar).
class SearchAllTest : public testing::Test
{
protected:
    SearchAllTest()
    {
        // The template goes into state_ before any Open, since Open copies state_.FormatTemplate
        // into each file.
        const auto formatTemplate = TemplateFromText(PeopleTemplate);
        state_.FormatTemplate = formatTemplate;
        files_->SetConfig(formatTemplate);
        // This opening order is the order in which the all-files search reports its rows, with the
        // clipboard between the two files.
        Open("Town.esp", { "fargoth", "guard" });
        Open("<Clipboard>", { "vivec" });
        Open("Camp.esp", { "ulfgar", "hrisskar" });
        // The key is the full path, the key Camp.esp was added under; the current-file search in
        // the second test finds only its two people.
        state_.CurrentFileKey = (folder_ / "Camp.esp").string();
        state_.CurrentEditorForm = &page_;
    }
    // QPointer::data() is null once the dialog has been deleted, and deleting null does nothing;
    // the dialog goes before the members it holds references to.
    ~SearchAllTest() override { delete dialog_.data(); }

    void Open(const std::string& name, const std::vector<std::string>& people)
    {
        DataFileBuilder builder;
        builder.Header();
        for (const auto& id : people)
            builder.Record("NPC_").SubZ("NAME", id).SubZ("FNAM", "Name of " + id);
        auto file = std::make_shared<esfile>();
        file->FormatTemplate = state_.FormatTemplate;
        file->FileTitle = name;
        // The clipboard is written to disk as clipboard.esp, then its FileName is replaced so that
        // it is added under "<Clipboard>", the name its rows show in the file column.
        LoadBuilt(*file, builder, folder_ / (name == "<Clipboard>" ? "clipboard.esp" : name));
        if (name == "<Clipboard>")
            file->FileName = name;
        ASSERT_NE(files_->Add(file->FileName, file), nullptr);
    }

    /// A fresh dialog, shown; `pacer` decides when it shows progress.
    frmSearchAll& Load(SearchProgressPacer pacer = SearchProgressPacer())
    {
        delete dialog_.data();
        // The recording main window serves as both the progress and the status-text callback, so
        // both kinds of call land in one log in order.
        dialog_ = new frmSearchAll(state_, &main_, &main_, nullptr, std::move(pacer));
        dialog_->show();
        dialog_->activateWindow();
        // EXPECT rather than ASSERT, since an ASSERT cannot return from a function that returns a
        // reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_));
        return *dialog_;
    }

    template <class Control> Control* Find(const char* name)
    {
        auto* control = dialog_->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QTableView* Grid() { return Find<QTableView>("sggRef"); }

    /// Searches with the criteria typed in.
    void FindAll(const QString& text, const QString& recordType = {}, bool allFiles = false)
    {
        Find<QLineEdit>("txtfind")->setText(text);
        Find<QComboBox>("cmbRecordType")->setEditText(recordType);
        Find<QCheckBox>("chkFindInFiles")->setChecked(allFiles);
        QTest::mouseClick(Find<QPushButton>("cmdFind"), Qt::LeftButton);
    }

    /// The grid's shown cells: record ID, subrecord, property and file name, joined by "|".
    Log GridRows()
    {
        Log rows;
        const auto* model = Grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            // Hidden columns still answer through the model, so column 7 is read even when the
            // current-file search hides it.
            for (int column : { 3, 4, 5, 7 })
                cells << model->index(row, column).data().toString();
            rows.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
        return rows;
    }

    ScriptedMessageService messages_;
    TempDir folder_;
    std::shared_ptr<esFiles> files_ = std::make_shared<esFiles>();
    // Members are built in declaration order: state_ needs folder_ and files_, and main_ needs
    // log_, so they stay below them.
    ApplicationState state_ { folder_.Path(), files_ };
    Log log_;
    RecordingMainWindow main_ { log_ };
    RecordingPage page_;
    QPointer<frmSearchAll> dialog_;
};

// With no criteria typed, Find All is off, Go To has no row to go to, and the record-type list
// holds a single item.
TEST_F(SearchAllTest, OpensWithEmptyCriteriaAndGrid)
{
    Load();
    EXPECT_EQ(dialog_->windowTitle(), "Find All Instances ");
    EXPECT_EQ(Find<QPushButton>("cmdFind")->text(), " Find All");
    EXPECT_FALSE(Find<QPushButton>("cmdFind")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("cmdGoto")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("cmdCancel")->isEnabled());
    EXPECT_EQ(Grid()->model()->rowCount(), 0);
    EXPECT_EQ(Find<QComboBox>("cmbRecordType")->count(), 1);
    for (int hidden : { 0, 6, 7, 8 })
        EXPECT_TRUE(Grid()->isColumnHidden(hidden)) << hidden;
    EXPECT_FALSE(Grid()->isColumnHidden(1)) << "Icon";
}

TEST_F(SearchAllTest, SearchesTheCurrentFileOrEveryOpenFileInWorkspaceOrder)
{
    Load();
    // Without the all-files box, only the current file, Camp.esp, is searched, and the file column
    // stays hidden.
    FindAll({}, QStringLiteral("NPC_"));
    EXPECT_EQ(GridRows(), (Log { "ulfgar|||Camp.esp", "hrisskar|||Camp.esp" }));
    EXPECT_TRUE(Grid()->isColumnHidden(7));
    EXPECT_FALSE(Grid()->model()->index(0, 1).data(Qt::DecorationRole).value<QIcon>().isNull()) << "Icon";

    // The lower-case text matches each "Name of ..." value, so the search ignores case here.
    FindAll(QStringLiteral("name of"), QStringLiteral("NPC_"), true);
    EXPECT_EQ(GridRows(),
        (Log { "fargoth|FNAM|Name|Town.esp", "guard|FNAM|Name|Town.esp", "vivec|FNAM|Name|<Clipboard>",
            "ulfgar|FNAM|Name|Camp.esp", "hrisskar|FNAM|Name|Camp.esp" }));
    EXPECT_FALSE(Grid()->isColumnHidden(7)) << "File Name";
    EXPECT_TRUE(Find<QPushButton>("cmdGoto")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("txtfind")->isEnabled());
}

TEST_F(SearchAllTest, GoToTakesTheEditorWindowToTheRowAndStaysOpen)
{
    Load();
    FindAll(QStringLiteral("guard"), {}, true);
    // guard matches its own NAME and the text "Name of guard" in FNAM, which gives two rows from
    // Town.esp.
    ASSERT_EQ(GridRows(), (Log { "guard|NAME|ID|Town.esp", "guard|FNAM|Name|Town.esp" }));
    log_.clear();

    Grid()->setCurrentIndex(Grid()->model()->index(1, 3));
    QTest::mouseClick(Find<QPushButton>("cmdGoto"), Qt::LeftButton);
    // A double click on a row does the same.
    const QRect cell = Grid()->visualRect(Grid()->model()->index(0, 3));
    // A single click first makes row 0 current, so the double click goes to its NAME subrecord.
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());

    const std::string town = (folder_ / "Town.esp").string();
    EXPECT_EQ(page_.Visits, (Log { "NPC_|NPC_2|" + town + "|FNAM|100", "NPC_|NPC_2|" + town + "|NAME|100" }));
    // Each go-to logs SetStatusText then DoneWaiting on the main window, with no Waiting.
    EXPECT_EQ(log_, (Log { "SetStatusText", "DoneWaiting", "SetStatusText", "DoneWaiting" }));
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(GridRows().size(), 2u);
}

TEST_F(SearchAllTest, EnterOnARowGoesToItsRecordInsteadOfSearchingAgain)
{
    Load();
    FindAll(QStringLiteral("guard"), {}, true);
    ASSERT_EQ(GridRows().size(), 2u);
    log_.clear();

    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(0, 3));
    // Down makes row 1, the FNAM row, current before the Enter keys arrive.
    QTest::keyClick(Grid(), Qt::Key_Down);
    // Enter of the keypad comes with the keypad modifier on X11.
    const struct
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } enters[] = { { Qt::Key_Return, {} }, { Qt::Key_Enter, {} }, { Qt::Key_Enter, Qt::KeypadModifier } };
    for (const auto& enter : enters)
        QTest::keyClick(Grid(), enter.Key, enter.Modifiers);

    const std::string town = (folder_ / "Town.esp").string();
    const std::string visit = "NPC_|NPC_2|" + town + "|FNAM|100";
    EXPECT_EQ(page_.Visits, (Log { visit, visit, visit }));
    EXPECT_EQ(Grid()->currentIndex().row(), 1) << "no new search chose the first row again";
    EXPECT_EQ(log_,
        (Log { "SetStatusText", "DoneWaiting", "SetStatusText", "DoneWaiting", "SetStatusText",
            "DoneWaiting" }));
}

TEST_F(SearchAllTest, EscDuringASearchClosesAtOnceAndAddsNoRow)
{
    // Progress shows at every step, and the main window's pass through the event loop delivers an Esc.
    Load(SearchProgressPacer(YieldPacer(std::chrono::milliseconds(0))));
    int rowsAtEsc = -1;
    bool hiddenAtOnce = false;
    // Waiting calls this hook through YieldToEventLoop at each progress step, for as long as the
    // test runs.
    const ScopedYieldHook yield([&] {
        // Only the first yield acts, so Esc is pressed once and rowsAtEsc keeps the row count seen
        // at that moment.
        if (rowsAtEsc >= 0)
            return;
        rowsAtEsc = Grid()->model()->rowCount();
        QTest::keyClick(dialog_, Qt::Key_Escape);
        hiddenAtOnce = !dialog_->isVisible();
    });
    FindAll({}, QStringLiteral("NPC_"), true);

    EXPECT_TRUE(hiddenAtOnce);
    ASSERT_TRUE(dialog_) << "the dialog object outlives the search";
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    // No row is added after Esc.
    EXPECT_EQ(Grid()->model()->rowCount(), rowsAtEsc);
    ASSERT_GE(log_.size(), 2u);
    EXPECT_EQ((Log { log_.end() - 2, log_.end() }), (Log { "SetStatusText", "DoneWaiting" }));
    // Only one SetStatusText is logged, so the stopped search finishes with the main window once.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "SetStatusText"), 1);
}

TEST_F(SearchAllTest, CancelClosesAndPutsTheMainWindowToRest)
{
    Load();
    QTest::mouseClick(Find<QPushButton>("cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());
    // Cancel with no search logs only the closing pair.
    EXPECT_EQ(log_, (Log { "SetStatusText", "DoneWaiting" }));
}

} // namespace
} // namespace sorlent::test
