#pragma once

#include <optional>

namespace sorlent {

/// The lock keys' states as the display server reports them; a state it does not give stays empty.
struct KeyboardLocks
{
    std::optional<bool> NumLock;
    std::optional<bool> CapsLock;
    std::optional<bool> ScrollLock;
};

/// Asks the display server for the lock keys' indicators. Only an X11 display (also XWayland) gives them;
/// elsewhere (Wayland, offscreen) every state is empty.
[[nodiscard]] KeyboardLocks ReadKeyboardLocks();

} // namespace sorlent
