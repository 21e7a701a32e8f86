#pragma once

#include <QObject>

class QAbstractButton;

namespace sorlent {

/// Makes a double click on a button act once: the first click acts, the second press of the double
/// click is undone, so its release emits nothing.
class DoubleClickGuard final : public QObject
{
    Q_OBJECT

public:
    /// Guards `button`; the guard lives as the button's child.
    static void Install(QAbstractButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace sorlent
