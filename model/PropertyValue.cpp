/*
 * Compares two property values for sameness, floating-point numbers by their bits.
 */
#include "model/PropertyValue.h"

#include <bit>

namespace sorlent {

bool SameValue(const PropertyValue& a, const PropertyValue& b) noexcept
{
    // Different kinds never match, so a 32-bit 5 differs from a 64-bit 5.
    if (a.index() != b.index())
        return false;
    if (const auto* x = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    if (const auto* x = std::get_if<double>(&a))
        return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    return a == b;
}

} // namespace sorlent
