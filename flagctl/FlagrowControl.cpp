#include "flagctl/FlagrowControl.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>

namespace sorlent {
namespace {

// The control's design layout in twips (1/1440 inch), the unit its hosts place it in.

/// A length in twips as device-independent pixels (15 twips to a pixel at 96 dots per inch), rounded.
/// flagctl stands on Qt alone, so it keeps its own conversion.
constexpr int Pixels(int twips) noexcept
{
    return (twips + 7) / 15;
}

constexpr int BoxesPerRow = 16;
constexpr int BoxesPerGroup = FlagrowBytes::BoxesPerByte;
constexpr int BoxLeft = 15;
constexpr int BoxTop = 45;
constexpr int BoxWidth = 195;
constexpr int BoxHeight = 180;
/// Added between the two bytes of a row, so that each byte's eight boxes form a group.
constexpr int GroupGap = 60;
/// Between the two rows of boxes.
constexpr int RowGap = 75;
/// Between the boxes and the value labels, and right of the value labels.
constexpr int ValueMargin = 30;
constexpr int ValueWidth = 1140;
constexpr int ValueHeight = 225;
/// Below the second row of boxes.
constexpr int BottomMargin = 60;
constexpr int DesignHeight = 540;

/// Where the boxes and the labels stand. The design size of a box, 13 by 12 pixels, grows to the style's
/// check-box indicator where that is larger, so that no box is drawn cut off; the rest follows.
struct Geometry
{
    explicit Geometry(const QWidget& control)
    {
        const QStyle* style = control.style();
        boxSize = { std::max(
                        Pixels(BoxWidth), style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control)),
            std::max(Pixels(BoxHeight), style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &control)) };
        valueHeight = std::max(Pixels(ValueHeight), control.fontMetrics().height());
    }

    [[nodiscard]] int RowTop(int row) const
    {
        return Pixels(BoxTop) + row * (boxSize.height() + Pixels(RowGap));
    }
    [[nodiscard]] QRect Box(int box) const
    {
        const int column = box % BoxesPerRow;
        const int left
            = Pixels(BoxLeft) + column * boxSize.width() + column / BoxesPerGroup * Pixels(GroupGap);
        return { QPoint(left, RowTop(box / BoxesPerRow)), boxSize };
    }
    [[nodiscard]] int ValueLeft() const { return Box(BoxesPerRow - 1).right() + 1 + Pixels(ValueMargin); }
    /// The value label of `row`, `width` wide, centred on its row of boxes.
    [[nodiscard]] QRect Value(int row, int width) const
    {
        return { ValueLeft(), RowTop(row) + (boxSize.height() - valueHeight) / 2, width, valueHeight };
    }
    /// The value labels' width in a control `controlWidth` wide: what is left right of the boxes.
    [[nodiscard]] int ValueWidthIn(int controlWidth) const
    {
        return std::max(0, controlWidth - ValueLeft() - Pixels(ValueMargin));
    }
    [[nodiscard]] int Height() const
    {
        return std::max(Pixels(DesignHeight), RowTop(1) + boxSize.height() + Pixels(BottomMargin));
    }

    QSize boxSize;
    int valueHeight = 0;
};

/// A widget filled with the palette's button face, as the panel, the value labels and the boxes are.
void FillWithButtonFace(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Button);
    widget->setForegroundRole(QPalette::ButtonText);
}

/// Sets `role` of `widget`'s palette to `color` in every state (the control keeps its colours disabled).
void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

FlagrowControl::FlagrowControl(QWidget* parent)
    : QWidget(parent)
{
    // Created first, so it lies behind the boxes and the labels.
    lblFlagrow_ = new QLabel(this);
    lblFlagrow_->setObjectName(QStringLiteral("lblFlagrow"));
    FillWithButtonFace(lblFlagrow_);
    ApplyFrame();
    CreateBoxes();
    CreateLabels();
    resize(sizeHint());
}

void FlagrowControl::CreateBoxes()
{
    for (int box = 0; box < FlagrowBytes::BoxCount; ++box) {
        auto* check = new QCheckBox(this);
        check->setObjectName(QStringLiteral("chkBit%1").arg(box));
        check->setAccessibleName(
            tr("Byte %1, bit %2").arg(FlagrowBytes::ByteOfBox(box) + 1).arg(FlagrowBytes::BitOfBox(box)));
        check->setGeometry(Geometry(*this).Box(box));
        FillWithButtonFace(check);
        // Nothing is held yet: a toggle would address a byte that does not exist.
        check->setEnabled(false);
        connect(check, &QCheckBox::toggled, this, [this, box] { BoxToggled(box); });
        chkBit_[box] = check;
    }
}

