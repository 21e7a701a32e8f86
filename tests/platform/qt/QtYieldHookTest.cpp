/*
 * Checks that yielding runs Qt's pending events only while a QtYieldHook exists: a zero-time timer
 * queued earlier runs at a yield inside the hook's scope and not outside it.
 */
#include "platform/qt/QtYieldHook.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(QtYieldHook, aYieldRunsTheWaitingEventsOnlyWhileTheHookIsInstalled)
{
    int runs = 0;
    QTimer::singleShot(0, [&runs] { ++runs; });
    YieldToEventLoop();
    EXPECT_EQ(runs, 0);
    {
        QtYieldHook hook;
        YieldToEventLoop();
        EXPECT_EQ(runs, 1);
    }
    QTimer::singleShot(0, [&runs] { ++runs; });
    YieldToEventLoop();
    EXPECT_EQ(runs, 1);
    QCoreApplication::processEvents(); // leave no event behind for the next test
}

} // namespace
} // namespace sorlent
