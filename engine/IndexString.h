#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorlent {

class FastFile;

/// The unit of the reference-index and ID-index files: a text preceded by its length in characters as a
/// signed 32-bit little-endian number, one byte per character. An empty text is the four bytes of 0.

/// Appends `text` to `out` as one index-file string.
void WriteIndexString(std::string& out, std::string_view text);

/// Reads the next index-file string of `File` (open for reading). Nothing when fewer than four bytes
/// remain, when the length is negative or larger than the bytes that follow, or when the read fails: the
/// file is damaged or at its end, and nothing is allocated for a length the file cannot hold.
[[nodiscard]] std::optional<std::string> TryReadIndexString(FastFile& File);

/// As TryReadIndexString, the empty text when no string can be read.
[[nodiscard]] std::string ReadIndexString(FastFile& File);

/// A number stored in an index file as decimal digits: the number the text begins with, 0 when it does not
/// begin with one.
[[nodiscard]] std::int32_t ReadIndexNumber(std::string_view text) noexcept;

} // namespace sorlent
