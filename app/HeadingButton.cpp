/*
 * Draws a bold button that takes no focus and whose caption never sets its width: both size hints
 * give up width, and painting and the tip both go through ShownText. ShownText elides the caption
 * to the contents rectangle the style reports, less the icon's width. The full caption stays the
 * button's text, so the tip appears only when ShownText differs from it.
 */
#include "app/HeadingButton.h"

#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace sorlent {

namespace {

/// The width a heading asks for, in characters of its font; wider ones are cut.
constexpr int HintCharacters = 24;

} // namespace

HeadingButton::HeadingButton(const char* name, QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QString::fromLatin1(name));
    setFocusPolicy(Qt::NoFocus);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize HeadingButton::sizeHint() const
{
    const QSize full = QPushButton::sizeHint();
    // The hint is capped at 24 average characters, so 7-pixel characters give at most 168 pixels;
    // a shorter caption keeps its own width.
    return { std::min(full.width(), fontMetrics().averageCharWidth() * HintCharacters), full.height() };
}

QSize HeadingButton::minimumSizeHint() const
{
    return { 0, QPushButton::minimumSizeHint().height() };
}

QString HeadingButton::ShownText() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int iconRoom = icon().isNull() ? 0 : iconSize().width() + 4;
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, room.width() - iconRoom));
}

bool HeadingButton::event(QEvent* event)
{
    // Only when no tip was set explicitly: the tip is shown or hidden by whether the caption is
    // cut, and the event counts as handled either way.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (ShownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QPushButton::event(event);
}

void HeadingButton::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = ShownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace sorlent
