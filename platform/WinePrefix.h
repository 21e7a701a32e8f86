#pragma once

#include "platform/Environment.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace sorlent {

/// The Wine prefix the game is installed in: $WINEPREFIX, or ~/.wine when it is unset.
[[nodiscard]] std::filesystem::path WinePrefixFolder(const Environment& environment);

/// The Linux path of a Windows path "X:\\folder\\file" in the Wine prefix. The drive is the target of
/// the prefix's "dosdevices/x:" link, resolved; a broken link still gives its target, and drive C
/// without a link is the prefix's "drive_c". Below the drive each name is matched without regard to
/// case (FindBelowNoCase). Nothing when the path has no drive letter, holds "..", or names a drive the
/// prefix does not have.
[[nodiscard]] std::optional<std::filesystem::path> MapWindowsPath(
    const std::filesystem::path& prefixFolder, std::string_view windowsPath);

} // namespace sorlent
