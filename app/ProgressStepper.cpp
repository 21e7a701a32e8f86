/*
 * Applies one progress report to the stored value, which stays within 0 to Maximum.
 */
#include "app/ProgressStepper.h"

namespace sorlent {

std::int32_t ProgressStepper::Waiting(std::int32_t Percent) noexcept
{
    if (Percent >= 0) {
        value_ = Percent > Maximum ? Maximum : Percent;
    } else {
        if (value_ >= Maximum)
            value_ = 0;
        ++value_;
    }
    return value_;
}

} // namespace sorlent
