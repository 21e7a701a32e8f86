/*
 * Converts between property values, byte arrays and little-endian numbers read at an offset. Every
 * bounded read goes through Remain. On a short read the public functions report a cast failure and
 * return zero or an empty array, while MidBytesVar stays silent and returns nothing, so callers
 * can test the bounds without the report.
 */
#include "engine/modCast.h"

#include "engine/CastFailures.h"

#include "model/LittleEndian.h"
#include "platform/MessageBoxService.h"

namespace sorlent {

namespace {

void ShowCastFailure()
{
    ReportCastFailure();
}

/// True when `count` bytes are present from `offset` on.
bool Remain(std::span<const std::uint8_t> bytes, std::int32_t offset, std::int32_t count) noexcept
{
    // Adding as size_t keeps offset plus count from overflowing 32 bits, and a negative offset or
    // count fails before the sum is taken.
    return offset >= 0 && count >= 0
        && static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) <= bytes.size();
}

template <FixedWidthNumber T> T ReadChecked(std::span<const std::uint8_t> bytes, std::int32_t offset)
{
    if (!Remain(bytes, offset, sizeof(T))) {
        ShowCastFailure();
        // A short read yields a zero value, not a partial one.
        return T {};
    }
    return ReadLE<T>(bytes, static_cast<std::size_t>(offset));
}

} // namespace

Bytes CastToBytes(const PropertyValue& value, std::int32_t byteCount)
{
    Bytes out;
    if (const auto* text = std::get_if<std::string>(&value)) {
        out.assign(text->begin(), text->end());
    } else if (const auto* shortValue = std::get_if<std::int16_t>(&value)) {
        AppendLE(out, *shortValue);
    } else if (const auto* longValue = std::get_if<std::int32_t>(&value)) {
        AppendLE(out, *longValue);
        // Only the 32-bit case honours byteCount: for 0x12345678, a byteCount of 2 gives 78 34 and
        // a byteCount of 6 gives 78 56 34 12 00 00.
        if (byteCount >= 0)
            out.resize(static_cast<std::size_t>(byteCount), 0);
    } else if (const auto* single = std::get_if<float>(&value)) {
        AppendLE(out, *single);
    } else if (const auto* doubleValue = std::get_if<double>(&value)) {
        AppendLE(out, *doubleValue);
    }
    return out;
}

std::int32_t BytesToLong(const Bytes& bytes)
{
    // Any size other than 4 fails, so a 2- or 8-byte array is neither widened nor cut.
    if (bytes.size() != 4) {
        ShowCastFailure();
        return 0;
    }
    return ReadLE<std::int32_t>(bytes, 0);
}

std::string BytesToString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

Bytes MidBytes(const Bytes& bytes, std::int32_t start, std::int32_t length)
{
    if (auto part = MidBytesVar(bytes, start, length))
        return std::move(*part);
    ShowCastFailure();
    return {};
}

std::optional<Bytes> MidBytesVar(const Bytes& bytes, std::int32_t start, std::int32_t length)
{
    // A length of 0 within bounds still succeeds and gives a present, empty array.
    if (!Remain(bytes, start, length))
        return std::nullopt;
    const auto first = bytes.begin() + start;
    return Bytes(first, first + length);
}

std::int32_t BytesToLongAt(std::span<const std::uint8_t> bytes, std::int32_t offset, std::int32_t& width)
{
    // The width is corrected in place, so the caller learns how many bytes were read.
    if (width < 1 || width > 4)
        width = 4;
    if (!Remain(bytes, offset, width)) {
        ShowCastFailure();
        return 0;
    }
    std::uint32_t value = 0;
    for (std::int32_t i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(offset + i)]) << (8 * i);
    // Bytes FF FF at width 2 give 65535, and FF FF FF FF at width 4 give -1.
    return static_cast<std::int32_t>(value);
}

std::int16_t BytesToIntegerAt(std::span<const std::uint8_t> bytes, std::int32_t offset)
{
    return ReadChecked<std::int16_t>(bytes, offset);
}

float BytesToSingleAt(std::span<const std::uint8_t> bytes, std::int32_t offset)
{
    return ReadChecked<float>(bytes, offset);
}

double BytesToDoubleAt(std::span<const std::uint8_t> bytes, std::int32_t offset)
{
    return ReadChecked<double>(bytes, offset);
}

} // namespace sorlent
