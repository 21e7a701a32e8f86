/*
 * Checks that RunHandler returns false and shows one error message, captioned with the program
 * title, when the handler throws, and returns true showing nothing when it succeeds.
 * ScriptedMessageService collects the messages so the test can read them.
 */
#include "app/HandlerGuard.h"
#include "model/esError.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(RunHandler, aFailureIsShownOnceAndDoesNotLeaveTheHandler)
{
    test::ScriptedMessageService messages;
    bool after = false;
    EXPECT_FALSE(RunHandler([&] {
        // Throws out of the handler, so the assignment below never runs.
        RaiseKeyNotFound("C:\\Data Files\\Gone.esp");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(messages.Messages.size(), 1U);
    // rfind from position 0 matches only at the start, checking that the text begins with "Error:
    // ".
    EXPECT_EQ(messages.Messages[0].Text.rfind("Error: ", 0), 0U) << messages.Messages[0].Text;
    EXPECT_NE(messages.Messages[0].Text.find("Gone.esp"), std::string::npos) << messages.Messages[0].Text;
    EXPECT_EQ(messages.Messages[0].Caption, ProgramTitle);

    // A thrown value that is not an exception is still caught, and reported with a generic text.
    EXPECT_FALSE(RunHandler([] { throw 42; }));
    EXPECT_EQ(messages.Texts().back(), "Error: An unknown failure occurred.");
}

TEST(RunHandler, aHandlerThatSucceedsShowsNothing)
{
    test::ScriptedMessageService messages;
    int runs = 0;
    EXPECT_TRUE(RunHandler([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(messages.Messages.empty());
}

} // namespace
} // namespace sorlent
