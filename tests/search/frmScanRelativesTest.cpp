/*
 * Checks the relatives wizard, which lists the records that a delete, cut or copy would affect and
 * lets the user choose each one's action. The fixture opens the people file with a reference
 * index. Load fills the Dlg fields of ApplicationState that the wizard reads, then shows the
 * wizard; the scan starts once the window is up. The results appear on Tab1, in grid 0 for the
 * selected entries, 1 for ancestors and 2 for descendants. CountingWorkspace counts
 * ProcessRelatives and records its arguments, then still runs it, so tests see both how often the
 * actions were carried out and what they did to the file.
 */
#include "search/frmScanRelatives.h"

#include "app/ApplicationState.h"
#include "engine/esfile.h"
#include "platform/YieldHook.h"
#include "support/ModalDriver.h"
#include "support/QtPrinting.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessageService.h"
#include "workspace/RelativesFixture.h"
#include "workspace/esFiles.h"

#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Lines = std::vector<std::string>;

/// The workspace, counting how often the actions are carried out and for which progress window.
class CountingWorkspace final : public esFiles
{
public:
    // The call is recorded first and then passed on, so completing an operation still changes the
    // file as it would without the counter.
    void ProcessRelatives(
        std::string DestFileKey, ProgressCallback* frmWaiting, bool ReplaceClipboard) override
    {
        ++Processed;
        Window = frmWaiting;
        Replaced = ReplaceClipboard;
        esFiles::ProcessRelatives(std::move(DestFileKey), frmWaiting, ReplaceClipboard);
    }

    int Processed = 0;
    ProgressCallback* Window = nullptr;
    bool Replaced = false;
};

/// The main window: the wizard's owner and the progress window of carrying the actions out.
class OwnerWindow final : public QWidget, public RecordingProgress
{ };

/// The people file of the workspace tests (fargoth, a Dark Elf who knows fireball and whom the guard
/// follows), open in the workspace, and the wizard over it.
class ScanRelativesTest : public testing::Test
{
protected:
    // The plain fixture uses the people file as it is. Subclasses pass a larger file through the
    // other constructor.
    ScanRelativesTest()
        : ScanRelativesTest(People())
    { }

    explicit ScanRelativesTest(const DataFileBuilder& people)
    {
        // The index folder must exist before the file is given it and the reference index is
        // built. The relatives scan relies on that index.
        std::filesystem::create_directory(folder_.Path() / "Indices");
        file_ = std::make_shared<esfile>();
        file_->FormatTemplate = PeopleTemplate("@Requirement = 0");
        file_->FileTitle = "People.esp";
        file_->IndexFolder = folder_.Path() / "Indices";
        LoadBuilt(*file_, people, folder_.Path() / "People.esp");
        EXPECT_EQ(file_->BuildReferenceIndex(nullptr).Error, 0);
        files_->SetConfig(file_->FormatTemplate);
        EXPECT_NE(files_->Add(file_->FileName, file_), nullptr);
        // This option is expected to reach ProcessRelatives as ReplaceClipboard, which one test
        // checks.
        state_.Options.ReplaceClipboard = true;
    }

    /// Loads the wizard for `operation` on the record `recordKey` and shows it; the scan runs once the
    /// window is up. `during` runs at each yield while the scan is busy.
    frmScanRelatives& Load(EditAction operation, const std::string& recordKey)
    {
        // These fields are what the wizard reads at construction. A single record is chosen, not
        // the marked ones. The extra text is the record type, the first four characters of the
        // key: "NPC_3" gives "NPC_".
        state_.DlgEditAction = operation;
        state_.DlgMarkedMode = false;
        state_.DlgFileKey = file_->FileName;
        state_.DlgRecordKey = recordKey;
        state_.DlgSubrecordKey.clear();
        state_.DlgExtraText = recordKey.substr(0, 4);
        dialog_ = std::make_unique<frmScanRelatives>(state_, &owner_);
        dialog_->show();
        return *dialog_;
    }

    /// Waits until the scan has ended: the results are shown or the wizard has closed.
    void WaitForResults()
    {
        // Either condition ends the wait, since a scan that is closed or cancelled never shows the
        // tabs.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return Child<QTabWidget>("Tab1")->isVisible() || !dialog_->isVisible(); }));
    }

    frmScanRelatives& Results(EditAction operation, const std::string& recordKey)
    {
        auto& dialog = Load(operation, recordKey);
        WaitForResults();
        return dialog;
    }

