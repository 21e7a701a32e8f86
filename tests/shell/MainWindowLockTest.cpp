/*
 * Checks that MainWindowLock holds back typing, clicks and shortcuts to a window without moving
 * the focus, and that input works again after Unlock. The fixture shows an active window whose
 * text box, button and F6 shortcut each count their use, and Use exercises all three in turn. A
 * window with no focused widget is disabled while locked instead.
 */
#include "shell/MainWindowLock.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sorlent::test {
namespace {

/// A window with a text box, a button and a shortcut, shown and active, the text box holding the focus.
class MainWindowLockTest : public testing::Test
{
protected:
    MainWindowLockTest()
    {
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(box_);
        layout->addWidget(button_);
        QObject::connect(button_, &QPushButton::clicked, [this] { ++clicks_; });
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_F6), &window_), &QShortcut::activated,
            [this] { ++shortcuts_; });
        QObject::connect(qApp, &QApplication::focusChanged, &window_, [this] { ++focusChanges_; });
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        box_->setFocus();
        // Reset after the first setFocus, so only focus moves made during the test itself are
        // counted.
        focusChanges_ = 0;
    }

    /// Types a letter, clicks the button (through the window, as the window system does) and presses the
    /// shortcut.
    void Use()
    {
        QTest::keyClick(box_, Qt::Key_A);
        // The click goes to the window handle at the button's centre, mapped into window
        // coordinates, so it takes the same path as a real click instead of going straight to the
        // button.
        QTest::mouseClick(
            window_.windowHandle(), Qt::LeftButton, {}, button_->mapTo(&window_, button_->rect().center()));
        QTest::keyClick(box_, Qt::Key_F6);
    }

    QWidget window_;
    QLineEdit* box_ = new QLineEdit;
    QPushButton* button_ = new QPushButton(QStringLiteral("Go"));
    // Declared after the widgets, so the lock is built on a finished window and destroyed before
    // it.
    MainWindowLock lock_ { window_ };
    int clicks_ = 0;
    int shortcuts_ = 0;
    int focusChanges_ = 0;
};

TEST_F(MainWindowLockTest, aLockKeepsTheFocusWhereItIsAndHoldsBackEveryInputUntilItEnds)
{
    lock_.Lock();
    // Locked twice, yet the single Unlock below is enough to let input through again.
    lock_.Lock();
    Use();
    EXPECT_EQ(box_->text(), QString());
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(shortcuts_, 0);
    EXPECT_EQ(QApplication::focusWidget(), box_);
    EXPECT_EQ(focusChanges_, 0) << "a screen reader hears no focus move";

    lock_.Unlock();
    Use();
    EXPECT_EQ(box_->text(), QStringLiteral("a"));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(shortcuts_, 1);
}

TEST_F(MainWindowLockTest, withoutTheFocusTheWindowIsDisabledForTheLock)
{
    box_->clearFocus();
    lock_.Lock();
    EXPECT_FALSE(window_.isEnabled());
    lock_.Unlock();
    EXPECT_TRUE(window_.isEnabled());
}

} // namespace
} // namespace sorlent::test
