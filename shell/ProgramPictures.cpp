/*
 * Paints the program's pictures in code. Each function fills a new pixmap with a gradient, then
 * has PaintBook draw an open book in a rectangle of the picture with its own page and edge
 * colours. The splash picture also writes the title below the book. PaintBook outlines one page,
 * mirrors it for the other and rules six lines on each.
 */
#include "shell/ProgramPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace sorlent {

namespace {

/// An open book drawn from two curved pages: the program edits the game's books of records.
void PaintBook(QPainter& painter, const QRectF& area, const QColor& page, const QColor& edge)
{
    // Both pages meet at the spine, the middle of the area's bottom edge. Every other point is a
    // fraction of the area, so the book scales with its rectangle.
    const QPointF spine(area.center().x(), area.bottom());
    QPainterPath left;
    left.moveTo(spine);
    left.cubicTo(area.center().x() - area.width() * 0.2, area.bottom() - area.height() * 0.15, area.left(),
        area.bottom() - area.height() * 0.05, area.left(), area.bottom() - area.height() * 0.1);
    left.lineTo(area.left(), area.top() + area.height() * 0.1);
    left.cubicTo(area.left() + area.width() * 0.25, area.top(), area.center().x() - area.width() * 0.05,
        area.top() + area.height() * 0.05, area.center().x(), area.top() + area.height() * 0.12);
    left.closeSubpath();
    painter.setPen(QPen(edge, 2));
    painter.setBrush(page);
    painter.drawPath(left);
    QTransform mirror;
    // Translating by twice the centre x, then scaling x by -1, maps x to 2·cx − x, a reflection
    // about the centre line: with cx = 100, x = 20 lands at 180.
    mirror.translate(area.center().x() * 2, 0);
    mirror.scale(-1, 1);
    painter.drawPath(mirror.map(left));
    painter.setPen(QPen(edge, 1));
    for (int line = 1; line <= 6; ++line) {
        const qreal y = area.top() + area.height() * (0.15 + line * 0.1);
        painter.drawLine(QPointF(area.left() + area.width() * 0.08, y),
            QPointF(area.center().x() - area.width() * 0.08, y + area.height() * 0.03));
        painter.drawLine(QPointF(area.center().x() + area.width() * 0.08, y + area.height() * 0.03),
            QPointF(area.right() - area.width() * 0.08, y));
    }
}

} // namespace

QPixmap SplashPicture(int width, int height)
{
    QPixmap picture(width, height);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(32, 44, 70));
    sky.setColorAt(1, QColor(120, 84, 48));
    painter.fillRect(picture.rect(), sky);
    PaintBook(painter, QRectF(width * 0.2, height * 0.12, width * 0.6, height * 0.5), QColor(236, 222, 186),
        QColor(90, 60, 30));
    QFont title(QStringLiteral("Serif"));
    // The text is an eighth of the height. Its band, from 66% to 86% of the height, lies below the
    // book, which ends at 62%.
    title.setPixelSize(height / 8);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(250, 236, 200));
    painter.drawText(
        QRectF(0, height * 0.66, width, height * 0.2), Qt::AlignCenter, QStringLiteral("Sorlent"));
    return picture;
}

QPixmap CreditsPicture(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius is half the width, so the glow fades to black at the left and right edges.
    QRadialGradient glow(width / 2.0, height / 2.0, width / 2.0);
    glow.setColorAt(0, QColor(110, 80, 30));
    glow.setColorAt(1, Qt::black);
    painter.fillRect(picture.rect(), glow);
    PaintBook(painter, QRectF(width * 0.1, height * 0.25, width * 0.8, height * 0.5), QColor(200, 180, 130),
        QColor(60, 40, 20));
    return picture;
}

} // namespace sorlent
