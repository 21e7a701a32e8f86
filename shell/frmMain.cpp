/*
 * Builds and runs the main window: a grid frame holding the cool bar, the page tabs, the shown
 * page, the file button bar and a progress strip, above a status bar. MDIForm_Load places the
 * window, asks the hooks for the splash, the recent files, the tools menu and the editor page, and
 * presses the first file button. ShowPage swaps pages through the hooks' CreatePage and
 * ReleasePage and keeps state_.CurrentEditorForm on the shown page when that is an editor page.
 * Resizes are gathered by a one-second single-shot timer before the file buttons are refitted, and
 * the first close runs MDIForm_Unload, which saves, shuts the workspace down and releases the
 * shared state.
 */
#include "shell/frmMain.h"

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "app/FlatProgressBar.h"
#include "app/HandlerGuard.h"
#include "app/KeyStatusBar.h"
#include "app/ShellText.h"
#include "app/ThemeIcon.h"
#include "app/Twips.h"
#include "config/Settings.h"
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "engine/esfile.h"
#include "platform/AtScopeEnd.h"
#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"
#include "shell/CoolBar.h"
#include "shell/DialogLaunchers.h"
#include "shell/FileButtonBar.h"
#include "shell/MainWindowHooks.h"
#include "shell/MainWindowLock.h"
#include "shell/PaneCycle.h"
#include "shell/ProgramCaption.h"
#include "shell/Startup.h"
#include "shell/WindowPlacement.h"
#include "shell/frmDebug.h"
#include "shell/frmUnload.h"
#include "workspace/ShellWorkspace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace sorlent {

namespace {

/// The client area the window is designed for.
const QSize DesignedClientSize(Twips(10725), Twips(7905));
/// What the page-tab strip gets beside the tabs' own width.
constexpr int EditPicExtraWidth = Twips(75);

// The length is passed, so the view need not end in a null character.
QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// ---- construction -------------------------------------------------------------------------------------

frmMain::frmMain(ApplicationState& state, std::shared_ptr<MainWindowHooks> hooks)
    : state_(state)
    , hooks_(hooks ? std::move(hooks) : std::make_shared<MainWindowHooks>())
{
    // hooks_ is never null: null hooks were replaced by a default MainWindowHooks above.
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Latin1(ProgramTitle));
    BuildFrame();
    BuildCommands();
    lock_ = new MainWindowLock(*this);
    // Other parts disable the window through this callback; the destructor clears it so no call
    // reaches a destroyed window.
    state_.MainFormEnabled = [this](bool enabled) {
        if (enabled)
            lock_->Unlock();
        else
            lock_->Lock();
    };
    ConnectDialogLaunchers(state_, this);
    // F6 and Shift+F6 step from part to part of the window, as in other desktop programs: the way back to
    // the tree from anywhere in a long form.
    for (const bool forward : { true, false }) {
        auto* step = new QShortcut(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6),
            this, [this, forward] { (void)MoveToNextPane(FocusPanes(), forward); });
        step->setObjectName(forward ? QStringLiteral("NextPane") : QStringLiteral("PreviousPane"));
    }
}

void frmMain::FocusWhenUnlocked(QWidget* control)
{
    lock_->FocusAtEnd(control);
}

std::vector<FocusPane> frmMain::FocusPanes() const
{
    std::vector<FocusPane> panes;
    // Order of the panes: the tree and edit area of a loaded low-level editor, or else the page
    // itself, then the file buttons, entered at the pressed button or else the first one.
    if (const auto* editor = dynamic_cast<const frmLowLevelEdit*>(page_); editor && editor->Loaded()) {
        panes.push_back({ editor->Tree1(), nullptr });
        panes.push_back({ editor->picEdit(), nullptr });
    } else if (page_) {
        panes.push_back({ page_, nullptr });
    }
    QToolButton* pressed = Toolbar1_->Pressed();
    if (!pressed && !Toolbar1_->Buttons().isEmpty())
        pressed = Toolbar1_->Buttons().first();
    panes.push_back({ Toolbar1_, pressed });
    return panes;
}

frmMain::~frmMain()
{
    // CurrentEditorForm is cleared only when it points at this window's page.
    state_.MainFormEnabled = nullptr;
    DisconnectDialogLaunchers(state_);
    if (state_.CurrentEditorForm && state_.CurrentEditorForm == dynamic_cast<EditorPage*>(page_))
        state_.CurrentEditorForm = nullptr;
}

