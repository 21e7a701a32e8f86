#pragma once

#include <QColor>

#include <cstdint>

namespace sorlent {

/// A colour given as the platform's 24-bit value &HBBGGRR: blue in the high byte, red in the low one.
[[nodiscard]] inline QColor BgrColour(std::uint32_t bbggrr)
{
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
        static_cast<int>((bbggrr >> 16) & 0xFF));
}

} // namespace sorlent
