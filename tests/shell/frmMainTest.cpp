/*
 * Drives the main window through a shared fixture and checks what the user sees and what the
 * program state holds after each action. The actions covered are the load, the option menu items
 * and the safe-editing toggle, the options and tool-manager dialogs, progress reporting, the
 * window lock, cool-bar orientation, screen-reader names and the debug window. Each test calls
 * Start() before touching window_, except the tools-menu test, which builds its own frmMain after
 * writing settings. Modal dialogs are answered by ModalDriver callbacks and message boxes by the
 * answers queued in messages_, whose recorded messages let a test check that nothing was asked.
 */
#include "app/MainFormLockGuard.h"
#include "app/WindowsOnScreen.h"
#include "platform/qt/WindowAccessibility.h"
#include "shell/CoolBar.h"
#include "shell/MainWindowFixture.h"
#include "shell/frmComingSoon.h"
#include "shell/frmDebug.h"
#include "shell/options/frmOptions.h"
#include "support/Accessible.h"
#include "support/KeyPanelChecks.h"
#include "support/ModalDriver.h"
#include "tools/frmManageTools.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <map>

namespace sorlent::test {
namespace {

// Text of the status bar's file panel, found by object name, so renaming the label breaks every
// test that reads it.
QString StatusText(const frmMain& window)
{
    return window.findChild<QLabel*>(QStringLiteral("Status1Text"))->text();
}

// Current value of the progress bar, compared against the values each call to Waiting is expected
// to produce.
int Bar(const frmMain& window)
{
    return window.findChild<QProgressBar*>(QStringLiteral("Progress1"))->value();
}

// Looks up a cool-bar button's action by tool-bar object name and button key, both passed as
// Latin-1 strings.
QAction* Button(const frmMain& window, const char* toolBar, const char* key)
{
    return window.CommandBar()->Button(QString::fromLatin1(toolBar), QString::fromLatin1(key));
}

TEST_F(MainWindowTest, theLoadShowsTheClipboardAsTheOnlyPressedFileAndTheVersionInTheCaption)
{
    Start();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->screen()->availableGeometry().contains(window_->geometry()));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Morrowind Sorlent Editor 0.91 beta"));
    EXPECT_EQ(window_->BaseCaption(), QStringLiteral("Morrowind Sorlent Editor"));
    EXPECT_EQ(state_.CurrentFileKey, "<Clipboard>");
    // The load must run these hooks in this order: splash, recent files, the first page, then the
    // tools menu.
    EXPECT_EQ(hooks_->Calls,
        (std::vector<std::string> { "ShowSplash", "LoadRecentFiles", "CreatePage 0", "BuildToolsMenu" }));
    EXPECT_EQ(window_->CurrentPage()->objectName(), QStringLiteral("frmLowLevelEdit"));
    EXPECT_EQ(dynamic_cast<EditorPage*>(window_->CurrentPage()), state_.CurrentEditorForm);

    ASSERT_EQ(FileButtonList().size(), 1);
    QToolButton* clipboard = FileButtonList().first();
    EXPECT_EQ(FileButtonBar::Caption(clipboard), QStringLiteral("Clipboard"));
    EXPECT_EQ(FileButtonBar::Image(clipboard), 2);
    EXPECT_TRUE(clipboard->isChecked());
    EXPECT_EQ(window_->CurrentFileButton(), clipboard);
    EXPECT_EQ(StatusText(*window_), QStringLiteral("<Clipboard>"));
    // The load leaves a resize queued; the direct timer call below runs it instead of waiting for
    // the timer.
    EXPECT_TRUE(window_->ResizePending());
    EXPECT_TRUE(messages_.Messages.empty());

