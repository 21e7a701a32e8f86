/*
 * Paints the bar itself: a base-colour fill, a mid-colour outline, and a highlight strip whose
 * width matches how far value() lies between minimum() and maximum().
 */
#include "app/FlatProgressBar.h"

#include <QPainter>

#include <algorithm>

namespace sorlent {

FlatProgressBar::FlatProgressBar(QWidget* parent)
    : QProgressBar(parent)
{ }

void FlatProgressBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect frame = rect();
    painter.fillRect(frame, palette().brush(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    // Done in 64 bits so that maximum minus minimum cannot overflow int; an empty range or no
    // progress leaves only the frame.
    const qint64 span = qint64 { maximum() } - minimum();
    const qint64 done = qint64 { value() } - minimum();
    if (span <= 0 || done <= 0)
        return;
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    // With an inner width of 100, a range of 0 to 200 and a value of 50, the fill is 100*50/200 =
    // 25 pixels; a value above maximum fills the full width.
    const auto filled = static_cast<int>(inside.width() * std::min(done, span) / span);
    painter.fillRect(
        QRect(inside.topLeft(), QSize(filled, inside.height())), palette().brush(QPalette::Highlight));
}

} // namespace sorlent
