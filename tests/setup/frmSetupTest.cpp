/*
 * Tests the setup window frmSetup through its named child widgets, with ScriptedSetupDialogs
 * standing in for the message boxes and folder pickers. Each test opens the window over a
 * temporary app folder and an install folder, then clicks cmdBrowse, cmdSetup or cmdCancel. It
 * checks the recorded messages, the box text, the button states and the files left in the editor
 * folder. The last test shows the real QtSetupDialogs message box and closes it from a zero-delay
 * timer.
 */
#include "setup/frmSetup.h"
#include "platform/qt/WindowAccessibility.h"
#include "setup/ScriptedSetupDialogs.h"
#include "setup/SetupFolders.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

namespace tallisk::test {
namespace {

/// The setup window over a setup program's folder and an editor's folder, its boxes scripted.
class SetupWindowTest : public testing::Test
{
protected:
    void Open(const QString& installDir)
    {
        // The window is shown so that the geometry, visibility and accessibility checks see a real
        // top-level window.
        window_ = std::make_unique<frmSetup>(dialogs_, folders_.AppPath(), installDir);
        window_->show();
    }

    // Finds a child by object name; when it is missing the test is marked failed but null is still
    // returned to the caller.
    template <typename Widget> [[nodiscard]] Widget* Control(const char* name) const
    {
        auto* control = window_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    [[nodiscard]] QString BoxText() const { return Control<QLineEdit>("txtInstallDir")->text(); }
    // A real mouse click, so the button's clicked signal fires as it would for a user.
    void Click(const char* button) const { QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton); }

    /// Which of the two lower buttons are enabled, and Label1's text.
    [[nodiscard]] std::tuple<bool, bool, QString> State() const
    {
        return { Control<QPushButton>("cmdSetup")->isEnabled(),
            Control<QPushButton>("cmdCancel")->isEnabled(), Control<QLabel>("Label1")->text() };
    }