    // The first refit after the resize selects the pressed button again, which names the file.
    window_->TimerResize_Timer();
    EXPECT_FALSE(window_->ResizePending());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Clipboard - Morrowind Sorlent Editor 0.91 beta"));
    EXPECT_TRUE(FileButtonList().first()->isChecked());
}

TEST_F(MainWindowTest, theStatusBarShowsTheKeyboardStatesBeforeTheFilePanel)
{
    Start();
    // The keyboard-state panels must come before the file panel, and the insert key state must be
    // shown.
    ExpectKeyPanelsBeforeText(*window_, "Status1Text");
    ExpectInsertKeyShown(*window_);
}

TEST_F(MainWindowTest, editingOptionChecksFollowTheFlagsAtLoad)
{
    // The flags are set before Start, so each check mark must come from the load and not from a
    // later trigger; ConfirmDelete and enable-delete keep the fixture's values, which the
    // expectations require to be off.
    state_.Options.EnableSafeEdit = false;
    state_.Options.ConfirmCut = true;
    state_.Options.ReplaceClipboard = true;
    Start();

    EXPECT_FALSE(Command(CommandId::mnuEditSafeEditing)->isChecked());
    EXPECT_FALSE(Command(CommandId::mnuEditConfirmDelete)->isChecked());
    EXPECT_TRUE(Command(CommandId::mnuEditConfirmCut)->isChecked());
    EXPECT_FALSE(Command(CommandId::mnuEditEnableDelete)->isChecked());
    EXPECT_TRUE(Command(CommandId::mnuEditClipboardMode)->isChecked());
    // The tool-bar button mirrors the safe-editing flag too, with a tool tip that names the state.
    QAction* safeEditing = Button(*window_, "tbClipboard", "SafeEditing");
    EXPECT_FALSE(safeEditing->isChecked());
    EXPECT_EQ(safeEditing->toolTip(), QStringLiteral("Safe editing is DISABLED"));
}

TEST_F(MainWindowTest, anOptionItemInvertsItsFlagAndItsCheckMark)
{
    Start();
    // Each pair ties a menu command to the option member it toggles, and the member pointer lets
    // one loop check all three; from the fixture's off state, two triggers must give on and then
    // off again.
    for (const auto& [command, flag] :
        { std::pair { CommandId::mnuEditConfirmDelete, &ProgramOptions::ConfirmDelete },
            std::pair { CommandId::mnuEditConfirmCut, &ProgramOptions::ConfirmCut },
            std::pair { CommandId::mnuEditClipboardMode, &ProgramOptions::ReplaceClipboard } }) {
        const std::string_view name = CommandName(command);
        Command(command)->trigger();
        EXPECT_TRUE(state_.Options.*flag) << name;
        EXPECT_TRUE(Command(command)->isChecked()) << name;
        Command(command)->trigger();
        EXPECT_FALSE(state_.Options.*flag) << name;
        EXPECT_FALSE(Command(command)->isChecked()) << name;
    }
    // None of these toggles asks a question.
    EXPECT_TRUE(messages_.Messages.empty());
}

// The two prompts differ only in "they rely on" versus "that they rely on" near the end, so the
// menu and the button are each checked against their own text.
const std::string MenuQuestion
    = "Safe editing ensures that the editor scans for dependencies when you delete, cut "
      "or copy.Without safe editing it is possible to delete entries that other entries "
      "rely on and copy entries without the entries they rely on.\n\nAre you sure you "
      "want to TURN OFF safe editing?";
const std::string ButtonQuestion
    = "Safe editing ensures that the editor scans for dependencies when you delete, "
      "cut or copy.Without safe editing it is possible to delete entries that other "
      "entries rely on and copy entries without the entries that they rely on.\n\nAre "
      "you sure you want to TURN OFF safe editing?";

TEST_F(MainWindowTest, safeEditingIsTurnedOffOnlyOnYesAndOnWithoutAQuestion)
{
    Start();
    QAction* menu = Command(CommandId::mnuEditSafeEditing);
    QAction* button = Button(*window_, "tbClipboard", "SafeEditing");
    // The button's picture for each state, as first seen: a state always shows its own picture.
    std::map<bool, QImage> pictures;
    // Checks every place the state shows: the option flag, the menu check, the button check and
    // tool tip, and the button's 16x16 picture, which must equal the first picture seen for that
    // state.
    const auto expectSafeEditing = [&](bool on) {
        EXPECT_EQ(state_.Options.EnableSafeEdit, on);
        EXPECT_EQ(menu->isChecked(), on);
        EXPECT_EQ(button->isChecked(), on);
        EXPECT_EQ(button->toolTip(),
            on ? QStringLiteral("Safe editing is ENABLED") : QStringLiteral("Safe editing is DISABLED"));
        const QImage picture = button->icon().pixmap(16, 16).toImage();
        // try_emplace stores the picture only the first time a state is seen and otherwise returns
        // the stored one, so each later visit is compared with the first.
        EXPECT_TRUE(pictures.try_emplace(on, picture).first->second == picture) << "safe editing " << on;
    };

    // Answering No leaves safe editing on.
    messages_.Answers = { MsgAnswer::No };
    menu->trigger();
    expectSafeEditing(true);
    ASSERT_EQ(messages_.Messages.size(), 1U);
    EXPECT_EQ(messages_.Messages[0].Text, MenuQuestion);
    EXPECT_EQ(messages_.Messages[0].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages_.Messages[0].Caption, ProgramTitle);

    messages_.Answers = { MsgAnswer::No };
    button->trigger();
    expectSafeEditing(true);
    EXPECT_EQ(messages_.Texts().back(), ButtonQuestion);

    // Only Yes turns it off.
    messages_.Answers = { MsgAnswer::Yes };
    button->trigger();
    expectSafeEditing(false);

    // Turning safe editing back on must add nothing to the message count taken here.
    const auto asked = messages_.Messages.size();
    menu->trigger();
    expectSafeEditing(true);
    EXPECT_EQ(messages_.Messages.size(), asked) << "turning safe editing on asks nothing";
    EXPECT_TRUE(pictures.at(true) != pictures.at(false)) << "on and off show different pictures";
}

TEST_F(MainWindowTest, theOptionsDialogBringsMenusWorkspaceAndPageUpToDateWhicheverButtonClosedIt)
{
    // Fake pages record the calls the window makes on the current page, so the test can see what
    // the dialog passes on to it.
    hooks_->UseFakePages = true;
    Start();
    FakePage* page = hooks_->LastPage;
    ASSERT_NE(page, nullptr);
    // Values before the dialog opens; each clicked check box inverts one of them.
    const bool hotTracking = state_.Options.HotTracking;
    const bool confirmCut = state_.Options.ConfirmCut;
    const bool leaveUnpacked = files_->LeaveRecordsUnpacked();
    // Clicks a dialog button found by object name, as a user would.
    const auto click = [](frmOptions& dialog, const char* name) {
        dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    };

    // Cancel drops the options that wait for OK, but hot tracking and the picture changed at once.
    ModalDriver<frmOptions> cancel([&](frmOptions& dialog) {
        click(dialog, "chkConfirmCut");
        click(dialog, "chkLeaveRecordsUnpacked");
        click(dialog, "chkHotTracking");
        click(dialog, "cmdCancel");
    });
    // Triggering the command runs the dialog modally while the driver acts inside it; an Acted
    // count of 1 shows the dialog opened once.
    Command(CommandId::mnuToolsOptions)->trigger();
    ASSERT_EQ(cancel.Acted(), 1);
    // After Cancel, confirm-cut and leave-unpacked must keep their old values, in the flag and in
    // the menu check alike.
    EXPECT_EQ(state_.Options.ConfirmCut, confirmCut);
    EXPECT_EQ(Command(CommandId::mnuEditConfirmCut)->isChecked(), confirmCut);
    EXPECT_EQ(files_->LeaveRecordsUnpacked(), leaveUnpacked);
    EXPECT_EQ(state_.Options.HotTracking, !hotTracking);
    EXPECT_EQ(page->Calls,
        (std::vector<std::string> {
            std::string("SetHotTracking ") + (hotTracking ? "off" : "on"), "LoadbgImage " }))
        << "the tree takes over the hot tracking the dialog changed";

    // Clears the page's calls so the OK run's calls are counted on their own.
    page->Calls.clear();
    ModalDriver<frmOptions> ok([&](frmOptions& dialog) {
        click(dialog, "chkConfirmCut");
        click(dialog, "chkLeaveRecordsUnpacked");
        click(dialog, "cmdOK");
    });
    Command(CommandId::mnuToolsOptions)->trigger();
    ASSERT_EQ(ok.Acted(), 1);
    EXPECT_EQ(Command(CommandId::mnuEditConfirmCut)->isChecked(), !confirmCut);
    EXPECT_EQ(files_->LeaveRecordsUnpacked(), !leaveUnpacked);
    // OK must still pass the same two calls to the page, even though hot tracking was not clicked
    // this time.
    EXPECT_EQ(page->Calls.size(), 2U);
}

TEST_F(MainWindowTest, progressShowsOnTheBarAndStepTextsInTheStatusBar)
{
    Start();
    // The file's own status text, which the end of the work must bring back.
    const QString path = StatusText(*window_);

    // A count above 100 shows as 100; 150 here gives a full bar.
    window_->Waiting(150, "");
    EXPECT_EQ(Bar(*window_), 100);
    EXPECT_EQ(StatusText(*window_), path) << "an empty step text leaves the status text";
    EXPECT_TRUE(window_->ProgressBusy());

    // A count of -1 steps the bar by one instead of setting it, starting from 1, and a non-empty
    // text replaces the status text.
    window_->Waiting(-1, "Reading Offset 12 NPC_");
    EXPECT_EQ(Bar(*window_), 1);
    EXPECT_EQ(StatusText(*window_), QStringLiteral("Reading Offset 12 NPC_"));

    // The next step gives 2, even with an empty text.
    window_->Waiting(-1, "");
    EXPECT_EQ(Bar(*window_), 2);
    // Ending the work resets the bar to 0 and clears the busy state.
    window_->DoneWaiting();
    EXPECT_EQ(Bar(*window_), 0);
    EXPECT_EQ(StatusText(*window_), path) << "the end of the work brings back the file's own text";
    EXPECT_FALSE(window_->ProgressBusy());
}

/// Counts the paint events a widget receives.
class PaintCounter final : public QObject
{
public:
    // Watches the widget through an event filter installed on it.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returns false so the paint still reaches the widget; the filter only counts.
        return false;
    }
    int Paints = 0;
};

