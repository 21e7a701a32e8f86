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
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"
#include "shell/CoolBar.h"
#include "shell/DialogLaunchers.h"
#include "shell/FileButtonBar.h"
#include "shell/FileButtonCaption.h"
#include "shell/MainWindowHooks.h"
#include "shell/ProgramCaption.h"
#include "shell/SafeEditingQuestion.h"
#include "shell/Startup.h"
#include "shell/WindowPlacement.h"
#include "shell/configeditor/FormatTemplateCommands.h"
#include "shell/frmDebug.h"
#include "shell/frmUnload.h"
#include "shell/options/frmOptions.h"
#include "workspace/ShellWorkspace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace sorlent {

namespace {

/// While it lives, `widget` does not draw itself at once on a change; afterwards it is drawn with the
/// next round of the event loop, as after update().
class PaintingDeferred
{
public:
    explicit PaintingDeferred(QWidget& widget)
        : widget_(widget.updatesEnabled() ? &widget : nullptr)
    {
        if (widget_)
            widget_->setUpdatesEnabled(false);
    }
    ~PaintingDeferred()
    {
        if (widget_)
            widget_->setUpdatesEnabled(true);
    }
    PaintingDeferred(const PaintingDeferred&) = delete;
    PaintingDeferred& operator=(const PaintingDeferred&) = delete;

private:
    QWidget* widget_;
};

/// The client area the window is designed for.
const QSize DesignedClientSize(Twips(10725), Twips(7905));
/// Room added to the widest file button, per button, when testing whether the buttons fit.
constexpr int FileButtonGap = Twips(90);
/// What the page-tab strip gets beside the tabs' own width.
constexpr int EditPicExtraWidth = Twips(75);

/// The pictures of the file buttons, by the numbers the buttons carry.
enum FileImage
{
    OrdinaryFileImage = 1,
    ClipboardFileImage = 2,
    SupportFileImage = 3
};

QIcon FileIcon(int image)
{
    switch (image) {
    case ClipboardFileImage:
        return ThemeIcon("edit-paste", QStyle::SP_FileLinkIcon);
    case SupportFileImage:
        return ThemeIcon("document-properties", QStyle::SP_FileDialogInfoView);
    default:
        return ThemeIcon("text-x-generic", QStyle::SP_FileIcon);
    }
}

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
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Latin1(ProgramTitle));
    BuildFrame();
    BuildCommands();
    state_.MainFormEnabled = [this](bool enabled) { setEnabled(enabled); };
    ConnectDialogLaunchers(state_, this);
}

frmMain::~frmMain()
{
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

    connect(EditTab_, &QTabBar::currentChanged, this,
        [this](int) { RunHandler([this] { EditTab_Click(shownPage_); }); });
    connect(Toolbar1_, &FileButtonBar::ButtonClicked, this,
        [this](QToolButton* button) { RunHandler([this, button] { Toolbar1_ButtonClick(button); }); });
}

void frmMain::SetPageTabsEnabled(bool enabled)
{
    EditTab_->setEnabled(enabled);
}

void frmMain::mnuToolsOptions_Click()
{
    // Hot tracking and the background picture change while the dialog is open, so Cancel leaves changes
    // for the menus and the editor window to take over too.
    (void)ShowOptionsDialog(state_, this);
    SyncEditMenus();
    state_.PassOptionsToWorkspace();
    if (state_.CurrentEditorForm) {
        state_.CurrentEditorForm->SetHotTracking();
        state_.CurrentEditorForm->LoadbgImage();
    }
}

void frmMain::mnuToolsFormatEdit_Click()
{
    if (!EditFormatTemplate(
            state_, DataFilesOpen(), [this] { return CloseAllOpenFiles(); }, this))
        return;
    // The selection is shown afresh, its tree and form built with the template read again.
    if (state_.CurrentEditorForm)
        state_.CurrentEditorForm->RefreshForm();
}

