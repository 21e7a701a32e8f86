#include "shell/OpenFiles.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/MainFormLockGuard.h"
#include "app/ShellText.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "platform/MessageBoxService.h"
#include "shell/CoolBar.h"
#include "shell/EditorWindowAway.h"
#include "shell/FileButtonBar.h"
#include "shell/FileDialogs.h"
#include "shell/HeldLoadNotices.h"
#include "shell/PaneCycle.h"
#include "shell/RecentFilesMenu.h"
#include "shell/WaitCursor.h"
#include "shell/frmMain.h"
#include "workspace/ShellWorkspace.h"

#include <QFileDialog>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view NotOpened = "The file is not opened.";

/// The open dialog: several files of the data folder, the data files' filter preselected. None after
/// Cancel.
std::optional<std::vector<fs::path>> ChooseFiles(frmMain& main)
{
    QFileDialog cdlg(&main);
    PrepareFileDialog(
        cdlg, "Open", QFileDialog::AcceptOpen, QFileDialog::ExistingFiles, main.State().DataFilesPath);
    const QStringList filters { FileDialogFilter("All Files (*.*)", {}),
        FileDialogFilter("Morrowind Data Files (*.esm;*.esp;*.ess)", { "esm", "esp", "ess" }),
        FileDialogFilter("Morrowind Master Files (*.esm)", { "esm" }),
        FileDialogFilter("Morrowind Plugin Files (*.esp)", { "esp" }),
        FileDialogFilter("Morrowind Saved Games (*.ess)", { "ess" }) };
    cdlg.setNameFilters(filters);
    cdlg.selectNameFilter(filters[1]);
    if (cdlg.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<fs::path> chosen;
    for (const QString& file : cdlg.selectedFiles())
        chosen.push_back(ChosenPath(file));
    return chosen;
}

/// The windows put away while a file is read: every visible window the main window owns, and the
/// editor window, which unloads. They come back in the same order; the debug window only while debug
/// mode is on.
class WindowsPutAway
{
public:
    void PutAway(frmMain& main)
    {
        if (!windows_.empty() || editor_.IsAway())
            return;
        for (const QPointer<QWidget>& window : main.OwnedWindows()) {
            if (!window || !window->isVisible())
                continue;
            windows_.push_back(window);
            window->hide();
        }
        editor_.PutAway(main);
    }

    void Restore(const frmMain& main)
    {
        for (const QPointer<QWidget>& window : windows_) {
            if (window && (window->objectName() != QLatin1String("frmDebug") || main.State().DebugMode))
                window->show();
        }
        windows_.clear();
        // A file the window cannot show is reported; the other windows are back all the same.
        editor_.Restore();
    }

private:
    std::vector<QPointer<QWidget>> windows_;
    EditorWindowAway editor_;
};

/// The main window's controls that the command locks while it reads files.
void SetFileBarsEnabled(frmMain& main, bool enabled)
{
    main.FileButtons()->setEnabled(enabled);
    if (QToolBar* tbFile = main.CommandBar()->Band(ToolBarId::tbFile))
        tbFile->setEnabled(enabled);
}

void EnableFileCommands(frmMain& main, bool fileOpen)
{
    main.Report(ClosableFileOpen { fileOpen });
}

/// The text that reports a failure of the command: its number, ":" and its description.
std::string FailureText(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const esError*>(&failure))
        return std::to_string(static_cast<std::int32_t>(error->Number)) + ":" + error->what();
    return std::string("Error: ") + failure.what();
}