void frmMain::BuildFrame()
{
    auto* central = new QWidget(this);
    frame_ = new QGridLayout(central);
    frame_->setContentsMargins(0, 0, 0, 0);
    frame_->setSpacing(0);
    // Column 2 and row 1 take all spare room, so the page cell grows with the window.
    frame_->setColumnStretch(2, 1);
    frame_->setRowStretch(1, 1);

    CoolBar1_ = new CoolBar(central);

    EditPic_ = new QWidget(central);
    EditPic_->setObjectName(QStringLiteral("EditPic"));
    EditTab_ = new QTabBar(EditPic_);
    EditTab_->setObjectName(QStringLiteral("EditTab"));
    EditTab_->addTab(ThemeIcon("accessories-text-editor", QStyle::SP_FileDialogDetailedView),
        QStringLiteral("  Low Level Editor"));
    EditTab_->addTab(ThemeIcon("help-about", QStyle::SP_MessageBoxInformation), QStringLiteral("  Credits"));
    auto* tabs = new QVBoxLayout(EditPic_);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->addWidget(EditTab_);
    tabs->addStretch();

    pageArea_ = new QWidget(central);
    auto* pages = new QVBoxLayout(pageArea_);
    pages->setContentsMargins(0, 0, 0, 0);

    Toolbar1_ = new FileButtonBar(central);

    PicProgress_ = new QWidget(central);
    PicProgress_->setObjectName(QStringLiteral("PicProgress"));
    Progress1_ = new FlatProgressBar(PicProgress_);
    Progress1_->setObjectName(QStringLiteral("Progress1"));
    Progress1_->setAccessibleName(QStringLiteral("Progress"));
    Progress1_->setRange(0, ProgressStepper::Maximum);
    Progress1_->setValue(0);
    Progress1_->setTextVisible(false);
    Progress1_->setFixedHeight(Twips(150));
    auto* strip = new QHBoxLayout(PicProgress_);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(Progress1_);

    // The page sits at row 1, column 2; the file buttons and progress strip span all five columns
    // of rows 3 and 4. PlaceFrame then adds the cool bar and the tabs.
    frame_->addWidget(pageArea_, 1, 2);
    frame_->addWidget(Toolbar1_, 3, 0, 1, 5);
    frame_->addWidget(PicProgress_, 4, 0, 1, 5);
    setCentralWidget(central);
    PlaceFrame();

    auto* status = new KeyStatusBar(QStringLiteral("Status1Text"), this);
    status->setObjectName(QStringLiteral("Status1"));
    statusText_ = status->TextPanel();
    setStatusBar(status);

    TimerResize_ = new QTimer(this);
    TimerResize_->setObjectName(QStringLiteral("TimerResize"));
    TimerResize_->setSingleShot(true);
    TimerResize_->setInterval(1000);
    connect(TimerResize_, &QTimer::timeout, this, [this] { RunHandler([this] { TimerResize_Timer(); }); });

    // When currentChanged fires, shownPage_ still holds the page before the change; ShowPage
    // updates it only afterwards.
    connect(EditTab_, &QTabBar::currentChanged, this,
        [this](int) { RunHandler([this] { EditTab_Click(shownPage_); }); });
    connect(Toolbar1_, &FileButtonBar::ButtonClicked, this,
        [this](QToolButton* button) { RunHandler([this, button] { Toolbar1_ButtonClick(button); }); });
}

void frmMain::SetPageTabsEnabled(bool enabled)
{
    EditTab_->setEnabled(enabled);
}

bool frmMain::DataFilesOpen() const
{
    if (!state_.Files)
        return false;
    // Positions are counted from 1; the first file that is not the clipboard file answers true.
    for (std::int32_t position = 1; position <= state_.Files->Count(); ++position)
        if (!state_.Files->Item(position)->Clipboard)
            return true;
    return false;
}

// ---- load, resize, unload -----------------------------------------------------------------------------

void frmMain::LoadAndShow()
{
    MDIForm_Load();
}

