#pragma once

#include "workspace/YieldPacer.h"

#include <chrono>
#include <utility>

namespace sorlent {

/// When a window busy with long work brings its progress display up to date, or handles events: at the
/// first asking, then whenever the interval has passed since the last time it did. Painting and handling
/// events cost milliseconds, and long work reports and yields thousands of times a second.
class RefreshTurn
{
public:
    /// As often as the main window refreshes its progress.
    static constexpr std::chrono::milliseconds Interval { 40 };

    explicit RefreshTurn(YieldPacer clock = YieldPacer(Interval))
        : clock_(std::move(clock))
    { }

    /// True when it is time to refresh; the interval then starts again.
    [[nodiscard]] bool Due()
    {
        if (started_ && !clock_.Due())
            return false;
        started_ = true;
        clock_.Restart();
        return true;
    }

private:
    YieldPacer clock_;
    bool started_ = false;
};

} // namespace sorlent
