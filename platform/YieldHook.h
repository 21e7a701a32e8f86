#pragma once

#include <functional>

namespace sorlent {

/// Lets the window system handle pending events in the middle of long work on the one thread.
/// Without an installed hook the call does nothing.
void YieldToEventLoop();

/// Installs `hook` for the lifetime of this object and restores the previous one afterwards.
class ScopedYieldHook
{
public:
    explicit ScopedYieldHook(std::function<void()> hook);
    ~ScopedYieldHook();
    ScopedYieldHook(const ScopedYieldHook&) = delete;
    ScopedYieldHook& operator=(const ScopedYieldHook&) = delete;

private:
    std::function<void()> previous_;
};

} // namespace sorlent
