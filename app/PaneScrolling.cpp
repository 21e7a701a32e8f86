/*
 * Works out the smallest vertical scroll that brings a content band into view and applies it to
 * the pane's scroll bar.
 */
#include "app/PaneScrolling.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace sorlent {

void ScrollBandIntoView(QAbstractScrollArea& pane, int top, int height)
{
    QScrollBar* bar = pane.verticalScrollBar();
    const int viewHeight = pane.viewport()->height();
    int value = bar->value();
    if (top + height > value + viewHeight)
        value = top + height - viewHeight;
    // Checked second, so a band taller than the view shows its top.
    if (top < value)
        value = top;
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

} // namespace sorlent