TEST_F(MainWindowTest, manyProgressReportsDrawTheBarOnlyAtTheRefreshes)
{
    Start();
    // Paint events arrive only once the window is exposed, so counting before that would show
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    auto* bar = window_->findChild<QProgressBar*>(QStringLiteral("Progress1"));
    PaintCounter counter(*bar);
    constexpr int Reports = 300;
    QElapsedTimer reporting;
    reporting.start();
    // 300 reports wrap the bar twice: reports 0 to 99 give 1 to 100, report 100 gives 1 again, and
    // report 299 gives 100.
    for (int report = 0; report < Reports; ++report) {
        window_->Waiting(-1, "Indexing object references NPC_" + std::to_string(report));
        ASSERT_EQ(Bar(*window_), report % 100 + 1) << "every report moves the bar's value";
    }
    // The bar is drawn on the first report and then once each refresh interval, however many reports
    // come in between; each step of an indeterminate bar used to draw it at once.
    const auto refreshes = 1 + reporting.elapsed() / frmMain::ProgressRefreshMs;
    // For example, reporting that lasts 2.5 refresh intervals gives 3 refreshes, which allows at
    // most 6 paints however many of the 300 reports fall in that time.
    EXPECT_LE(counter.Paints, 2 * refreshes)
        << counter.Paints << " paints in " << reporting.elapsed() << " ms";
    EXPECT_EQ(StatusText(*window_), QStringLiteral("Indexing object references NPC_299"));

    const int paintsWhileWorking = counter.Paints;
    window_->DoneWaiting();
    // Lets the pending repaint run so the final state is drawn before the count is read.
    QApplication::processEvents();
    EXPECT_EQ(Bar(*window_), 0);
    EXPECT_GT(counter.Paints, paintsWhileWorking) << "the end of the work is drawn";
}

