#pragma once

#include "app/BgrColour.h"

#include <QString>

#include <cstdint>

namespace sorlent {

/// The grids' style "Heading": Arial 8 point, white on &HBF8455 (a mid blue).
inline constexpr std::uint32_t GridHeadingBackColour = 0xBF8455;
inline constexpr std::uint32_t GridHeadingForeColour = 0xFFFFFF;

/// A grid's column-heading style ("Heading": Arial, 8 points) in the colours given as &HBBGGRR, as a style
/// sheet of its QHeaderView.
[[nodiscard]] inline QString GridHeadingStyle(
    std::uint32_t backColour = GridHeadingBackColour, std::uint32_t foreColour = GridHeadingForeColour)
{
    return QStringLiteral("QHeaderView::section { font-family: Arial; font-size: 8pt; background-color: %1; "
                          "color: %2; border: 1px solid %2; padding: 0 4px; }")
        .arg(BgrColour(backColour).name(), BgrColour(foreColour).name());
}

} // namespace sorlent
