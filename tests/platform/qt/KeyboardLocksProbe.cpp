// Prints the lock keys' states as ReadKeyboardLocks reads them from the X display named by DISPLAY, for the
// test that runs it on an X server of its own.
#include "platform/qt/KeyboardLocks.h"

#include <QGuiApplication>

#include <cstdio>
#include <optional>

namespace {

const char* StateText(const std::optional<bool>& state)
{
    if (!state)
        return "unknown";
    return *state ? "on" : "off";
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QGuiApplication application(argc, argv);
    const sorlent::KeyboardLocks locks = sorlent::ReadKeyboardLocks();
    std::printf("Num Lock %s, Caps Lock %s, Scroll Lock %s\n", StateText(locks.NumLock),
        StateText(locks.CapsLock), StateText(locks.ScrollLock));
    return 0;
}
