#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sorlent {

/// What the raw data window shows of the bytes at its cursor. A number that needs more bytes than remain
/// from the offset reads NotApplicable.
struct RawValueTexts
{
    static inline const QString NotApplicable = QStringLiteral("Not Applicable");

    QString Offset; ///< "<offset + 1> / <byte count>"
    QString Byte; ///< the byte, 0 to 255
    QString Short; ///< signed 16-bit, grouped by thousands
    QString Long; ///< signed 32-bit, grouped by thousands
    QString Single; ///< IEEE single, up to 7 significant digits
    QString Double; ///< IEEE double, up to 15 significant digits
    /// The bytes from the offset on, at most four, for the bit flags; empty when there is no byte at the
    /// offset (the flags then keep what they showed).
    std::vector<std::uint8_t> Flags;
    /// The windows-1252 text from the offset up to the first zero byte, at most MaxStringLength
    /// characters.
    QString String;
};

/// The longest string the inspector reads: a long run of non-zero bytes costs no more than this on every
/// cursor move.
inline constexpr int MaxStringLength = 1002;

/// Reads the little-endian values at `offset` of `bytes`, numbers in `locale`'s digits and separators;
/// none for a negative offset. An offset at or past the end gives "Not Applicable" numbers, no flags and
/// an empty string.
[[nodiscard]] std::optional<RawValueTexts> InspectRawValues(
    std::span<const std::uint8_t> bytes, std::int64_t offset, const QLocale& locale = QLocale());

} // namespace sorlent
