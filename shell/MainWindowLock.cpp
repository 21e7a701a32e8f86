#include "shell/MainWindowLock.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace sorlent {

namespace {

/// The input a locked window ignores.
[[nodiscard]] bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

/// Makes `window` the active window when the window system has given it the activation but Qt has not
/// taken that up. The activation that comes while a popup of a closing dialog (a file dialog's completion
/// list) still holds the input is dropped by Qt, which then leaves no window active: no control has the
/// focus, and the window's shortcuts and Tab do nothing until the user clicks. The window system sends no
/// activation again, as the window has it already.
void TakeUpActivation(QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (handle && QGuiApplication::focusWindow() == handle && QApplication::activeWindow() != &window
        && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
        QApplication::setActiveWindow(&window);
}

} // namespace

MainWindowLock::MainWindowLock(QWidget& window)
    : QObject(&window)
    , window_(window)
{ }

void MainWindowLock::Lock()
{
    if (std::exchange(locked_, true))
        return;
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != &window_) {
        disabled_ = true;
        window_.setEnabled(false);
        return;
    }
    qApp->installEventFilter(this);
}

void MainWindowLock::Unlock()
{
    if (std::exchange(locked_, false) && !std::exchange(disabled_, false))
        qApp->removeEventFilter(this);
    // The window is enabled at the end of any lock, also when something disabled it meanwhile.
    window_.setEnabled(true);
    // The control takes the focus before the window takes up its activation, which gives the focus to
    // it, so that a screen reader hears one move.
    if (const QPointer<QWidget> control = std::exchange(focusAtEnd_, nullptr))
        FocusAtEnd(control);
    TakeUpActivation(window_);
}

void MainWindowLock::FocusAtEnd(QWidget* control)
{
    if (locked_)
        focusAtEnd_ = control;
    else if (control && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

bool MainWindowLock::OfTheWindow(const QObject* receiver, const QEvent& event) const
{
    // A menu's shortcut goes to its action, which belongs to no control of the window.
    if (event.type() == QEvent::Shortcut || event.type() == QEvent::ShortcutOverride)
        return QApplication::activeWindow() == &window_;
    // The window system's clicks reach the window first, which would give the clicked control the focus.
    if (receiver->isWindowType())
        return receiver == static_cast<const QObject*>(window_.windowHandle());
    const QObject* on = receiver;
    while (on && !on->isWidgetType())
        on = on->parent();
    return on && static_cast<const QWidget*>(on)->window() == &window_;
}

bool MainWindowLock::eventFilter(QObject* watched, QEvent* event)
{
    if (locked_ && IsUserInput(event->type()) && OfTheWindow(watched, *event))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace sorlent
