#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sorlent {

/// The name `NameFor` makes of the smallest whole number from 1 on that `Taken` does not answer True for.
/// The numbering is unbounded: a caller's names must not all be taken.
[[nodiscard]] std::string FirstFreeName(const std::function<std::string(unsigned number)>& NameFor,
    const std::function<bool(std::string_view name)>& Taken);

/// `number` in decimal with at least three digits ("007", "042", "1000").
[[nodiscard]] std::string ThreeDigits(unsigned number);

} // namespace sorlent
