#pragma once

#include "app/CommandId.h"
#include "app/CommandState.h"
#include "app/ProgressStepper.h"
#include "platform/ProgressCallback.h"
#include "platform/StatusTextCallback.h"
#include "shell/MainCommands.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <array>

#include <memory>
#include <span>
#include <string>
#include <vector>

class QAction;
class QGridLayout;
class QLabel;
class QProgressBar;
class QTabBar;
class QTimer;
class QToolButton;

namespace sorlent {

class ApplicationState;
class CoolBar;
class EditorPage;
class FileButtonBar;
struct FocusPane;
class MainWindowLock;
class MainWindowHooks;
class frmDebug;

/// The main window: menus, the cool bar with the tool bars, one button per open file, the page tabs,
/// the progress strip and the status bar, around one page at a time (the editor window or the Credits
/// page). It completes the start-up in its load, serves as the progress window of long operations and runs
/// the shutdown when it closes. Every event handler reports a failure in a message box instead of letting
/// it escape.
class frmMain final : public QMainWindow, public ProgressCallback, public StatusTextCallback
{
    Q_OBJECT
    friend struct MainCommandTable;

public:
    /// The edges the cool bar and the page tabs can lie along.
    enum class Edge
    {
        Top,
        Left,
        Bottom,
        Right
    };

    /// Builds the window's controls; `hooks` carries out the steps of other windows (none: the defaults).
    /// The window becomes the state's main window for DisableMainForm and EnableMainForm.
    explicit frmMain(ApplicationState& state, std::shared_ptr<MainWindowHooks> hooks = nullptr);
    ~frmMain() override;

    /// Runs the window's load, which completes the program's start-up, and shows the window: position,
    /// splash window, recent files, the editing options' check marks, the caption, "<Clipboard>" as the
    /// current file, the editor page, the Additional Tools menu, the file buttons with the first one
    /// pressed, one yield, the resize.
    void LoadAndShow();

    // ---- public operations ------------------------------------------------------------------------

    /// Switches to the open file with this key (exact comparison) as if its button had been pressed; a
    /// key no button has does nothing.
    void ClickFileButton(const std::string& Key);
    /// Progress: see ProgressStepper; a non-empty `Caption` goes to the status text; the display is drawn
    /// and events are handled on the first report and then at most once each ProgressRefreshMs.
    void Waiting(std::int32_t Progress, const std::string& Caption) override;
    /// The progress display is drawn and events are handled at most once in this many milliseconds.
    static constexpr qint64 ProgressRefreshMs = 40;
    /// End of a long operation: the bar passes 100 and returns to 0; the status text stays.
    void DoneWaiting() override;
    /// The status text becomes the save path of the current file (raises esError when CurrentFileKey
    /// names no open file).
    void SetStatusText() override;
    /// Rebuilds the file buttons: clipboard files, then support files, then the others, captions fitted
    /// to the width, the button of `KeyToSelect` (or of the previously pressed file when empty) pressed
    /// and made current, wrapping onto more rows when the last button starts beyond the right edge.
    void RefreshFileButtons(const std::string& KeyToSelect);
    /// The click on a file button: shows its file in the page, or keeps the current one when the page is
    /// busy, a long operation runs, or the page cannot show the file.
    void Toolbar1_ButtonClick(QToolButton* button);

    // ---- handlers of the window's own commands ----------------------------------------------------

