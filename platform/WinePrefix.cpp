/*
 * Maps Windows drive paths to Linux paths inside a Wine prefix. MapWindowsPath checks for a drive
 * letter and splits the rest, DriveFolder gives the drive's folder, and FindBelowNoCase walks the
 * names below it. WinePrefixFolder picks the prefix from the environment.
 */
#include "platform/WinePrefix.h"

#include "model/TextCompare.h"
#include "platform/WindowsPath.h"

#include <algorithm>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> DriveFolder(const fs::path& prefixFolder, char driveLetter)
{
    const fs::path devices = prefixFolder / "dosdevices";
    const fs::path link = devices / (std::string(1, AsciiLower(driveLetter)) + ":");
    std::error_code error;
    // canonical follows the whole link chain but fails when the target is missing. read_symlink
    // still gives that target, which is taken relative to dosdevices when it is relative; an
    // absolute target replaces the folder in operator/.
    if (auto resolved = fs::canonical(link, error); !error)
        return resolved;
    if (auto target = fs::read_symlink(link, error); !error)
        return (devices / target).lexically_normal();
    if (AsciiLower(driveLetter) == 'c') {
        const fs::path driveC = prefixFolder / "drive_c";
        const fs::path resolved = fs::weakly_canonical(driveC, error);
        return error ? driveC : resolved;
    }
    return std::nullopt;
}

} // namespace

fs::path WinePrefixFolder(const Environment& environment)
{
    if (!environment.WinePrefix.empty())
        return environment.WinePrefix;
    return fs::path(environment.Home) / ".wine";
}

std::optional<fs::path> MapWindowsPath(const fs::path& prefixFolder, std::string_view windowsPath)
{
    if (!StartsWithDrive(windowsPath))
        return std::nullopt;
    const auto names = SplitWindowsPath(windowsPath.substr(2));
    if (std::find(names.begin(), names.end(), "..") != names.end())
        return std::nullopt;
    const auto drive = DriveFolder(prefixFolder, windowsPath[0]);
    if (!drive)
        return std::nullopt;
    return FindBelowNoCase(*drive, names);
}

} // namespace sorlent
