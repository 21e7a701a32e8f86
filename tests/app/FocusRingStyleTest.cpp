/*
 * Checks that FocusRingStyle, wrapped around the Fusion style, makes focus visible on several
 * kinds of control drawn on the record form's heading band. Each case paints its control twice
 * into an image filled with the band, once focused and once not. Visibility scans a three-pixel
 * strip along the control's edge and keeps the best contrast of a focused pixel against the band
 * and against the same pixel unfocused. The parameterised test requires at least 3:1 for both.
 */
#include "app/FocusRingStyle.h"

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace sorlent {
namespace {

/// The heading band of the record form's record rows (#4575AF).
const QColor HeadingBand(0x45, 0x75, 0xAF);

// The relative luminance of the WCAG contrast definition: each 8-bit channel is linearised with
// the sRGB curve, then weighted, so white gives 1 and black 0.
double Luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour))
        + 0.0722 * channel(qBlue(colour));
}

/// The contrast ratio of two colours, from 1 to 21.
double Contrast(QRgb one, QRgb other)
{
    // The 0.05 offset keeps the ratio finite for black: white against black is 1.05 / 0.05 = 21,
    // the top of the range.
    const double a = Luminance(one) + 0.05;
    const double b = Luminance(other) + 0.05;
    // Dividing the larger by the smaller makes the result independent of argument order and never
    // below 1.
    return std::max(a, b) / std::min(a, b);
}

constexpr QSize ControlSize(40, 24);
/// The control is drawn with this margin of band around it.
constexpr int Margin = 4;

/// `draw` paints a control into the rectangle it is given, with or without the focus, on the band.
using DrawControl = std::function<void(QStyle&, QPainter&, const QRect&, bool focused)>;

QImage Drawn(QStyle& style, const DrawControl& draw, bool focused)
{
    // The control plus the margin on every side gives 48 by 32 pixels. Any pixel the style leaves
    // unpainted stays band.
    QImage image(ControlSize + QSize(2 * Margin, 2 * Margin), QImage::Format_RGB32);
    image.fill(HeadingBand);
    QPainter painter(&image);
    draw(style, painter, QRect(QPoint(Margin, Margin), ControlSize), focused);
    return image;
}

/// How well the focus shows on the control's edge, where a ring goes: the best contrast of a pixel of the
/// edge strip (three pixels wide) with the band around the control, and with the same pixel unfocused.
struct FocusVisibility
{
    // Both start at 1, the lowest possible contrast, and the scan only raises them.
    double AgainstBand = 1;
    double AgainstUnfocused = 1;
};

FocusVisibility Visibility(QStyle& style, const DrawControl& draw)
{
    const QImage focused = Drawn(style, draw, true);
    const QImage plain = Drawn(style, draw, false);
    FocusVisibility seen;
    const QRect control(QPoint(Margin, Margin), ControlSize);
    for (int y = control.top(); y <= control.bottom(); ++y) {
        for (int x = control.left(); x <= control.right(); ++x) {
            // Within three pixels of any side. With the control spanning (4,4) to (43,27), columns
            // 4 to 6 and 41 to 43 count, as do rows 4 to 6 and 25 to 27.
            const bool onEdge = x < control.left() + 3 || x > control.right() - 3 || y < control.top() + 3
                || y > control.bottom() - 3;
            if (!onEdge)
                continue;
            // The best single pixel is kept, so one strongly contrasting pixel of the ring is
            // enough to pass.
            seen.AgainstBand = std::max(seen.AgainstBand, Contrast(focused.pixel(x, y), HeadingBand.rgb()));
            seen.AgainstUnfocused
                = std::max(seen.AgainstUnfocused, Contrast(focused.pixel(x, y), plain.pixel(x, y)));
        }
    }
    return seen;
}

/// A style option of the type `Option` for a control in `rect`, with or without the focus.
template <class Option>
Option ControlOption(const QStyle& style, const QRect& rect, bool focused, QStyle::State more = {})
{
    Option option;
    option.rect = rect;
    // Both drawings get the same flags apart from State_HasFocus, so any difference between them
    // comes from the focus alone.
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_KeyboardFocusChange | more;
    if (focused)
        option.state |= QStyle::State_HasFocus;
    // The wrapped style's own palette, so the drawn colours do not depend on the application's
    // palette.
    option.palette = style.standardPalette();
    return option;
}

DrawControl PushButton(bool isDefault)
{
    return [isDefault](QStyle& style, QPainter& painter, const QRect& rect, bool focused) {
        auto option = ControlOption<QStyleOptionButton>(style, rect, focused, QStyle::State_Raised);
        // The default button is drawn with its own look, so its focus is checked separately.
        if (isDefault)
            option.features |= QStyleOptionButton::DefaultButton;
        style.drawControl(QStyle::CE_PushButton, &option, &painter);
    };
}

struct FocusCase
{
    const char* Name;
    DrawControl Draw;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const FocusCase& row, std::ostream* out)
{
    *out << row.Name;
}

class FocusRing : public testing::TestWithParam<FocusCase>
{ };

TEST_P(FocusRing, showsAtLeastThreeToOneAgainstTheBandAndAgainstTheUnfocusedControl)
{
    FocusRingStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const FocusVisibility seen = Visibility(style, GetParam().Draw);
    EXPECT_GE(seen.AgainstBand, 3.0);
    EXPECT_GE(seen.AgainstUnfocused, 3.0);
}

// The last argument names each instantiated test after its case, such as gridCell.
INSTANTIATE_TEST_SUITE_P(Table, FocusRing,
    testing::Values(FocusCase { "rowButton", PushButton(false) },
        FocusCase { "defaultButton", PushButton(true) },
        FocusCase { "gridCell",
            [](QStyle& style, QPainter& painter, const QRect& rect, bool focused) {
                auto option
                    = ControlOption<QStyleOptionViewItem>(style, rect, focused, QStyle::State_Selected);
                option.text = QStringLiteral("cell");
                option.features |= QStyleOptionViewItem::HasDisplay;
                style.drawControl(QStyle::CE_ItemViewItem, &option, &painter);
            } },
        FocusCase { "textBox",
            [](QStyle& style, QPainter& painter, const QRect& rect, bool focused) {
                auto option = ControlOption<QStyleOptionFrame>(style, rect, focused, QStyle::State_Sunken);
                option.lineWidth = 1;
                style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter);
            } },
        FocusCase { "emptyGridFrame",
            [](QStyle& style, QPainter& painter, const QRect& rect, bool focused) {
                auto option = ControlOption<QStyleOptionFrame>(style, rect, focused, QStyle::State_Sunken);
                // A styled panel frame with nothing inside, as an empty grid shows.
                option.frameShape = QFrame::StyledPanel;
                option.lineWidth = 1;
                style.drawControl(QStyle::CE_ShapedFrame, &option, &painter);
            } },
        FocusCase { "comboBox",
            [](QStyle& style, QPainter& painter, const QRect& rect, bool focused) {
                auto option = ControlOption<QStyleOptionComboBox>(style, rect, focused);
                // SC_All draws every part of the combo box, including its frame, so the edge strip
                // is painted.
                option.subControls = QStyle::SC_All;
                style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter);
            } }),
    [](const testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace sorlent
