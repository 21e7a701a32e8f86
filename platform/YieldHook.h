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

/// Passes yields on to the hook in place when it was made only while `due` answers True, for the lifetime
/// of this object: work that yields once per line of output would otherwise spend most of its time in the
/// event loop. `due` is asked once per yield.
class ScopedYieldFilter
{
public:
    explicit ScopedYieldFilter(std::function<bool()> due);
    ScopedYieldFilter(const ScopedYieldFilter&) = delete;
    ScopedYieldFilter& operator=(const ScopedYieldFilter&) = delete;

private:
    std::function<void()> passed_;
    std::function<bool()> due_;
    ScopedYieldHook installed_;
};

} // namespace sorlent
