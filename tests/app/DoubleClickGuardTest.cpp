#include "app/DoubleClickGuard.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sorlent {
namespace {

/// Clicks on `button` as the mouse makes them: a double click is a click followed by the double-click
/// press and its release.
int ClicksOf(QPushButton& button, bool doubleClick)
{
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton);
    if (doubleClick) {
        QTest::mouseDClick(&button, Qt::LeftButton);
        QTest::mouseRelease(&button, Qt::LeftButton);
    } else {
        QTest::mouseClick(&button, Qt::LeftButton);
    }
    return clicks;
}

TEST(DoubleClickGuard, aDoubleClickActsAsOneClickWhileSeparateClicksStayTwo)
{
    const struct
    {
        bool Guarded;
        bool DoubleClick;
        int Clicks;
    } cases[] = {
        { false, true, 2 }, // what a Qt button does on its own
        { true, true, 1 },
        { true, false, 2 },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(
            std::string(each.Guarded ? "guarded" : "plain") + (each.DoubleClick ? " double" : " two"));
        QPushButton button(QStringLiteral("Go"));
        button.show();
        if (each.Guarded)
            DoubleClickGuard::Install(button);
        EXPECT_EQ(ClicksOf(button, each.DoubleClick), each.Clicks);
    }
}

TEST(DoubleClickGuard, theKeyboardStillClicks)
{
    QPushButton button(QStringLiteral("Go"));
    DoubleClickGuard::Install(button);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace sorlent