    SetupFolders folders_;
    ScriptedSetupDialogs dialogs_;
    // Held by pointer so each test can arrange its files first and then open the window with its
    // own install folder.
    std::unique_ptr<frmSetup> window_;
};

TEST_F(SetupWindowTest, opensCentredAtAFixedSizeWithTheFolderInABoxThatCannotBeTypedInto)
{
    Open(folders_.EditorFolder() + "/");

    EXPECT_EQ(window_->windowTitle(), "Setup Morrowind Sorlent Editor Index Files");
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
    EXPECT_FALSE(window_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const QRect screen = window_->screen()->availableGeometry();
    // Within a few pixels: the platform may add a frame.
    EXPECT_LE((window_->geometry().center() - screen.center()).manhattanLength(), 8);

    auto* box = Control<QLineEdit>("txtInstallDir");
    EXPECT_EQ(box->text(), folders_.EditorFolder() + "/");
    box->setFocus();
    // Typing into the box must leave its text unchanged, so the folder can be changed only through
    // Browse.
    QTest::keyClicks(box, "typed");
    EXPECT_EQ(box->text(), folders_.EditorFolder() + "/");
    // Label1 is compared with itself, so only the two enabled buttons are really checked here.
    EXPECT_EQ(State(), std::make_tuple(true, true, Control<QLabel>("Label1")->text()));
    EXPECT_TRUE(Control<QLabel>("Label1")->text().startsWith("This setup program installs the optional"));
}

TEST_F(SetupWindowTest, screenReadersAreToldItIsAWindowAndItsTitle)
{
    // Called before the window opens, so its accessible interface reports the Window role.
    sorlent::AnnouncePlainWindows();
    Open(folders_.EditorFolder() + "/");
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window_.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window) << "a window, not a filler";
    EXPECT_EQ(accessible->text(QAccessible::Name), window_->windowTitle());
}

TEST_F(SetupWindowTest, installCopiesIntoTheBrowsedFolderWithTheButtonsDisabledThenSaysSoAndCloses)
{
    folders_.Write("app/Indices/Morrowind.esm.idx", "index");
    Open(folders_.Path("missing/"));
    // The picker answers with the folder without a slash; the box is expected to show it with one
    // added.
    dialogs_.Folders.push_back(folders_.EditorFolder());
    Click("cmdBrowse");
    ASSERT_EQ(BoxText(), folders_.EditorFolder() + "/");

    std::tuple<bool, bool, QString> whileReporting;
    // OnMessage runs while the result message is up, so it captures the window in mid-install:
    // both buttons disabled and the label changed.
    dialogs_.OnMessage = [&] { whileReporting = State(); };
    Click("cmdSetup");

    EXPECT_EQ(dialogs_.Messages, QStringList { "Install complete" });
    EXPECT_EQ(whileReporting, std::make_tuple(false, false, QString("Installing index files...")));
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(folders_.Read("editor/Indices/Morrowind.esm.idx"), "index");
}

TEST_F(SetupWindowTest, aMissingFolderIsReportedAndTheWindowStaysAsItWas)
{
    folders_.Write("app/Indices/Morrowind.esm.idx", "index");
    Open(folders_.Path("missing/"));
    const auto before = State();

    Click("cmdSetup");

    EXPECT_EQ(dialogs_.Messages,
        QStringList { "Specified path not found!\n\n" + folders_.Path("missing/")
            + "\n\nThe Morrowind Sorlent Editor creates this folder the first time it starts. Start the "
              "editor "
              "once, close it, and then run this setup again; or choose the folder where the editor is "
              "installed." });
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(State(), before);
    // Setup does not create the missing folder itself.
    EXPECT_FALSE(QFileInfo::exists(folders_.Path("missing")));
}

TEST_F(SetupWindowTest, anInstallThatMissesAFileSaysErrorAndWhichFileThenCloses)
{
    folders_.Write("app/Indices/A.idx", "a");
    folders_.Write("app/Indices/B.idx", "b");
    folders_.Write("app/Indices/C.idx", "c");
    // A folder named B.idx blocks that single copy, so the other two files still go through.
    folders_.MakeFolder("editor/Indices/B.idx");
    Open(folders_.EditorFolder() + "/");

    Click("cmdSetup");

    ASSERT_EQ(dialogs_.Messages.size(), 1);
    const QString message = dialogs_.Messages[0];
    EXPECT_TRUE(message.startsWith("Error: \"B.idx\" could not be copied: ")) << message.toStdString();
    // The message ends with a count of copied files against found files and the destination
    // "Indices" folder.
    EXPECT_TRUE(message.endsWith(
        "\n\n2 of 3 index files were copied to \"" + folders_.EditorFolder() + "/Indices\"."))
        << message.toStdString();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(folders_.Read("editor/Indices/C.idx"), "c");
}

TEST_F(SetupWindowTest, browseStartsAtTheBoxsFolderAndCancelKeepsTheText)
{
    Open(folders_.EditorFolder() + "/");
    const struct
    {
        QString Chosen; ///< empty: cancelled
        QString Shown;
    } cases[] = {
        { QString(), folders_.EditorFolder() + "/" },
        { folders_.Path("other"), folders_.Path("other/") },
        { folders_.Path("other/"), folders_.Path("other/") },
        { QString(), folders_.Path("other/") },
        { "/", "/" },
    };
    for (const auto& each : cases) {
        const QString start = BoxText();
        if (!each.Chosen.isEmpty())
            dialogs_.Folders.push_back(each.Chosen);
        Click("cmdBrowse");
        // The picker always starts at the folder currently in the box.
        EXPECT_EQ(dialogs_.BrowseStarts.back(), start);
        EXPECT_EQ(BoxText(), each.Shown) << each.Chosen.toStdString();
    }
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
}

TEST_F(SetupWindowTest, doNotInstallClosesWithoutTouchingAnything)
{
    folders_.Write("app/Indices/Morrowind.esm.idx", "index");
    Open(folders_.EditorFolder() + "/");
    auto* cancel = Control<QPushButton>("cmdCancel");
    cancel->setFocus();

    // Space on the focused button activates it, just as a click would.
    QTest::keyClick(cancel, Qt::Key_Space);

    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
    // The editor folder is still empty, so no "Indices" folder was made.
    EXPECT_TRUE(folders_.Entries("editor").isEmpty());
}

TEST(SetupMessageBoxTest, hasTheSetupTitleAndAnOkButtonOnly)
{
    QString title;
    QString text;
    int buttons = 0;
    // The zero-delay timer fires once the message box's modal loop is running; it reads the box
    // and clicks Ok so that ShowMessage returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    QtSetupDialogs().ShowMessage(nullptr, "Install complete");
    EXPECT_EQ(title, "Sorlent Editor Setup");
    EXPECT_EQ(text, "Install complete");
    EXPECT_EQ(buttons, 1);
}

} // namespace
} // namespace tallisk::test
