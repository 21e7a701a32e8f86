#pragma once

#include "config/Config.h"
#include "config/ProgramOptions.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sorlent {

/// The start-up module's module-wide state, in one object that `Main`
/// creates and tests can build on their own. Core code: no window system. The workspace, the clipboard
/// file, the editor window and the dialog arguments join it as they are built.
class ApplicationState
{
public:
    /// Creates `AppSettings` and `FormatTemplate` as new, empty configurations and the options with their
    /// start values (EnableSafeEdit True, ConfirmDelete and ConfirmCut False, the rest False or empty).
    explicit ApplicationState(std::filesystem::path programFolder);

    /// The folder of the settings file, the format template, the tool signatures and the folders
    /// "Templates", "Indices" and "Dumps".
    std::filesystem::path ProgramFolder;

    /// The settings file "Sorlent.ini" in memory.
    std::shared_ptr<Config> AppSettings;
    /// The format template "ESTemplate.ini" in memory; shared with the workspace as its `Config`.
    std::shared_ptr<Config> FormatTemplate;
    /// The option flags and the workspace's two settings.
    ProgramOptions Options;

    /// The full path of the file open in the configuration editor; empty when there is none.
    std::string CurrentConfigPath;
    /// The file name shown in the configuration editor's title bar.
    std::string CurrentConfigTitle;

    /// A file of the program folder.
    [[nodiscard]] std::filesystem::path ProgramFile(std::string_view name) const;

    /// Reads "ESTemplate.ini" of the program folder into FormatTemplate. Returns OpenFile's status; the
    /// failing line and the messages are in FormatTemplate->LastRead().
    [[nodiscard]] std::int16_t LoadFormatTemplate();

    /// Reads "Sorlent.ini" of the program folder into AppSettings and applies it.
    [[nodiscard]] std::int16_t LoadSettings();
    /// Sets the options from AppSettings, adding the missing groups and keys.
    void ApplySettings();
    /// Stores the options into AppSettings and writes it to its file. Returns Save's status.
    [[nodiscard]] std::int16_t SaveSettings();
};

} // namespace sorlent
