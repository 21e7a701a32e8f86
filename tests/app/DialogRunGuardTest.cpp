/*
 * Tests DialogRunGuard through a dialog whose done() asks the guard to defer the close while
 * guarded work runs. A close requested inside the work calls the cancel callback once per request
 * and is held until the outermost Run scope ends. The dialog then finishes once, with the last
 * requested result. Outside any work the close goes straight through and nothing is cancelled.
 */
#include "app/DialogRunGuard.h"

#include <QDialog>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace sorlent {
namespace {

/// A dialog whose work runs under the guard and which routes every close through it, as the search and
/// tool dialogs do.
class WorkingDialog final : public QDialog
{
public:
    void done(int result) override
    {
        // When DeferClose returns true the close is held and QDialog::done is skipped. The second
        // argument decides whether the dialog hides at once, which the first test checks with
        // isVisible.
        if (guard.DeferClose(result, HideAtOnce))
            return;
        QDialog::done(result);
    }

    /// Runs `during` as the engine work of a handler.
    void RunWork(const std::function<void()>& during)
    {
        // The object Run returns keeps the guard running until it leaves scope at the end of this
        // method, which is when a deferred close takes place.
        const auto running = guard.Run();
        during();
    }

    int Cancels = 0;
    bool HideAtOnce = false;
    // Counts cancels: each close requested during work calls this once, so the nested test ends
    // with 2.
    DialogRunGuard guard { *this, [this] { ++Cancels; } };
};

TEST(DialogRunGuard, aCloseDuringTheWorkCancelsItAndClosesOnlyWhenItHasReturned)
{
    // Both hiding modes must end the same way once the work returns: hidden, finished once and
    // Rejected.
    for (const bool hideAtOnce : { false, true }) {
        SCOPED_TRACE(hideAtOnce ? "hidden at once" : "left shown");
        WorkingDialog dialog;
        dialog.HideAtOnce = hideAtOnce;
        dialog.show();
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.RunWork([&] {
            dialog.reject();
            EXPECT_EQ(dialog.Cancels, 1);
            EXPECT_EQ(finished.count(), 0);
            EXPECT_EQ(dialog.isVisible(), !hideAtOnce);
            EXPECT_TRUE(dialog.guard.ClosePending());
        });
        EXPECT_FALSE(dialog.guard.Running());
        EXPECT_FALSE(dialog.guard.ClosePending());
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
    }
}

TEST(DialogRunGuard, nestedWorkClosesAfterTheOutermostAndTheLastRequestHolds)
{
    WorkingDialog dialog;
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.RunWork([&] {
        // The inner reject cancels and is deferred; returning from the inner scope does not close,
        // because the outer work is still running.
        dialog.RunWork([&] { dialog.reject(); });
        EXPECT_EQ(finished.count(), 0);
        // A second request cancels again and replaces the pending Rejected, so the single finished
        // signal after the outer scope carries Accepted.
        dialog.accept();
    });
    EXPECT_EQ(dialog.Cancels, 2);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
}

TEST(DialogRunGuard, withoutWorkACloseIsNotDeferredAndCancelsNothing)
{
    WorkingDialog dialog;
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    // With no work running, DeferClose returns false and calls no cancel, so the reject below
    // closes at once.
    EXPECT_FALSE(dialog.guard.DeferClose(QDialog::Rejected));
    dialog.reject();
    EXPECT_EQ(dialog.Cancels, 0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace sorlent
