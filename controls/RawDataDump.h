#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sorlent {

/// How the raw data window names what it shows: the subrecord key, or "ALL" for the whole record.
[[nodiscard]] std::string SubrecordLabel(std::string_view subrecordKey);

/// The dump file of one record's or subrecord's raw bytes: "<fileTitle>.<recordKey>.<label>.bin" in the
/// folder "Dumps" below `programFolder`. None when that name cannot name a file in the folder: the keys
/// hold types read from the file, which must not lead the path elsewhere.
[[nodiscard]] std::optional<std::filesystem::path> RawDumpPath(const std::filesystem::path& programFolder,
    std::string_view fileTitle, std::string_view recordKey, std::string_view subrecordKey);

/// What a raw dump did, and the message that tells the user so.
struct RawDumpOutcome
{
    bool Written = false;
    std::string Message;
};

/// Writes `bytes`, nothing before or after them, as the whole dump file of RawDumpPath, replacing an
/// earlier dump only once the new one is complete. A refused name or a failed write is reported in the
/// outcome, never as a success.
[[nodiscard]] RawDumpOutcome DumpRawBytes(const std::filesystem::path& programFolder,
    std::string_view fileTitle, std::string_view recordKey, std::string_view subrecordKey,
    std::span<const std::uint8_t> bytes);

} // namespace sorlent
