#pragma once

#include "app/ApplicationState.h"
#include "config/Config.h"
#include "config/ConfigErrorText.h"
#include "platform/Environment.h"
#include "platform/Registry.h"
#include "shell/ClipboardFiles.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sorlent {

class ShellWorkspace;

/// The working folders below the program folder, spelled so everywhere.
inline constexpr std::array<std::string_view, 3> AppFolderNames { "Templates", "Indices", "Dumps" };

/// Creates the folders "Templates", "Indices" and "Dumps" directly below the program folder. Every
/// failure, such as an existing folder, is ignored.
void CreateAppFolders(const std::filesystem::path& programFolder);

/// Removes the staged files that writes killed midway left in the program folder and its working folders
/// (see RemoveStaleStagedFiles); those of a running process, another instance's, stay.
void RemoveStaleProgramFiles(const std::filesystem::path& programFolder);

/// ConfigErrorText for the format template read at start-up.
[[nodiscard]] std::string TemplateErrorText(const ConfigReport& report);
/// The message shown at start-up when the settings file exists but could not be read: the failure with its
/// file and line, and that the file is kept as it is.
[[nodiscard]] std::string SettingsErrorText(const ConfigReport& report);
/// Reads the settings file of the program folder (ApplicationState::LoadSettings) and reports, once, every
/// failure but a missing file or folder, naming the file and the line; the reader shows the duplicates it
/// met.
void LoadSettingsAtStart(ApplicationState& state);

/// The start-up steps once the program folder is known, in this order: the working folders, the removal
/// of stale staged files there, the format template (a template that cannot be read is reported once and
/// the program goes on with what was read), the settings (a file in another encoding is reported) applied to
/// the options and the workspace, the workspace's template and index folder
/// ("Indices" in the program folder, which every file it adds receives), the clipboard file "<Clipboard>"
/// titled "Clipboard" and marked as clipboard, CurrentFileIsClipboard, and the game's "Data Files" folder
/// from the registry. The main window is shown by the caller.
void StartProgram(ApplicationState& state, const Registry& registry);

/// `Main` up to the main window: finds the program folder for the executable in `executableFolder`
/// (reporting once when it cannot be made or filled), makes the application state with `files` as its
/// workspace and runs StartProgram with the registry of the environment's Wine prefix.
[[nodiscard]] std::unique_ptr<ApplicationState> Main(const std::filesystem::path& executableFolder,
    const Environment& environment, std::shared_ptr<ShellWorkspace> files);

} // namespace sorlent