bool frmMain::DataFilesOpen() const
{
    if (!state_.Files)
        return false;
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

    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect placed
        = MainWindowPlacement(screen()->availableGeometry(), DesignedClientSize, QMargins(0, titleBar, 0, 0));
    resize(placed.size().shrunkBy(QMargins(0, titleBar, 0, 0)));
    move(placed.topLeft());

    RunHandler([this] { hooks_->ShowSplash(*this); });
    RunHandler([this] { hooks_->LoadRecentFiles(*this); });
    SyncEditMenus();

    baseCaption_ = windowTitle();
    setWindowTitle(baseCaption_ + QLatin1Char(' ') + Latin1(ProgramVersionText));
    state_.CurrentFileKey = std::string(ClipboardKey);

    ShowPage(MainWindowHooks::EditorPageIndex);
    RunHandler([this] { hooks_->BuildToolsMenu(*this); });

    RunHandler([this] { RefreshFileButtons({}); });
    currentFileButton_ = Toolbar1_->Buttons().isEmpty() ? nullptr : Toolbar1_->Buttons().first();
    Toolbar1_->Press(currentFileButton_);

    show();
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
    EditPic_->setFixedWidth(EditTab_->sizeHint().width() + EditPicExtraWidth);
    // The file buttons are refitted once the resizing has settled, not at every step of it.
    resizePending_ = true;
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
        if (EditTab_->currentIndex() != MainWindowHooks::EditorPageIndex)
            EditTab_->setCurrentIndex(MainWindowHooks::EditorPageIndex);
    });
    CloseChangedFilesAtExit();

    setEnabled(false);
    state_.ShuttingDown = true;
    hide();

    RunHandler([this] { hooks_->SaveRecentFiles(*this); });
    RunHandler([this] {
        // A settings file that could not be read is kept; the user was told so at start-up.
        if (!state_.AppSettings)
            return;
        if (const auto status = state_.SaveSettings();
            status != ConfigStatus::Ok && status != SettingsFileKept)
            ShowMessage(ConfigErrorText("The settings could not be saved.", state_.AppSettings->LastSave()),
                MsgButtons::OK, MsgIcon::Critical);
    });
    YieldToEventLoop();

    auto unload = std::make_unique<frmUnload>(state_, this);
    unload->show();
    RunHandler([this] {
        if (state_.Files)
            state_.Files->Shutdown();
    });

    state_.AppSettings.reset();
    state_.FormatTemplate.reset();
    state_.ClipboardFile.reset();
    state_.CurrentEditorForm = nullptr;
    unload->close();
    unload.reset();
    state_.Files.reset();
}

// ---- file buttons -------------------------------------------------------------------------------------

QString frmMain::FileCaption(const std::string& fileTitle) const
{
    return ShellText(fileTitle) + QStringLiteral(" - ") + baseCaption_ + QLatin1Char(' ')
        + Latin1(ProgramVersionText);
}

void frmMain::AddFileButton(std::int32_t position)
{
    const auto file = state_.Files->Item(position);
    const QString title = ShellText(file->FileTitle);
    const int image = file->IsSupport ? SupportFileImage
        : file->Clipboard             ? ClipboardFileImage
                                      : OrdinaryFileImage;
    const QString toolTip = file->IsSupport ? QStringLiteral("(Support file) ") + title : title;
    Toolbar1_->AddButton(FileButtonCaption(title), file->FileName, image, FileIcon(image), toolTip);
}

void frmMain::SelectFileButton(QToolButton* button)
{
    const std::string key = FileButtonBar::Key(button);
    const auto file = state_.Files->Item(key);
    Toolbar1_->Press(button);
    currentFileButton_ = button;
    setWindowTitle(FileCaption(file->FileTitle));
    state_.CurrentFileKey = key;
}

