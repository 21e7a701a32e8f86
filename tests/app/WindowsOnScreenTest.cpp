/*
 * Tests how windows are placed on screen. KeptOnScreen moves a frame the least distance that puts
 * it inside a free area, and FitWithin also cuts a frame that is larger than the screen.
 * KeepWindowsOnScreen applies this to dialogs as they are shown, and HeadingButton shortens its
 * caption instead of widening its window. The geometry tests use fixed rectangles, while the
 * others show real dialogs on the primary screen.
 */
#include "app/WindowsOnScreen.h"

#include "app/HeadingButton.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(KeptOnScreen, movesAWindowOnlyAsFarAsItMustToLieInsideTheFreeArea)
{
    // The free area starts at y 32 and ends at y 1000, leaving a strip at the top of the screen.
    const QRect available(0, 32, 1600, 968);
    const struct
    {
        const char* Name;
        QRect Frame;
        QPoint Expected;
    } cases[] = {
        { "inside stays", QRect(100, 100, 300, 250), QPoint(100, 100) },
        { "past the bottom right", QRect(1500, 900, 300, 250), QPoint(1300, 750) },
        { "above the panel", QRect(-40, 0, 300, 250), QPoint(0, 32) },
        { "larger than the area", QRect(500, 500, 2000, 1200), QPoint(0, 32) },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        EXPECT_EQ(KeptOnScreen(each.Frame, available), each.Expected);
    }
}

TEST(FitWithin, cutsWhatIsLargerThanTheScreenAndMovesInWhatSticksOut)
{
    const QRect screen(0, 0, 1280, 1024);
    const struct
    {
        const char* Name;
        QRect Frame;
        QRect Fitted;
    } cases[] = {
        { "inside stays", { 100, 100, 400, 300 }, { 100, 100, 400, 300 } },
        { "too wide", { 100, 100, 3208, 300 }, { 0, 100, 1280, 300 } },
        { "too tall and wide", { -50, -50, 2000, 2000 }, { 0, 0, 1280, 1024 } },
        { "off to the right", { 1200, 900, 400, 300 }, { 880, 724, 400, 300 } },
        { "off to the left and top", { -300, -20, 400, 300 }, { 0, 0, 400, 300 } },
    };
    for (const auto& each : cases)
        EXPECT_EQ(FitWithin(each.Frame, screen), each.Fitted) << each.Name;
    // The screen's own origin counts, so a frame left of a second screen moves to that screen's
    // left edge at 1280.
    EXPECT_EQ(FitWithin({ 10, 10, 100, 100 }, { 1280, 0, 800, 600 }), QRect(1280, 10, 100, 100))
        << "a second screen to the right";
}

/// A dialog whose text is one unbroken line much wider than any screen.
std::unique_ptr<QDialog> WideDialog(bool fixedSize)
{
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    // 600 characters in one label give a size hint wider than any screen, since the label does not
    // wrap.
    layout->addWidget(new QLabel(QString(600, QLatin1Char('W')), dialog.get()));
    // The second way sets a size far past any screen from code instead of leaving it to the
    // layout.
    if (fixedSize)
        dialog->resize(5000, 200);
    return dialog;
}

TEST(KeepWindowsOnScreen, noDialogOpensLargerThanTheScreenOrOutsideIt)
{
    // Installed once, before any dialog in this test is shown.
    KeepWindowsOnScreen();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool resized : { false, true }) {
        SCOPED_TRACE(resized ? "resized by its code" : "sized by its layout");
        auto dialog = WideDialog(resized);
        // Without a dialog wider than the screen, the checks below would prove nothing.
        ASSERT_GT(dialog->sizeHint().width(), free.width()) << "the fixture must be too wide";
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // The frame, decorations included, must fit across, and the client area must lie inside
        // the free area.
        EXPECT_LE(dialog->frameGeometry().width(), free.width());
        EXPECT_TRUE(free.contains(dialog->geometry())) << dialog->geometry().x() << "," << dialog->width();
    }
    // A window with a place of its own off the screen is moved in.
    QDialog placed;
    placed.resize(200, 100);
    // Placed past the bottom-right corner of the free area before the dialog is shown.
    placed.move(free.right() + 500, free.bottom() + 500);
    placed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&placed));
    EXPECT_TRUE(free.contains(placed.geometry()));
}

TEST(HeadingButton, aLongCaptionIsCutAtTheButtonsWidthAndNeverWidensItsWindow)
{
    QDialog dialog;
    auto* heading = new HeadingButton("cmdRecordHeading", &dialog);
    const QString caption = QStringLiteral("Scan References: ") + QString(300, QLatin1Char('x'));
    heading->setText(caption);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(heading);
    dialog.resize(400, 100);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // The long caption must not raise the dialog's minimum width to 400 or more.
    EXPECT_LT(dialog.minimumSizeHint().width(), 400);
    EXPECT_LE(dialog.width(), 400);
    // text() keeps the full caption, while ShownText is the shortened one that is painted.
    EXPECT_EQ(heading->text(), caption) << "screen readers read the whole caption";
    EXPECT_TRUE(heading->ShownText().startsWith(QStringLiteral("Scan References: xx")));
    // The shortened caption keeps its start and ends in an ellipsis character.
    EXPECT_TRUE(heading->ShownText().endsWith(QChar(0x2026)));
    EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->ShownText()), heading->width());

    heading->setText(QStringLiteral("Scan References: fargoth"));
    EXPECT_EQ(heading->ShownText(), heading->text()) << "a caption that fits is shown whole";
}

} // namespace
} // namespace sorlent
