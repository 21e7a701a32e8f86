#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

/// True when the path begins with a drive letter and a colon ("C:\\Games", "d:").
[[nodiscard]] bool StartsWithDrive(std::string_view path);

/// The names of a Windows-style path, split at backslashes and slashes (Windows takes both). Empty names
/// (from doubled, leading or trailing separators) and "." are left out; ".." is kept.
[[nodiscard]] std::vector<std::string> SplitWindowsPath(std::string_view path);

/// Goes down from `folder` one name at a time. Each name becomes the entry of the current folder that
/// has it exactly, or else the first (in byte order) whose name equals it without regard to ASCII case,
/// because Windows paths ignore case and Linux file names do not. From the first name that matches no
/// entry on, the remaining names are appended as written, so the result names the file a Windows
/// program would have looked for even when it does not exist. The names must not hold "..".
[[nodiscard]] std::filesystem::path FindBelowNoCase(
    const std::filesystem::path& folder, const std::vector<std::string>& names);

/// The real path of a file that a data file names relative to `folder` ("Meshes\\a\\B.nif"), found as
/// FindBelowNoCase does. The text is UTF-8 (convert one-byte text from the data file first). Refused,
/// with nothing returned, is every path that could lead outside `folder`: one that holds "..", starts
/// with a separator (absolute or a network path) or starts with a drive ("C:").
[[nodiscard]] std::optional<std::filesystem::path> MapStoredPath(
    const std::filesystem::path& folder, std::string_view storedPath);

} // namespace sorlent
