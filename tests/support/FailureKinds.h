#pragma once

#include "model/esError.h"

#include <array>
#include <functional>
#include <stdexcept>

namespace sorlent::test {

/// A failure a window step may meet: the program's own error, which the step passes over, or any other,
/// which goes on to the windows' guard.
struct FailureKind
{
    const char* failure;
    std::function<void()> raise;
    bool goesOn;
};

/// One failure of each kind, for a table that runs a step with both.
inline std::array<FailureKind, 2> OwnAndOtherFailures()
{
    return { {
        { "the program's own", [] { throw esError(esErrorNumber::KeyNotFound, "No such record"); }, false },
        { "any other", [] { throw std::logic_error("The form broke"); }, true },
    } };
}

} // namespace sorlent::test