void frmMain::RefreshFileButtons(const std::string& KeyToSelect)
{
    Toolbar1_->SetWrap(false);
    const std::string pressedKey = FileButtonBar::Key(Toolbar1_->Pressed());
    Toolbar1_->RemoveAll();
    currentFileButton_ = nullptr;
    if (!state_.Files)
        return;

    // Clipboard files first, then support files, then all others, each in the workspace's order.
    const auto count = state_.Files->Count();
    for (int pass = 0; pass < 3; ++pass) {
        for (std::int32_t position = 1; position <= count; ++position) {
            const auto file = state_.Files->Item(position);
            const int kind = file->Clipboard ? 0 : file->IsSupport ? 1 : 2;
            if (kind == pass)
                AddFileButton(position);
        }
    }

    const int characterWidth = Toolbar1_->fontMetrics().horizontalAdvance(QLatin1Char('O'));
    if (const auto length
        = FittedCaptionLength(Toolbar1_->ButtonWidth(), FileButtonGap, count, width(), characterWidth)) {
        for (QToolButton* button : Toolbar1_->Buttons()) {
            const auto file = state_.Files->Item(FileButtonBar::Key(button));
            FileButtonBar::SetCaption(button, FitCaption(ShellText(file->FileTitle), *length));
        }
    }

    const std::string& select = KeyToSelect.empty() ? pressedKey : KeyToSelect;
    if (!select.empty()) {
        QToolButton* button = Toolbar1_->Find(select);
        if (!button) {
            for (QToolButton* each : Toolbar1_->Buttons()) {
                if (EqualsNoCase(FileButtonBar::Key(each), select))
                    button = each;
            }
        }
        if (!button)
            RaiseKeyNotFound(select);
        SelectFileButton(button);
    }

    if (Toolbar1_->LastButtonLeft() > width())
        Toolbar1_->SetWrap(true);

    SetStatusText();
    if (page_)
        page_->update();
}

void frmMain::Toolbar1_ButtonClick(QToolButton* button)
{
    if (!button)
        return;
    if (state_.PageBusy() || progressBusy_) {
        Toolbar1_->Press(currentFileButton_);
        return;
    }

    // The form's pending edits belong to the file shown: they are committed while it is still the current
    // file, so that a changed ID is carried into the references of that file and not looked for in the
    // other one.
    if (state_.CurrentEditorForm) {
        // A save that fails leaves the shown file's button pressed.
        const AtScopeFailure pressBack(
            [this] { IgnoringFailure([this] { Toolbar1_->Press(currentFileButton_); }); });
        state_.CurrentEditorForm->Save();
    }

    // Failures from here on are passed over: a file the page cannot show leaves the shown file current.
    Toolbar1_->setEnabled(false);
    const std::string key = FileButtonBar::Key(button);
    bool shown = false;
    IgnoringFailure([&] {
        state_.CurrentFileKey = key;
        shown = state_.CurrentEditorForm && state_.CurrentEditorForm->Showfile();
    });
    if (shown) {
        currentFileButton_ = button;
        IgnoringFailure([&] { setWindowTitle(FileCaption(state_.Files->Item(key)->FileTitle)); });
    } else if (currentFileButton_) {
        state_.CurrentFileKey = FileButtonBar::Key(currentFileButton_);
    }
    Toolbar1_->Press(currentFileButton_);
    IgnoringFailure([this] { SetStatusText(); });
    Toolbar1_->setEnabled(true);
}

void frmMain::ClickFileButton(const std::string& Key)
{
    if (QToolButton* button = Toolbar1_->Find(Key))
        Toolbar1_ButtonClick(button);
}

// ---- progress and status ------------------------------------------------------------------------------

void frmMain::Waiting(std::int32_t Progress, const std::string& Caption)
{
    const bool starting = !progressBusy_;
    progressBusy_ = true;
    // Painting and handling events costs milliseconds; a load reports thousands of times, so the window
    // is brought up to date at most every refresh interval (and always on the first report).
    const bool refresh
        = starting || !lastProgressRefresh_.isValid() || lastProgressRefresh_.elapsed() >= ProgressRefreshMs;
    {
        // A progress bar draws itself at once whenever its value changes: here it only takes its new
        // value, which the next refresh draws.
        const PaintingDeferred deferred(*Progress1_);
        Progress1_->setValue(stepper_.Waiting(Progress));
    }
    if (!Caption.empty())
        statusText_->setText(ShellText(Caption));
    if (refresh) {
        Progress1_->repaint();
        YieldToEventLoop();
        lastProgressRefresh_.restart();
    }
}

