/*
 * A QLayout that places items one after another along a row or column at their size hints,
 * breaking to a new line when wrapping is on and the next item would pass the far edge. Arrange
 * makes the single pass used both to position items (setGeometry) and to measure the cross extent
 * (CrossExtentFor, heightForWidth); Measure gives the one-line and least sizes. Along and Across
 * map width and height onto the current orientation. The setters call invalidate so the owner lays
 * out again, and the layout owns the QLayoutItems in items_, deleting them on destruction.
 */
#include "shell/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace sorlent {

FlowLayout::FlowLayout(QWidget* parent, int margin, int gap)
    : QLayout(parent)
{
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(gap);
}

FlowLayout::~FlowLayout()
{
    // takeAt removes each item from items_, so the loop ends when the list is empty and takeAt
    // answers null.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::SetOrientation(Qt::Orientation orientation)
{
    orientation_ = orientation;
    invalidate();
}

void FlowLayout::SetWrap(bool wrap)
{
    wrap_ = wrap;
    invalidate();
}

void FlowLayout::SetLastItemAtEnd(bool atEnd)
{
    lastAtEnd_ = atEnd;
    invalidate();
}

int FlowLayout::Along(const QSize& size) const
{
    return orientation_ == Qt::Horizontal ? size.width() : size.height();
}

int FlowLayout::Across(const QSize& size) const
{
    return orientation_ == Qt::Horizontal ? size.height() : size.width();
}

int FlowLayout::Gap() const
{
    // A negative spacing is treated as no gap.
    return std::max(spacing(), 0);
}

int FlowLayout::LastItemStartInOneLine() const
{
    int start = 0;
    int next = 0;
    // Hidden (empty) items take no place; start keeps the latest visible item's position, so hints
    // 80, 60 and 70 with gap 2 give starts 0, 82 and 144, and 144 is answered.
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        start = next;
        next += Along(item->sizeHint()) + Gap();
    }
    return start;
}

int FlowLayout::CrossExtentFor(int length) const
{
    // The cross size of the rectangle is 0 because Arrange only reads the line length and reports
    // the cross extent the items fill.
    const QRect rect = orientation_ == Qt::Horizontal ? QRect(0, 0, length, 0) : QRect(0, 0, 0, length);
    return Arrange(rect, false);
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int FlowLayout::count() const
{
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    // No extra space is requested in either direction, so the layout never asks to grow beyond its
    // hints.
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    // Only wrapped rows trade width for height; unwrapped, the height is fixed by the tallest
    // item.
    return wrap_ && orientation_ == Qt::Horizontal;
}

int FlowLayout::heightForWidth(int width) const
{
    return CrossExtentFor(width);
}

QSize FlowLayout::sizeHint() const
{
    return Measure(false);
}

QSize FlowLayout::minimumSize() const
{
    return Measure(true);
}

QSize FlowLayout::Measure(bool least) const
{
    // All items on one line; at the least, only the largest item when the line wraps and nothing when it
    // is cut off.
    int along = 0;
    int across = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        if (!least)
            along += Along(hint) + (along > 0 ? Gap() : 0);
        else if (wrap_)
            along = std::max(along, Along(hint));
        across = std::max(across, Across(hint));
    }
    const QMargins m = contentsMargins();
    const QSize size = orientation_ == Qt::Horizontal ? QSize(along, across) : QSize(across, along);
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool rows = orientation_ == Qt::Horizontal;
    const int lineStart = rows ? area.x() : area.y();
    const int lineEnd = rows ? area.x() + area.width() : area.y() + area.height();
    int along = lineStart;
    int across = rows ? area.y() : area.x();
    int lineThickness = 0;
    for (int i = 0; i < items_.size(); ++i) {
        if (items_[i]->isEmpty())
            continue;
        const QSize hint = items_[i]->sizeHint();
        if (wrap_ && along > lineStart && along + Along(hint) > lineEnd) {
            along = lineStart;
            across += lineThickness + Gap();
            lineThickness = 0;
        }
        int start = along;
        // Pushed to the far end of the line, but std::max keeps it from moving back over the item
        // before it; the test is on the last entry of items_, so a hidden last entry pushes
        // nothing.
        if (lastAtEnd_ && i + 1 == items_.size())
            start = std::max(along, lineEnd - Along(hint));
        if (apply)
            items_[i]->setGeometry(QRect(rows ? QPoint(start, across) : QPoint(across, start), hint));
        along = start + Along(hint) + Gap();
        lineThickness = std::max(lineThickness, Across(hint));
    }
    const QMargins m = contentsMargins();
    const int origin = rows ? rect.y() : rect.x();
    // across ends at the start of the last line; adding its thickness gives the far edge, and
    // subtracting the origin and adding the far margin gives the extent with both margins.
    // Example: origin 0, margin 2, two rows 20 high with gap 2: across = 2 + 20 + 2 = 24, then 24
    // + 20 + 2 = 46.
    return across + lineThickness - origin + (rows ? m.bottom() : m.right());
}

} // namespace sorlent
