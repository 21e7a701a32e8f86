#pragma once

#include "platform/FileOpener.h"

namespace sorlent {

/// While it lives, OpenWithDesktop hands each file to the desktop's handler for its kind (through the
/// desktop's "open" service, xdg-open on Linux desktops).
class QtFileOpener final
{
public:
    QtFileOpener();

private:
    ScopedFileOpener installed_;
};

} // namespace sorlent
