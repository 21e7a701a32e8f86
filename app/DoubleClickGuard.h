#pragma once

#include <QObject>

class QAbstractButton;

namespace sorlent {

/// Makes a double click on a button act as one click. A Qt button clicks twice for a double click (the
/// second press of the pair presses it again); a button that starts work or closes a dialog must act
/// once, so the second press of a double click is taken as handled and clicks nothing. Clicks made
/// apart, and the keyboard, are not affected.
class DoubleClickGuard final : public QObject
{
    Q_OBJECT

public:
    /// Guards `button` for as long as it lives.
    static void Install(QAbstractButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace sorlent
