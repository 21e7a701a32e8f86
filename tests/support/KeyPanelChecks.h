#pragma once

#include "app/KeyboardStates.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace sorlent::test {

/// While it lives, the status bars read the lock states from `locks` instead of the display server.
class FakeKeyboardLocks
{
public:
    explicit FakeKeyboardLocks(KeyboardLocks locks)
        : locks_(locks)
    {
        KeyboardStates::SetLockReader([this] { return locks_; });
        KeyboardStates::Instance().ReadLocks();
    }
    ~FakeKeyboardLocks() { KeyboardStates::SetLockReader({}); }
    FakeKeyboardLocks(const FakeKeyboardLocks&) = delete;
    FakeKeyboardLocks& operator=(const FakeKeyboardLocks&) = delete;

    /// The locks the display server would now report; they are read at the next lock key.
    void Set(KeyboardLocks locks) { locks_ = locks; }

private:
    KeyboardLocks locks_;
};

/// The key panel `name` ("StatusIns") of the status bar `Status1` of `window`.
inline QLabel* KeyPanel(const QWidget& window, const char* name)
{
    const auto* bar = window.findChild<QStatusBar*>(QStringLiteral("Status1"));
    return bar ? bar->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
}

/// Checks, on a shown `window`, that its status bar holds the panels NUM, INS, CAPS and SCRL from left to
/// right before the text panel `textPanel`.
inline void ExpectKeyPanelsBeforeText(QWidget& window, const char* textPanel)
{
    std::vector<const QWidget*> panels;
    for (const char* name : { "StatusNum", "StatusIns", "StatusCaps", "StatusScrl" }) {
        const QLabel* panel = KeyPanel(window, name);
        ASSERT_NE(panel, nullptr) << name;
        panels.push_back(panel);
    }
    const auto* text = window.findChild<QStatusBar*>(QStringLiteral("Status1"))
                           ->findChild<QLabel*>(QString::fromLatin1(textPanel));
    ASSERT_NE(text, nullptr) << textPanel;
    panels.push_back(text);
    for (std::size_t index = 1; index < panels.size(); ++index)
        EXPECT_LT(panels[index - 1]->x(), panels[index]->x()) << panels[index]->objectName().toStdString();
    EXPECT_EQ(KeyPanel(window, "StatusCaps")->text(), "CAPS");
}

/// Checks, on a shown `window` with key panels, that the Insert key pressed in it turns the INS panel's
/// state over, as the panel's accessible name says.
inline void ExpectInsertKeyShown(QWidget& window)
{
    const QLabel* insert = KeyPanel(window, "StatusIns");
    ASSERT_NE(insert, nullptr);
    const QString before = insert->accessibleName();
    ASSERT_TRUE(before == "Insert: off" || before == "Insert: on") << before.toStdString();
    QTest::keyClick(window.windowHandle(), Qt::Key_Insert);
    EXPECT_EQ(insert->accessibleName(), before == "Insert: off" ? "Insert: on" : "Insert: off");
    QTest::keyClick(window.windowHandle(), Qt::Key_Insert);
    EXPECT_EQ(insert->accessibleName(), before);
}

} // namespace sorlent::test
