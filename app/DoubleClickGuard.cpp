#include "app/DoubleClickGuard.h"

#include <QAbstractButton>
#include <QEvent>

namespace sorlent {

void DoubleClickGuard::Install(QAbstractButton& button)
{
    button.installEventFilter(new DoubleClickGuard(&button));
}

bool DoubleClickGuard::eventFilter(QObject* watched, QEvent* event)
{
    // The second press of a double click (a press of its own, as Qt 6 delivers it, or the double-click
    // event that a widget takes for one) leaves the button up, so the release that ends the double click
    // finds nothing to click.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched))
            button->setDown(false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sorlent