void frmMain::MDIForm_Load()
{
    resizePending_ = false;

    // The placement covers the title bar; the window is resized to what is left of it, so the
    // client area is what is placed.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect placed
        = MainWindowPlacement(screen()->availableGeometry(), DesignedClientSize, QMargins(0, titleBar, 0, 0));
    resize(placed.size().shrunkBy(QMargins(0, titleBar, 0, 0)));
    move(placed.topLeft());

    RunHandler([this] { hooks_->ShowSplash(*this); });
    RunHandler([this] { hooks_->LoadRecentFiles(*this); });
    SyncEditMenus();

    // resizeEvent skips MDIForm_Resize while baseCaption_ is empty, so resizes during the
    // placement above start no timer.
    baseCaption_ = windowTitle();
    setWindowTitle(baseCaption_ + QLatin1Char(' ') + Latin1(ProgramVersionText));
    state_.CurrentFileKey = std::string(ClipboardKey);

    ShowPage(MainWindowHooks::EditorPageIndex);
    RunHandler([this] { hooks_->BuildToolsMenu(*this); });

    RunHandler([this] { RefreshFileButtons({}); });
    currentFileButton_ = Toolbar1_->Buttons().isEmpty() ? nullptr : Toolbar1_->Buttons().first();
    Toolbar1_->Press(currentFileButton_);

    show();
    // Yielding first lets the shown window take its size before the tab strip and file buttons are
    // fitted to it.
    YieldToEventLoop();
    MDIForm_Resize();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!baseCaption_.isEmpty())
        MDIForm_Resize();
}

void frmMain::MDIForm_Resize()
{
    // The tab strip is exactly as wide as its tabs plus EditPicExtraWidth.
    EditPic_->setFixedWidth(EditTab_->sizeHint().width() + EditPicExtraWidth);
    // The file buttons are refitted once the resizing has settled, not at every step of it.
    resizePending_ = true;
    // The timer is not restarted while running: resizes at 0, 300 and 700 ms give one refit at
    // 1000 ms.
    if (!TimerResize_->isActive())
        TimerResize_->start();
}

void frmMain::TimerResize_Timer()
{
    if (!resizePending_)
        return;
    resizePending_ = false;
    RefreshFileButtons({});
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // A second close event does not repeat the unload.
    if (!unloaded_) {
        unloaded_ = true;
        MDIForm_Unload();
    }
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    // Every step runs, whatever an earlier one met: the unload never stops the program from ending.
    RunHandler([this] {
        // The editor page is shown again before changed files are closed.
        if (EditTab_->currentIndex() != MainWindowHooks::EditorPageIndex)
            EditTab_->setCurrentIndex(MainWindowHooks::EditorPageIndex);
    });
    CloseChangedFilesAtExit();

    // The window is disabled and hidden and ShuttingDown set before saving, so no input arrives
    // during the shutdown.
    setEnabled(false);
    state_.ShuttingDown = true;
    hide();

    RunHandler([this] { hooks_->SaveRecentFiles(*this); });
    RunHandler([this] {
        // A settings file that could not be read is kept; the user was told so at start-up.
        if (!state_.AppSettings)
            return;
        // Besides Ok, SettingsFileKept is also not reported as an error.
        if (const auto status = state_.SaveSettings();
            status != ConfigStatus::Ok && status != SettingsFileKept)
            ShowMessage(ConfigErrorText("The settings could not be saved.", state_.AppSettings->LastSave()),
                MsgButtons::OK, MsgIcon::Critical);
    });
    YieldToEventLoop();

    // The unload window stays shown while the workspace shuts down.
    auto unload = std::make_unique<frmUnload>(state_, this);
    unload->show();
    RunHandler([this] {
        if (state_.Files)
            state_.Files->Shutdown();
    });

    // The shared state is released after Shutdown, and the workspace last, once the unload window
    // is gone.
    state_.AppSettings.reset();
    state_.FormatTemplate.reset();
    state_.ClipboardFile.reset();
    state_.CurrentEditorForm = nullptr;
    unload->close();
    unload.reset();
    state_.Files.reset();
}

// ---- captions --------------------------------------------------------------------------------------

QString frmMain::FileCaption(const std::string& fileTitle) const
{
    // For example title a.esp gives "a.esp - ", the base caption, a space and the version.
    return ShellText(fileTitle) + QStringLiteral(" - ") + baseCaption_ + QLatin1Char(' ')
        + Latin1(ProgramVersionText);
}

// ---- pages, debug window, layout ----------------------------------------------------------------------

void frmMain::EditTab_Click(int previousPage)
{
    // Setting the tab back below fires currentChanged again with shownPage_ unchanged, and this
    // check ends that second call at once.
    const int page = EditTab_->currentIndex();
    if (page == previousPage)
        return;
    // The form's pending edits are committed against their own file before the page is put away, as at a
    // file switch; a commit that fails keeps the page shown.
    if (state_.CurrentEditorForm) {
        const AtScopeFailure tabBack(
            [this, previousPage] { IgnoringFailure([&] { EditTab_->setCurrentIndex(previousPage); }); });
        state_.CurrentEditorForm->Save();
    }
    // Windows owned by this one are closed before the page changes.
    UnloadOtherWindows();
    ShowPage(page);
}

