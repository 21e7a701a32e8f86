#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace sorlent {

/// The game's own master files, which the editor never writes over.
inline constexpr std::array<std::string_view, 3> OfficialMasterNames { "MORROWIND.ESM", "TRIBUNAL.ESM",
    "BLOODMOON.ESM" };

/// True when `path` (a workspace key or a file path), in capitals, ends in one of the official master
/// names.
[[nodiscard]] bool IsOfficialMasterName(std::string_view path);

/// True when writing to `target` would replace one of the official master files: the path ends in one
/// of their names, or it leads through symbolic links to a file that does.
[[nodiscard]] bool WritesOverOfficialMaster(const std::filesystem::path& target);

} // namespace sorlent
