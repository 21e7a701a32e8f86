#pragma once

#include <cstdint>
#include <string_view>

namespace sorlent {

/// The number a text begins with, as numbers are read from configuration values: leading blanks
/// (spaces, tabs, line ends) skipped, then an optional sign, decimal digits and an optional fraction
/// ("2x" gives 2, "-1.5 m" gives -1.5, ".5" gives 0.5); a text that does not begin with a number gives 0.
/// No exponent and no other base is read: "1e3" gives 1.
[[nodiscard]] double LeadingNumber(std::string_view text) noexcept;

/// `value` rounded to the nearest whole number, a half going to the even neighbour (2.5 gives 2, 3.5
/// gives 4, -2.5 gives -2), held to the 32-bit range.
[[nodiscard]] std::int32_t RoundHalfEven(double value) noexcept;

/// LeadingNumber rounded half to even: the reading of a width, a requirement level or any other whole
/// number in a configuration value. "2x" reads 2, "x" reads 0, "2.5" reads 2 and "3.5" reads 4.
[[nodiscard]] std::int32_t LeadingWholeNumber(std::string_view text) noexcept;

} // namespace sorlent
