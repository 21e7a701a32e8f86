/*
 * Reads the number a configuration value begins with and rounds it half to even into the 32-bit
 * range; LeadingWholeNumber chains the two. The scanner finds the extent of the sign, digits and
 * fraction by hand, passes only the unsigned digits to from_chars, and applies the sign itself.
 */
#include "config/LeadingNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sorlent {

namespace {

constexpr bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

constexpr bool IsBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

double LeadingNumber(std::string_view text) noexcept
{
    std::size_t position = 0;
    while (position < text.size() && IsBlank(text[position]))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    // digitCount counts digits on both sides of the point, so "-" or "." alone gives 0 while ".5"
    // and "5." are both read.
    const auto digitsStart = position;
    std::size_t digitCount = 0;
    while (position < text.size() && IsDigit(text[position])) {
        ++position;
        ++digitCount;
    }
    if (position < text.size() && text[position] == '.') {
        ++position;
        while (position < text.size() && IsDigit(text[position])) {
            ++position;
            ++digitCount;
        }
    }
    if (digitCount == 0)
        return 0.0;
    // from_chars reads without regard to the locale (a window system may set one with a decimal comma).
    double magnitude = 0.0;
    const auto result = std::from_chars(text.data() + digitsStart, text.data() + position, magnitude);
    // On out-of-range, from_chars leaves magnitude untouched, so the result is set from the text
    // instead: "0.000…1" with too many zeros gives 0, and a whole part with a nonzero digit too
    // long for a double gives infinity.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large when a digit before the point is not 0; otherwise too small to tell from 0.
        const auto wholePart = text.substr(digitsStart, position - digitsStart);
        const auto wholeDigits = wholePart.substr(0, wholePart.find('.'));
        magnitude = wholeDigits.find_first_not_of('0') == std::string_view::npos
            ? 0.0
            : std::numeric_limits<double>::infinity();
    }
    return negative ? -magnitude : magnitude;
}

std::int32_t RoundHalfEven(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Values at or beyond the limits, including infinities from LeadingNumber, are held to them
    // before the cast, which would otherwise be undefined.
    if (value <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= highest)
        return std::numeric_limits<std::int32_t>::max();
    double whole = std::floor(value);
    const double fraction = value - whole;
    // Example: -2.5 gives floor -3 and fraction 0.5; fmod(-3, 2) is -1, which is not 0, so whole
    // becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<std::int32_t>(whole);
}

std::int32_t LeadingWholeNumber(std::string_view text) noexcept
{
    return RoundHalfEven(LeadingNumber(text));
}

} // namespace sorlent
