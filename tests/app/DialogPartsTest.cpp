#include "app/DialogParts.h"

#include <QLabel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(ShowWhileHidden, whatLiesUnderAControlShowsOnlyWhileTheControlIsAway)
{
    QWidget window;
    auto* wait = new QLabel(QStringLiteral("Please wait..."), &window);
    auto* tree = new QTreeView(&window);
    ShowWhileHidden(*wait, *tree);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(tree->isVisible());
    EXPECT_FALSE(wait->isVisible()) << "covered, it is not reported as showing";

    tree->hide();
    EXPECT_TRUE(wait->isVisible());
    tree->show();
    EXPECT_FALSE(wait->isVisible());

    // Hiding the whole window hides both; shown again, the control covers the text again.
    window.hide();
    window.show();
    EXPECT_TRUE(tree->isVisible());
    EXPECT_FALSE(wait->isVisible());
}

} // namespace
} // namespace sorlent
