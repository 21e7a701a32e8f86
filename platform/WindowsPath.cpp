/*
 * Turns Windows-style relative paths from data files into real paths below a folder on a
 * case-sensitive file system. MapStoredPath refuses paths that could leave the folder,
 * SplitWindowsPath breaks the rest into names, and FindBelowNoCase walks those names down from the
 * folder. At each step FindEntryNoCase picks the entry for the name, until one name finds nothing.
 */
#include "platform/WindowsPath.h"

#include "model/TextCompare.h"

#include <algorithm>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

/// The entry of `folder` named `name`, exactly or else without regard to ASCII case; nothing when
/// there is none.
std::optional<fs::path> FindEntryNoCase(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    // The exact name is tried first, and only a miss lists the folder. symlink_status counts a
    // link even when its target is missing.
    if (fs::exists(fs::symlink_status(folder / name, error)))
        return folder / name;
    std::optional<std::string> best;
    for (fs::directory_iterator entries(folder, error); !error && entries != fs::directory_iterator();
         entries.increment(error)) {
        std::string entryName = entries->path().filename().string();
        // Among several case variants, the byte-smallest wins, so the choice does not depend on
        // listing order: of "a.nif" and "A.nif", "A.nif" is taken.
        if (EqualsNoCase(entryName, name) && (!best || entryName < *best))
            best = std::move(entryName);
    }
    if (!best)
        return std::nullopt;
    return folder / *best;
}

} // namespace

bool StartsWithDrive(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':' && AsciiUpper(path[0]) >= 'A' && AsciiUpper(path[0]) <= 'Z';
}

std::vector<std::string> SplitWindowsPath(std::string_view path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // The `<=` lets the text after the last separator form a name. For "a\\b" the ends are 1 and
    // 3, and the loop stops with start 4; an empty path gives no names.
    while (start <= path.size()) {
        const auto end = std::find_if(path.begin() + start, path.end(), IsSeparator) - path.begin();
        const auto name = path.substr(start, static_cast<std::size_t>(end) - start);
        if (!name.empty() && name != ".")
            names.emplace_back(name);
        start = static_cast<std::size_t>(end) + 1;
    }
    return names;
}

fs::path FindBelowNoCase(const fs::path& folder, const std::vector<std::string>& names)
{
    fs::path current = folder;
    // Once a name matches nothing, found stays false and no later folder is listed, since nothing
    // can exist below a missing entry.
    bool found = true;
    for (const auto& name : names) {
        std::optional<fs::path> entry;
        if (found)
            entry = FindEntryNoCase(current, name);
        found = entry.has_value();
        current = found ? *entry : current / name;
    }
    return current;
}

std::optional<fs::path> MapStoredPath(const fs::path& folder, std::string_view storedPath)
{
    if ((!storedPath.empty() && IsSeparator(storedPath.front())) || StartsWithDrive(storedPath))
        return std::nullopt;
    const auto names = SplitWindowsPath(storedPath);
    if (std::find(names.begin(), names.end(), "..") != names.end())
        return std::nullopt;
    return FindBelowNoCase(folder, names);
}

} // namespace sorlent
