#pragma once

#include "model/esError.h"

#include <gtest/gtest.h>

#include <functional>

namespace sorlent::test {

/// The number of the esError that `action` raises; a test failure when it raises none.
inline esErrorNumber ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const esError& error) {
        return error.Number;
    }
    ADD_FAILURE() << "no esError was raised";
    return esErrorNumber::InvalidArgument;
}

} // namespace sorlent::test
