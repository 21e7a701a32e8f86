#pragma once

#include "model/Bytes.h"
#include "model/PropertyValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sorlent {

/// Conversions between byte arrays and numbers or one-byte-per-character text, little-endian.
/// When too few bytes remain, a conversion shows the cast-failure message and gives 0 or nothing.

inline constexpr std::string_view CastFailureMessage
    = "Error: Attempted to cast Bytes failed. Data may have been unintentionally modified. Saving this file "
      "will probably produce a corrupt and unusable file.";

/// The bytes of `value`: 2 for a 16-bit integer; 4 for a 32-bit integer, then cut or padded with zeros to
/// `byteCount` when that is 0 or more; 4 for a single, 8 for a double; one per character for text; an
/// empty array for anything else.
[[nodiscard]] Bytes CastToBytes(const PropertyValue& value, std::int32_t byteCount = -1);

/// The 4 bytes of `bytes` as a signed integer when it holds exactly 4; otherwise the message and 0.
[[nodiscard]] std::int32_t BytesToLong(const Bytes& bytes);
/// One character per byte, zeros included; nothing is trimmed.
[[nodiscard]] std::string BytesToString(const Bytes& bytes);
/// `length` bytes from index `start`; when fewer remain, the message and an empty array.
[[nodiscard]] Bytes MidBytes(const Bytes& bytes, std::int32_t start, std::int32_t length);
/// As MidBytes, but silent: nothing when fewer bytes remain.
[[nodiscard]] std::optional<Bytes> MidBytesVar(const Bytes& bytes, std::int32_t start, std::int32_t length);
/// `width` bytes at `offset` as an integer: 4 bytes signed, 1 to 3 bytes without sign extension.
/// A width outside 1..4 is taken as 4 and `width` is set to 4.
[[nodiscard]] std::int32_t BytesToLongAt(
    std::span<const std::uint8_t> bytes, std::int32_t offset, std::int32_t& width);
[[nodiscard]] std::int16_t BytesToIntegerAt(std::span<const std::uint8_t> bytes, std::int32_t offset);
[[nodiscard]] float BytesToSingleAt(std::span<const std::uint8_t> bytes, std::int32_t offset);
[[nodiscard]] double BytesToDoubleAt(std::span<const std::uint8_t> bytes, std::int32_t offset);

} // namespace sorlent
