#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sorlent {

/// The game's data folder as the dialogs that list it find it: the "Data Files" folder below the
/// installation folder that the game's registry key names in the Wine prefix of the environment, or below
/// the default installation folder.
[[nodiscard]] std::filesystem::path FindDataFolder();

/// The data files of `folder` that the index and support-file dialogs list: its master files (".esm"),
/// then its plug-ins (".esp") whose names do not end in "ESM". Regular files only, the extension in any
/// case; each group sorted by name without regard to ASCII case, since a folder listing here has no order
/// of its own. A missing folder lists none.
[[nodiscard]] std::vector<std::string> ListDataFiles(const std::filesystem::path& folder);

} // namespace sorlent
