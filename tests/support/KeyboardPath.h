#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vector>

namespace sorlent::test {

/// Shows `window`, makes it the active window and gives `start` the focus, as a user's click would.
inline bool FocusIn(QWidget& window, QWidget& start)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    start.setFocus(Qt::TabFocusReason);
    return QApplication::focusWidget() == &start;
}

/// The controls that have the focus after each of `presses` presses of `key` typed into whatever has it.
inline std::vector<QWidget*> FocusPath(int presses, Qt::Key key = Qt::Key_Tab)
{
    std::vector<QWidget*> path;
    for (int press = 0; press < presses; ++press) {
        QTest::keyClick(QApplication::focusWidget(), key);
        path.push_back(QApplication::focusWidget());
    }
    return path;
}

} // namespace sorlent::test
