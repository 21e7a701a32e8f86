#include "shell/Startup.h"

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

void RemoveStaleProgramFiles(const fs::path& programFolder)
{
    RemoveStaleStagedFilesIn(programFolder);
    for (const auto name : AppFolderNames)
        RemoveStaleStagedFilesIn(programFolder / name);
}

void StartProgram(ApplicationState& state, const Registry& registry)
{
    CreateAppFolders(state.ProgramFolder);
    RemoveStaleProgramFiles(state.ProgramFolder);

    if (state.LoadFormatTemplate() != ConfigStatus::Ok)
        ShowMessage(TemplateErrorText(state.FormatTemplate->LastRead()), MsgButtons::OK, MsgIcon::Critical);

    // A missing or damaged settings file leaves the start values, and the reader has shown the duplicates
    // it met. A file in another encoding is said here: it would otherwise be ignored without a word.
    if (state.LoadSettings() == ConfigStatus::InvalidFormat)
        ShowMessage(ConfigErrorText("The settings could not be read.", state.AppSettings->LastRead()),
            MsgButtons::OK, MsgIcon::Warning);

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