/// Reads one chosen file into the workspace, or passes over a file that is open already.
void OpenOne(frmMain& main, const fs::path& chosen, WindowsPutAway& windows)
{
    ApplicationState& state = main.State();
    const std::string path = chosen.string();
    const std::string name = chosen.filename().string();
    SetFileBarsEnabled(main, false);
    if (state.Files->IsOpen(path))
        return;

    main.SetPageTabsEnabled(false);
    const auto file = state.Files->Add(path);
    if (!file)
        return;
    file->FileTitle = name;
    state.CurrentFileKey = path;
    windows.PutAway(main);
    main.setWindowTitle(main.FileCaption(name));

    HeldLoadNotices notices;
    std::int32_t result = esfile::LoadRefused;
    {
        // A load that fails still shows what it noticed, once the notices are no longer held.
        const AtScopeFailure failed([&] { IgnoringFailure([&] { notices.ShowEach(); }); });
        const ScopedMessageService holding(notices);
        result = file->LoadFile(path, true, true, &main);
    }
    if (result != esfile::LoadSucceeded && result != esfile::LoadDamaged) {
        // The load's own message names a missing file.
        if (result == esfile::LoadNoFile)
            notices.ShowEach();
        else
            notices.ShowCombined(std::string(UnableToLoad) + path + ".", NotOpened);
        state.Files->Remove(path);
        if (QToolButton* current = main.CurrentFileButton())
            state.CurrentFileKey = FileButtonBar::Key(current);
        windows.Restore(main);
        return;
    }

    notices.ShowEach();
    // A damaged file stays open with the records read before the damage, to be saved under a new name: a
    // plain save asks for one, so that the part read never replaces the whole original unasked.
    if (result == esfile::LoadDamaged)
        file->FileExists = false;
    main.Report(FileOpened {});
    windows.Restore(main);
    main.RefreshFileButtons(path);
    RecentFilesMenu::Of(main).AddRecentFile(file->FileTitle, file->SaveFileName);
}

} // namespace

void OpenFileList(frmMain& main, const std::vector<fs::path>& chosen)
{
    ApplicationState& state = main.State();
    // The form's pending edits go into the file shown while it is still current: the editor window is
    // put away without its form once a file opens.
    if (state.CurrentEditorForm)
        state.CurrentEditorForm->Save();
    const MainFormLockGuard lock(state);
    const WaitCursor waitCursor;
    WindowsPutAway windows;
    try {
        for (auto file = chosen.rbegin(); file != chosen.rend(); ++file)
            OpenOne(main, *file, windows);
        main.RefreshFileButtons({});

        EnableFileCommands(main, state.Files->Count() >= 1);
        main.SetStatusText();
        main.FileButtons()->setEnabled(true);
        // The reading is over, so the file button's click is not refused as if a long operation ran.
        IgnoringFailure([&main] { main.DoneWaiting(); });
        main.ClickFileButton(state.CurrentFileKey);
        SetFileBarsEnabled(main, true);
        main.SetPageTabsEnabled(true);
        IgnoringFailure([&main] { main.DoneWaiting(); });
        // The window lost the focus to the dialog. A file read gives it back to the tree as the editor
        // window comes back; this does so also when every file chosen was open already and none was read.
        if (const std::vector<FocusPane> panes = main.FocusPanes(); !panes.empty())
            main.FocusWhenUnlocked(panes.front().Area);
    } catch (const std::exception& failure) {
        EnableFileCommands(main, state.Files->Count() >= 1);
        SetFileBarsEnabled(main, true);
        main.SetPageTabsEnabled(true);
        windows.Restore(main);
        ShowMessage(FailureText(failure), MsgButtons::OK, MsgIcon::Critical);
        IgnoringFailure([&main] { main.DoneWaiting(); });
    }
}

void OpenFiles(frmMain& main, bool ShowDialog, const std::string& FilePath, const std::string& FileTitle)
{
    ApplicationState& state = main.State();
    if (state.PageBusy() || !state.Files)
        return;

    std::vector<fs::path> chosen;
    if (ShowDialog) {
        auto files = ChooseFiles(main);
        if (!files)
            return;
        chosen = std::move(*files);
    } else {
        chosen.push_back(fs::path(FilePath).parent_path() / FileTitle);
    }
    OpenFileList(main, chosen);
}

} // namespace sorlent
