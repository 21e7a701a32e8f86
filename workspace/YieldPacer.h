#pragma once

#include <chrono>
#include <functional>

namespace sorlent {

/// Spaces out the yields of a loop that would otherwise yield once per item: Due() tells whether at least
/// the interval has passed since the loop last yielded. Time comes from a steady clock that tests can
/// replace, so no decision depends on the wall clock of a test run.
class YieldPacer
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    /// Short enough for a progress window's 10 ms timer to show fresh text at every tick or two, long
    /// enough that a loop over 140,000 records passes through the event loop some hundred times, not
    /// once per record.
    static constexpr std::chrono::milliseconds DefaultInterval { 5 };

    explicit YieldPacer(
        std::chrono::steady_clock::duration interval = DefaultInterval,
        Clock clock = [] { return std::chrono::steady_clock::now(); });

    /// The loop has just yielded: the interval starts again from now.
    void Restart();
    /// True when the interval has passed since the last Restart (or since the pacer was made).
    [[nodiscard]] bool Due() const;

private:
    std::chrono::steady_clock::duration interval_;
    Clock clock_;
    TimePoint lastYield_;
};

} // namespace sorlent
