#pragma once

#include <QProxyStyle>

class QPainter;
class QRect;

namespace sorlent {

/// The application's style with a focus ring that every user sees at a glance: the style it wraps marks
/// the focus with a thin line of its highlight colour, which all but vanishes on a coloured band, and
/// draws a default button the same whether it has the focus or not. This style draws, over whatever the
/// wrapped style drew, a dark ring with a light ring inside it around the control or item that has the
/// focus: one of the two stands out at least 4.5:1 from any colour around them. The ring shows whenever
/// the control has the focus, not only after a key moved it there, so that a window opened with the focus
/// on a control shows where it is.
class FocusRingStyle final : public QProxyStyle
{
public:
    /// Wraps `base`, or the application's default style when none; the style takes `base` over.
    explicit FocusRingStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
};

/// The ring's two colours and widths: a dark ring of two pixels at the edge of `rect`, a light one of
/// one pixel inside it.
void DrawFocusRing(QPainter& painter, const QRect& rect);

} // namespace sorlent
