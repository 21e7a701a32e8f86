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
    // The press of the double click never reaches the button, so the release that follows finds it not
    // pressed and clicks nothing.
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace sorlent
