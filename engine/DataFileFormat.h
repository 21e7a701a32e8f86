#pragma once

#include "model/Bytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sorlent {

/// The layout of records and subrecords in a data file: every number little-endian, types four one-byte
/// characters. Read and AppendTo of each header handle its fields in the same order.

inline constexpr std::int32_t RecordHeaderSize = 16;
inline constexpr std::int32_t SubrecordHeaderSize = 8;
/// A file shorter than this cannot hold a file header record and is not read.
inline constexpr std::int32_t MinimumDataFileSize = 308;
/// Type and key of the file header record.
inline constexpr std::string_view FileHeaderType = "TES3";
inline constexpr std::string_view FileHeaderKey = "TES30";
/// The file header's data subrecord: file type, record count and the like.
inline constexpr std::string_view FileHeaderDataType = "HEDR";

/// The 16-byte header before every record body.
struct RecordHeader
{
    std::string RecordType; ///< four one-byte characters, any byte value
    std::int32_t Size = 0; ///< body bytes after the header
    std::int32_t UnknownData = 0; ///< kept and written back unchanged
    std::int32_t Flags = 0;

    /// Reads the header at the start of `bytes`; nothing when fewer than 16 bytes are given.
    [[nodiscard]] static std::optional<RecordHeader> Read(std::span<const std::uint8_t> bytes);
    void AppendTo(Bytes& out) const;
};

/// The 8-byte header before every subrecord's data.
struct SubrecordHeader
{
    std::string SubRecordType;
    std::int32_t Size = 0;

    [[nodiscard]] static std::optional<SubrecordHeader> Read(std::span<const std::uint8_t> bytes);
    void AppendTo(Bytes& out) const;
};

} // namespace sorlent
