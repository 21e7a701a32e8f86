/*
 * Tests the reference browser window that the main window opens for a record. The fixture loads
 * the same built shop file under two keys, ShopA and ShopB, builds a reference index for each, and
 * shows ShopA in the low-level editor. Tests open the browser through the shared state's
 * ShowReferences and then find it as the frmReferences child that is not unloaded. Helpers read
 * the browser's grid as group header lines and "|"-joined data rows, select rows, and report which
 * of the main window's command containers are enabled. The checks cover the grouped listing,
 * holding and freeing the editor and containers, Go to, Back and Forward through the editor's
 * history, and teardown together with the main window.
 */
#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "engine/TemplateStore.h"
#include "search/ReferenceShop.h"
#include "search/frmReferences.h"
#include "shell/CoolBar.h"
#include "shell/MainWindowFixture.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <filesystem>

namespace sorlent::test {
namespace {

using Lines = std::vector<std::string>;

/// The program with the shop open under two keys, each with its reference index, the first one shown.
class ReferenceBrowser : public MainWindowTest
{
protected:
    // The keys also become each file's FileName, while the built data is written into folder_
    // under the key's last path part.
    static constexpr const char* ShopA = "/data/ShopA.esp";
    static constexpr const char* ShopB = "/data/ShopB.esp";

    // Both files and the file list's template must be in place before Start, and clicking ShopA's
    // button makes ShopA the file every test begins on.
    ReferenceBrowser()
    {
        for (const char* key : { ShopA, ShopB })
            OpenShop(key);
        files_->SetConfig(template_);
        Start();
        window_->ClickFileButton(ShopA);
    }
    ~ReferenceBrowser() override
    {
        // Closes a browser left open at the end of a test; the window_ check covers the test that
        // resets the main window.
        if (window_ && Browser())
            Browser()->close();
    }

    void OpenShop(const std::string& key)
    {
        // The title is the key's last part, for example "ShopA.esp" for "/data/ShopA.esp".
        const std::string title = std::filesystem::path(key).filename().string();
        auto file = Open(key, title);
        file->FormatTemplate = template_;
        LoadBuilt(*file, Shop(), folder_ / title);
        // The key replaces the name after loading, and the index folder is created before the
        // index is built.
        file->FileName = key;
        file->IndexFolder = folder_ / "Indices";
        std::filesystem::create_directories(file->IndexFolder);
        // Every test depends on this index, so an Error other than 0 fails the setup.
        EXPECT_EQ(file->BuildReferenceIndex(nullptr).Error, 0);
    }

    [[nodiscard]] frmLowLevelEdit& Editor() const
    {
        return *dynamic_cast<frmLowLevelEdit*>(window_->CurrentPage());
    }
    void Click(const std::string& key)
    {
        RecordTreeModel& model = Editor().TreeModel();
        // The click goes through the editor's own node-click handler with the node's model index,
        // just as a user's click would.
        Editor().Tree1_NodeClick(model.IndexOf(model.Find(key)));
    }
    /// Opens a category and one of its records by the user's clicks.
    void Visit(const std::string& category, const std::string& record)
    {
        Click(category);
        Click(record);
    }

