#pragma once

#include "workspace/YieldPacer.h"

#include <chrono>
#include <cstdint>

namespace sorlent {

/// Decides when Find All Instances shows its progress, and so lets the user's Cancel and Esc through: on
/// every 501st step the search reports, counted across searches, and also whenever about 100 ms have
/// passed since it last showed, even while the search reports no step at all.
class SearchProgressPacer
{
public:
    static constexpr std::int32_t StepsPerShow = 501;
    static constexpr std::chrono::milliseconds Interval { 100 };

    explicit SearchProgressPacer(YieldPacer clock = YieldPacer(Interval));

    /// One reported step: True when progress is to be shown now.
    [[nodiscard]] bool Step();
    /// One pass of the search without a step: True when the interval has passed.
    [[nodiscard]] bool Pulse();

    /// The steps counted since progress was last shown.
    [[nodiscard]] std::int32_t ProgressCount() const noexcept { return ProgressCount_; }

private:
    bool Shown();

    YieldPacer clock_;
    std::int32_t ProgressCount_ = 0;
};

} // namespace sorlent
