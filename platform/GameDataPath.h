#pragma once

#include "platform/Registry.h"

#include <filesystem>
#include <string_view>

namespace sorlent {

/// The game's key below the local-machine hive and its value that names the installation folder.
inline constexpr std::string_view GameRegistryKey = "SOFTWARE\\Bethesda Softworks\\Morrowind";
inline constexpr std::string_view InstalledPathValue = "Installed Path";
/// Where the game is taken to be when the registry does not say.
inline constexpr std::string_view DefaultGameFolder = "C:\\Program Files\\Morrowind\\";
/// The game's data folder below its installation folder.
inline constexpr std::string_view DataFilesFolderName = "Data Files";

/// The game's installation folder as a Linux path: the text of "Installed Path" in the game's key,
/// mapped through the prefix's drives (MapWindowsPath). The default folder, mapped the same way, stands
/// in when the key or the value is missing, when the value is empty or no text, and when it names no
/// drive of the prefix, so the result is always a full path. Whether the folder exists is not tested.
[[nodiscard]] std::filesystem::path GameInstallFolder(const Registry& registry);

/// The game's "Data Files" folder: joined below GameInstallFolder, as the entry of that folder whose
/// name matches without regard to case when there is one.
[[nodiscard]] std::filesystem::path ReadGameDataPath(const Registry& registry);

} // namespace sorlent
