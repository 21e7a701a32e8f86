/*
 * Counts reported steps and watches a restartable clock. Step shows on every 501st step and
 * otherwise falls back to the clock, as Pulse does. Each showing resets both the count and the
 * clock.
 */
#include "search/SearchProgressPacer.h"

#include <utility>

namespace sorlent {

SearchProgressPacer::SearchProgressPacer(YieldPacer clock)
    : clock_(std::move(clock))
{ }

bool SearchProgressPacer::Step()
{
    if (++ProgressCount_ >= StepsPerShow)
        return Shown();
    return Pulse();
}

bool SearchProgressPacer::Pulse()
{
    return clock_.Due() && Shown();
}

bool SearchProgressPacer::Shown()
{
    ProgressCount_ = 0;
    clock_.Restart();
    return true;
}

} // namespace sorlent
