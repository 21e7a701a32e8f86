#include "engine/FieldCodec.h"

#include "config/LeadingNumber.h"
#include "engine/CastFailures.h"
#include "engine/modCast.h"
#include "model/LittleEndian.h"
#include "model/esError.h"
#include "platform/MessageBoxService.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

namespace sorlent {

namespace {

// ---- values as the kinds write them -----------------------------------------------------------------

/// `real` as a T: integers round half to even and hold to T's range (NaN gives 0).
template <class T> T FromReal(double real) noexcept
{
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(real);
    } else {
        if (std::isnan(real))
            return T {};
        const double rounded = std::nearbyint(real);
        if (rounded <= static_cast<double>(std::numeric_limits<T>::min()))
            return std::numeric_limits<T>::min();
        if (rounded >= static_cast<double>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        return static_cast<T>(rounded);
    }
}

/// The value as the number a field of type T writes: integers keep their low bytes, reals are rounded,
/// text gives its leading number; nothing and byte arrays give 0.
template <class T> T NumberOf(const PropertyValue& value)
{
    return std::visit(
        [](const auto& held) -> T {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>)
                return FromReal<T>(LeadingNumber(held));
            else if constexpr (std::is_integral_v<Held>)
                return static_cast<T>(held);
            else if constexpr (std::is_floating_point_v<Held>)
                return FromReal<T>(held);
            else
                return T {};
        },
        value);
}

/// The value as a byte array: bytes as they are, text one byte per character, a number its own
/// little-endian bytes.
Bytes BytesOf(const PropertyValue& value)
{
    return std::visit(
        [](const auto& held) -> Bytes {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, Bytes>) {
                return held;
            } else if constexpr (std::is_same_v<Held, std::string>) {
                return Bytes(held.begin(), held.end());
            } else if constexpr (std::is_arithmetic_v<Held>) {
                Bytes out;
                AppendLE(out, held);
                return out;
            } else {
                return {};
            }
        },
        value);
}

// ---- reading ------------------------------------------------------------------------------------------

std::int32_t Remaining(std::span<const std::uint8_t> data, std::int32_t position) noexcept
{
    return static_cast<std::int32_t>(data.size()) - position;
}

void RequireUsableWidth(std::int32_t width, std::string_view name)
{
    if (width < 0 || width > LargestFieldWidth)
        throw esError(esErrorNumber::InvalidArgument,
            "The field '" + std::string(name) + "' has the width " + std::to_string(width)
                + ", which cannot be used");
}

/// A text value never ends in a space.
void TrimTrailingSpaces(std::string& text)
{
    text.erase(text.find_last_not_of(' ') + 1);
}

/// `width` bytes of text, cut before the first zero byte.
DecodedField DecodeFixedText(
    std::span<const std::uint8_t> data, std::int32_t position, std::int32_t width, std::string_view name)
{
    if (width > Remaining(data, position))
        throw esError(esErrorNumber::OutOfRange,
            "The field '" + std::string(name) + "' needs " + std::to_string(width) + " bytes at offset "
                + std::to_string(position) + ", but the subrecord has " + std::to_string(data.size())
                + " bytes");
    const auto first = data.begin() + position;
    std::string text(first, std::find(first, first + width, 0));
    TrimTrailingSpaces(text);
    return { std::move(text), width, width };
}

/// STRING: fixed width, or up to a zero byte; a zero-terminated text also swallows the zero bytes after
/// its terminator.
DecodedField DecodeText(
    std::span<const std::uint8_t> data, std::int32_t position, std::int32_t width, std::string_view name)
{
    RequireUsableWidth(width, name);
    if (width > 0)
        return DecodeFixedText(data, position, width, name);
    const auto first = data.begin() + position;
    const auto zero = std::find(first, data.end(), 0);
    std::string text(first, zero);
    TrimTrailingSpaces(text);
    const auto next = std::find_if(zero, data.end(), [](std::uint8_t byte) { return byte != 0; });
    return { std::move(text), 0, static_cast<std::int32_t>(next - first) };
}

/// STRINGLIST: fixed width as STRING; without a width every byte to the end, each zero byte a line break.
DecodedField DecodeTextList(
    std::span<const std::uint8_t> data, std::int32_t position, std::int32_t width, std::string_view name)
{
    RequireUsableWidth(width, name);
    if (width > 0)
        return DecodeFixedText(data, position, width, name);
    std::string text;
    text.reserve(static_cast<std::size_t>(Remaining(data, position)));
    for (auto byte = data.begin() + position; byte != data.end(); ++byte) {
        if (*byte == 0)
            text += "\r\n";
        else
            text += static_cast<char>(*byte);
    }
    TrimTrailingSpaces(text);
    return { std::move(text), 0, Remaining(data, position) };
}

DecodedField DecodeShort(
    std::span<const std::uint8_t> data, std::int32_t position, std::int32_t, std::string_view)
{
    return { BytesToIntegerAt(data, position), 2, 2 };
}

/// LONG: 1 to 4 bytes; another width reads 4 bytes while the property keeps the width as written.
DecodedField DecodeLong(
    std::span<const std::uint8_t> data, std::int32_t position, std::int32_t width, std::string_view)
{
    std::int32_t bytesRead = width;
    const auto value = BytesToLongAt(data, position, bytesRead);
    return { value, width, bytesRead };
}

