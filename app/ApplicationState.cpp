/*
 * Holds the program-wide state and its small helpers: a nesting counter that disables the main
 * window through the MainFormEnabled callback, paths of files in the program folder, and the
 * loading, applying and saving of settings. Loading and applying both end by handing the workspace
 * its two options.
 */
#include "app/ApplicationState.h"

#include "app/EditorPage.h"
#include "config/ProgramFiles.h"
#include "config/Settings.h"
#include "workspace/ShellWorkspace.h"

namespace sorlent {

ApplicationState::ApplicationState(std::filesystem::path programFolder, std::shared_ptr<ShellWorkspace> files)
    : ProgramFolder(std::move(programFolder))
    , AppSettings(std::make_shared<Config>())
    , FormatTemplate(std::make_shared<Config>())
    , Files(std::move(files))
{ }

void ApplicationState::DisableMainForm()
{
    // The count rises even when no callback is set, so a lock taken before the main window exists
    // still has to be released.
    ++MainFormLockCount;
    if (MainFormEnabled)
        MainFormEnabled(false);
}

void ApplicationState::EnableMainForm()
{
    // Clamping makes an unpaired call harmless. From 0 the count goes to -1, is reset to 0, and
    // the window is enabled again.
    if (--MainFormLockCount < 0)
        MainFormLockCount = 0;
    if (MainFormLockCount == 0 && MainFormEnabled)
        MainFormEnabled(true);
}

bool ApplicationState::PageBusy() const
{
    return CurrentEditorForm && CurrentEditorForm->Busy();
}

std::filesystem::path ApplicationState::ProgramFile(std::string_view name) const
{
    return ProgramFolder / name;
}

std::int16_t ApplicationState::LoadFormatTemplate()
{
    return FormatTemplate->OpenFile(ProgramFile(FormatTemplateFileName).string());
}

std::int16_t ApplicationState::LoadSettings()
{
    const auto status = sorlent::LoadSettings(*AppSettings, ProgramFile(SettingsFileName).string(), Options);
    PassOptionsToWorkspace();
    return status;
}

void ApplicationState::ApplySettings()
{
    sorlent::ApplySettings(*AppSettings, Options);
    PassOptionsToWorkspace();
}

std::int16_t ApplicationState::SaveSettings()
{
    return sorlent::SaveSettings(*AppSettings, Options);
}

void ApplicationState::PassOptionsToWorkspace()
{
    if (!Files)
        return;
    Files->SetLeaveRecordsUnpacked(Options.LeaveRecordsUnpacked);
    Files->SetSafeCutBehaviour(Options.SafeCutBehaviour);
}

} // namespace sorlent