void FlagrowControl::CreateLabels()
{
    const std::array<QLabel**, 2> labels { &lblValue1_, &lblValue2_ };
    for (std::size_t row = 0; row < labels.size(); ++row) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblValue%1").arg(row + 1));
        label->setAccessibleName(tr("Value of bytes %1 and %2").arg(2 * row + 1).arg(2 * row + 2));
        label->setGeometry(Geometry(*this).Value(static_cast<int>(row), 0));
        label->setTextFormat(Qt::PlainText);
        FillWithButtonFace(label);
        label->installEventFilter(this);
        *labels[row] = label;
    }
}

bool FlagrowControl::SetBytes(std::span<const std::uint8_t> newBytes, int lowerBound)
{
    if (!bytes_.Set(newBytes, lowerBound))
        return false;
    RefreshBoxes();
    return true;
}

std::vector<std::uint8_t> FlagrowControl::GetBytes() const
{
    const auto held = bytes_.Held();
    return { held.begin(), held.end() };
}

void FlagrowControl::ClearBytes()
{
    bytes_.Clear();
    RefreshBoxes();
}

void FlagrowControl::RefreshBoxes()
{
    {
        const QScopedValueRollback<bool> filling(filling_, true);
        for (int box = 0; box < FlagrowBytes::BoxCount; ++box) {
            // Boxes of bytes not held keep the state they last showed.
            const bool held = bytes_.BoxEnabled(box);
            chkBit_[box]->setEnabled(held);
            if (held)
                chkBit_[box]->setChecked(bytes_.BoxChecked(box));
        }
    }
    RefreshValues();
}

void FlagrowControl::RefreshValues()
{
    const auto texts = ShowValues(bytes_.Held(), valueMode_);
    if (!texts)
        return;
    lblValue1_->setText(QString::fromStdString(texts->Value1));
    lblValue2_->setText(QString::fromStdString(texts->Value2));
    // A screen reader gives a label its accessible name alone, so the name carries the value shown.
    const std::array<QLabel*, 2> labels { lblValue1_, lblValue2_ };
    for (std::size_t row = 0; row < labels.size(); ++row) {
        QString name = valueMode_ == tvmOneValue && row == 0
            ? tr("Value of all bytes")
            : tr("Value of bytes %1 and %2").arg(2 * row + 1).arg(2 * row + 2);
        if (!labels[row]->text().isEmpty())
            name += QStringLiteral(": ") + labels[row]->text();
        labels[row]->setAccessibleName(name);
    }
}

void FlagrowControl::BoxToggled(int box)
{
    if (filling_)
        return;
    const auto change = bytes_.RebuildByte(box, [this](int k) { return chkBit_[k]->isChecked(); });
    if (!change)
        return;
    emit ByteChanged(change->ByteNumber, change->ByteValue);
    RefreshValues();
}

QColor FlagrowControl::ForeColor() const
{
    return lblValue1_->palette().color(lblValue1_->foregroundRole());
}

void FlagrowControl::SetForeColor(const QColor& color)
{
    for (QLabel* label : { lblValue1_, lblValue2_ })
        SetPaletteColor(label, label->foregroundRole(), color);
}

QColor FlagrowControl::BackColor() const
{
    return lblFlagrow_->palette().color(lblFlagrow_->backgroundRole());
}

void FlagrowControl::SetBackColor(const QColor& color)
{
    for (QLabel* label : { lblFlagrow_, lblValue1_, lblValue2_ })
        SetPaletteColor(label, label->backgroundRole(), color);
}

void FlagrowControl::SetAppearance(qint16 appearance)
{
    appearance_ = appearance;
    ApplyFrame();
}

void FlagrowControl::SetBorderStyle(qint16 borderStyle)
{
    borderStyle_ = borderStyle;
    ApplyFrame();
}

void FlagrowControl::ApplyFrame()
{
    if (borderStyle_ == 0) {
        lblFlagrow_->setFrameStyle(QFrame::NoFrame);
        return;
    }
    lblFlagrow_->setFrameStyle(
        appearance_ == 0 ? QFrame::Box | QFrame::Plain : QFrame::Panel | QFrame::Sunken);
}

QSize FlagrowControl::sizeHint() const
{
    const Geometry geometry(*this);
    return { geometry.ValueLeft() + Pixels(ValueWidth) + Pixels(ValueMargin), geometry.Height() };
}

QSize FlagrowControl::minimumSizeHint() const
{
    const Geometry geometry(*this);
    return { geometry.Box(BoxesPerRow - 1).right() + 1, geometry.Height() };
}

void FlagrowControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    lblFlagrow_->setGeometry(rect());
    const int valueWidth = Geometry(*this).ValueWidthIn(width());
    for (QLabel* label : { lblValue1_, lblValue2_ })
        label->resize(valueWidth, label->height());
}

bool FlagrowControl::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lblValue1_ || watched == lblValue2_) && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            valueMode_ = NextValueMode(valueMode_);
            RefreshValues();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace sorlent
