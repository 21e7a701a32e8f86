/*
 * Keeps one process-wide yield hook that scoped objects replace and restore in nested order.
 * ScopedYieldFilter wraps whichever hook was in place when it was made.
 */
#include "platform/YieldHook.h"

#include <utility>

namespace sorlent {

namespace {
std::function<void()> currentHook;
}

void YieldToEventLoop()
{
    if (currentHook)
        currentHook();
}

ScopedYieldHook::ScopedYieldHook(std::function<void()> hook)
    : previous_(std::exchange(currentHook, std::move(hook)))
{ }

ScopedYieldHook::~ScopedYieldHook()
{
    currentHook = std::move(previous_);
}

ScopedYieldFilter::ScopedYieldFilter(std::function<bool()> due)
    : passed_(currentHook)
    , due_(std::move(due))
    , installed_([this] {
        if (passed_ && due_())
            passed_();
    })
{ }

} // namespace sorlent