/// LONG64: all 8 bytes.
DecodedField DecodeLong64(
    std::span<const std::uint8_t> data, std::int32_t position, std::int32_t, std::string_view)
{
    constexpr std::int32_t width = 8;
    if (Remaining(data, position) < width) {
        ReportCastFailure();
        return { std::int64_t { 0 }, width, width };
    }
    return { ReadLE<std::int64_t>(data, static_cast<std::size_t>(position)), width, width };
}

DecodedField DecodeSingle(
    std::span<const std::uint8_t> data, std::int32_t position, std::int32_t, std::string_view)
{
    return { BytesToSingleAt(data, position), 4, 4 };
}

DecodedField DecodeDouble(
    std::span<const std::uint8_t> data, std::int32_t position, std::int32_t, std::string_view)
{
    return { BytesToDoubleAt(data, position), 8, 8 };
}

/// BYTE, FLAGROW: the width when it is not 0 and fits, else the rest of the subrecord.
DecodedField DecodeByteRun(
    std::span<const std::uint8_t> data, std::int32_t position, std::int32_t width, std::string_view name)
{
    RequireUsableWidth(width, name);
    const auto rest = Remaining(data, position);
    const auto count = width != 0 && width <= rest ? width : rest;
    const auto first = data.begin() + position;
    return { Bytes(first, first + count), count, count };
}

// ---- writing ------------------------------------------------------------------------------------------

/// A width: padded with zero bytes or cut. Zero-terminated: a list's line breaks become zero bytes and
/// one zero byte ends the text unless it already ends with one.
void EncodeText(const esProperty& property, Bytes& out)
{
    auto text = ValueText(property.Data);
    if (property.NumBytes > 0) {
        text.resize(static_cast<std::size_t>(property.NumBytes), '\0');
    } else {
        if (property.StringList) {
            for (auto lineBreak = text.find("\r\n"); lineBreak != std::string::npos;
                 lineBreak = text.find("\r\n", lineBreak + 1))
                text.replace(lineBreak, 2, 1, '\0');
        }
        if (text.empty() || text.back() != '\0')
            text.push_back('\0');
    }
    out.insert(out.end(), text.begin(), text.end());
}

void EncodeShort(const esProperty& property, Bytes& out)
{
    AppendLE(out, NumberOf<std::int16_t>(property.Data));
}

/// As many bytes as were read: the width when it is 1 to 4, else 4.
void EncodeLong(const esProperty& property, Bytes& out)
{
    const auto width = property.NumBytes >= 1 && property.NumBytes <= 4 ? property.NumBytes : 4;
    Bytes bytes;
    AppendLE(bytes, NumberOf<std::int32_t>(property.Data));
    out.insert(out.end(), bytes.begin(), bytes.begin() + width);
}

void EncodeLong64(const esProperty& property, Bytes& out)
{
    AppendLE(out, NumberOf<std::int64_t>(property.Data));
}

void EncodeSingle(const esProperty& property, Bytes& out)
{
    AppendLE(out, NumberOf<float>(property.Data));
}

void EncodeDouble(const esProperty& property, Bytes& out)
{
    AppendLE(out, NumberOf<double>(property.Data));
}

/// The bytes as they are: their count, not NumBytes, decides the length.
void EncodeByteRun(const esProperty& property, Bytes& out)
{
    const auto bytes = BytesOf(property.Data);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// One codec per field kind.
constexpr std::array<FieldCodec, 9> Codecs { {
    { { esptString, false }, DecodeText, EncodeText },
    { { esptString, true }, DecodeTextList, EncodeText },
    { { esptShort, false }, DecodeShort, EncodeShort },
    { { esptLong, false }, DecodeLong, EncodeLong },
    { { esptLong64, false }, DecodeLong64, EncodeLong64 },
    { { esptSingle, false }, DecodeSingle, EncodeSingle },
    { { esptDouble, false }, DecodeDouble, EncodeDouble },
    { { esptByte, false }, DecodeByteRun, EncodeByteRun },
    { { esptFlagrow, false }, DecodeByteRun, EncodeByteRun },
} };

/// StringList tells the two text kinds apart and means nothing for the others.
const FieldCodec* Find(esPropTypes dataType, bool stringList) noexcept
{
    for (const auto& codec : Codecs) {
        if (codec.Kind.DataType == dataType
            && (dataType != esptString || codec.Kind.StringList == stringList))
            return &codec;
    }
    return nullptr;
}

} // namespace

std::string ValueText(const PropertyValue& value)
{
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) {
                return held;
            } else if constexpr (std::is_arithmetic_v<Held>) {
                char buffer[64];
                const auto end = std::to_chars(buffer, buffer + sizeof buffer, held).ptr;
                return std::string(buffer, end);
            } else if constexpr (std::is_same_v<Held, Bytes>) {
                return std::string(held.begin(), held.end());
            } else {
                return {};
            }
        },
        value);
}

const FieldCodec& FieldCodec::For(FieldKind kind) noexcept
{
    const auto* codec = Find(kind.DataType, kind.StringList);
    return codec ? *codec : Codecs.back();
}

const FieldCodec& FieldCodec::For(const esProperty& property)
{
    if (const auto* codec = Find(property.DataType, property.StringList))
        return *codec;
    throw esError(esErrorNumber::InvalidArgument,
        "The field '" + property.Key + "' has the data type " + std::to_string(property.DataType)
            + ", which cannot be written");
}

} // namespace sorlent
