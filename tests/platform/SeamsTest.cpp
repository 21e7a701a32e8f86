#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(MessageBoxService, scriptedServiceAnswersFromItsQueueAndIsRemovedWithItsScope)
{
    test::ScriptedMessageService outer;
    {
        test::ScriptedMessageService inner;
        inner.Answers = { MsgAnswer::Yes };
        EXPECT_EQ(ShowMessage("Save?", MsgButtons::YesNo), MsgAnswer::Yes);
        EXPECT_EQ(ShowMessage("Again?", MsgButtons::YesNoCancel), MsgAnswer::Cancel);
        EXPECT_EQ(inner.Texts(), (std::vector<std::string> { "Save?", "Again?" }));
    }
    ShowMessage("After");
    EXPECT_EQ(outer.Texts(), std::vector<std::string> { "After" });
    EXPECT_EQ(outer.Messages[0].Caption, ProgramTitle);
}

TEST(YieldHook, callsTheInstalledHookAndRestoresThePreviousOne)
{
    int outerCalls = 0, innerCalls = 0;
    YieldToEventLoop(); // nothing installed: nothing happens
    ScopedYieldHook outer([&] { ++outerCalls; });
    {
        ScopedYieldHook inner([&] { ++innerCalls; });
        YieldToEventLoop();
    }
    YieldToEventLoop();
    EXPECT_EQ(innerCalls, 1);
    EXPECT_EQ(outerCalls, 1);
}

} // namespace
} // namespace sorlent
