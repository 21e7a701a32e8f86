#include "platform/AtScopeEnd.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace sorlent::test {
namespace {

TEST(AtScopeFailure, undoesOnlyWhenTheScopeIsLeftByAnException)
{
    std::string undone;
    {
        const AtScopeFailure undo([&] { undone += "normal "; });
    }
    EXPECT_THROW(
        {
            const AtScopeFailure undo([&] { undone += "failed"; });
            throw std::runtime_error("step failed");
        },
        std::runtime_error);
    EXPECT_EQ(undone, "failed");
}

/// A clean-up that itself guards a step, as a destructor run while an exception unwinds the stack does.
struct GuardedCleanUp
{
    std::string& undone;
    ~GuardedCleanUp()
    {
        const AtScopeFailure undo([this] { undone += "clean-up failed"; });
    }
};

TEST(AtScopeFailure, aStepThatEndsWellWhileAnotherFailureUnwindsIsNotUndone)
{
    std::string undone;
    EXPECT_THROW(
        {
            const GuardedCleanUp cleanUp { undone };
            throw std::runtime_error("outer failure");
        },
        std::runtime_error);
    EXPECT_EQ(undone, "");
}

} // namespace
} // namespace sorlent::test
