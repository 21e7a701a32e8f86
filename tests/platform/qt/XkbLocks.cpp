#include "XkbLocks.h"

#include <memory>

// Xlib defines macros (None, Bool, Status) that clash with other headers: it stays in this file.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace sorlent::test {

bool LockCapsAlone(const std::string& display)
{
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> connection(
        XOpenDisplay(display.c_str()), &XCloseDisplay);
    if (!connection)
        return false;
    const unsigned int numLock = XkbKeysymToModifiers(connection.get(), XK_Num_Lock);
    if (!XkbLockModifiers(connection.get(), XkbUseCoreKbd, LockMask | numLock, LockMask))
        return false;
    XkbStateRec state {};
    if (XkbGetState(connection.get(), XkbUseCoreKbd, &state) != Success)
        return false;
    return (state.locked_mods & (LockMask | numLock)) == LockMask;
}

} // namespace sorlent::test