void frmMain::ShowPage(int page)
{
    if (page_) {
        // CurrentEditorForm is cleared before the hooks release the page, so it never points at a
        // released page.
        if (state_.CurrentEditorForm == dynamic_cast<EditorPage*>(page_))
            state_.CurrentEditorForm = nullptr;
        hooks_->ReleasePage(*this, shownPage_, page_);
        page_ = nullptr;
    }
    shownPage_ = page;
    // CreatePage may give no page; then nothing is shown and CurrentEditorForm stays null.
    page_ = hooks_->CreatePage(*this, page, pageArea_);
    if (page_) {
        pageArea_->layout()->addWidget(page_);
        page_->show();
        state_.CurrentEditorForm = dynamic_cast<EditorPage*>(page_);
    }
    OfferPageCommands();
}

std::vector<QPointer<QWidget>> frmMain::OwnedWindows() const
{
    std::vector<QPointer<QWidget>> owned;
    // Collects each top-level window whose chain of parents reaches this one, skipping popups and
    // tooltips.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        for (const QWidget* owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
            if (owner == this) {
                owned.emplace_back(window);
                break;
            }
        }
    }
    return owned;
}

void frmMain::UnloadOtherWindows()
{
    // Closing one window may delete another, so each QPointer is checked before its window is
    // closed.
    for (const QPointer<QWidget>& window : OwnedWindows()) {
        if (window)
            window->close();
    }
}

frmDebug* frmMain::DebugWindow() const
{
    return debug_;
}

void frmMain::tbDebug_ButtonClick()
{
    // Toggles debug mode; the debug window is created once and afterwards only hidden and shown.
    if (state_.DebugMode) {
        if (debug_)
            debug_->hide();
        state_.DebugMode = false;
        return;
    }
    if (!debug_)
        debug_ = new frmDebug(state_, this);
    debug_->show();
    state_.DebugMode = true;
}

void frmMain::tbOrientation_ButtonClick()
{
    // The cool bar cycles Top, Left, Bottom, Right, Top; the page tabs move to the left only while
    // the cool bar holds the right edge.
    switch (coolBarDock_) {
    case Edge::Top:
        coolBarDock_ = Edge::Left;
        break;
    case Edge::Left:
        coolBarDock_ = Edge::Bottom;
        break;
    case Edge::Bottom:
        // The cool bar takes the right edge, so the page tabs move to the left.
        coolBarDock_ = Edge::Right;
        editPicDock_ = Edge::Left;
        break;
    case Edge::Right:
        coolBarDock_ = Edge::Top;
        editPicDock_ = Edge::Right;
        break;
    }
    PlaceFrame();
    YieldToEventLoop();
    MDIForm_Resize();
}

void frmMain::PlaceFrame()
{
    // Grid: row 0 a cool bar at the top; row 1 cool bar left, tabs left, page, tabs right, cool bar
    // right; row 2 a cool bar at the bottom; then the file buttons and the progress strip, which always
    // stay at the bottom, above the status bar.
    frame_->removeWidget(CoolBar1_);
    // Both widgets are taken out first, so re-adding them never leaves an old cell in place.
    frame_->removeWidget(EditPic_);
    switch (coolBarDock_) {
    case Edge::Top:
        frame_->addWidget(CoolBar1_, 0, 0, 1, 5);
        break;
    case Edge::Left:
        frame_->addWidget(CoolBar1_, 1, 0);
        break;
    case Edge::Bottom:
        frame_->addWidget(CoolBar1_, 2, 0, 1, 5);
        break;
    case Edge::Right:
        frame_->addWidget(CoolBar1_, 1, 4);
        break;
    }
    CoolBar1_->SetVertical(coolBarDock_ == Edge::Left || coolBarDock_ == Edge::Right);
    // The tabs take column 1 or 3, with their shape facing the same side.
    frame_->addWidget(EditPic_, 1, editPicDock_ == Edge::Left ? 1 : 3);
    EditTab_->setShape(editPicDock_ == Edge::Left ? QTabBar::RoundedWest : QTabBar::RoundedEast);
}

} // namespace sorlent
