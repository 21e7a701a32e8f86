#pragma once

#include "model/PropertyValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sorlent {

/// A decoded field's value read as a 32-bit integer: an integer that fits, a real rounded half to even
/// when it fits, or a text that is wholly a decimal number that fits (spaces around it allowed). Nothing
/// for any other value: a text that is not a number, bytes, no value, a number out of range.
[[nodiscard]] std::optional<std::int32_t> ValueAsLong(const PropertyValue& value);

/// A decoded field's value read as text: a text as it is, a number in decimal, bytes one character each
/// up to the first zero byte; nothing when there is no value.
[[nodiscard]] std::optional<std::string> ValueAsText(const PropertyValue& value);

} // namespace sorlent
