#pragma once

#include "flagctl/FlagrowBytes.h"
#include "flagctl/FlagrowExport.h"
#include "flagctl/ValueTexts.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class QCheckBox;
class QLabel;

namespace sorlent {

/// The bit-flag control: up to four bytes of flags as 32 check boxes `chkBit0`..`chkBit31` in two rows of
/// sixteen (bytes 1 and 2 above, 3 and 4 below, most significant bit first), with their values in the
/// labels `lblValue1` and `lblValue2`, all on the panel `lblFlagrow`. A user's toggle of a box rebuilds
/// its byte and reports it through ByteChanged; showing bytes reports nothing. Until bytes are held no box
/// can be toggled.
///
/// The panel and the value labels take the button-face colour and the labels the button-text colour of
/// the palette until BackColor and ForeColor are set; the boxes always keep the palette's colours.
class FLAGROW_EXPORT FlagrowControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(sorlent::tValueMode ValueMode READ ValueMode WRITE SetValueMode)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(qint16 Appearance READ Appearance WRITE SetAppearance)
    Q_PROPERTY(qint16 BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)

public:
    explicit FlagrowControl(QWidget* parent = nullptr);

    /// How the value labels show the bytes. Setting it shows nothing until the labels are next refreshed.
    [[nodiscard]] tValueMode ValueMode() const noexcept { return valueMode_; }
    void SetValueMode(tValueMode mode) noexcept { valueMode_ = mode; }

    /// Shows the first four of `newBytes`: enables the boxes of the held bytes only, ticks their bits and
    /// shows their values, without a ByteChanged. Byte numbers are reported counted from `lowerBound`. An
    /// empty array is refused: returns false and changes nothing.
    [[nodiscard]] bool SetBytes(std::span<const std::uint8_t> newBytes, int lowerBound = 0);
    /// A copy of the held bytes (none before the first SetBytes); the first is numbered LowerBound.
    [[nodiscard]] std::vector<std::uint8_t> GetBytes() const;
    [[nodiscard]] int LowerBound() const noexcept { return bytes_.LowerBound(); }
    /// Sets every held byte to 0 and shows them as SetBytes does.
    void ClearBytes();

    /// The text colour of the value labels.
    [[nodiscard]] QColor ForeColor() const;
    void SetForeColor(const QColor& color);
    /// The back colour of the panel and of the value labels.
    [[nodiscard]] QColor BackColor() const;
    void SetBackColor(const QColor& color);
    /// The panel's border: 0 flat, 1 three-dimensional.
    [[nodiscard]] qint16 Appearance() const noexcept { return appearance_; }
    void SetAppearance(qint16 appearance);
    /// 0 no border around the panel, 1 a single line.
    [[nodiscard]] qint16 BorderStyle() const noexcept { return borderStyle_; }
    void SetBorderStyle(qint16 borderStyle);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    /// The user toggled a box of byte `byteNumber` (counted from the lower bound given to SetBytes); `value`
    /// is that byte rebuilt from its eight boxes.
    void ByteChanged(int byteNumber, quint8 value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateBoxes();
    void CreateLabels();
    /// Enables the boxes of the held bytes, ticks their bits and shows the values.
    void RefreshBoxes();
    /// Shows the held bytes in the value labels in the current mode.
    void RefreshValues();
    void BoxToggled(int box);
    void ApplyFrame();

    FlagrowBytes bytes_;
    tValueMode valueMode_ = tvmFourValues;
    qint16 appearance_ = 1;
    qint16 borderStyle_ = 1;
    /// Set while the control ticks the boxes itself, so that those changes report nothing.
    bool filling_ = false;
    QLabel* lblFlagrow_ = nullptr;
    QLabel* lblValue1_ = nullptr;
    QLabel* lblValue2_ = nullptr;
    std::array<QCheckBox*, FlagrowBytes::BoxCount> chkBit_ {};
};

} // namespace sorlent
