#pragma once

#include "platform/YieldHook.h"

namespace sorlent {

/// While it lives, each YieldToEventLoop lets Qt handle the events that are waiting (input, painting,
/// timers), so the windows stay alive during long work on the one thread.
class QtYieldHook final
{
public:
    QtYieldHook();

private:
    ScopedYieldHook installed_;
};

} // namespace sorlent
