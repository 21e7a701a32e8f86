#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace sorlent {

/// Locks a main window against the user's input while long work runs. Disabling the window would take
/// the keyboard focus away, and a screen reader would hear it leave and come back at every lock, also at
/// the short one of each arrow key in the tree. So while a control of the window has the focus, the window
/// stays enabled and keeps it, and every key, click and shortcut aimed at the window is held back until
/// the lock ends; the window's own dialogs take their input as ever. Without the focus the window is
/// simply disabled.
class MainWindowLock final : public QObject
{
public:
    explicit MainWindowLock(QWidget& window);

    /// Locks the window; nothing while it is locked already.
    void Lock();
    /// Ends the lock: the window is enabled and takes input again, the control named by FocusAtEnd gets
    /// the focus, and the window becomes the active one again if the window system gave it the activation
    /// and Qt lost that.
    void Unlock();
    /// Gives `control` the focus now, or when the lock ends if the window is locked: a locked window may
    /// be disabled, and a disabled control takes no focus.
    void FocusAtEnd(QWidget* control);
    [[nodiscard]] bool Locked() const noexcept { return locked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether `receiver` is a control of the window, or a shortcut while the window is the active one.
    [[nodiscard]] bool OfTheWindow(const QObject* receiver, const QEvent& event) const;

    QWidget& window_;
    QPointer<QWidget> focusAtEnd_;
    bool locked_ = false;
    bool disabled_ = false;
};

} // namespace sorlent
