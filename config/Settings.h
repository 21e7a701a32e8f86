#pragma once

#include "config/Config.h"
#include "config/ProgramOptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The program settings: the options' keys in "Sorlent.ini", how they are read into
/// ProgramOptions and written back. The groups "RecentFiles", "Tools" and "ToolFolders" of the same file
/// belong to other parts of the program and are left as they are.
namespace sorlent {

/// The settings file in the program folder.
inline constexpr std::string_view SettingsFileName = "Sorlent.ini";

/// The three groups of the options, in the order ApplySettings adds them.
namespace SettingsGroup {
inline constexpr std::string_view Performance = "Performance";
inline constexpr std::string_view View = "View";
inline constexpr std::string_view Editing = "Editing";
} // namespace SettingsGroup

/// One option's place in the settings file.
struct SettingKey
{
    std::string_view Group;
    std::string_view Key;
    /// The text ApplySettings adds when the key is missing (it stands only until the next write).
    std::string_view TextWhenMissing;
    /// The flag the key holds; none for "BackGroundImage", whose value is a path.
    bool ProgramOptions::*Flag;
};

/// The ten keys, in their file order (the order ApplySettings reads and adds them).
inline constexpr std::array<SettingKey, 10> SettingKeys { {
    { SettingsGroup::Performance, "LeaveRecordsUnpacked", "1", &ProgramOptions::LeaveRecordsUnpacked },
    { SettingsGroup::View, "HotTracking", "True", &ProgramOptions::HotTracking },
    { SettingsGroup::View, "BackGroundImage", "", nullptr },
    { SettingsGroup::View, "ViewRecordTypes", "False", &ProgramOptions::ViewRecordTypes },
    { SettingsGroup::Editing, "EnableDelete", "False", &ProgramOptions::EnableDelete },
    { SettingsGroup::Editing, "EnableSafeEdit", "True", &ProgramOptions::EnableSafeEdit },
    { SettingsGroup::Editing, "ConfirmDelete", "True", &ProgramOptions::ConfirmDelete },
    { SettingsGroup::Editing, "ConfirmCut", "True", &ProgramOptions::ConfirmCut },
    { SettingsGroup::Editing, "ReplaceClipboard", "True", &ProgramOptions::ReplaceClipboard },
    { SettingsGroup::Editing, "SafeCutBehaviour", "False", &ProgramOptions::SafeCutBehaviour },
} };

/// The order in which SaveSettings stores the values (it changes no order in the file).
inline constexpr std::array<std::string_view, 10> SettingsSaveOrder { "LeaveRecordsUnpacked", "EnableDelete",
    "EnableSafeEdit", "ConfirmDelete", "ConfirmCut", "ReplaceClipboard", "SafeCutBehaviour", "HotTracking",
    "ViewRecordTypes", "BackGroundImage" };

/// An option value read as a flag: True exactly when the value in upper case is "TRUE" (" true" trimmed by
/// the reader reads True; "1", "yes", "" and "true." read False).
[[nodiscard]] bool ReadSettingFlag(std::string_view value);
/// "True" or "False".
[[nodiscard]] std::string_view SettingFlagText(bool flag) noexcept;

/// Adds the missing option groups, then sets each option whose key the settings hold from its value and
/// adds each missing key with its TextWhenMissing, leaving that option unchanged.
void ApplySettings(Config& AppSettings, ProgramOptions& options);

/// Reads `settingsFile` into `AppSettings` (OpenFile) and applies it. Returns OpenFile's status, which
/// start-up does not inspect: a missing or unreadable file leaves AppSettings empty and the options
/// at their values.
[[nodiscard]] std::int16_t LoadSettings(
    Config& AppSettings, std::string_view settingsFile, ProgramOptions& options);

/// Stores every option's current value into its key ("True"/"False", the image path as it is), creating
/// a missing group or key at the end.
void StoreSettings(Config& AppSettings, const ProgramOptions& options);

/// The status of a settings write that kept a settings file the program could not read.
inline constexpr std::int16_t SettingsFileKept = 1001;

/// True when the last reading of AppSettings failed on a file that is there (anything but a missing file
/// or folder) and AppSettings still names that file: the model lacks what the file holds past the failure,
/// so writing the file would lose the user's tools, categories, recent files or options.
[[nodiscard]] bool SettingsFileUnreadable(const Config& AppSettings);

/// Writes AppSettings to the file it was read from (Save with an empty name, no question); a file that
/// SettingsFileUnreadable is kept as it is instead, and SettingsFileKept returned. Otherwise Save's status:
/// a failed write leaves the old file and is for the caller to report. Every write of the settings goes
/// through here.
[[nodiscard]] std::int16_t SaveSettingsFile(Config& AppSettings);

/// StoreSettings, then SaveSettingsFile.
[[nodiscard]] std::int16_t SaveSettings(Config& AppSettings, const ProgramOptions& options);

/// What a settings write that gave `status` met: for SettingsFileKept, why the file was kept; otherwise
/// AppSettings.LastSave().
[[nodiscard]] ConfigReport SettingsSaveReport(const Config& AppSettings, std::int16_t status);

} // namespace sorlent