    frmReferences* Show(const std::string& fileKey, const std::string& id, const std::string& type)
    {
        // ShowReferences takes the file key, the record id and the type; the browser it shows is
        // found afterwards instead of being returned.
        state_.ShowReferences(fileKey, id, type);
        return Browser();
    }
    [[nodiscard]] frmReferences* Browser() const
    {
        // A closed browser can stay among the window's children, so only one that is not Unloaded
        // counts.
        for (auto* browser : window_->findChildren<frmReferences*>()) {
            if (!browser->Unloaded())
                return browser;
        }
        return nullptr;
    }
    template <class T> T* Child(const char* name) const
    {
        auto* child = Browser()->findChild<T*>(QString::fromLatin1(name));
        // A missing child fails the check, names the child, and still returns null.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    /// The grid's rows: a group row as its text, a data row as its shown cells joined by "|".
    [[nodiscard]] Lines Rows() const
    {
        const QAbstractItemModel* model = Child<QTreeView>("sggRef")->model();
        Lines rows;
        // Top-level rows are groups such as "[Descendants]", and each group's children are its
        // data rows.
        for (int group = 0; group < model->rowCount(); ++group) {
            const QModelIndex header = model->index(group, 0);
            rows.push_back(header.data().toString().toStdString());
            for (int row = 0; row < model->rowCount(header); ++row) {
                QStringList cells;
                // Only the columns from colRecordType through colProperty are joined, giving rows
                // such as "NPC_|fargoth|NPCO|ItemID".
                for (int column = frmReferences::colRecordType; column <= frmReferences::colProperty;
                     ++column)
                    cells << model->index(row, column, header).data().toString();
                rows.push_back(cells.join(QLatin1Char('|')).toStdString());
            }
        }
        return rows;
    }
    /// Makes the data row `row` of group `group` (0-based) the grid's current row.
    void SelectRow(int group, int row) const
    {
        auto* grid = Child<QTreeView>("sggRef");
        // The data row's index is taken in column 0 under the group's header index.
        grid->setCurrentIndex(grid->model()->index(row, 0, grid->model()->index(group, 0)));
    }
    [[nodiscard]] QAction* NavButton(const char* key) const
    {
        // The navigation buttons are actions found by object name inside the tbNav toolbar.
        return Child<QToolBar>("tbNav")->findChild<QAction*>(key);
    }
    [[nodiscard]] QToolBar* Band(const char* name) const
    {
        return window_->CommandBar()->Band(QString::fromLatin1(name));
    }
    /// The containers the browser holds, each with whether it is enabled.
    [[nodiscard]] Lines Containers() const
    {
        Lines states;
        const auto note = [&states](const char* name, bool enabled) {
            states.push_back(std::string(name) + (enabled ? " on" : " off"));
        };
        // Toolbar1 stands for the row of file buttons.
        note("Toolbar1", window_->FileButtons()->isEnabled());
        note("mnuFile", Command(CommandId::mnuFile)->isEnabled());
        note("mnuEdit", Command(CommandId::mnuEdit)->isEnabled());
        note("mnuInsert", Command(CommandId::mnuInsert)->isEnabled());
        for (const char* band : { "tbClipboard", "tbFile", "tbNav" })
            note(band, Band(band)->isEnabled());
        return states;
    }
    /// Every command's enabled state, by its name.
    [[nodiscard]] Lines CommandStates() const
    {
        Lines states;
        for (const MainCommand& row : frmMain::Commands()) {
            const CommandId id = row.Id;
            // The three menus are skipped here because Containers reports them, so this lists only
            // the commands' own states.
            if (id == CommandId::mnuFile || id == CommandId::mnuEdit || id == CommandId::mnuInsert)
                continue;
            // Commands that have no action are left out.
            if (const QAction* action = Command(id))
                states.push_back(std::string(CommandName(id)) + (action->isEnabled() ? " on" : " off"));
        }
        return states;
    }

    // Built from ShopTemplate text and shared by both files and the file list.
    std::shared_ptr<Config> template_ = TemplateFromText(ShopTemplate);
};

// The Containers result when every container is enabled; AllOff below is the same with every one
// disabled.
const Lines AllOn = { "Toolbar1 on", "mnuFile on", "mnuEdit on", "mnuInsert on", "tbClipboard on",
    "tbFile on", "tbNav on" };
const Lines AllOff = { "Toolbar1 off", "mnuFile off", "mnuEdit off", "mnuInsert off", "tbClipboard off",
    "tbFile off", "tbNav off" };

TEST_F(ReferenceBrowser, listsTheAncestorsAndTheDescendantsOfTheRecordInGroups)
{
    // MISC twin is referenced by two NPCs and refers to nothing itself, so only a Descendants
    // group appears.
    auto* browser = Show(ShopA, "twin", "MISC");
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(browser->isModal());
    EXPECT_EQ(browser->parentWidget(), window_.get());
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Browsing References for MISC twin"));
    EXPECT_EQ(Child<QLabel>("lblRecord")->text(), QStringLiteral("MISC twin"));
    EXPECT_EQ(Rows(), (Lines { "[Descendants]", "NPC_|fargoth|NPCO|ItemID", "NPC_|vivec|NPCO|ItemID" }));
    EXPECT_TRUE(Child<QPushButton>("cmdGoto")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("cmdCancel")->isEnabled());

    // The first data row is current, and each row's Icon cell holds its type's position in the pictures.
    const QModelIndex current = Child<QTreeView>("sggRef")->currentIndex();
    ASSERT_TRUE(current.parent().isValid());
    EXPECT_EQ(current.row(), 0);
    // A row's UserRole in the icon column holds GetImageIndex of its type: 13 for NPC_, and -1 for
    // an unknown type.
    EXPECT_EQ(current.siblingAtColumn(frmReferences::colRecordTypePic).data(Qt::UserRole).toInt(),
        frmReferences::GetImageIndex("NPC_"));
    EXPECT_EQ(frmReferences::GetImageIndex("NPC_"), 13);
    EXPECT_EQ(frmReferences::GetImageIndex("XXXX"), -1);
    // Showing the browser raises no message.
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(ReferenceBrowser, whileOpenTheTreeAndTheCommandContainersAreHeldAndClosingFreesThemAll)
{
    Visit("NPC_", "NPC_5");
    // One container is off before the browser opens; closing turns every one on.
    Band("tbClipboard")->setEnabled(false);
    const Lines commands = CommandStates();

    // Each of the three ways of closing must free the same things, and the browser is reopened on
    // every round.
    for (const char* how : { "OK", "Esc", "close box" }) {
        SCOPED_TRACE(how);
        ASSERT_NE(Show(ShopA, "fargoth", "NPC_"), nullptr);
        EXPECT_TRUE(Editor().NavigationLocked);
        EXPECT_EQ(Containers(), AllOff);
        EXPECT_EQ(CommandStates(), commands) << "the commands themselves are left alone";

        frmReferences* browser = Browser();
        // The "OK" case clicks the cmdCancel button.
        if (std::string(how) == "OK")
            QTest::mouseClick(Child<QPushButton>("cmdCancel"), Qt::LeftButton);
        else if (std::string(how) == "Esc")
            QTest::keyClick(browser, Qt::Key_Escape);
        else
            browser->close();
        EXPECT_EQ(Browser(), nullptr);
        EXPECT_FALSE(Editor().NavigationLocked);
        EXPECT_TRUE(Editor().Tree1()->isEnabled());
        EXPECT_EQ(Containers(), AllOn);
        EXPECT_EQ(CommandStates(), commands);
        // Lets queued events run before the next round opens the browser again.
        QApplication::processEvents();
    }
}

TEST_F(ReferenceBrowser, noShortcutOfAHeldMenuRunsWhileTheBrowserIsOpen)
{
    // A command of the Edit menu, also placed on the tree's context menu, with a shortcut, that records
    // its runs.
    QAction* probe = Command(CommandId::mnuEdit)->menu()->addAction(QStringLiteral("Probe"));
    // The probe action is added to the Edit menu and also placed on the tree's context menu.
    Command(CommandId::mnuLLEdit)->menu()->addAction(probe);
    probe->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    QSignalSpy runs(probe, &QAction::triggered);
    // The main window is activated before each key press so that the shortcut reaches it.
    const auto press = [this] {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    };

    press();
    ASSERT_EQ(runs.count(), 1) << "the shortcut runs while the browser is closed";
    ASSERT_NE(Show(ShopA, "fargoth", "NPC_"), nullptr);
    press();
    // While the browser is open the shortcut does not run, so the count stays at 1.
    EXPECT_EQ(runs.count(), 1);
    Browser()->close();
    press();
    // Once the browser is closed the shortcut runs again.
    EXPECT_EQ(runs.count(), 2);
}

TEST_F(ReferenceBrowser, goToOpensTheRowsRecordWithOneHistoryStepAndListsItWhenTheBoxIsChecked)
{
    // Both cases go to row 1 of the Descendants group, vivec. With the box checked the browser
    // relists for NPC_ vivec; unchecked, it keeps the MISC twin list.
    const struct
    {
        const char* Name;
        bool Checked;
        int Group;
        int Row;
        const char* Record;
        const char* Subrecord;
        const char* Caption;
    } cases[] = {
        { "descendant, listed", true, 0, 1, "NPC_6", "NPCO", "Browsing References for NPC_ vivec" },
        { "descendant, list kept", false, 0, 1, "NPC_6", "NPCO", "Browsing References for MISC twin" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        Visit("MISC", "MISC1");
        // The history count before Go to shows that Go to adds exactly one step.
        const std::int32_t steps = Editor().NavHistory->Count();
        ASSERT_NE(Show(ShopA, "twin", "MISC"), nullptr);
        Child<QCheckBox>("chkShowNewReferences")->setChecked(each.Checked);
        SelectRow(each.Group, each.Row);

        QTest::mouseClick(Child<QPushButton>("cmdGoto"), Qt::LeftButton);

        EXPECT_EQ(Editor().SelectedRecord, each.Record);
        EXPECT_EQ(Editor().SelectedSubrecord, each.Subrecord);
        EXPECT_EQ(Editor().NavHistory->Count(), steps + 1);
        EXPECT_EQ(Browser()->windowTitle(), QString::fromLatin1(each.Caption));
        EXPECT_TRUE(Browser()->isEnabled());
        EXPECT_EQ(Containers(), AllOff) << "moving the editor does not free the commands";
        EXPECT_TRUE(NavButton("Back")->isEnabled());
        Browser()->close();
    }
}

TEST_F(ReferenceBrowser, goToOnAnAncestorOpensTheRecordWithoutASubrecord)
{
    Visit("NPC_", "NPC_5");
    ASSERT_NE(Show(ShopA, "fargoth", "NPC_"), nullptr);
    ASSERT_EQ(Rows(), (Lines { "[Ancestors]", "MISC|twin|NPC_.NPCO|ItemID", "WEAP|blade|NPC_.NPCO|ItemID" }));
    SelectRow(0, 1);
    // A double click on a row does what "Go to reference" does.
    auto* grid = Child<QTreeView>("sggRef");
    emit grid->doubleClicked(grid->currentIndex());

    // blade is WEAP3 and it is reached without a subrecord, and the list is rebuilt for blade,
    // showing fargoth as its one descendant.
    EXPECT_EQ(Editor().SelectedRecord, "WEAP3");
    EXPECT_EQ(Editor().SelectedSubrecord, "");
    EXPECT_EQ(Rows(), (Lines { "[Descendants]", "NPC_|fargoth|NPCO|ItemID" }));
}

TEST_F(ReferenceBrowser, goToOnAGroupRowDoesNothing)
{
    Visit("NPC_", "NPC_5");
    ASSERT_NE(Show(ShopA, "fargoth", "NPC_"), nullptr);
    auto* grid = Child<QTreeView>("sggRef");
    // An index with no parent is a group header row, which Go to ignores.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    const std::int32_t steps = Editor().NavHistory->Count();

    QTest::mouseClick(Child<QPushButton>("cmdGoto"), Qt::LeftButton);

    // The editor stays on NPC_5 and no history step is added.
    EXPECT_EQ(Editor().SelectedRecord, "NPC_5");
    EXPECT_EQ(Editor().NavHistory->Count(), steps);
}

TEST_F(ReferenceBrowser, backAndForwardStepThroughTheEditorsHistoryAndStopAtItsEnds)
{
    Visit("MISC", "MISC1");
    Visit("NPC_", "NPC_5");
    const std::int32_t entries = Editor().HistoryCount();
    // The editor starts at its last history entry.
    ASSERT_EQ(Editor().HistoryPosition(), entries);
    ASSERT_NE(Show(ShopA, "twin", "MISC"), nullptr);
    Child<QCheckBox>("chkShowNewReferences")->setChecked(false);
    QAction* back = NavButton("Back");
    QAction* forward = NavButton("Forward");
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled()) << "at the last entry";

    back->trigger();
    // The first step back lands on the NPC_ category entry, where no record is selected.
    EXPECT_EQ(Editor().SelectedType, "NPC_");
    EXPECT_EQ(Editor().SelectedRecord, "");
    // The remaining steps back reach entry 1.
    for (std::int32_t step = 2; step < entries; ++step)
        back->trigger();
    EXPECT_EQ(Editor().HistoryPosition(), 1);
    EXPECT_FALSE(back->isEnabled()) << "at the first entry";
    EXPECT_TRUE(forward->isEnabled());
    EXPECT_EQ(Browser()->windowTitle(), QStringLiteral("Browsing References for MISC twin"))
        << "unchecked, the list stays";
    EXPECT_EQ(Containers(), AllOff);

    for (std::int32_t step = 1; step < entries; ++step)
        forward->trigger();
    EXPECT_EQ(Editor().SelectedRecord, "NPC_5");
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    // While the browsed file shows only its marked entries neither button steps.
    back->trigger();
    Browser()->close();
    state_.Files->Item(ShopA)->SetShowMarked(true);
    ASSERT_NE(Show(ShopA, "twin", "MISC"), nullptr);
    EXPECT_FALSE(NavButton("Back")->isEnabled());
    EXPECT_FALSE(NavButton("Forward")->isEnabled());
    Browser()->close();
    // Restores the full view of ShopA for later tests.
    state_.Files->Item(ShopA)->SetShowMarked(false);
}

TEST_F(ReferenceBrowser, withTheBoxCheckedABackIntoAnotherFileListsTheRecordThere)
{
    Visit("NPC_", "NPC_6");
    window_->ClickFileButton(ShopB);
    ASSERT_EQ(Editor().ShownFileKey, ShopB);
    Visit("MISC", "MISC1");
    ASSERT_NE(Show(ShopB, "twin", "MISC"), nullptr);

    // Back over the category and the file's own entry, into the other file.
    for (int step = 0; step < 3; ++step)
        NavButton("Back")->trigger();

    // Three steps back pass MISC1, the MISC category and ShopB's own entry, and land on NPC_6 in
    // ShopA.
    EXPECT_EQ(Editor().ShownFileKey, ShopA);
    EXPECT_EQ(Editor().SelectedRecord, "NPC_6");
    // The dialog state now names the record that NPC_6 is shown as, vivec of type NPC_ in ShopA.
    EXPECT_EQ(state_.DlgFileKey, ShopA);
    EXPECT_EQ(state_.DlgRecordKey, "vivec");
    EXPECT_EQ(state_.DlgExtraText, "NPC_");
    EXPECT_EQ(Browser()->windowTitle(), QStringLiteral("Browsing References for NPC_ vivec"));
    EXPECT_EQ(Rows(), (Lines { "[Ancestors]", "MISC|twin|NPC_.NPCO|ItemID" }));
    EXPECT_EQ(Containers(), AllOff) << "the file switch does not free the file buttons";
}

TEST_F(ReferenceBrowser, goToAfterAStepIntoAnotherFileOpensTheRowInTheFileTheListCameFrom)
{
    Visit("NPC_", "NPC_6");
    window_->ClickFileButton(ShopB);
    Visit("MISC", "MISC4");
    ASSERT_NE(Show(ShopB, "twin", "MISC"), nullptr);
    Child<QCheckBox>("chkShowNewReferences")->setChecked(false);
    // Back over the category and the file's own entry, into the other file.
    for (int step = 0; step < 3; ++step)
        NavButton("Back")->trigger();
    ASSERT_EQ(Editor().ShownFileKey, ShopA);

    // The selected row came from the list built for ShopB, so Go to opens it in ShopB even though
    // the editor was showing ShopA.
    SelectRow(0, 0);
    QTest::mouseClick(Child<QPushButton>("cmdGoto"), Qt::LeftButton);

    EXPECT_EQ(Editor().ShownFileKey, ShopB);
    EXPECT_EQ(Editor().SelectedRecord, "NPC_5");
}

TEST_F(ReferenceBrowser, showingTheBrowserAgainBringsItForwardWithItsList)
{
    frmReferences* first = Show(ShopA, "twin", "MISC");
    ASSERT_NE(first, nullptr);
    const Lines rows = Rows();

    // A second Show returns the same window and keeps its old list and title.
    EXPECT_EQ(Show(ShopA, "fargoth", "NPC_"), first);
    EXPECT_EQ(window_->findChildren<frmReferences*>().size(), 1);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Browsing References for MISC twin"));
}

TEST_F(ReferenceBrowser, aPageTabChangeClosesTheBrowserAndFreesEverything)
{
    ASSERT_NE(Show(ShopA, "twin", "MISC"), nullptr);

    auto* tabs = window_->findChild<QTabBar*>(QStringLiteral("EditTab"));
    // Moving to the Credits page closes the browser.
    tabs->setCurrentIndex(MainWindowHooks::CreditsPageIndex);
    EXPECT_EQ(Browser(), nullptr);

    // The Credits page holds the editing commands itself; back on the editor page nothing stays held.
    tabs->setCurrentIndex(MainWindowHooks::EditorPageIndex);
    // On return to the editor page every container is enabled again.
    EXPECT_EQ(Containers(), AllOn);
}

TEST_F(ReferenceBrowser, aRecordTheIndicesDoNotHoldShowsAnEmptyListUnderItsCaption)
{
    ASSERT_NE(Show(ShopA, "nobody", "NPC_"), nullptr);

    EXPECT_EQ(Browser()->windowTitle(), QStringLiteral("Browsing References for NPC_ nobody"));
    // The record has no groups at all, so Go to is disabled while Cancel stays enabled.
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(Child<QPushButton>("cmdGoto")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("cmdCancel")->isEnabled());
}

TEST_F(ReferenceBrowser, theMainWindowTakesAnOpenBrowserWithItWhenItGoes)
{
    ASSERT_NE(Show(ShopA, "twin", "MISC"), nullptr);
    const QPointer<frmReferences> browser = Browser();

    // Destroying the main window also destroys its child browser.
    window_.reset();

    EXPECT_TRUE(browser.isNull());
    // The shared state's ShowReferences tests false once the window is gone.
    EXPECT_FALSE(state_.ShowReferences);
}

} // namespace
} // namespace sorlent::test
