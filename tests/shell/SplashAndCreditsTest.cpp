/*
 * Tests the splash window and the Credits page. The splash is owned by a shown widget and watched
 * through a QPointer, so a test flushes DeferredDelete events and checks whether the pointer has
 * become null to see whether the splash closed. The Credits page is reached through the main
 * window's page tabs, and its fade state is reset before each test so that what is checked does
 * not depend on earlier tests.
 */
#include "editor/tree/frmLowLevelEdit.h"
#include "shell/CoolBar.h"
#include "shell/MainWindowFixture.h"
#include "shell/RecentFilesMenu.h"
#include "shell/frmComingSoon.h"
#include "shell/frmIntro.h"

#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace sorlent::test {
namespace {

class SplashWindow : public testing::Test
{
protected:
    SplashWindow() { owner_.show(); }

    QWidget owner_;
    // QPointer becomes null once the splash is deleted.
    QPointer<frmIntro> splash_ = new frmIntro(&owner_);
};

TEST_F(SplashWindow, showsTheVersionAndRunsItsTimer)
{
    EXPECT_EQ(splash_->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("0.91 beta"));
    EXPECT_TRUE(splash_->windowFlags().testFlag(Qt::FramelessWindowHint));
    auto* timer = splash_->findChild<QTimer*>(QStringLiteral("Timer1"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 4500);
    // Running the timer handler by hand closes the splash; the deletion happens only when posted
    // DeferredDelete events are sent.
    splash_->Timer1_Timer();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash_.isNull());
}

TEST_F(SplashWindow, closesOnEnterAndEscButNotOnOtherKeys)
{
    for (const int key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        // A new splash for each key, since each key closes the one before it.
        QPointer<frmIntro> splash = new frmIntro(&owner_);
        splash->show();
        // Any other key must leave the splash open.
        QTest::keyClick(splash, Qt::Key_A);
        EXPECT_TRUE(splash->isVisible());
        QTest::keyClick(splash, static_cast<Qt::Key>(key));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull()) << key;
    }
}

TEST_F(SplashWindow, aClickOnThePictureClosesItAndOneOnTheVersionDoesNot)
{
    splash_->show();
    // A click on the version label must not close the splash; a click at (10, 10) on the picture
    // does.
    QTest::mouseClick(splash_->findChild<QLabel*>(QStringLiteral("lblVersion")), Qt::LeftButton);
    EXPECT_TRUE(splash_->isVisible());
    QTest::mouseClick(
        splash_->findChild<QLabel*>(QStringLiteral("imgIntro")), Qt::LeftButton, {}, QPoint(10, 10));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash_.isNull());
}

/// The main window with its real pages, the Credits page shown through the page tabs.
class CreditsPage : public MainWindowTest
{
protected:
    CreditsPage()
    {
        // ProgramFade returns an assignable reference whose state outlives the page. Resetting it
        // makes each test start at the first credit.
        frmComingSoon::ProgramFade() = CreditFade {};
        Open("/data/Plugin.esp", "Plugin.esp");
        Start();
        tabs_ = window_->findChild<QTabBar*>(QStringLiteral("EditTab"));
    }

    frmComingSoon* ShowCredits()
    {
        // The Credits page sits at tab index 1 and the file page at index 0.
        tabs_->setCurrentIndex(1);
        return qobject_cast<frmComingSoon*>(window_->CurrentPage());
    }

    QTabBar* tabs_ = nullptr;
};

TEST_F(CreditsPage, switchesOffTheEditorsCommandsAndKeepsExit)
{
    // Adds a recent entry so there is a recent item whose hiding can be checked.
    RecentFilesMenu::Of(*window_).AddRecentFile("Old.esp", "/data/Old.esp");
    frmComingSoon* page = ShowCredits();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(state_.CurrentEditorForm, page);
    EXPECT_FALSE(page->Showfile());

    for (const CommandId command : { CommandId::mnuEdit, CommandId::mnuInsert, CommandId::mnuTools,
             CommandId::mnuFileNew, CommandId::mnuFileOpen, CommandId::mnuFileClose, CommandId::mnuFileSave,
             CommandId::mnuFileSaveAs, CommandId::mnuFileStatistics, CommandId::mnuSupportFiles,
             CommandId::mnuFileEnableEdit, CommandId::mnuFileIndex, CommandId::mnuFileIndexManager,
             CommandId::mnuFileDump, CommandId::mnuFileChangeType })
        EXPECT_FALSE(Command(command)->isEnabled()) << CommandName(command);
    EXPECT_TRUE(Command(CommandId::mnuFileExit)->isEnabled());
    EXPECT_FALSE(window_->CommandBar()->isEnabled());
    EXPECT_FALSE(window_->FileButtons()->isEnabled());
    for (const QAction* item : RecentFilesMenu::Of(*window_).Items())
        EXPECT_FALSE(item->isVisible());

    tabs_->setCurrentIndex(0);
    // The file buttons come back as soon as the page changes, while the command bar and menus come
    // back with the editor window's load.
    EXPECT_TRUE(window_->FileButtons()->isEnabled()) << "at once when the page goes";
    EXPECT_TRUE(window_->CommandBar()->isEnabled()) << "the editor window's load brings the rest";
    EXPECT_TRUE(Command(CommandId::mnuEdit)->isEnabled());
    EXPECT_TRUE(Command(CommandId::mnuFileStatistics)->isEnabled());
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(CreditsPage, fadesTheLabelsInFromBlackAndComesBackToTheEntryItLeft)
{
    frmComingSoon* page = ShowCredits();
    auto* heading = page->findChild<QLabel*>(QStringLiteral("lblCredit0"));
    auto* body = page->findChild<QLabel*>(QStringLiteral("lblCredit1"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(heading->text(), QString::fromUtf8(CreditFade::CreditText()[0].Heading.data()));
    EXPECT_TRUE(page->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());

    // After 16 ticks, the heading has left black and reached the colour checked below.
    for (int tick = 0; tick < 16; ++tick)
        page->Timer1_Timer();
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(128, 103, 38));

    // 539 ticks in all (77 × 7) bring the fade to credit 7.
    for (int tick = 16; tick < 77 * 7; ++tick)
        page->Timer1_Timer();
    EXPECT_EQ(page->Fade().CreditIndex, 7);
    EXPECT_EQ(body->text(), QString::fromUtf8(CreditFade::CreditText()[7].Body.data()));
    // 40 more ticks put the page part of the way through credit 7 before it is left.
    for (int tick = 0; tick < 40; ++tick)
        page->Timer1_Timer();

    tabs_->setCurrentIndex(0);
    page = ShowCredits();
    body = page->findChild<QLabel*>(QStringLiteral("lblCredit1"));
    // Coming back resumes at the credit it left but fades it in again from black.
    EXPECT_EQ(page->Fade().CreditIndex, 7);
    EXPECT_EQ(page->Fade().FadePhase, CreditFade::FadingIn);
    EXPECT_EQ(body->text(), QString::fromUtf8(CreditFade::CreditText()[7].Body.data()));
    EXPECT_EQ(body->palette().color(QPalette::WindowText), QColor(Qt::black));
}

} // namespace
} // namespace sorlent::test
