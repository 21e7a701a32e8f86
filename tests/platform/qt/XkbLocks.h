#pragma once

#include <string>

namespace sorlent::test {

/// Locks Caps Lock on and Num Lock off on the X display `display` (":7"), as the keys would, through the
/// server's keyboard extension; false when the display cannot be reached or refuses the change.
[[nodiscard]] bool LockCapsAlone(const std::string& display);

} // namespace sorlent::test
