#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace sorlent {

/// The splash window: the program's picture and version, shown while the main window starts. It closes
/// itself after 4.5 seconds, on a click on the picture, or on Enter or Esc; a click on the version does
/// not close it.
class frmIntro final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ShowMs = 4500;

    /// A borderless window owned by `owner`, deleted when it closes; the timer runs from here.
    explicit frmIntro(QWidget* owner);

    /// The timer fired: the window closes.
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* imgIntro_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

} // namespace sorlent
