#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace sorlent {

/// The top left corner that moves a window's outer `frame` as little as needed to lie inside the free area
/// `available` of its screen; a frame larger than the area keeps its top left corner inside it.
[[nodiscard]] QPoint KeptOnScreen(const QRect& frame, const QRect& available);

/// Where a window whose frame takes `frame` goes so that it lies wholly within `screen`: cut to the
/// screen's size where it is larger, then moved in where it sticks out.
[[nodiscard]] QRect FitWithin(const QRect& frame, const QRect& screen);

/// Makes `window` no larger than the free area of its screen and, when it has a place of its own, moves it
/// wholly inside: its frame, as far as it is known, is counted. A window that its content makes larger
/// than the screen is let shrink below that size. A maximised or full-screen window is left alone.
void FitOnScreen(QWidget& window);

/// From the first call on, every window and dialog is fitted on screen (FitOnScreen) each time it is
/// shown, before it appears; a dialog without a place of its own is then centred over its owner by Qt,
/// which keeps it on the screen too. So no window ever opens larger than the screen or outside it.
void KeepWindowsOnScreen();

} // namespace sorlent
