#pragma once

#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "engine/AutoNew.h"
#include "engine/esCheckedEntries.h"
#include "model/esTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sorlent {

class EditorPage;
class FindTarget;
class ShellWorkspace;
class esfile;

/// The program's module-wide state, in one object that `Main` creates and tests can build on their own.
/// Every window reads and writes it; no window system is needed to hold it.
class ApplicationState
{
public:
    /// Creates `AppSettings` and `FormatTemplate` as new, empty configurations and the options with their
    /// start values (EnableSafeEdit True, ConfirmDelete and ConfirmCut False, the rest False or empty).
    /// `files` is the workspace; none means no workspace (for tests of the settings alone).
    explicit ApplicationState(
        std::filesystem::path programFolder, std::shared_ptr<ShellWorkspace> files = nullptr);

    // ---- files and configuration ------------------------------------------------------------------

    /// The folder of the settings file, the format template, the tool signatures and the folders
    /// "Templates", "Indices" and "Dumps".
    std::filesystem::path ProgramFolder;

    /// The settings file "Sorlent.ini" in memory.
    std::shared_ptr<Config> AppSettings;
    /// The format template "ESTemplate.ini" in memory; shared with the workspace as its `Config`.
    std::shared_ptr<Config> FormatTemplate;
    /// The option flags and the workspace's two settings.
    ProgramOptions Options;

    /// The workspace: every open file. Released last when the program exits.
    std::shared_ptr<ShellWorkspace> Files;
    /// The clipboard file, key "<Clipboard>" at start-up.
    std::shared_ptr<esfile> ClipboardFile;
    /// The page that receives the main window's forwarded commands; none while no page is shown.
    EditorPage* CurrentEditorForm = nullptr;
    /// True while CurrentEditorForm builds its tree or its record form; no command may then switch or
    /// change the open files.
    [[nodiscard]] bool PageBusy() const;
    /// Key of the file the editor window shows.
    std::string CurrentFileKey;
    /// The file shown is a clipboard file.
    bool CurrentFileIsClipboard = false;
    /// The game's "Data Files" folder.
    std::filesystem::path DataFilesPath;

    // ---- program state ----------------------------------------------------------------------------

    bool DebugMode = false; ///< the debug window is shown
    bool ShuttingDown = false; ///< the program is exiting
    std::int32_t RecentFileCount = 0; ///< entries of the File menu's recent-files list
    /// Choice of the paste-merge dialog: 0 same record type, 1 all record types, -1 cancelled.
    std::int32_t PasteMergeChoice = 0;
    /// Records whose ID was edited; also one category of an ID index for the look-up dialog.
    AutoNew<esCheckedEntries> SharedEntryList;
    /// The reference browser marked entries since it last filled its lists.
    bool ReferenceMarksChanged = false;
    /// The order the tool categories dialog gives the next category added; it only grows, and keeps its
    /// value from one opening of the dialog to the next for the whole run.
    std::int32_t ToolCategoryNextOrder = 0;

    // ---- dialog arguments and results: never reset between uses -----------------------------------

    std::string DlgFileKey;
    std::string DlgRecordKey;
    std::string DlgSubrecordKey;
    std::string DlgPropertyKey;
    std::string DlgValue;
    std::string DlgExtraText;
    std::string DlgParentCaption;
    std::int32_t DlgEditAction = 0;
    bool DlgMarkedMode = false;
    std::string DlgText;
    bool DlgIsHtml = false;
    std::string DlgHtmlBackground;
    /// The full path of the file open in the configuration editor; empty when there is none.
    std::string CurrentConfigPath;
    /// The file name shown in the configuration editor's title bar.
    std::string CurrentConfigTitle;

    // ---- dialog launchers: filled by the main window, which owns the dialogs, while it exists ---------

    /// Shows the Scan References dialog modally over the main window for the records listed in
    /// SharedEntryList and returns when it has closed; the list is empty then. Unset, nothing is shown.
    std::function<void()> ShowScanReferences;
    /// Shows the Related Records wizard modally over the main window for a delete, cut or copy (the
    /// operation, the marked-entries flag, then the file key, record key, subrecord key and record type)
    /// and returns when it has closed: the operation has been carried out or abandoned. Unset, nothing is
    /// shown.
    std::function<void(EditAction Operation, bool MarkedEntries, const std::string& FileKey,
        const std::string& RecordKey, const std::string& SubRecordKey, const std::string& RecordType)>
        ShowScanRelatives;
    /// Shows the reference browser, modeless and owned by the main window, for the record of type
    /// `RecordType` whose ID is `RecordID` in the open file `FileKey`, and returns at once; an open browser
    /// is only brought forward. Unset, nothing is shown.
    std::function<void(
        const std::string& FileKey, const std::string& RecordID, const std::string& RecordType)>
        ShowReferences;
    /// Shows the dump dialog for the current file modally over the main window and returns when it has
    /// closed. Unset, nothing is shown.
    std::function<void()> ShowDump;
    /// Shows the support files manager modally over the main window and returns when it has closed.
    /// Unset, nothing is shown.
    std::function<void()> ShowSupportFiles;
    /// Shows a fresh Find dialog over the main window, whose presses go to `Target`, and returns when it
    /// has closed. Unset, nothing is shown.
    std::function<void(FindTarget& Target)> ShowFind;

    // ---- the main window's lock -------------------------------------------------------------------

    /// Nesting depth of DisableMainForm.
    std::int32_t MainFormLockCount = 0;
    /// Enables (True) or disables (False) the main window; set by the main window while it exists.
    std::function<void(bool enabled)> MainFormEnabled;

    /// Counts one more lock and disables the main window.
    void DisableMainForm();
    /// Counts one lock less, never below 0, and enables the main window exactly when no lock is held, so
    /// an unpaired call only enables it. Code that disables the window in any other way ends with this.
    void EnableMainForm();

    // ---- settings ---------------------------------------------------------------------------------

    /// A file of the program folder.
    [[nodiscard]] std::filesystem::path ProgramFile(std::string_view name) const;

    /// Reads "ESTemplate.ini" of the program folder into FormatTemplate. Returns OpenFile's status; the
    /// failing line and the messages are in FormatTemplate->LastRead().
    [[nodiscard]] std::int16_t LoadFormatTemplate();

    /// Reads "Sorlent.ini" of the program folder into AppSettings and applies it to the options and the
    /// workspace.
    [[nodiscard]] std::int16_t LoadSettings();
    /// Sets the options from AppSettings, adding the missing groups and keys, and hands the workspace its
    /// two options.
    void ApplySettings();
    /// Stores the options into AppSettings and writes it to its file. Returns Save's status.
    [[nodiscard]] std::int16_t SaveSettings();
    /// Hands the workspace the options it holds itself (LeaveRecordsUnpacked, SafeCutBehaviour).
    void PassOptionsToWorkspace();
};

} // namespace sorlent
