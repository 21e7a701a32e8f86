#include "shell/Startup.h"

#include "config/Settings.h"
#include "config/StagedFile.h"
#include "engine/IndexFileNames.h"
#include "engine/esfile.h"
#include "platform/GameDataPath.h"
#include "platform/MessageBoxService.h"
#include "platform/ProgramFolder.h"
#include "platform/WinePrefix.h"
#include "workspace/ShellWorkspace.h"

namespace sorlent {

namespace fs = std::filesystem;

void CreateAppFolders(const fs::path& programFolder)
{
    for (const auto name : AppFolderNames) {
        std::error_code ignored;
        fs::create_directory(programFolder / name, ignored);
    }
}

std::string TemplateErrorText(const ConfigReport& report)
{
    return ConfigErrorText("The format template could not be read.", report);
}

std::string SettingsErrorText(const ConfigReport& report)
{
    return ConfigErrorText("The settings could not be read.", report)
        + "\n\nThe program starts with the default settings for what could not be read. The file is kept as "
          "it is and is not written while it cannot be read: mend it and start the program again.";
}

void RemoveStaleProgramFiles(const fs::path& programFolder)
{
    RemoveStaleStagedFilesIn(programFolder);
    for (const auto name : AppFolderNames)
        RemoveStaleStagedFilesIn(programFolder / name);
}

void LoadSettingsAtStart(ApplicationState& state)
{
    // A missing settings file (or folder) is a first start: the start values apply and the file is written
    // at exit. Every other failure is said here, and the file is kept as it is (the settings never write
    // over it), so that the user can mend it; the reader has shown the duplicates it met itself.
    (void)state.LoadSettings();
    if (SettingsFileUnreadable(*state.AppSettings))
        ShowMessage(SettingsErrorText(state.AppSettings->LastRead()), MsgButtons::OK, MsgIcon::Warning);
}

void StartProgram(ApplicationState& state, const Registry& registry)
{
    CreateAppFolders(state.ProgramFolder);
    RemoveStaleProgramFiles(state.ProgramFolder);

    if (state.LoadFormatTemplate() != ConfigStatus::Ok)
        ShowMessage(TemplateErrorText(state.FormatTemplate->LastRead()), MsgButtons::OK, MsgIcon::Critical);

    LoadSettingsAtStart(state);

    if (state.Files) {
        state.Files->SetConfig(state.FormatTemplate);
        state.Files->SetIndexFolder(state.ProgramFolder / IndicesFolderName);
        state.ClipboardFile = AddClipboardFile(*state.Files, ClipboardKey);
    }
    state.CurrentFileIsClipboard = true;

    state.DataFilesPath = ReadGameDataPath(registry);
}

std::unique_ptr<ApplicationState> Main(
    const fs::path& executableFolder, const Environment& environment, std::shared_ptr<ShellWorkspace> files)
{
    const ProgramFolderSetup setup
        = PrepareProgramFolder(executableFolder, environment, InstalledDataFolder(executableFolder));
    if (setup.Error) {
        ShowMessage("Error: The program folder " + setup.Folder.string() + " could not be prepared.\n\n"
                + setup.FailedFile.string() + ": " + setup.Error.message(),
            MsgButtons::OK, MsgIcon::Warning);
    }

    auto state = std::make_unique<ApplicationState>(setup.Folder, std::move(files));
    StartProgram(*state, Registry(WinePrefixFolder(environment)));
    return state;
}

} // namespace sorlent