    template <class T> T* Child(const QString& name) const
    {
        auto* child = dialog_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    template <class T> T* Child(const char* name) const { return Child<T>(QString::fromLatin1(name)); }
    // The index is appended to the name: "sggRelatives" with 2 finds "sggRelatives2".
    template <class T> T* Child(const char* name, int index) const
    {
        return Child<T>(QString::fromLatin1(name) + QString::number(index));
    }

    QTableWidget* Grid(int index) const { return Child<QTableWidget>("sggRelatives", index); }

    /// Every row of grid `index`, its shown cells (all but the key) joined by "|".
    Lines Rows(int index) const
    {
        // Column 0 holds the hidden key, so the rows start at the action in column 1.
        const auto* grid = Grid(index);
        Lines rows;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 1; column < grid->columnCount(); ++column)
                cells << grid->item(row, column)->text();
            rows.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
        return rows;
    }

    /// The row of grid `index` whose entry text begins with `entry`.
    int RowOf(int index, const QString& entry) const
    {
        const auto* grid = Grid(index);
        // The entry is in column 2 of the Selected grid. The ancestor and descendant grids have a
        // level column before it, which puts their entry in column 3.
        const int entryColumn = index == 0 ? 2 : 3;
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, entryColumn)->text().startsWith(entry))
                return row;
        ADD_FAILURE() << "no row " << entry.toStdString();
        return -1;
    }

    /// Clicks the cell as the user does.
    void ClickCell(int index, int row, int column)
    {
        auto* grid = Grid(index);
        // The click goes to the viewport at the cell's centre, so the grid's own mouse handling
        // runs as it does for a user.
        const auto rect = grid->visualItemRect(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    /// The listed relatives' record keys, subrecord keys and actions: "NPC_3.NPCS:Delete".
    Lines Listed() const
    {
        Lines lines;
        // A whole record shows only its key, as in "SPEL1:Cut". A subrecord adds its key after a
        // dot, as in "NPC_5.AI_E:Cut".
        for (const auto& relative : *files_->esRelatives)
            lines.push_back(relative->RecordKey
                + (relative->SubRecordKey.empty() ? "" : "." + relative->SubRecordKey) + ":"
                + sorlent::ActionName(relative->Action));
        return lines;
    }

    /// The file's records but the header, as type ":" ID.
    Lines Contents() const
    {
        Lines lines;
        // Indices run from 0 up to RecordCount inclusive. The TES3 header and entries with an
        // empty key are left out.
        for (std::int32_t index = 0; index <= file_->RecordCount; ++index) {
            const auto& record = file_->RecordView(index);
            if (!record.Key.empty() && record.RecordType != "TES3")
                lines.push_back(record.RecordType + ":" + record.ID);
        }
        return lines;
    }

    bool Enabled(const char* name, int index) const { return Child<QPushButton>(name, index)->isEnabled(); }

    ScriptedMessageService messages_;
    TempDir folder_;
    // The counting workspace is what the state holds as its esFiles, so the wizard's calls reach
    // the override.
    std::shared_ptr<CountingWorkspace> files_ = std::make_shared<CountingWorkspace>();
    ApplicationState state_ { folder_.Path(), files_ };
    std::shared_ptr<esfile> file_;
    // Members are destroyed in reverse order, so the wizard goes before its owner window and the
    // state it was built over.
    OwnerWindow owner_;
    std::unique_ptr<frmScanRelatives> dialog_;
};

/// The people file with a crowd of Dark Elves besides: a scan of the race reports each of them.
class CrowdScanRelativesTest : public ScanRelativesTest
{
protected:
    static constexpr int CrowdSize = 600;

    CrowdScanRelativesTest()
        : ScanRelativesTest(Crowd())
    { }

    static DataFileBuilder Crowd()
    {
        DataFileBuilder builder = People();
        // Every elf names Dark Elf as its race, so deleting the race (RACE2) reaches 600 more
        // descendants.
        for (int n = 0; n < CrowdSize; ++n)
            builder.Record("NPC_").SubZ("NAME", "elf" + std::to_string(n)).SubZ("RNAM", "Dark Elf");
        return builder;
    }
};

// With 600 elves the scan must yield at least once so the window still answers. It must yield
// fewer than 200 times, and the bar must change value fewer than 200 times too.
TEST_F(CrowdScanRelativesTest, aLongScanAndItsListingRefreshTheWindowAtIntervalsNotOnEveryStep)
{
    int yields = 0;
    const ScopedYieldHook hook([&] { ++yields; });
    auto& dialog = Load(EditDelete, "RACE2");
    QSignalSpy barSteps(
        dialog.findChild<QProgressBar*>(QStringLiteral("Progress1")), &QProgressBar::valueChanged);
    WaitForResults();

    // The count is 603: the crowd, fargoth, vivec and the guard.
    EXPECT_EQ(Grid(2)->rowCount(), CrowdSize + 3)
        << "the crowd, fargoth, vivec and the guard who follows fargoth";
    EXPECT_GE(yields, 1) << "the window still answers during the scan";
    EXPECT_LT(yields, CrowdSize / 3);
    EXPECT_LT(barSteps.count(), CrowdSize / 3);
}

// Deleting fireball scans only for descendants. Fargoth, whose NPCS refers to it, is the single
// row. The ancestors tab stays empty and can still be fetched.
TEST_F(ScanRelativesTest, aDeleteOfASpellListsThePersonWhoKnowsItAsADescendant)
{
    auto& dialog = Results(EditDelete, "SPEL1");

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete Selected Entry (Safe Editing Enabled)"));
    EXPECT_EQ(Child<QPushButton>("cmdRecordHeading")->text(),
        QStringLiteral("Delete Record SPEL fireball / Subrecord ALL"));
    EXPECT_EQ(Rows(0), (Lines { "Delete|SPEL/ALL (fireball)" }));
    // The Delete action is shown in pure red.
    EXPECT_EQ(Grid(0)->item(0, 1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(Rows(1), Lines {});
    EXPECT_EQ(Rows(2), (Lines { "Delete|1|NPC_/NPCS (fargoth) |SPEL/ALL (fireball)" }));
    EXPECT_EQ(Grid(2)->horizontalHeaderItem(4)->text(), QStringLiteral("Dependent on"));
    EXPECT_EQ(Grid(1)->horizontalHeaderItem(4)->text(), QStringLiteral("Required by"));

    // Only the direction the delete left out can be fetched.
    EXPECT_TRUE(Enabled("cmdFetch", 1));
    EXPECT_FALSE(Enabled("cmdFetch", 2));
    EXPECT_EQ(Child<QPushButton>("cmdActionAll", 1)->text(), QStringLiteral("Cut"));
    EXPECT_EQ(Child<QPushButton>("cmdActionAll", 2)->text(), QStringLiteral("Cut"));
    // The Selected tab has no action-for-all button.
    EXPECT_FALSE(Child<QPushButton>("cmdActionAll", 0)->isVisible());

    auto* tabs = Child<QTabWidget>("Tab1");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("  Selected Records"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("  Descendents  "));
    EXPECT_EQ(
        Child<QLabel>("lblSelected")->text().left(35), QStringLiteral("A delete, cut or copy operation was"));
    EXPECT_FALSE(Child<QPushButton>("cmdSkip")->isVisible());
    EXPECT_FALSE(Child<QLabel>("lblInfo1")->isVisible());
    EXPECT_TRUE(Child<QPushButton>("cmdFinish")->isEnabled());

    // The step buttons follow the tab.
    auto* previous = Child<QPushButton>("cmdPrevious");
    auto* next = Child<QPushButton>("cmdNext");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(previous->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(next->isEnabled());

    // The records read for the listing are packed again.
    EXPECT_TRUE(file_->RecordView("NPC_3").Packed);
    EXPECT_TRUE(file_->RecordView("SPEL1").Packed);
    EXPECT_TRUE(messages_.Messages.empty());
}

// Delete scans descendants and offers to fetch ancestors. Copy scans ancestors and offers to fetch
// descendants. Cut scans both and offers neither. In the cut, the guard's own NAME is listed as an
// ancestor of his AI_E, at level 2.
TEST_F(ScanRelativesTest, eachOperationScansItsDirectionsAndOffersTheOtherOne)
{
    const struct
    {
        EditAction Operation;
        Lines Ancestors;
        Lines Descendents;
        bool FetchAncestors;
        bool FetchDescendents;
    } cases[] = {
        { EditDelete, {}, { "Delete|1|NPC_/AI_E (guard) |NPC_/ALL (fargoth)" }, true, false },
        // Without the safe-cut option a cut deletes what depends on the selection.
        { EditCut,
            { "Copy|2|RACE/ALL (Dark Elf) |NPC_/ALL (fargoth)",
                "Copy|2|SPEL/ALL (fireball) |NPC_/ALL (fargoth)",
                "Copy|2|NPC_/NAME (guard) |NPC_/AI_E (guard)" },
            { "Delete|1|NPC_/AI_E (guard) |NPC_/ALL (fargoth)" }, false, false },
        { EditCopy,
            { "Copy|1|RACE/ALL (Dark Elf) |NPC_/ALL (fargoth)",
                "Copy|1|SPEL/ALL (fireball) |NPC_/ALL (fargoth)" },
            {}, false, true },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(ActionName(each.Operation));
        Results(each.Operation, "NPC_3");
        EXPECT_EQ(Rows(0), (Lines { std::string(ActionName(each.Operation)) + "|NPC_/ALL (fargoth)" }));
        EXPECT_EQ(Rows(1), each.Ancestors);
        EXPECT_EQ(Rows(2), each.Descendents);
        EXPECT_EQ(Enabled("cmdFetch", 1), each.FetchAncestors);
        EXPECT_EQ(Enabled("cmdFetch", 2), each.FetchDescendents);
        dialog_.reset();
        // Dropping the wizard empties the relatives list before the next case.
        EXPECT_EQ(files_->esRelatives->Count(), 0);
    }
}

TEST_F(ScanRelativesTest, aClickOnAnActionCellOfAFoundEntryCyclesItsActionAtOnce)
{
    Results(EditCopy, "NPC_3");
    // The keyboard starts on the first action cell, not on the hidden key a screen reader would read: in
    // the grid shown, which has the focus, and in another once it takes the focus.
    ASSERT_EQ(QApplication::focusWidget(), Grid(0));
    Child<QTabWidget>("Tab1")->setCurrentIndex(1);
    Grid(1)->setFocus();
    for (const int grid : { 0, 1 }) {
        EXPECT_EQ(Grid(grid)->currentRow(), 0) << grid;
        EXPECT_EQ(Grid(grid)->currentColumn(), 1) << grid;
    }
    // One click turns the spell's Copy into No Action, drawn in dark grey. The action of the
    // spell's entry in the workspace list changes with it.
    const int spell = RowOf(1, QStringLiteral("SPEL/"));
    ClickCell(1, spell, 1);
    EXPECT_EQ(Grid(1)->item(spell, 1)->text(), QStringLiteral("No Action"));
    EXPECT_EQ(Grid(1)->item(spell, 1)->foreground().color(), QColor(64, 64, 64));
    EXPECT_EQ(
        files_->esRelatives->Item(files_->esRelatives->KeyOf(file_->FileName, "SPEL1"))->Action, EditNone);

    // Space on the action cell does the same, for the keyboard.
    Grid(1)->setFocus();
    Grid(1)->setCurrentCell(spell, 1);
    // Space moves on from No Action to Cut, the next action in the cycle.
    QTest::keyClick(Grid(1), Qt::Key_Space);
    EXPECT_EQ(Grid(1)->item(spell, 1)->text(), QStringLiteral("Cut"));

    // The Selected entries' actions, and any other column, do not change on a click.
    const auto before = Listed();
    // A click on the Selected grid's action cell and a click on a found entry's column 3 both
    // leave every action as it was.
    ClickCell(0, 0, 1);
    ClickCell(1, spell, 3);
    EXPECT_EQ(Rows(0), (Lines { "Copy|NPC_/ALL (fargoth)" }));
    EXPECT_EQ(Listed(), before);
    EXPECT_EQ(Listed(), (Lines { "NPC_3:Copy", "RACE2:Copy", "SPEL1:Cut" }));
}

TEST_F(ScanRelativesTest, theResultsAndAFetchLeaveTheFocusOnTheGridShownAndNoCellOfAnotherIsMadeCurrent)
{
    // A table view tells screen readers of each new current cell as a move of the focus, whether it has
    // the focus or not: a cell made current in a grid without it is heard as focused.
    auto& dialog = Load(EditCopy, "NPC_3");
    std::vector<std::string> misheard;
    std::vector<QString> stops;
    // Goes before what it fills, which the wizard outlives.
    const QObject listener;
    for (const int grid : { 0, 1, 2 }) {
        // Each grid reports a change of current cell that happens while it lacks the focus. The
        // test expects none.
        QObject::connect(Grid(grid)->selectionModel(), &QItemSelectionModel::currentChanged, &listener,
            [this, grid, &misheard](const QModelIndex& current) {
                if (current.isValid() && !Grid(grid)->hasFocus())
                    misheard.push_back("a cell of grid " + std::to_string(grid));
            });
    }
    WaitForResults();
    ASSERT_EQ(QApplication::focusWidget(), Grid(0)) << "the grid of the tab shown";
    EXPECT_EQ(Grid(0)->currentIndex(), Grid(0)->model()->index(0, 1)) << "on its first action cell";
    // Space on the first action cell of the Selected grid must not cancel the wizard.
    QTest::keyClick(Grid(0), Qt::Key_Space);
    EXPECT_TRUE(dialog.isVisible()) << "Space on the cell heard does not cancel";

    Child<QTabWidget>("Tab1")->setCurrentIndex(2);
    auto* fetch = Child<QPushButton>("cmdFetch", 2);
    fetch->setFocus();
    // The focus goes to Skip while the fetch runs, not through each control of the results as they go.
    QObject::connect(qApp, &QApplication::focusChanged, &listener, [&stops](QWidget*, QWidget* now) {
        stops.push_back(now ? now->objectName() : QStringLiteral("nothing"));
    });
    QTest::keyClick(fetch, Qt::Key_Space);
    WaitForResults();
    // While the descendants are fetched, the focus goes exactly to Skip, then Cancel, then the
    // descendants grid.
    EXPECT_EQ(stops, (std::vector<QString> { "cmdSkip", "cmdCancel", "sggRelatives2" }));
    ASSERT_GT(Grid(2)->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Grid(2)) << "after a fetch, the grid of its tab";
    EXPECT_EQ(Grid(2)->currentIndex(), Grid(2)->model()->index(0, 1));
    EXPECT_EQ(misheard, std::vector<std::string> {});
}

// For both Enter keys: on a found entry's action cell, Enter cycles the action and keeps the
// wizard open. On a Selected action cell it does nothing. On any other cell it presses Complete
// Operation, and the actions are carried out once.
TEST_F(ScanRelativesTest, enterOnAnActionCellCyclesItAndCompletesTheOperationOnlyElsewhere)
{
    const struct
    {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } enters[] = {
        { "Return", Qt::Key_Return, Qt::NoModifier },
        { "keypad Enter", Qt::Key_Enter, Qt::KeypadModifier },
    };
    for (const auto& enter : enters) {
        SCOPED_TRACE(enter.Name);
        auto& dialog = Results(EditCopy, "NPC_3");
        // The counter is reset because the previous case completed the operation once.
        files_->Processed = 0;
        Child<QTabWidget>("Tab1")->setCurrentIndex(1);
        auto* grid = Grid(1);
        grid->setFocus();
        const int spell = RowOf(1, QStringLiteral("SPEL/"));
        grid->setCurrentCell(spell, 1);
        QTest::keyClick(grid, enter.Key, enter.Modifiers);
        EXPECT_EQ(grid->item(spell, 1)->text(), QStringLiteral("No Action"));
        // A screen reader asking for the cell hears what it shows.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(spell, 1)->text(
                      QAccessible::Name),
            QStringLiteral("No Action"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(files_->Processed, 0);
        // On the Selected entries' action cells, which do not change, Enter does nothing either.
        Child<QTabWidget>("Tab1")->setCurrentIndex(0);
        Grid(0)->setFocus();
        Grid(0)->setCurrentCell(0, 1);
        QTest::keyClick(Grid(0), enter.Key, enter.Modifiers);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(files_->Processed, 0);

        // Enter on a cell that does nothing presses Complete Operation.
        Child<QTabWidget>("Tab1")->setCurrentIndex(1);
        grid->setFocus();
        grid->setCurrentCell(spell, 3);
        QTest::keyClick(grid, enter.Key, enter.Modifiers);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(files_->Processed, 1);
    }
}

// Each press advances the caption, until a caption comes round again. Every caption must fit its
// button's width. Ancestors cycle through three captions, and the copy's descendants through five.
TEST_F(ScanRelativesTest, theActionForAllButtonShowsEachOfItsCaptionsWhole)
{
    Results(EditCopy, "NPC_3");
    // The copy's descendants cycle through every action, the ancestors through three.
    for (const int grid : { 1, 2 }) {
        auto* all = Child<QPushButton>("cmdActionAll", grid);
        Child<QTabWidget>("Tab1")->setCurrentIndex(grid);
        QStringList captions;
        while (!captions.contains(all->text())) {
            captions << all->text();
            EXPECT_GE(all->width(), all->sizeHint().width()) << all->text().toStdString();
            QTest::mouseClick(all, Qt::LeftButton);
        }
        EXPECT_EQ(captions.size(), grid == 1 ? 3 : 5) << captions.join(QLatin1Char(',')).toStdString();
    }
}

// The button shows the action it will apply. Pressing No Action sets both ancestors to it, and the
// button then offers Cut.
TEST_F(ScanRelativesTest, theActionForAllButtonSetsEveryEntryOfItsTabAndOffersTheNextAction)
{
    Results(EditCopy, "NPC_3");
    auto* all = Child<QPushButton>("cmdActionAll", 1);
    EXPECT_EQ(all->text(), QStringLiteral("No Action"));
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(Rows(1),
        (Lines { "No Action|1|RACE/ALL (Dark Elf) |NPC_/ALL (fargoth)",
            "No Action|1|SPEL/ALL (fireball) |NPC_/ALL (fargoth)" }));
    EXPECT_EQ(Listed(), (Lines { "NPC_3:Copy", "RACE2:No Action", "SPEL1:No Action" }));
    EXPECT_EQ(all->text(), QStringLiteral("Cut"));
}

// The hook presses Skip on the first yield while the scan is busy. The wizard then shows a dark
// red warning and offers both fetches. Each fetch adds its rows with No Action and keeps the
// actions already given.
TEST_F(ScanRelativesTest, aSkippedScanWarnsAndOffersBothFetchesWhichKeepTheActionsGiven)
{
    int skips = 0;
    ScopedYieldHook hook([&] {
        if (files_->Busy() && skips++ == 0)
            QTest::mouseClick(Child<QPushButton>("cmdSkip"), Qt::LeftButton);
    });
    Results(EditDelete, "NPC_3");
    ASSERT_EQ(skips > 0, true) << "the scan never yielded";

    auto* selected = Child<QLabel>("lblSelected");
    EXPECT_TRUE(
        selected->text().startsWith(QStringLiteral("Warning: You have skipped checking of dependencies")));
    EXPECT_TRUE(selected->text().endsWith(QStringLiteral("on the 'Ancestors' and 'Descendents' tabs.")));
    EXPECT_EQ(selected->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_TRUE(Enabled("cmdFetch", 1));
    EXPECT_TRUE(Enabled("cmdFetch", 2));

    // Fetch the descendants, which come with no action, and give the guard one.
    QTest::mouseClick(Child<QPushButton>("cmdFetch", 2), Qt::LeftButton);
    WaitForResults();
    EXPECT_FALSE(Enabled("cmdFetch", 2));
    const int guard = RowOf(2, QStringLiteral("NPC_/AI_E (guard)"));
    ASSERT_GE(guard, 0);
    // Clicks cycle the guard's action until it reads Cut.
    while (Grid(2)->item(guard, 1)->text() != QStringLiteral("Cut"))
        ClickCell(2, guard, 1);

    // Fetching the ancestors lists them without an action and keeps what was set before.
    QTest::mouseClick(Child<QPushButton>("cmdFetch", 1), Qt::LeftButton);
    WaitForResults();
    EXPECT_FALSE(Enabled("cmdFetch", 1));
    EXPECT_FALSE(Enabled("cmdFetch", 2));
    EXPECT_EQ(Rows(1),
        (Lines { "No Action|2|RACE/ALL (Dark Elf) |NPC_/ALL (fargoth)",
            "No Action|2|SPEL/ALL (fireball) |NPC_/ALL (fargoth)",
            "No Action|2|NPC_/NAME (guard) |NPC_/AI_E (guard)" }));
    EXPECT_EQ(Grid(2)->item(guard, 1)->text(), QStringLiteral("Cut"));
    // Fetched entries are added after the ones already listed, so the guard's NAME comes after the
    // ancestors found earlier.
    EXPECT_EQ(Listed(),
        (Lines { "NPC_3:Delete", "NPC_5.AI_E:Cut", "RACE2:No Action", "SPEL1:No Action",
            "NPC_5.NAME:No Action" }));
    EXPECT_TRUE(selected->text().startsWith(QStringLiteral("Warning:")));
    EXPECT_TRUE(messages_.Messages.empty());
}

// Esc on the results rejects the wizard without calling ProcessRelatives. It empties the list and
// leaves every record in the file.
TEST_F(ScanRelativesTest, escOnTheResultsClosesWithoutCarryingAnythingOut)
{
    auto& dialog = Results(EditDelete, "SPEL1");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(files_->Processed, 0);
    EXPECT_EQ(files_->esRelatives->Count(), 0);
    EXPECT_EQ(
        Contents(), (Lines { "SPEL:fireball", "RACE:Dark Elf", "NPC_:fargoth", "NPC_:vivec", "NPC_:guard" }));
}

// A click followed by a double click still carries the actions out only once. It passes the owner
// as the progress window and the ReplaceClipboard option. Fireball is deleted, and fargoth loses
// the NPCS that referred to it.
TEST_F(ScanRelativesTest, completeOperationDoubleClickedCarriesTheActionsOutOnce)
{
    auto& dialog = Results(EditDelete, "SPEL1");
    auto* finish = Child<QPushButton>("cmdFinish");
    QTest::mouseClick(finish, Qt::LeftButton);
    QTest::mouseDClick(finish, Qt::LeftButton);
    QTest::mouseRelease(finish, Qt::LeftButton);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(files_->Processed, 1);
    EXPECT_EQ(files_->Window, static_cast<ProgressCallback*>(&owner_));
    EXPECT_TRUE(files_->Replaced);
    EXPECT_EQ(files_->esRelatives->Count(), 0);
    EXPECT_EQ(Contents(), (Lines { "RACE:Dark Elf", "NPC_:fargoth", "NPC_:vivec", "NPC_:guard" }));
    file_->UnPackRecord("NPC_3", false);
    EXPECT_FALSE(file_->Record("NPC_3").SubRecords->Exists("NPCS"));
}

// A clipboard file is added before the wizard, as the place a cut goes. Marked mode is used with
// two marks, and RecountMarks runs before the wizard reads them. Because the mode is marked, no
// single record key is given.
TEST_F(ScanRelativesTest, aCutSubrecordGoesAlsoWhenItsRecordIsCopiedWholeAsAnAncestor)
{
    // The guard, who follows fargoth, and fargoth's spell are cut: fargoth comes along whole for copying,
    // as the guard's ancestor.
    const auto clipboard = files_->Add("<Clipboard>");
    clipboard->Clipboard = true;
    file_->Mark("NPC_3.NPCS");
    file_->Mark("NPC_5");
    file_->RecountMarks();
    state_.DlgEditAction = EditCut;
    state_.DlgMarkedMode = true;
    state_.DlgFileKey = file_->FileName;
    state_.DlgRecordKey.clear();
    state_.DlgSubrecordKey.clear();
    state_.DlgExtraText.clear();
    dialog_ = std::make_unique<frmScanRelatives>(state_, &owner_);
    dialog_->show();
    WaitForResults();
    ASSERT_EQ(Rows(1),
        (Lines { "Copy|2|NPC_/ALL (fargoth) |NPC_/ALL (guard)",
            "Copy|2|SPEL/ALL (fireball) |NPC_/NPCS (fargoth)",
            "Copy|3|RACE/ALL (Dark Elf) |NPC_/ALL (fargoth)" }));

    QTest::mouseClick(Child<QPushButton>("cmdFinish"), Qt::LeftButton);

    // After the cut, the guard is gone and fargoth has lost NPCS, while the spell and the race
    // stay.
    EXPECT_EQ(Contents(), (Lines { "SPEL:fireball", "RACE:Dark Elf", "NPC_:fargoth", "NPC_:vivec" }));
    file_->UnPackRecord("NPC_3", false);
    EXPECT_FALSE(file_->Record("NPC_3").SubRecords->Exists("NPCS"));
    // The clipboard holds what was cut, and fargoth whole, his spell included.
    Lines pasted;
    for (std::int32_t index = 0; index <= clipboard->RecordCount; ++index) {
        // Each clipboard record is unpacked before its subrecords are read.
        clipboard->UnPackRecord(index, false);
        const auto& record = clipboard->RecordView(index);
        pasted.push_back(record.ID + (record.SubRecords->Exists("NPCS") ? " with NPCS" : ""));
    }
    EXPECT_EQ(pasted, (Lines { "fireball", "Dark Elf", "fargoth with NPCS", "guard" }));
}

// With every action set to No Action, Complete Operation still calls ProcessRelatives once.
// Nothing is deleted, and fargoth keeps NPCS.
TEST_F(ScanRelativesTest, completeOperationWithNoActionLeftStillHandsTheListOverAndDeletesNothing)
{
    auto& dialog = Results(EditDelete, "SPEL1");
    while (Grid(2)->item(0, 1)->text() != QStringLiteral("No Action"))
        ClickCell(2, 0, 1);
    // The Selected entry follows the operation in the window; the list is where its action lives.
    files_->esRelatives->Item(1)->Action = EditNone;
    QTest::mouseClick(Child<QPushButton>("cmdFinish"), Qt::LeftButton);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(files_->Processed, 1);
    EXPECT_EQ(
        Contents(), (Lines { "SPEL:fireball", "RACE:Dark Elf", "NPC_:fargoth", "NPC_:vivec", "NPC_:guard" }));
    file_->UnPackRecord("NPC_3", false);
    EXPECT_TRUE(file_->Record("NPC_3").SubRecords->Exists("NPCS"));
}

// Each way of closing acts on the first busy yield. Right after the request, the list still holds
// entries and the wizard is still shown. After the scan returns, the wizard is closed and
// rejected, the list is empty, both flags are clear and nothing has been carried out.
TEST_F(ScanRelativesTest, closingDuringTheScanStopsItAndClosesOnceItHasReturned)
{
    const struct
    {
        const char* Name;
        std::function<void(frmScanRelatives&)> Close;
    } cases[] = {
        { "close box", [](frmScanRelatives& dialog) { EXPECT_FALSE(dialog.close()); } },
        { "Esc", [](frmScanRelatives& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); } },
        { "Cancel",
            [](frmScanRelatives& dialog) {
                QTest::mouseClick(
                    dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
            } },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        int closes = 0;
        bool listedMeanwhile = false;
        ScopedYieldHook hook([&] {
            if (!files_->Busy() || closes++ > 0)
                return;
            each.Close(*dialog_);
            // The list the scan works on stays until it has returned.
            listedMeanwhile = files_->esRelatives->Count() > 0 && dialog_->isVisible();
        });
        auto& dialog = Load(EditDelete, "NPC_3");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
        EXPECT_EQ(closes > 0, true);
        EXPECT_TRUE(listedMeanwhile);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(files_->esRelatives->Count(), 0);
        EXPECT_FALSE(files_->Busy());
        EXPECT_FALSE(files_->CancelRequested());
        EXPECT_EQ(files_->Processed, 0);
        dialog_.reset();
    }
    EXPECT_TRUE(messages_.Messages.empty());
}

// Once the scan has returned with entries, the hook adds a root entry for Gone.esp, a file that is
// not open. Filling the grids then reports a message whose text starts with 5001. Complete
// Operation is disabled, and only Cancel is left.
TEST_F(ScanRelativesTest, aFailedFillReportsItAndLeavesOnlyCancel)
{
    bool added = false;
    ScopedYieldHook hook([&] {
        // Once the scan has returned, an entry of a file that is not open joins the list.
        if (added || files_->Busy() || files_->esRelatives->Count() == 0)
            return;
        added = true;
        auto ghost = files_->esRelatives->Add("ghost", "Gone.esp", "SPEL9", "");
        ghost->RelativeType = esrRoot;
    });
    auto& dialog = Results(EditDelete, "SPEL1");
    ASSERT_TRUE(added);

    ASSERT_FALSE(messages_.Messages.empty());
    EXPECT_TRUE(messages_.Messages.front().Text.starts_with("5001: ")) << messages_.Messages.front().Text;
    // The rows added before the failure stay.
    EXPECT_EQ(Rows(0), (Lines { "Delete|SPEL/ALL (fireball)" }));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(Child<QPushButton>("cmdFinish")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("cmdCancel")->isEnabled());
    QTest::mouseClick(Child<QPushButton>("cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(files_->Processed, 0);
}

// The ModalDriver acts on the wizard that ShowScanRelatives opens, and presses Esc once the
// results show. ShowScanRelatives has returned only after the wizard closed. Its arguments are
// left in the Dlg fields, and the list is emptied without any action being carried out.
TEST_F(ScanRelativesTest, theLauncherHandsTheSelectionToTheWizardAndReturnsWhenItHasClosed)
{
    QString heading;
    ModalDriver<frmScanRelatives> driver([&](frmScanRelatives& wizard) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return wizard.findChild<QTabWidget*>(QStringLiteral("Tab1"))->isVisible(); }));
        heading = wizard.findChild<QPushButton*>(QStringLiteral("cmdRecordHeading"))->text();
        QTest::keyClick(&wizard, Qt::Key_Escape);
    });
    ShowScanRelatives(state_, EditCut, false, file_->FileName, "NPC_3", "NPCS", "NPC_", &owner_);

    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(heading, QStringLiteral("Cut Record NPC_ fargoth / Subrecord NPCS"));
    EXPECT_EQ(state_.DlgEditAction, EditCut);
    EXPECT_EQ(state_.DlgRecordKey, "NPC_3");
    EXPECT_EQ(state_.DlgSubrecordKey, "NPCS");
    EXPECT_EQ(state_.DlgExtraText, "NPC_");
    EXPECT_EQ(files_->esRelatives->Count(), 0);
    EXPECT_EQ(files_->Processed, 0);
}

} // namespace
} // namespace sorlent::test
