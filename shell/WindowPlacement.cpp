#include "shell/WindowPlacement.h"

#include "app/Twips.h"

#include <algorithm>

namespace sorlent {

namespace {
/// Screens up to this height (9000 twips) put the window near their top edge.
constexpr int LowScreenHeight = Twips(9000);
constexpr int TopOnLowScreen = Twips(30);
} // namespace

QRect MainWindowPlacement(const QRect& available, const QSize& designed, const QMargins& frame)
{
    const bool lowScreen = available.height() <= LowScreenHeight;
    const int topGap = lowScreen ? TopOnLowScreen : 0;
    const QSize outer = designed.grownBy(frame);
    const QSize size(
        std::min(outer.width(), available.width()), std::min(outer.height(), available.height() - topGap));
    const int left = available.x() + (available.width() - size.width()) / 2;
    const int top
        = lowScreen ? available.y() + topGap : available.y() + (available.height() - size.height()) / 2;
    return QRect(QPoint(left, top), size);
}

} // namespace sorlent
