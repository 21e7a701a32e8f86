#include "platform/qt/KeyboardLocks.h"

#include <QGuiApplication>

#ifdef SORLENT_HAVE_XKB
#include <QtGui/qguiapplication_platform.h>

// Xlib defines macros (None, Bool, Status, KeyPress) that clash with Qt: it comes after every Qt header.
#include <X11/XKBlib.h>
#endif

namespace sorlent {

#ifdef SORLENT_HAVE_XKB
namespace {

/// The state of the indicator of that name ("Caps Lock"), when the server knows one.
std::optional<bool> NamedIndicator(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return std::nullopt;
    int on = 0;
    int real = 0;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, &real) || !real)
        return std::nullopt;
    return on != 0;
}

} // namespace
#endif

KeyboardLocks ReadKeyboardLocks()
{
    KeyboardLocks locks;
#ifdef SORLENT_HAVE_XKB
    const auto* application = qGuiApp;
    const auto* x11
        = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return locks;
    locks.NumLock = NamedIndicator(display, "Num Lock");
    locks.CapsLock = NamedIndicator(display, "Caps Lock");
    locks.ScrollLock = NamedIndicator(display, "Scroll Lock");
#endif
    return locks;
}

} // namespace sorlent
