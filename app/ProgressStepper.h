#pragma once

#include <cstdint>

namespace sorlent {

/// The value of a progress bar from 0 to 100 that follows the reports of a long operation; every progress
/// window shares these rules and only adds what it shows besides the bar. No window system: the window
/// reads Value() and draws it.
class ProgressStepper
{
public:
    /// One `Waiting` report. A percent from 0 to 100 becomes the value and one above 100 shows as 100. A
    /// negative percent is one step of an indeterminate display: a bar standing at 100 starts again from 0,
    /// then advances by 1, so successive steps walk the bar through 1 to 100 and round again. Returns the
    /// new value.
    std::int32_t Waiting(std::int32_t Percent) noexcept;

    /// `DoneWaiting`: the bar returns to 0. (A window shows it full once before, so the end is seen.)
    void DoneWaiting() noexcept { value_ = 0; }

    [[nodiscard]] std::int32_t Value() const noexcept { return value_; }

    static constexpr std::int32_t Maximum = 100;

private:
    std::int32_t value_ = 0;
};

} // namespace sorlent