TEST_F(MainWindowTest, theWindowIsLockedUntilTheLastLockIsReleased)
{
    Start();
    // Without a control holding the focus the lock disables the window (MainWindowLock).
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // Two locks are held here: this one and the guard's nested one. The window stays disabled
    // until the count returns to 0.
    state_.DisableMainForm();
    {
        MainFormLockGuard nested(state_);
        EXPECT_FALSE(window_->isEnabled());
    }
    EXPECT_FALSE(window_->isEnabled()) << "one lock is still held";
    state_.EnableMainForm();
    EXPECT_TRUE(window_->isEnabled());

    // Disabling by hand takes no lock, so one enable must still enable the window and leave the
    // count at 0 rather than below it.
    window_->setEnabled(false); // disabled without a lock
    state_.EnableMainForm();
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

TEST_F(MainWindowTest, orientationMovesTheCoolBarRoundTheEdges)
{
    Start();
    using Edge = frmMain::Edge;
    // Expected cool-bar edge, tab edge and tab shape after one press.
    struct Step
    {
        Edge CoolBar;
        Edge Tabs;
        QTabBar::Shape Shape;
    };
    // Presses move the cool bar to Left, Bottom, Right and back to Top; the tabs stay on the right
    // unless the cool bar takes that edge, and then they move left and face west.
    const Step steps[] = {
        { Edge::Left, Edge::Right, QTabBar::RoundedEast },
        { Edge::Bottom, Edge::Right, QTabBar::RoundedEast },
        { Edge::Right, Edge::Left, QTabBar::RoundedWest },
        { Edge::Top, Edge::Right, QTabBar::RoundedEast },
    };
    auto* tabs = window_->findChild<QTabBar*>(QStringLiteral("EditTab"));
    QAction* orientation = Button(*window_, "tbOrientation", "Orientation");
    int press = 0;
    for (const Step& step : steps) {
        ++press;
        orientation->trigger();
        EXPECT_EQ(window_->CoolBarDock(), step.CoolBar) << "press " << press;
        EXPECT_EQ(window_->EditPicDock(), step.Tabs) << "press " << press;
        EXPECT_EQ(tabs->shape(), step.Shape) << "press " << press;
        // A cool bar on a side edge lays its bands out vertically.
        const bool vertical = step.CoolBar == Edge::Left || step.CoolBar == Edge::Right;
        EXPECT_EQ(window_->CommandBar()->Band(QStringLiteral("tbFile"))->orientation(),
            vertical ? Qt::Vertical : Qt::Horizontal)
            << "press " << press;
        // Every move queues a resize.
        EXPECT_TRUE(window_->ResizePending()) << "press " << press;
    }
    // Laid out: the cool bar stands above the page again, the tabs to its right.
    QApplication::processEvents();
    const QWidget* coolBar = window_->CommandBar();
    const QWidget* page = window_->CurrentPage();
    // Back at the top, the cool bar's bottom must not pass the page's top, and the tab picture
    // must start at or to the right of the page's right edge.
    EXPECT_LE(coolBar->geometry().bottom(), page->mapTo(window_->centralWidget(), QPoint(0, 0)).y());
    EXPECT_GE(window_->findChild<QWidget*>(QStringLiteral("EditPic"))->x(),
        page->mapTo(window_->centralWidget(), QPoint(page->width(), 0)).x());
}

TEST_F(MainWindowTest, screenReadersHearTheTreeToolBarsAndProgressByNameAndTheDebugWindowAsAWindow)
{
    AnnouncePlainWindows();
    Start();
    // Object name of each control, paired with the name a screen reader must read for it.
    const std::pair<const char*, const char*> named[] = {
        { "Tree1", "Records" },
        { "Progress1", "Progress" },
        { "CoolBar1", "Tool bars" },
        { "tbNav", "Navigation" },
        { "tbFile", "File" },
        { "tbClipboard", "Edit" },
        { "tbInsert", "Insert" },
        { "tbDebug", "Debug" },
        { "tbOrientation", "Layout" },
        { "Toolbar1", "Open files" },
    };
    for (const auto& [name, spoken] : named) {
        auto* control = window_->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(AccessibleName(control), QString::fromLatin1(spoken)) << name;
    }
    EXPECT_EQ(AccessibleRole(window_->findChild<QToolBar*>(QStringLiteral("tbFile"))), QAccessible::ToolBar);
    EXPECT_EQ(AccessibleRole(window_.get()), QAccessible::Window);

    // The debug window exists only after its button is pressed.
    Button(*window_, "tbDebug", "Debug")->trigger();
    QPointer<frmDebug> debug = window_->DebugWindow();
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(AccessibleRole(debug), QAccessible::Window) << "a window, not a filler";
    EXPECT_EQ(AccessibleName(debug), QStringLiteral("Debug Window"));
    debug->close();
}

TEST_F(MainWindowTest, theDebugButtonShowsAndHidesOneDebugWindowUntilTheUserClosesIt)
{
    Start();
    QAction* debug = Button(*window_, "tbDebug", "Debug");
    debug->trigger();
    QPointer<frmDebug> first = window_->DebugWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(state_.DebugMode);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Debug Window"));
    const QRect main = window_->frameGeometry();
    // Near the main window's bottom right corner, kept on the screen.
    const QPoint placed
        = KeptOnScreen(QRect(QPoint(main.x() + main.width() - 213, main.y() + main.height() - 213),
                           first->frameGeometry().size()),
            window_->screen()->availableGeometry());
    EXPECT_EQ(first->pos(), placed);

    // Text written before hiding must survive the hide and the next show.
    first->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("notes"));
    debug->trigger();
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(state_.DebugMode);
    // A move made while the window is hidden must be kept on the next show rather than reset to
    // the first place.
    first->move(first->pos() + QPoint(40, 40));
    debug->trigger();
    EXPECT_EQ(window_->DebugWindow(), first) << "hiding keeps the window, its text and its place";
    EXPECT_EQ(
        first->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(), QStringLiteral("notes"));
    EXPECT_EQ(first->pos(), placed + QPoint(40, 40));

    first->close(); // the close box
    EXPECT_FALSE(state_.DebugMode);
    // The close only schedules deletion, so deferred deletes are sent now to let the QPointer
    // become null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first, nullptr);
    // After a real close, the button makes a new window that starts empty at the first place.
    debug->trigger();
    ASSERT_NE(window_->DebugWindow(), nullptr);
    EXPECT_TRUE(window_->DebugWindow()->isVisible());
    EXPECT_EQ(window_->DebugWindow()->pos(), placed);
    EXPECT_TRUE(
        window_->DebugWindow()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, thePageTabsShowOnePageAndCloseTheOtherWindowsOnAChange)
{
    Start();
    // The debug window is opened first so the test can see the page change close it.
    Button(*window_, "tbDebug", "Debug")->trigger();
    QPointer<frmDebug> debug = window_->DebugWindow();
    auto* tabs = window_->findChild<QTabBar*>(QStringLiteral("EditTab"));
    // Tab captions begin with two spaces.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("  Low Level Editor"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("  Credits"));

    tabs->setCurrentIndex(1);
    EXPECT_EQ(window_->CurrentPage()->objectName(), QStringLiteral("frmComingSoon"));
    EXPECT_EQ(dynamic_cast<EditorPage*>(window_->CurrentPage()), state_.CurrentEditorForm);
    // The debug window may be gone or only hidden; either counts as closed.
    EXPECT_TRUE(debug.isNull() || !debug->isVisible());
    EXPECT_FALSE(state_.DebugMode);
    // Only one instance of the new page may exist.
    EXPECT_EQ(window_->findChildren<frmComingSoon*>().size(), 1) << "one page at a time";

    tabs->setCurrentIndex(0);
    EXPECT_EQ(window_->CurrentPage()->objectName(), QStringLiteral("frmLowLevelEdit"));
    // Going back creates page 0 again through the hook.
    EXPECT_EQ(hooks_->Calls.back(), "CreatePage 0");
}

TEST_F(MainWindowTest, theLoadEndsTheToolsMenuWithTheAdditionalToolsOfTheSettings)
{
    // Tools are written before the window exists because the load builds the tools menu from the
    // settings; Viewer's folder Root puts it straight in the menu, while Packer's folder
    // Utilities, listed under ToolFolders, becomes a submenu.
    Config& settings = *state_.AppSettings;
    ASSERT_EQ(settings.SetVar("ToolFolders", "Utilities", "1"), 0);
    ASSERT_EQ(settings.SetVar("Tools", "Viewer", "Root,/opt/viewer,False"), 0);
    ASSERT_EQ(settings.SetVar("Tools", "Packer", "Utilities,/opt/packer,False"), 0);
    // A new window with new hooks replaces the fixture's window so that it loads these settings.
    window_ = std::make_unique<frmMain>(state_, std::make_shared<MainWindowHooks>());
    window_->LoadAndShow();

    const QMenu* tools = Command(CommandId::mnuTools)->menu();
    QStringList shown;
    const auto actions = tools->actions();
    // Lists the menu from the manage command to its end, naming separators by object name since
    // they have no text.
    for (auto at = actions.indexOf(Command(CommandId::mnuATManage)); at < actions.size(); ++at)
        shown << (actions[at]->isSeparator() ? actions[at]->objectName() : actions[at]->text());
    EXPECT_EQ(
        shown, (QStringList { "&Manage/Scan for Additional Tools", "mnuToolsDiv5", "Viewer", "Utilities" }));
    // The last entry, the Utilities folder, carries a submenu.
    EXPECT_TRUE(actions.back()->menu());
    EXPECT_TRUE(Command(CommandId::mnuATManage)->isEnabled());

    // The manage command shows the tool manager; what it leaves in the settings is the menu after it closes.
    ModalDriver<frmManageTools> driver([](frmManageTools& dialog) {
        // The grid has one row per tool, and renaming the name cell of row 0 must reach the menu.
        auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("sggTools"));
        ASSERT_EQ(grid->rowCount(), 2);
        grid->setCurrentCell(0, 1);
        grid->item(0, 1)->setText(QStringLiteral("Image Viewer"));
        dialog.reject(); // Esc stores the list as OK does
    });
    Command(CommandId::mnuATManage)->trigger();
    EXPECT_EQ(driver.Acted(), 1);
    const auto rebuilt = tools->actions();
    // Two entries past the manage command, after the separator, comes the first tool, now renamed.
    EXPECT_EQ(rebuilt.at(rebuilt.indexOf(Command(CommandId::mnuATManage)) + 2)->text(), "Image Viewer");
}

} // namespace
} // namespace sorlent::test