void frmMain::DoneWaiting()
{
    progressBusy_ = false;
    Progress1_->setValue(ProgressStepper::Maximum);
    Progress1_->repaint();
    stepper_.DoneWaiting();
    Progress1_->setValue(stepper_.Value());
    Progress1_->repaint();
    // The step texts belong to the work that has ended: the status bar names the shown file again.
    if (state_.Files && state_.Files->Exists(state_.CurrentFileKey))
        SetStatusText();
    else
        statusText_->clear();
}

void frmMain::SetStatusText()
{
    if (state_.Files)
        statusText_->setText(ShellText(state_.Files->Item(state_.CurrentFileKey)->SaveFileName));
}

// ---- pages, debug window, layout ----------------------------------------------------------------------

void frmMain::EditTab_Click(int previousPage)
{
    const int page = EditTab_->currentIndex();
    if (page == previousPage)
        return;
    UnloadOtherWindows();
    ShowPage(page);
}

void frmMain::ShowPage(int page)
{
    if (page_) {
        if (state_.CurrentEditorForm == dynamic_cast<EditorPage*>(page_))
            state_.CurrentEditorForm = nullptr;
        hooks_->ReleasePage(*this, shownPage_, page_);
        page_ = nullptr;
    }
    shownPage_ = page;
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
    for (const QPointer<QWidget>& window : OwnedWindows()) {
        if (window)
            window->close();
    }
}

frmDebug* frmMain::DebugWindow() const
{
    return debug_;
}

void frmMain::tbDebug_ButtonClick(const QString& key)
{
    if (key != QLatin1String("Debug"))
        return;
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
    frame_->addWidget(EditPic_, 1, editPicDock_ == Edge::Left ? 1 : 3);
    EditTab_->setShape(editPicDock_ == Edge::Left ? QTabBar::RoundedWest : QTabBar::RoundedEast);
}

// ---- editing options ----------------------------------------------------------------------------------

void frmMain::ToggleOption(bool& flag, CommandId menuItem)
{
    flag = !flag;
    Command(menuItem)->setChecked(flag);
}

void frmMain::SyncEditMenus()
{
    const ProgramOptions& options = state_.Options;
    Command(CommandId::mnuEditSafeEditing)->setChecked(options.EnableSafeEdit);
    UpdateSafeEditingButton();
    Command(CommandId::mnuEditConfirmDelete)->setChecked(options.ConfirmDelete);
    Command(CommandId::mnuEditConfirmCut)->setChecked(options.ConfirmCut);
    Command(CommandId::mnuEditEnableDelete)->setChecked(options.EnableDelete);
    Command(CommandId::mnuEditClipboardMode)->setChecked(options.ReplaceClipboard);
}

void frmMain::UpdateSafeEditingButton()
{
    const bool on = state_.Options.EnableSafeEdit;
    QAction* button = Command(CommandId::SafeEditing);
    button->setToolTip(
        on ? QStringLiteral("Safe editing is ENABLED") : QStringLiteral("Safe editing is DISABLED"));
    button->setIcon(on ? ThemeIcon("security-high", QStyle::SP_DialogApplyButton)
                       : ThemeIcon("security-low", QStyle::SP_DialogCancelButton));
    button->setChecked(on);
    Command(CommandId::mnuEditSafeEditing)->setChecked(on);
}

void frmMain::SafeEditingCommand(bool menuWording)
{
    bool& safeEdit = state_.Options.EnableSafeEdit;
    if (safeEdit) {
        if (ShowMessage(SafeEditingOffQuestion(menuWording), MsgButtons::YesNo, MsgIcon::Question)
            == MsgAnswer::Yes)
            safeEdit = false;
    } else {
        safeEdit = true;
    }
    UpdateSafeEditingButton();
}

void frmMain::ToggleSafeEditing()
{
    SafeEditingCommand(false);
}

} // namespace sorlent