    /// Rebuilds the file buttons once after the window was resized.
    void TimerResize_Timer();
    /// "Debug": shows the debug window and enters debug mode, or hides it and leaves debug mode.
    void tbDebug_ButtonClick();
    /// Moves the cool bar to the next edge: top, left, bottom, right, and top again.
    void tbOrientation_ButtonClick();
    /// Runs a command as its menu item, button or shortcut does: its handler, unless the page shown does not
    /// offer the member it calls (asked again here, whatever the command's enabled state).
    void RunCommand(CommandId command);
    /// The page tabs changed from `previousPage`: every other window of the program is closed and the
    /// page of the current tab is shown.
    void EditTab_Click(int previousPage);
    /// The editing options' check marks and the Safe Editing button from the option flags.
    void SyncEditMenus();
    /// The Safe Editing button's tool tip, picture and pressed state and the menu's check mark.
    void UpdateSafeEditingButton();
    /// The Safe Editing command of the tool-bar button.
    void ToggleSafeEditing();
    /// "&Options": the Options dialog; after OK the editing options' check marks and the workspace follow.
    void mnuToolsOptions_Click();
    /// "&Find" of the menus, the context menu, its shortcut and the tool bar: the page's search, then,
    /// unless the tool-bar button ran it, the shown file in the status bar.
    void mnuEditFind_Click();
    /// "Su&pport Files": the page's support-files dialog, then the file buttons rebuilt; a failure of
    /// either is passed over.
    void mnuSupportFiles_Click();
    /// "&Edit Support File": the current support file becomes an ordinary file; the editor window is
    /// unloaded meanwhile and shows it again with its editing commands.
    void mnuFileEnableEdit_Click();
    /// "Rebuild ID &Index for Current File": writes the current file's ID index with the window locked
    /// and showing progress; a failed write is reported and keeps the old index.
    void mnuFileIndex_Click();
    /// "&Edit (Caution Advised)": closes the open files (after a question; a file that stays open ends the
    /// command), then the configuration editor on the format template, then the current file is shown
    /// again with the template read anew.
    void mnuToolsFormatEdit_Click();

    // ---- file commands (frmMain_file.cpp) ---------------------------------------------------------

    /// "&Save": the current file, unless it is a clipboard file, through SaveFile.
    void mnuFileSave_Click();
    /// "Save &As": the current file through the save dialog.
    void mnuFileSaveAs_Click();
    /// "&Close": closes the current file with a save question that offers Cancel; refused while the page
    /// is busy and for a clipboard file.
    void mnuFileClose_Click();
    /// "Change &File Type": the file-type dialog for the current file, then the page shows the change.
    void mnuFileChangeType_Click();

    // ---- what other windows and the tests read ----------------------------------------------------

    [[nodiscard]] ApplicationState& State() const noexcept { return state_; }
    [[nodiscard]] const QString& BaseCaption() const noexcept { return baseCaption_; }
    [[nodiscard]] bool ProgressBusy() const noexcept { return progressBusy_; }
    [[nodiscard]] bool ResizePending() const noexcept { return resizePending_; }
    [[nodiscard]] QToolButton* CurrentFileButton() const noexcept { return currentFileButton_; }
    [[nodiscard]] FileButtonBar* FileButtons() const noexcept { return Toolbar1_; }
    [[nodiscard]] CoolBar* CommandBar() const noexcept { return CoolBar1_; }
    [[nodiscard]] QWidget* CurrentPage() const noexcept { return page_; }
    [[nodiscard]] frmDebug* DebugWindow() const;
    [[nodiscard]] Edge CoolBarDock() const noexcept { return coolBarDock_; }
    [[nodiscard]] Edge EditPicDock() const noexcept { return editPicDock_; }
    /// The windows the main window owns: dialogs, the reference browser, the splash and debug windows.
    /// Pop-up menus and tool tips are not windows of their own.
    [[nodiscard]] std::vector<QPointer<QWidget>> OwnedWindows() const;
    /// The table of the window's commands, in menu order, the buttons of their own last.
    [[nodiscard]] static std::span<const MainCommand> Commands();
    /// The QAction of a command: its menu item, its submenu's or menu's action, or its own button's.
    [[nodiscard]] QAction* Command(CommandId command) const;
    /// The window's caption while it shows the file titled `fileTitle`: the title, " - ", the base
    /// caption, a blank and the version.
    [[nodiscard]] QString FileCaption(const std::string& fileTitle) const;
    /// Sets the commands that the state table (CommandStatesFor) gives for `fact`, in its order, through
    /// SetCommandEnabled, and their captions (windows-1252 text). The windows set commands only so.
    void Report(const CommandFact& fact);
    /// Enables a command (menu item or tool-bar button) whose work is built, or disables any command: a
    /// command without a handler in the table stays disabled whoever asks, and so does a command that
    /// calls a page member while the page shown does not offer it; a menu opens without a handler. Only
    /// the window itself (its start, Report and a change of page) and the tests call it.
    void SetCommandEnabled(CommandId command, bool enabled);
    /// Enables or disables the page tabs `EditTab`.
    void SetPageTabsEnabled(bool enabled);
    /// The parts F6 steps through, in order: the editor's tree and its record form (or the page shown,
    /// when it is no editor), then the file-button bar at its pressed button.
    [[nodiscard]] std::vector<FocusPane> FocusPanes() const;
    /// Gives `control` the focus now, or as soon as the window's lock (DisableMainForm) ends.
    void FocusWhenUnlocked(QWidget* control);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildFrame();
    /// Builds the menus and tool-bar buttons from the table, connects each handler and gives every command
    /// its opening state; tool-bar buttons the table lacks are reported.
    void BuildCommands();
    /// Calls `call` (a member of EditorPage, or a function of one) on the page shown, when it is an editor
    /// page.
    template <class Call> void ToPage(Call&& call);
    /// Runs the command's handler, unless it calls a member the page shown does not offer.
    void RunCommand(const MainCommand& row);
    /// Whether the page shown offers the member the command calls; True for the window's own commands.
    [[nodiscard]] bool Offered(const MainCommand& row) const;
    /// After a change of page: each command that calls the page is enabled as last asked, if the new page
    /// offers its member, and disabled otherwise.
    void OfferPageCommands();

