#include "shell/SaveFile.h"

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "app/HandlerGuard.h"
#include "app/MainFormLockGuard.h"
#include "app/ShellText.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "platform/MessageBoxService.h"
#include "platform/WindowsPath.h"
#include "shell/ClipboardFiles.h"
#include "shell/EditorWindowAway.h"
#include "shell/FileDialogs.h"
#include "shell/OfficialMasters.h"
#include "shell/RecentFilesMenu.h"
#include "shell/SaveNameProposal.h"
#include "shell/WaitCursor.h"
#include "shell/frmMain.h"
#include "workspace/ShellWorkspace.h"

#include <filesystem>
#include <optional>
#include <set>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view MasterNameRefused
    = "You cannot save to the specified filename because it is an official Morrowind master file. Please "
      "select save again and enter a different filename in order to save the file.";
constexpr const char* SavesFolderName = "Saves";

/// The game's installation folder: the folder that holds its "Data Files" folder.
fs::path GameFolder(const ApplicationState& state)
{
    fs::path dataFiles = state.DataFilesPath;
    if (!dataFiles.has_filename())
        dataFiles = dataFiles.parent_path();
    return dataFiles.parent_path();
}

/// Whether a file name is taken in `folder`. Names are compared without regard to case, as the game sees
/// them.
std::function<bool(std::string_view)> NamesTakenIn(const fs::path& folder)
{
    std::set<std::string> taken;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        taken.insert(ToUpperAscii(entry.path().filename().string()));
    return [taken = std::move(taken)](std::string_view name) { return taken.contains(ToUpperAscii(name)); };
}

/// The save dialog's filter for one type of file.
struct SaveFilter
{
    const char* Name;
    const char* Extension;
};
constexpr SaveFilter SavedGameFilter { "Save Game Files (*.ess)", "ess" };
constexpr SaveFilter MasterFilter { "Master Files (*.esm)", "esm" };
constexpr SaveFilter PluginFilter { "Plugin Files (*.esp)", "esp" };

/// The path chosen in the save dialog and the file title it gives.
struct SaveTarget
{
    fs::path Path;
    std::string Title;
};

/// The save dialog "Save File As" for `file`, with a numbered name proposed in the game's folder for
/// its type. None after Cancel.
std::optional<SaveTarget> ChooseSaveTarget(frmMain& main, esfile& file, bool masterFile)
{
    const ApplicationState& state = main.State();
    const std::int32_t fileType = file.FileType();
    const bool savedGame = fileType == esfile::FileTypeSavedGame;
    const fs::path saves = FindBelowNoCase(GameFolder(state), { SavesFolderName });
    // The dialog's filter and the proposed name follow the file's type as it is now, which may differ from
    // the extension of its title after a change of type.
    const SaveFilter& filter = savedGame     ? SavedGameFilter
        : fileType == esfile::FileTypeMaster ? MasterFilter
                                             : PluginFilter;

    QFileDialog cdlg(&main);
    // A master file always starts in the data folder.
    PrepareFileDialog(cdlg, "Save File As", QFileDialog::AcceptSave, QFileDialog::AnyFile,
        savedGame && !masterFile ? saves : state.DataFilesPath);
    cdlg.setNameFilter(FileDialogFilter(filter.Name, { filter.Extension }));
    // The name is free in the folder the dialog opens in, which is another one when the game's is missing.
    const std::string proposal = ProposeSaveName(file.FileTitle, std::string(".") + filter.Extension,
        NamesTakenIn(ChosenPath(cdlg.directory().absolutePath())));
    cdlg.selectFile(ShellText(proposal));
    if (cdlg.exec() != QDialog::Accepted || cdlg.selectedFiles().isEmpty())
        return std::nullopt;
    const fs::path chosen = ChosenPath(cdlg.selectedFiles().constFirst());
    return SaveTarget { chosen, chosen.filename().string() };
}

/// The names a file had before the save dialog renamed it; they come back unless the save completes.
class NamesBeforeSave
{
public:
    explicit NamesBeforeSave(esfile& file)
        : file_(file)
        , saveFileName_(file.SaveFileName)
        , fileTitle_(file.FileTitle)
    { }
    ~NamesBeforeSave()
    {
        if (restore_) {
            file_.SaveFileName = saveFileName_;
            file_.FileTitle = fileTitle_;
        }
    }
    NamesBeforeSave(const NamesBeforeSave&) = delete;
    NamesBeforeSave& operator=(const NamesBeforeSave&) = delete;

    void Keep() noexcept { restore_ = false; }

private:
    esfile& file_;
    std::string saveFileName_;
    std::string fileTitle_;
    bool restore_ = true;
};

/// A clipboard file saved as a data file stays open as an ordinary file; a new, empty clipboard file
/// takes its place.
void MakeOrdinaryFile(frmMain& main, esfile& file)
{
    ApplicationState& state = main.State();
    file.Clipboard = false;
    const std::string key
        = NextClipboardKey([&state](std::string_view each) { return state.Files->Exists(each); });
    state.ClipboardFile = AddClipboardFile(*state.Files, key);
    main.Report(ClosableFileOpen { true });
}

/// The save itself, between the unloading and the loading again of the editor window.
bool SaveCurrentFile(frmMain& main, const std::string& key, bool ForceSaveAs)
{
    const auto file = main.State().Files->Item(key);
    // A file that is, or leads to, one of the game's masters is never written where it is.
    const bool masterFile = IsOfficialMasterName(key) || WritesOverOfficialMaster(file->SaveFileName);
    std::optional<NamesBeforeSave> names;
    if (ForceSaveAs || !file->FileExists || masterFile) {
        const auto target = ChooseSaveTarget(main, *file, masterFile);
        if (!target)
            return false;
        if (WritesOverOfficialMaster(target->Path)) {
            ShowMessage(MasterNameRefused, MsgButtons::OK, MsgIcon::Warning);
            return false;
        }
        names.emplace(*file);
        file->SaveFileName = target->Path.string();
        file->FileTitle = target->Title;
    }

    bool saved = false;
    {
        const WaitCursor waitCursor;
        saved = file->Save({}, {}, true, &main);
    }
    // A failed save has reported why; the file keeps its names and flags.
    if (!saved)
        return false;
    if (names) {
        names->Keep();
        if (file->Clipboard)
            MakeOrdinaryFile(main, *file);
        RecentFilesMenu::Of(main).AddRecentFile(file->FileTitle, file->SaveFileName);
    }
    file->FileExists = true;
    file->MarkSaved();
    return true;
}

} // namespace

bool SaveFile(frmMain& main, bool ForceSaveAs)
{
    ApplicationState& state = main.State();
    const std::string key = state.CurrentFileKey;
    // Pending edits of the record form go into the records before the window lets go of them.
    if (state.CurrentEditorForm)
        state.CurrentEditorForm->Save();

    EditorWindowAway editor;
    editor.PutAway(main);
    const MainFormLockGuard lock(state);
    bool saved = false;
    try {
        saved = SaveCurrentFile(main, key, ForceSaveAs);
    } catch (const std::exception& failure) {
        ReportHandlerFailure(failure);
    }

    IgnoringFailure([&main] { main.DoneWaiting(); });
    IgnoringFailure([&main] { main.SetStatusText(); });
    IgnoringFailure([&main, &key] { main.RefreshFileButtons(key); });
    editor.Restore();
    return saved;
}

} // namespace sorlent
