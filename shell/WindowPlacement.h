#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace sorlent {

/// Where the main window opens on a screen whose free area is `available`, as the rectangle of its outer
/// frame: a client area of the designed size plus the `frame` around it, made larger up to 85 percent of
/// the free width and height and smaller where the screen is smaller; centred horizontally; on a screen at
/// most 600 pixels high two pixels below the top, otherwise centred vertically.
[[nodiscard]] QRect MainWindowPlacement(const QRect& available, const QSize& designed, const QMargins& frame);

} // namespace sorlent
