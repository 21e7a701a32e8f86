#pragma once

#include "config/TemplateVocabulary.h"
#include "model/Bytes.h"
#include "model/PropertyValue.h"
#include "model/esProperty.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sorlent {

/// A field value as text: text as it is, numbers in decimal (a real in its shortest exact form), a byte
/// array one character per byte, no value as empty text.
[[nodiscard]] std::string ValueText(const PropertyValue& value);

/// One field read out of a subrecord's bytes.
struct DecodedField
{
    PropertyValue Value;
    std::int32_t NumBytes = 0; ///< the width the property records
    /// How far reading moves on. A number cut short by the end of the subrecord still moves the full width
    /// on, so it may pass the end; the bytes the field really covers end at the end of the subrecord.
    std::int32_t Advance = 0;
};

/// How one kind of typed field is read from a subrecord's bytes and written back. Every field kind
/// of the format template (a type keyword: STRING, LONG, ...) has exactly one codec, found with For().
class FieldCodec
{
public:
    /// Reads the field `name` of template width `width` at `position` of `data`, the subrecord's whole
    /// bytes; `position` lies inside them. A number that runs past the end shows the cast-failure message
    /// and reads 0. A fixed-width text that runs past the end, or a width that cannot be used, raises
    /// esError.
    using DecodeFunction = DecodedField (*)(
        std::span<const std::uint8_t> data, std::int32_t position, std::int32_t width, std::string_view name);
    /// Appends the bytes of the property's current value, by the rules of its kind.
    using EncodeFunction = void (*)(const esProperty& property, Bytes& out);

    /// The codec of a field kind.
    [[nodiscard]] static const FieldCodec& For(FieldKind kind) noexcept;
    /// The codec that writes a property: the kind of its DataType and StringList. A DataType that is no
    /// field kind raises esError.
    [[nodiscard]] static const FieldCodec& For(const esProperty& property);

    FieldKind Kind;
    DecodeFunction Decode;
    EncodeFunction Encode;
};

} // namespace sorlent
