/*
 * Converts a decoded field's variant value to a 32-bit integer or to text, choosing by the
 * alternative it holds. ValueAsLong visits the variant: texts go through LongFromText, and
 * integers and reals are range-checked against the int32 bounds held as doubles. ValueAsText cuts
 * bytes at their first zero and hands every other value to the codec's ValueText.
 */
#include "engine/PropertyValueCast.h"

#include "engine/FieldCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>
#include <variant>

namespace sorlent {

namespace {

constexpr double LongMin = std::numeric_limits<std::int32_t>::min();
constexpr double LongMax = std::numeric_limits<std::int32_t>::max();

std::optional<std::int32_t> LongFromText(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    // A non-space exists here, so find_last_not_of cannot give npos; "  +42 " becomes "+42".
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::int64_t number = 0;
    // from_chars takes no plus sign, so a leading one is stepped over; the text is non-empty here,
    // so front() is valid.
    const auto* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, number);
    // Parsing into 64 bits lets the range test reject "2147483648" rather than from_chars; stop !=
    // end rejects trailing text such as "12abc".
    if (error != std::errc() || stop != end || number < LongMin || number > LongMax)
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

} // namespace

std::optional<std::int32_t> ValueAsLong(const PropertyValue& value)
{
    return std::visit(
        [](const auto& held) -> std::optional<std::int32_t> {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) {
                return LongFromText(held);
            } else if constexpr (std::is_integral_v<Held>) {
                const auto number = static_cast<std::int64_t>(held);
                if (number < LongMin || number > LongMax)
                    return std::nullopt;
                return static_cast<std::int32_t>(number);
            } else if constexpr (std::is_floating_point_v<Held>) {
                // In the default rounding mode nearbyint rounds halves to even: 2.5 gives 2, 3.5
                // gives 4.
                const double rounded = std::nearbyint(static_cast<double>(held));
                // Written as a negation so that NaN, for which every comparison is false, is also
                // refused.
                if (!(rounded >= LongMin && rounded <= LongMax))
                    return std::nullopt;
                return static_cast<std::int32_t>(rounded);
            } else {
                return std::nullopt;
            }
        },
        value);
}

std::optional<std::string> ValueAsText(const PropertyValue& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return std::nullopt;
    // Bytes read as a name end at their first zero; every other value is written as the codec writes it.
    if (const auto* bytes = std::get_if<Bytes>(&value))
        return std::string(bytes->begin(), std::find(bytes->begin(), bytes->end(), 0));
    return ValueText(value);
}

} // namespace sorlent
