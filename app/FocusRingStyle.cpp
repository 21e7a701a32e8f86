#include "app/FocusRingStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace sorlent {

namespace {

constexpr int DarkWidth = 2;
constexpr int LightWidth = 1;

[[nodiscard]] bool HasFocus(const QStyleOption& option)
{
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Enabled);
}

/// Has the wrapped style draw `option` as if the control had no focus: the ring drawn afterwards is the
/// one mark of the focus, and the wrapped style's own thin one neither doubles nor crowds it.
template <typename Option, typename Draw> void DrawWithoutFocus(const QStyleOption* option, Draw draw)
{
    if (const auto* typed = qstyleoption_cast<const Option*>(option)) {
        Option plain = *typed;
        plain.state &= ~QStyle::State_HasFocus;
        draw(&plain);
    } else {
        draw(option);
    }
}

} // namespace

void DrawFocusRing(QPainter& painter, const QRect& rect)
{
    if (rect.width() <= 2 * (DarkWidth + LightWidth) || rect.height() <= 2 * (DarkWidth + LightWidth))
        return;
    const auto edge = [&painter](const QRect& outer, int width, const QColor& colour) {
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
        painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
        painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), colour);
        painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), colour);
    };
    edge(rect, DarkWidth, Qt::black);
    edge(rect.adjusted(DarkWidth, DarkWidth, -DarkWidth, -DarkWidth), LightWidth, Qt::white);
}

FocusRingStyle::FocusRingStyle(QStyle* base)
    : QProxyStyle(base)
{ }

void FocusRingStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        // The items of the views, check boxes, radio buttons, tabs and tool buttons ask for it where they
        // have the focus; the wrapped style would draw it only after a key moved the focus.
        DrawFocusRing(*painter, option->rect);
        return;
    case PE_FrameLineEdit:
        DrawWithoutFocus<QStyleOptionFrame>(option,
            [&](const QStyleOption* plain) { QProxyStyle::drawPrimitive(element, plain, painter, widget); });
        break;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (HasFocus(*option))
        DrawFocusRing(*painter, option->rect);
}

void FocusRingStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The ring goes round the whole button or tab rather than inside its caption: a small icon button
    // leaves no room inside, and the wrapped style draws a tab's own mark only for tabs along the top.
    const auto draw
        = [&](const QStyleOption* plain) { QProxyStyle::drawControl(element, plain, painter, widget); };
    switch (element) {
    case CE_PushButton:
        DrawWithoutFocus<QStyleOptionButton>(option, draw);
        break;
    case CE_TabBarTab:
        DrawWithoutFocus<QStyleOptionTab>(option, draw);
        break;
    case CE_ShapedFrame:
        // The frame of a grid, list or text box with the focus: the focus shows also where the view has
        // no item to mark, an empty grid or a text without a cursor.
        draw(option);
        break;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (HasFocus(*option))
        DrawFocusRing(*painter, option->rect);
}

void FocusRingStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto draw = [&](const QStyleOption* plain) {
        QProxyStyle::drawComplexControl(
            control, static_cast<const QStyleOptionComplex*>(plain), painter, widget);
    };
    switch (control) {
    case CC_ComboBox:
        DrawWithoutFocus<QStyleOptionComboBox>(option, draw);
        break;
    case CC_SpinBox:
        DrawWithoutFocus<QStyleOptionSpinBox>(option, draw);
        break;
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (HasFocus(*option))
        DrawFocusRing(*painter, option->rect);
}

} // namespace sorlent
