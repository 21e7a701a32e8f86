/*
 * Keeps the start-up state and hands file work to the config routines: each load joins a fixed
 * file name to ProgramFolder, passes it with AppSettings or FormatTemplate and Options, and
 * returns the routine's status unchanged, as SaveSettings does too.
 */
#include "shell/ApplicationState.h"

#include "config/ProgramFiles.h"
#include "config/Settings.h"

namespace sorlent {

ApplicationState::ApplicationState(std::filesystem::path programFolder)
    : ProgramFolder(std::move(programFolder))
    , AppSettings(std::make_shared<Config>())
    , FormatTemplate(std::make_shared<Config>())
{ }

std::filesystem::path ApplicationState::ProgramFile(std::string_view name) const
{
    // std::filesystem's operator/ appends a relative name to the folder, but an absolute name
    // would replace the folder entirely.
    return ProgramFolder / name;
}

std::int16_t ApplicationState::LoadFormatTemplate()
{
    return FormatTemplate->OpenFile(ProgramFile(FormatTemplateFileName).string());
}

std::int16_t ApplicationState::LoadSettings()
{
    return sorlent::LoadSettings(*AppSettings, ProgramFile(SettingsFileName).string(), Options);
}

void ApplicationState::ApplySettings()
{
    sorlent::ApplySettings(*AppSettings, Options);
}

std::int16_t ApplicationState::SaveSettings()
{
    return sorlent::SaveSettings(*AppSettings, Options);
}

} // namespace sorlent
