/*
 * Keeps the injected clock's time of the last yield; construction and Restart set it, and Due
 * compares the time since then with the interval.
 */
#include "workspace/YieldPacer.h"

#include <utility>

namespace sorlent {

// clock_ is declared before lastYield_, so it is already set when lastYield_ reads it.
YieldPacer::YieldPacer(std::chrono::steady_clock::duration interval, Clock clock)
    : interval_(interval)
    , clock_(std::move(clock))
    , lastYield_(clock_())
{ }

void YieldPacer::Restart()
{
    lastYield_ = clock_();
}

bool YieldPacer::Due() const
{
    // Equal counts as due, so with a zero interval every call is due.
    return clock_() - lastYield_ >= interval_;
}

} // namespace sorlent
