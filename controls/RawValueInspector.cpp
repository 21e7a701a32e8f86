/*
 * Turns the bytes at the raw window's cursor into display texts: the 1-based offset, the byte,
 * little-endian 16- and 32-bit integers, single and double floats, up to four flag bytes and a
 * zero-ended windows-1252 string. Every number goes through ValueAt, which yields NotApplicable
 * when too few bytes remain.
 */
#include "controls/RawValueInspector.h"

#include "model/LittleEndian.h"
#include "platform/qt/Windows1252.h"

#include <algorithm>
#include <string_view>

namespace sorlent {

namespace {

/// The value of the bytes at `offset` as T in `format`, or NotApplicable when fewer than sizeof(T) bytes
/// remain.
template <FixedWidthNumber T, class Format>
QString ValueAt(std::span<const std::uint8_t> bytes, std::size_t offset, Format format)
{
    // The size test comes first so the subtraction cannot wrap: with 3 bytes and a 4-byte T it
    // ends the check before 3 - 4 would underflow.
    if (bytes.size() < sizeof(T) || offset > bytes.size() - sizeof(T))
        return RawValueTexts::NotApplicable;
    return format(ReadLE<T>(bytes, offset));
}

} // namespace

std::optional<RawValueTexts> InspectRawValues(
    std::span<const std::uint8_t> bytes, std::int64_t offset, const QLocale& locale)
{
    if (offset < 0)
        return std::nullopt;

    // Whole numbers always carry the locale's thousands separator, also where the locale leaves it out by
    // default; fractions never do.
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);

    RawValueTexts texts;
    // The shown offset counts from 1: offset 0 in 10 bytes reads "1 / 10".
    texts.Offset = QString::number(offset + 1) + QStringLiteral(" / ") + QString::number(bytes.size());
    const auto at = static_cast<std::uint64_t>(offset);
    const bool holdsByte = at < bytes.size();
    // Past the end, start is clamped to the size, so every ValueAt reports NotApplicable and the
    // string span below is empty.
    const std::size_t start = holdsByte ? static_cast<std::size_t>(at) : bytes.size();

    texts.Byte = holdsByte ? QString::number(bytes[start]) : RawValueTexts::NotApplicable;
    texts.Short = ValueAt<std::int16_t>(bytes, start, [&](std::int16_t v) { return grouped.toString(v); });
    texts.Long = ValueAt<std::int32_t>(bytes, start, [&](std::int32_t v) { return grouped.toString(v); });
    texts.Single = ValueAt<float>(bytes, start, [&](float v) { return plain.toString(v, 'G', 7); });
    texts.Double = ValueAt<double>(bytes, start, [&](double v) { return plain.toString(v, 'G', 15); });
    if (holdsByte)
        texts.Flags.assign(bytes.begin() + start, bytes.begin() + std::min(start + 4, bytes.size()));

    // At most MaxStringLength bytes are scanned; without a zero byte the string runs to that limit
    // or to the end.
    const auto rest = bytes.subspan(start, std::min<std::size_t>(bytes.size() - start, MaxStringLength));
    const auto end = std::find(rest.begin(), rest.end(), std::uint8_t { 0 });
    texts.String = FromWindows1252(std::string_view(
        reinterpret_cast<const char*>(rest.data()), static_cast<std::size_t>(end - rest.begin())));
    return texts;
}

} // namespace sorlent
