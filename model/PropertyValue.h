#pragma once

#include "model/Bytes.h"

#include <cstdint>
#include <string>
#include <variant>

namespace sorlent {

/// The value of a typed property: nothing yet, text, a 16-, 32- or 64-bit integer, a single or double
/// precision number, or raw bytes.
using PropertyValue = std::variant<std::monostate, std::string, std::int16_t, std::int32_t, std::int64_t,
    float, double, Bytes>;

/// True when both values have the same kind and the same content. Numbers of floating point compare by
/// their bits, so a NaN read from a file equals itself and 0.0 differs from -0.0.
[[nodiscard]] bool SameValue(const PropertyValue& a, const PropertyValue& b) noexcept;

} // namespace sorlent
