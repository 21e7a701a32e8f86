/*
 * Finds the game's data folder and lists its data files. FilesWithExtension scans one folder level
 * for a single extension and sorts the names. ListDataFiles puts the .esm names first and appends
 * the .esp names that pass its name check.
 */
#include "shell/DataFolderListing.h"

#include "model/TextCompare.h"
#include "platform/Environment.h"
#include "platform/GameDataPath.h"
#include "platform/WinePrefix.h"

#include <algorithm>
#include <string_view>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

/// The names of the regular files in `folder` whose extension is `extension` in any case, sorted.
std::vector<std::string> FilesWithExtension(const fs::path& folder, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code error;
    // An error opening or stepping the listing ends the loop with the names found so far, so a
    // missing folder yields an empty list.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_regular_file(ignored))
            continue;
        if (EqualsNoCase(entry->path().extension().string(), extension))
            names.push_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end(), [](const std::string& left, const std::string& right) {
        const std::string leftLower = ToLowerAscii(left);
        const std::string rightLower = ToLowerAscii(right);
        // Names that differ only in case, such as A.esp and a.esp, fall back to byte order, which
        // keeps the comparison a strict ordering for std::sort.
        return leftLower != rightLower ? leftLower < rightLower : left < right;
    });
    return names;
}

} // namespace

fs::path FindDataFolder()
{
    return ReadGameDataPath(Registry(WinePrefixFolder(Environment::FromProcess())));
}

std::vector<std::string> ListDataFiles(const fs::path& folder)
{
    std::vector<std::string> names = FilesWithExtension(folder, ".esm");
    for (std::string& name : FilesWithExtension(folder, ".esp")) {
        if (!ToUpperAscii(name).ends_with("ESM"))
            names.push_back(std::move(name));
    }
    return names;
}

} // namespace sorlent