    void MDIForm_Load();
    void MDIForm_Resize();
    void MDIForm_Unload();
    /// At exit: closes every changed file that is not a clipboard file, last first, asking about each with
    /// Yes and No; a save that does not complete asks again.
    void CloseChangedFilesAtExit();
    /// For the format-template edit: closes every file that is not a clipboard file, last first, with a
    /// Yes/No save question, and then empties the clipboard files. Returns False, closing no further
    /// file and emptying nothing, as soon as a file stays open.
    [[nodiscard]] bool CloseAllOpenFiles();

    void AddFileButton(std::int32_t position);
    void SelectFileButton(QToolButton* button);
    void ShowPage(int page);
    void UnloadOtherWindows();
    void PlaceFrame();
    void ToggleOption(bool& flag, CommandId menuItem);
    /// True when a file other than a clipboard file is open.
    [[nodiscard]] bool DataFilesOpen() const;
    /// The Safe Editing command: turns safe editing on at once, or off after a question worded for the
    /// menu item (`menuWording`) or for the tool-bar button and the Options dialog.
    void SafeEditingCommand(bool menuWording);

    ApplicationState& state_;
    std::shared_ptr<MainWindowHooks> hooks_;

    CoolBar* CoolBar1_ = nullptr;
    QWidget* EditPic_ = nullptr;
    QTabBar* EditTab_ = nullptr;
    QWidget* pageArea_ = nullptr;
    FileButtonBar* Toolbar1_ = nullptr;
    /// Holds the window against input while long work runs (DisableMainForm), the focus kept.
    MainWindowLock* lock_ = nullptr;
    QWidget* PicProgress_ = nullptr;
    QProgressBar* Progress1_ = nullptr;
    QLabel* statusText_ = nullptr;
    QTimer* TimerResize_ = nullptr;
    QGridLayout* frame_ = nullptr;

    QWidget* page_ = nullptr;
    int shownPage_ = 0;
    QPointer<frmDebug> debug_;
    QToolButton* currentFileButton_ = nullptr;
    CommandActions actions_ {};
    /// The state each command was last asked to take (SetCommandEnabled), before its handler and the
    /// page's offer are consulted.
    std::array<bool, CommandCount> commandsAsked_ {};
    /// The tool bar's Find button is down: the Find it triggers is the button's.
    bool findButtonDown_ = false;

    QString baseCaption_;
    bool resizePending_ = false;
    bool progressBusy_ = false;
    bool unloaded_ = false;
    ProgressStepper stepper_;
    /// When the progress display was last painted and events were handled during a long operation.
    QElapsedTimer lastProgressRefresh_;
    Edge coolBarDock_ = Edge::Top;
    Edge editPicDock_ = Edge::Right;
};

} // namespace sorlent
