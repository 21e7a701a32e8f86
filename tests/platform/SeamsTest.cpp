/*
 * Checks the swappable services the program reaches through free functions: message boxes,
 * yielding to the event loop and opening files with the desktop. Each test installs a scoped
 * replacement inside another and confirms that the inner one answers while it lives. Once the
 * inner scope ends the outer one takes over again, so installations nest like a stack.
 */
#include "platform/FileOpener.h"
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
        // The queue held one answer, which the first message used; with the queue spent, the
        // YesNoCancel box answers Cancel.
        EXPECT_EQ(ShowMessage("Again?", MsgButtons::YesNoCancel), MsgAnswer::Cancel);
        EXPECT_EQ(inner.Texts(), (std::vector<std::string> { "Save?", "Again?" }));
    }
    ShowMessage("After");
    EXPECT_EQ(outer.Texts(), std::vector<std::string> { "After" });
    // No caption was given, so the recorded message carries the program title.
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

TEST(YieldHook, aFilterPassesOnlyTheYieldsItFindsDueAndGoesWithItsScope)
{
    int passed = 0;
    ScopedYieldHook outer([&] { ++passed; });
    {
        int asked = 0;
        // Asked once per yield, the filter passes each yield whose running count leaves remainder
        // 1 when divided by 3.
        const ScopedYieldFilter everyThird([&] { return ++asked % 3 == 1; });
        for (int yield = 0; yield < 7; ++yield)
            YieldToEventLoop();
        EXPECT_EQ(asked, 7);
        EXPECT_EQ(passed, 3) << "the 1st, 4th and 7th";
    }
    YieldToEventLoop();
    EXPECT_EQ(passed, 4) << "unfiltered again";
    {
        // Installing null hides the outer counting hook for this scope, so passed stays at 4.
        ScopedYieldHook none(nullptr);
        const ScopedYieldFilter nothingToPass([] { return true; });
        YieldToEventLoop(); // no hook to pass to: nothing happens
    }
}

TEST(FileOpener, refusesWithoutAnOpenerAndRestoresThePreviousOne)
{
    EXPECT_FALSE(OpenWithDesktop("/tmp/page.html"));
    std::vector<std::filesystem::path> opened;
    ScopedFileOpener outer([&](const std::filesystem::path& file) {
        opened.push_back(file);
        return true;
    });
    {
        // An opener that answers false makes OpenWithDesktop report failure, and nothing is added
        // to opened.
        ScopedFileOpener refusing([](const std::filesystem::path&) { return false; });
        EXPECT_FALSE(OpenWithDesktop("/tmp/refused.html"));
    }
    EXPECT_TRUE(OpenWithDesktop("/tmp/page.html"));
    EXPECT_EQ(opened, std::vector<std::filesystem::path> { "/tmp/page.html" });
}

} // namespace
} // namespace sorlent
