/*
 * Turns the registry's record of the game's folder into a Linux path inside the Wine prefix, then
 * finds its data folder ignoring case.
 */
#include "platform/GameDataPath.h"

#include "platform/WindowsPath.h"
#include "platform/WinePrefix.h"

namespace sorlent {

namespace fs = std::filesystem;

fs::path GameInstallFolder(const Registry& registry)
{
    if (registry.RegKeyExists(GameRegistryKey)) {
        const RegResult value = registry.RegReadValue(GameRegistryKey, InstalledPathValue);
        // The registry text is used only when it is non-empty text that maps to a path; otherwise
        // the default folder is mapped instead.
        if (const auto* text = std::get_if<std::string>(&value); text && !text->empty())
            if (auto folder = MapWindowsPath(registry.PrefixFolder(), *text))
                return *folder;
    }
    return MapWindowsPath(registry.PrefixFolder(), DefaultGameFolder).value();
}

fs::path ReadGameDataPath(const Registry& registry)
{
    return FindBelowNoCase(GameInstallFolder(registry), { std::string(DataFilesFolderName) });
}

} // namespace sorlent
