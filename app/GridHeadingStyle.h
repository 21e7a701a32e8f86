#pragma once

#include "app/BgrColour.h"

#include <QString>

#include <cstdint>

namespace sorlent {

/// The grids' style "Heading": Arial 8 point, white on &HBF8455 (a mid blue).
inline constexpr std::uint32_t GridHeadingBackColour = 0xBF8455;
inline constexpr std::uint32_t GridHeadingForeColour = 0xFFFFFF;

/// The style "Heading" as a style sheet for the headers of a table view.
[[nodiscard]] inline QString GridHeadingStyle()
{
    return QStringLiteral("QHeaderView::section { font-family: Arial; font-size: 8pt; background-color: %1; "
                          "color: %2; border: 1px solid %2; padding: 0 4px; }")
        .arg(BgrColour(GridHeadingBackColour).name(), BgrColour(GridHeadingForeColour).name());
}

} // namespace sorlent
