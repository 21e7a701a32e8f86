#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sorlent {

/// Names of the index files in the program folder's "Indices" folder.

inline constexpr std::string_view IndicesFolderName = "Indices";
inline constexpr std::string_view RefIndexExtension = ".rdx";
inline constexpr std::string_view IdIndexExtension = ".idx";

/// True when `name` can become a file name inside the index folder: not empty, not "." or "..", and
/// without "/", "\" or a NUL character. Index names come from file content (a master's name in a file
/// header), so they must not lead out of the folder.
[[nodiscard]] bool IsSafeIndexName(std::string_view name) noexcept;

/// The ID index of the data file named `name`: `name` followed by ".idx" in `indexFolder`, the folder's
/// entries matched without regard to case (an exact match first), because a master file is looked up by
/// the name another file's header gives it. Nothing when `indexFolder` is empty or the name is refused.
[[nodiscard]] std::optional<std::filesystem::path> IdIndexPath(
    const std::filesystem::path& indexFolder, std::string_view name);

/// The file name of the reference index of one open file: its title, "." and eight hexadecimal digits of
/// a hash of `fileKey` (the key it is open under, its full path for a file on disk), then ".rdx". Two open
/// files that share a title ("Clipboard", two "Test.esp" from different folders) so get separate
/// indices, and the same file gets the same name in every session. In the title "/" and NUL become "_"
/// and a long title is cut; an empty title leaves only the hash.
[[nodiscard]] std::string RefIndexFileName(std::string_view fileTitle, std::string_view fileKey);

} // namespace sorlent
