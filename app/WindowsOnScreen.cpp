/*
 * Keeps top-level windows inside the free area of their screen. An event filter on the application
 * catches the Show event of every window widget and calls FitOnScreen. FitOnScreen skips
 * maximised, minimised, full-screen and non-window types, and caps the minimum and actual size at
 * the free area less the frame. A window that has a place of its own then has its outer frame
 * moved inside by FitWithin and KeptOnScreen. The frame comes from the window handle, or from the
 * owner's window before the handle knows it.
 */
#include "app/WindowsOnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace sorlent {

namespace {

/// The frame the window system puts around `window`: its own once it has been shown, else the one around
/// its owner's window, else none.
QMargins FrameOf(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    // The owner's frame is the gap between its frame geometry and its client geometry on each
    // side.
    if (const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr) {
        const QRect outer = owner->frameGeometry();
        const QRect inner = owner->geometry();
        return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom() };
    }
    return {};
}

[[nodiscard]] bool IsFitted(const QWidget& window)
{
    switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        // Only normal windows, dialogs and tool windows that are not maximised, full-screen or
        // minimised are fitted.
        return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    default:
        return false;
    }
}

class WindowFitter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                FitOnScreen(*widget);
        }
        // Returning false lets the Show event go on to the window as usual.
        return false;
    }
};

} // namespace

QPoint KeptOnScreen(const QRect& frame, const QRect& available)
{
    // Example: x 1800, width 300, available 0–1919 gives min(1800, 1620) = 1620; width 2000 gives
    // min(1800, −80) = −80, raised to 0.
    const int left = std::max(std::min(frame.x(), available.right() + 1 - frame.width()), available.x());
    const int top = std::max(std::min(frame.y(), available.bottom() + 1 - frame.height()), available.y());
    return QPoint(left, top);
}

QRect FitWithin(const QRect& frame, const QRect& screen)
{
    const QRect cut(frame.topLeft(), frame.size().boundedTo(screen.size()));
    return QRect(KeptOnScreen(cut, screen), cut.size());
}

void FitOnScreen(QWidget& window)
{
    if (!IsFitted(window))
        return;
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QMargins frame = FrameOf(window);
    const QRect free = screen->availableGeometry();
    // Free 1920×1040 less a frame of 8, 31, 8, 8 gives 1904×1001; the floor of 1×1 keeps the size
    // positive when the frame is as large as the screen.
    const QSize room = free.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    if (window.minimumWidth() > room.width() || window.minimumHeight() > room.height())
        window.setMinimumSize(window.minimumSize().boundedTo(room));
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    // A window without a place of its own is placed as it is shown: a dialog over its owner, where Qt
    // keeps it on the screen, any other by the window manager.
    if (!window.testAttribute(Qt::WA_Moved))
        return;
    // geometry() excludes the frame, so the margins are added back; move() places a top-level
    // window by its frame corner.
    const QRect outer = window.geometry().marginsAdded(frame);
    const QRect fitted = FitWithin(outer, free);
    if (fitted.topLeft() != outer.topLeft())
        window.move(fitted.topLeft());
}

void KeepWindowsOnScreen()
{
    // The static guarded pointer makes later calls install no second filter. It becomes null if
    // the filter object is deleted, and a new filter is then made.
    static QPointer<WindowFitter> fitter;
    if (!fitter) {
        fitter = new WindowFitter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(fitter);
    }
}

} // namespace sorlent
