/*
 * Tests the unload progress window, frmUnload: its terminate button shows only while the state is
 * shutting down, Waiting and DoneWaiting set its bar, and its timer shows the workspace's step
 * text.
 */
#include "shell/frmUnload.h"
#include "shell/MainWindowFixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace sorlent::test {
namespace {

TEST_F(MainWindowTest, theUnloadWindowOffersTerminationOnlyWhileShuttingDown)
{
    {
        // The first window is scoped so that it is destroyed before ShuttingDown is set.
        frmUnload unload(state_, nullptr);
        unload.show();
        EXPECT_EQ(unload.windowTitle(), QStringLiteral("Unloading Objects..."));
        EXPECT_FALSE(unload.findChild<QPushButton*>(QStringLiteral("cmdKill"))->isVisible());
        EXPECT_TRUE(unload.findChild<QLabel*>(QStringLiteral("lblAction"))->text().isEmpty());
    }
    state_.ShuttingDown = true;
    frmUnload unload(state_, nullptr);
    unload.show();
    auto* kill = unload.findChild<QPushButton*>(QStringLiteral("cmdKill"));
    EXPECT_TRUE(kill->isVisible());
    EXPECT_EQ(kill->text(), QStringLiteral("&Terminate Now"));
    int terminated = 0;
    // Replaces the terminate action with a counter, so the click does not end the test process.
    unload.TerminateProgram = [&] { ++terminated; };
    kill->click();
    EXPECT_EQ(terminated, 1);
}

TEST_F(MainWindowTest, theUnloadWindowShowsTheStepTextAndCyclesItsBar)
{
    frmUnload unload(state_, nullptr);
    unload.show();
    auto* bar = unload.findChild<QProgressBar*>(QStringLiteral("Progress1"));
    // A value of 150 leaves the bar at 100 and a negative one at 1; DoneWaiting puts it back to 0.
    unload.Waiting(150, "not shown");
    EXPECT_EQ(bar->value(), 100);
    unload.Waiting(-1, "");
    EXPECT_EQ(bar->value(), 1);
    unload.DoneWaiting();
    EXPECT_EQ(bar->value(), 0);

    // Its timer shows the workspace's step text and steps the bar.
    files_->Action = "Example.esp: Unloading Subrecords for Record 12";
    auto* action = unload.findChild<QLabel*>(QStringLiteral("lblAction"));
    // Waits for the timer rather than calling it, since the label and the bar change only when the
    // timer fires.
    EXPECT_TRUE(QTest::qWaitFor([&] { return action->text() == QString::fromStdString(files_->Action); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0; }));
}

} // namespace
} // namespace sorlent::test
