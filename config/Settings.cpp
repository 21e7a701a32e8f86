/*
 * Moves the program options between ProgramOptions and the settings Config, driven by the
 * SettingKeys table. ApplySettings reads each key, or adds it with its default text. StoreSettings
 * writes the options back in SettingsSaveOrder. SaveSettingsFile refuses to overwrite a file whose
 * earlier reading failed. Flags are reached through each entry's member pointer, and a null
 * pointer marks the BackGroundImage path.
 */
#include "config/Settings.h"

#include "model/TextCompare.h"

namespace sorlent {

namespace {

const SettingKey& KeyNamed(std::string_view key)
{
    for (const auto& setting : SettingKeys) {
        if (setting.Key == key)
            return setting;
    }
    return SettingKeys.front(); // not reached: every saved key is in the table
}

} // namespace

bool ReadSettingFlag(std::string_view value)
{
    return ToUpperAscii(value) == "TRUE";
}

std::string_view SettingFlagText(bool flag) noexcept
{
    return flag ? "True" : "False";
}

void ApplySettings(Config& AppSettings, ProgramOptions& options)
{
    // AddGroup leaves a group that exists as it is.
    for (const auto group : { SettingsGroup::Performance, SettingsGroup::View, SettingsGroup::Editing })
        (void)AppSettings.AddGroup(group);
    for (const auto& setting : SettingKeys) {
        if (const auto stored = AppSettings.FindVar(setting.Group, setting.Key)) {
            if (setting.Flag)
                options.*setting.Flag = ReadSettingFlag(stored->Value);
            else
                options.BackGroundImage = stored->Value;
        } else {
            (void)AppSettings.AddVar(setting.Group, setting.Key, setting.TextWhenMissing);
        }
    }
}

std::int16_t LoadSettings(Config& AppSettings, std::string_view settingsFile, ProgramOptions& options)
{
    const auto status = AppSettings.OpenFile(settingsFile);
    // ApplySettings runs whatever OpenFile returned, so even after a failed read every option
    // group and key exists in AppSettings.
    ApplySettings(AppSettings, options);
    return status;
}

void StoreSettings(Config& AppSettings, const ProgramOptions& options)
{
    for (const auto key : SettingsSaveOrder) {
        const auto& setting = KeyNamed(key);
        const std::string_view value = setting.Flag ? SettingFlagText(options.*setting.Flag)
                                                    : std::string_view(options.BackGroundImage);
        (void)AppSettings.SetVar(setting.Group, setting.Key, value);
    }
}

bool SettingsFileUnreadable(const Config& AppSettings)
{
    const auto& read = AppSettings.LastRead();
    // A missing file, a missing folder or no file name means nothing is lost; any other failure
    // means the file exists but the model may hold only part of it.
    const bool failed = read.Status != ConfigStatus::Ok && read.Status != ConfigStatus::FileNotFound
        && read.Status != ConfigStatus::PathNotFound && read.Status != ConfigStatus::BadFileName;
    // The name check lets a save go ahead once AppSettings has been pointed at a different file
    // than the one that failed.
    return failed && read.FileName == AppSettings.path();
}

std::int16_t SaveSettingsFile(Config& AppSettings)
{
    if (SettingsFileUnreadable(AppSettings))
        return SettingsFileKept;
    return AppSettings.Save({}, false);
}

std::int16_t SaveSettings(Config& AppSettings, const ProgramOptions& options)
{
    StoreSettings(AppSettings, options);
    return SaveSettingsFile(AppSettings);
}

ConfigReport SettingsSaveReport(const Config& AppSettings, std::int16_t status)
{
    // Any status other than SettingsFileKept came from Save, whose own report LastSave holds.
    if (status != SettingsFileKept)
        return AppSettings.LastSave();
    ConfigReport report;
    report.Status = status;
    report.FileName = AppSettings.path();
    report.Description = "The settings file could not be read when the program started, so it is kept as it "
                         "is: writing it would lose what could not be read. Mend the file and start the "
                         "program again.";
    return report;
}

} // namespace sorlent
