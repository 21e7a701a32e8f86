/*
 * Tests KeyStatusBar's lock and insert panels, with FakeKeyboardLocks supplying the lock states
 * the display server would report. A panel's accessible name and tool tip spell out its state. Its
 * caption uses the bar's active text colour when on and the disabled colour otherwise, while the
 * panel itself stays enabled. The locks are read again only on a lock key or when the program
 * becomes active. The insert state is shared by every bar and changes once per press.
 */
#include "app/KeyStatusBar.h"
#include "support/KeyPanelChecks.h"
#include "support/QtPrinting.h"

#include <QApplicationStateChangeEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sorlent::test {
namespace {

/// A shown window whose status bar is a KeyStatusBar.
std::unique_ptr<QMainWindow> WindowWithKeyPanels()
{
    auto window = std::make_unique<QMainWindow>();
    // The text given here is what ExpectKeyPanelsBeforeText expects to find after the key panels.
    auto* bar = new KeyStatusBar(QStringLiteral("StatusText"), window.get());
    bar->setObjectName(QStringLiteral("Status1"));
    window->setStatusBar(bar);
    window->resize(600, 200);
    window->show();
    return window;
}

/// True when the panel's caption has the bar's normal text colour, false when it is greyed.
bool ShownOn(const QLabel& panel)
{
    const QPalette& bar = panel.parentWidget()->palette();
    const QColor colour = panel.palette().color(QPalette::WindowText);
    // The colour must be one of the two, otherwise this check fails while the return still reports
    // false.
    EXPECT_TRUE(colour == bar.color(QPalette::Active, QPalette::WindowText)
        || colour == bar.color(QPalette::Disabled, QPalette::WindowText));
    return colour == bar.color(QPalette::Active, QPalette::WindowText);
}

TEST(KeyStatusBar, showsTheLockStatesTheDisplayServerGivesAndSaysWhereItGivesNone)
{
    // std::nullopt stands for a lock the display server gives no state for. Its panel says "state
    // not available" and is greyed like an off lock.
    FakeKeyboardLocks locks({ .NumLock = true, .CapsLock = false, .ScrollLock = std::nullopt });
    const auto window = WindowWithKeyPanels();
    ExpectKeyPanelsBeforeText(*window, "StatusText");
    ExpectInsertKeyShown(*window);

    const struct
    {
        const char* panel;
        const char* name;
        bool on;
    } expected[] = {
        { "StatusNum", "Num Lock: on", true },
        { "StatusCaps", "Caps Lock: off", false },
        { "StatusScrl", "Scroll Lock: state not available", false },
    };
    for (const auto& [panel, name, on] : expected) {
        const QLabel* label = KeyPanel(*window, panel);
        EXPECT_EQ(label->accessibleName(), name) << panel;
        EXPECT_EQ(label->toolTip(), name) << panel;
        EXPECT_EQ(ShownOn(*label), on) << panel;
        // Off and unavailable are shown only by the caption colour; a disabled panel would read as
        // unavailable.
        EXPECT_TRUE(label->isEnabled()) << panel << ": a disabled panel would be read as unavailable";
    }
}

TEST(KeyStatusBar, aLockKeyReadsTheLocksAgainAndEveryBarFollowsOneInsertState)
{
    FakeKeyboardLocks locks({ .NumLock = false, .CapsLock = false, .ScrollLock = false });
    const auto first = WindowWithKeyPanels();
    const auto second = WindowWithKeyPanels();
    // Changing the fake states alone updates nothing, as the next check shows.
    locks.Set({ .NumLock = false, .CapsLock = true, .ScrollLock = false });
    EXPECT_EQ(KeyPanel(*first, "StatusCaps")->accessibleName(), "Caps Lock: off") << "not read before a key";
    // One lock key in the first window updates the panels of both windows.
    QTest::keyClick(first->windowHandle(), Qt::Key_CapsLock);
    EXPECT_EQ(KeyPanel(*first, "StatusCaps")->accessibleName(), "Caps Lock: on");
    EXPECT_EQ(KeyPanel(*second, "StatusCaps")->accessibleName(), "Caps Lock: on");

    const QString insert = KeyPanel(*second, "StatusIns")->accessibleName();
    QTest::keyPress(first->windowHandle(), Qt::Key_Insert);
    // Held down, the key repeats.
    qt_handleKeyEvent(
        first->windowHandle(), QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier, QString(), true);
    QTest::keyRelease(first->windowHandle(), Qt::Key_Insert);
    // The press with its repeat toggled insert exactly once, and the other window's panel follows.
    EXPECT_NE(KeyPanel(*second, "StatusIns")->accessibleName(), insert) << "one press, held or not";
    // A non-lock key in between must not touch insert. The second Insert, in the other window,
    // toggles it back to the starting value, seen in the first window.
    QTest::keyClick(second->windowHandle(), Qt::Key_A);
    QTest::keyClick(second->windowHandle(), Qt::Key_Insert);
    EXPECT_EQ(KeyPanel(*first, "StatusIns")->accessibleName(), insert);
}

TEST(KeyStatusBar, eachLockKeyAndTheProgramBecomingActiveReadTheLocksAgain)
{
    const struct
    {
        const char* Name;
        std::function<void(QWindow*)> Happen;
    } cases[] = {
        { "Num Lock", [](QWindow* window) { QTest::keyClick(window, Qt::Key_NumLock); } },
        { "Caps Lock", [](QWindow* window) { QTest::keyClick(window, Qt::Key_CapsLock); } },
        { "Scroll Lock", [](QWindow* window) { QTest::keyClick(window, Qt::Key_ScrollLock); } },
        { "becoming active",
            [](QWindow*) {
                // The lights may have changed in another program meanwhile; no key reaches this one.
                QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
                // The move from inactive to active is what makes the bar read the locks again.
                QCoreApplication::sendEvent(QCoreApplication::instance(), &inactive);
                QApplicationStateChangeEvent active(Qt::ApplicationActive);
                QCoreApplication::sendEvent(QCoreApplication::instance(), &active);
            } },
    };
    // Each case gets fresh locks and a fresh window, so an earlier read cannot hide a missing one.
    for (const auto& [name, happen] : cases) {
        SCOPED_TRACE(name);
        FakeKeyboardLocks locks({ .NumLock = false, .CapsLock = false, .ScrollLock = false });
        const auto window = WindowWithKeyPanels();
        locks.Set({ .NumLock = true, .CapsLock = true, .ScrollLock = true });
        happen(window->windowHandle());
        EXPECT_EQ(KeyPanel(*window, "StatusNum")->accessibleName(), "Num Lock: on");
        EXPECT_EQ(KeyPanel(*window, "StatusCaps")->accessibleName(), "Caps Lock: on");
        EXPECT_EQ(KeyPanel(*window, "StatusScrl")->accessibleName(), "Scroll Lock: on");
    }
}

} // namespace
} // namespace sorlent::test
