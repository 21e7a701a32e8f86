/*
 * Checks how the main window's file bar orders, marks, captions and presses one button per open
 * file, and when a click may change the shown file. Each test opens files through the fixture and
 * calls Start to build the window, then reads the bar through FileButtonList, FileButtonKeys and
 * the static FileButtonBar accessors. Rebuilds go through RefreshFileButtons, and clicks go
 * through the button itself or ClickFileButton. Effects are checked on state_.CurrentFileKey, the
 * window title, the status label and the pressed button, and a parameterised table covers each way
 * a click is refused.
 */
#include "model/esError.h"
#include "shell/FileButtonCaption.h"
#include "shell/MainWindowFixture.h"

#include <QLabel>

namespace sorlent::test {
namespace {

// Reads the label named Status1Text, which these tests expect to name the shown file by its save
// name or its key.
QString StatusText(const frmMain& window)
{
    return window.findChild<QLabel*>(QStringLiteral("Status1Text"))->text();
}

// Files are opened out of order, so the expected keys prove a sort: clipboard files first, support
// files (third argument true) next, then the rest in opening order, with Beta before Alpha rather
// than alphabetical.
TEST_F(MainWindowTest, fileButtonsStandClipboardFilesFirstThenSupportFilesThenTheOthers)
{
    Open("/data/Beta.esp", "Beta.esp");
    Open("/data/Morrowind.esm", "Morrowind.esm", true);
    Open("<Clipboard1>", "Clipboard", false, true);
    Open("/data/Alpha.esp", "Alpha.esp");
    Start();

    // The fixture's own "<Clipboard>" file leads, ahead of the "<Clipboard1>" opened here.
    EXPECT_EQ(FileButtonKeys(),
        (std::vector<std::string> {
            "<Clipboard>", "<Clipboard1>", "/data/Morrowind.esm", "/data/Beta.esp", "/data/Alpha.esp" }));
    // The image numbers expected are 2 for clipboard buttons, 3 for the support file and 1 for
    // ordinary files.
    std::vector<int> images;
    for (const QToolButton* button : FileButtonList())
        images.push_back(FileButtonBar::Image(button));
    EXPECT_EQ(images, (std::vector<int> { 2, 2, 3, 1, 1 }));
    // A tooltip is the file's title, with a "(Support file) " prefix only for support files.
    EXPECT_EQ(FileButtonList()[2]->toolTip(), QStringLiteral("(Support file) Morrowind.esm"));
    EXPECT_EQ(FileButtonList()[3]->toolTip(), QStringLiteral("Beta.esp"));
    EXPECT_EQ(FileButtonList()[0]->toolTip(), QStringLiteral("Clipboard"));
    // With no other file shown yet, the first clipboard button is the current one after Start.
    EXPECT_EQ(window_->CurrentFileButton(), FileButtonList()[0]);
}

// Start runs before the files open here, so their buttons exist only after the explicit rebuild.
TEST_F(MainWindowTest, aRebuildPressesTheButtonOfTheKeyGivenOrElseThePressedOne)
{
    Start();
    auto alpha = Open("/data/Alpha.esp", "Alpha.esp");
    alpha->SaveFileName = "/saved/Alpha.esp";
    Open("/data/Beta.esp", "Beta.esp");

    // Rebuilding with a key presses that key's button and makes it the shown file, and the status
    // shows SaveFileName rather than the key.
    window_->RefreshFileButtons("/data/Alpha.esp");
    QToolButton* pressed = window_->FileButtons()->Pressed();
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(FileButtonBar::Key(pressed), "/data/Alpha.esp");
    EXPECT_EQ(window_->CurrentFileButton(), pressed);
    EXPECT_EQ(state_.CurrentFileKey, "/data/Alpha.esp");
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Alpha.esp - Morrowind Sorlent Editor 0.91 beta"));
    EXPECT_EQ(StatusText(*window_), QStringLiteral("/saved/Alpha.esp"));

    // An empty key keeps the button that was pressed before the rebuild.
    window_->RefreshFileButtons("");
    EXPECT_EQ(FileButtonBar::Key(window_->FileButtons()->Pressed()), "/data/Alpha.esp");

    // A key with no open file throws esError instead of leaving nothing pressed.
    EXPECT_THROW(window_->RefreshFileButtons("/data/Gone.esp"), esError);
}

TEST_F(MainWindowTest, captionsAreCutToFitANarrowWindowAndTheBarWraps)
{
    const QString longTitle = QStringLiteral("Balmora Guild Addons 1.esp"); // 26 characters
    Open("/data/a.esp", "Balmora Guild Addons 1.esp");
    Open("/data/b.esp", "Short.esp");
    Start();
    // Events are processed so the resize has reached the bar before the rebuild measures the
    // width.
    window_->resize(2000, window_->height());
    QApplication::processEvents();
    window_->RefreshFileButtons("");
    // Even at 2000 pixels the 26-character title is cut to 25 characters, 22 of it plus three
    // dots, while the 9-character Short.esp stays whole.
    EXPECT_EQ(FileButtonBar::Caption(FileButtonList()[1]), QStringLiteral("Balmora Guild Addons 1..."));
    EXPECT_EQ(FileButtonBar::Caption(FileButtonList()[2]), QStringLiteral("Short.esp"));
    // Three buttons fit on one row at this width, so the bar does not wrap.
    EXPECT_FALSE(window_->FileButtons()->Wrap());

    // Nine more long titles and the window's minimum width force captions shorter than in the wide
    // case.
    for (int n = 0; n < 9; ++n)
        Open("/data/more" + std::to_string(n) + ".esp", "Vivec Expansion Part " + std::to_string(n) + ".esp");
    window_->resize(window_->minimumSizeHint().width(), window_->height());
    QApplication::processEvents();
    window_->RefreshFileButtons("");

    // Every caption is limited to the same number of characters, at least 3.
    int limit = 0;
    // The longest caption gives the shared limit; FitCaption must then rebuild every caption from
    // its full title and that limit.
    for (const QToolButton* button : FileButtonList())
        limit = std::max(limit, int(FileButtonBar::Caption(button).size()));
    EXPECT_GE(limit, 3);
    EXPECT_LT(limit, 25);
    EXPECT_EQ(FileButtonBar::Caption(FileButtonList()[1]), FitCaption(longTitle, limit));
    EXPECT_EQ(FileButtonBar::Caption(FileButtonList()[0]), FitCaption(QStringLiteral("Clipboard"), limit));
    EXPECT_TRUE(window_->FileButtons()->Wrap()) << "the last button starts beyond the right edge";
    // The bar's height for the window width must exceed two buttons stacked, so it uses more than
    // two rows.
    EXPECT_GT(window_->FileButtons()->heightForWidth(window_->width()),
        FileButtonList()[0]->sizeHint().height() * 2);
}

// A click asks the fake page to show the file, recorded in ShownKeys, and then the key, pressed
// button, title and status all follow while the bar stays enabled.
TEST_F(MainWindowTest, aFileButtonShowsItsFileWhenThePageCanShowIt)
{
    hooks_->UseFakePages = true;
    Open("/data/Alpha.esp", "Alpha.esp");
    Start();
    QToolButton* alpha = FileButtonList()[1];

    alpha->click();
    EXPECT_EQ(hooks_->LastPage->ShownKeys, std::vector<std::string> { "/data/Alpha.esp" });
    EXPECT_EQ(state_.CurrentFileKey, "/data/Alpha.esp");
    EXPECT_EQ(window_->CurrentFileButton(), alpha);
    EXPECT_TRUE(alpha->isChecked());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Alpha.esp - Morrowind Sorlent Editor 0.91 beta"));
    EXPECT_EQ(StatusText(*window_), QStringLiteral("/data/Alpha.esp"));
    EXPECT_TRUE(window_->FileButtons()->isEnabled());
}

// One way a click is refused; PageAsked says whether the page still receives the request to show
// the file.
struct RefusedClick
{
    const char* Name;
    bool PageBusy;
    bool ProgressRunning;
    bool ShowfileAnswer;
    bool ShowfileFails;
    bool PageAsked;
};

// Lets gtest print a row by its name alone in failure output.
void PrintTo(const RefusedClick& row, std::ostream* out)
{
    *out << row.Name;
}

class FileButtonRefused : public MainWindowTest, public testing::WithParamInterface<RefusedClick>
{ };

// In each row the clipboard file stays shown with its button pressed, Alpha's button is unchecked
// again, the title is unchanged and even a failing page reports no message.
TEST_P(FileButtonRefused, keepsTheShownFileAndItsButtonPressed)
{
    hooks_->UseFakePages = true;
    Open("/data/Alpha.esp", "Alpha.esp");
    Start();
    FakePage& page = *hooks_->LastPage;
    page.BusyAnswer = GetParam().PageBusy;
    page.ShowfileAnswer = GetParam().ShowfileAnswer;
    page.ShowfileFails = GetParam().ShowfileFails;
    // Starts the progress state the progressRunning row needs before the click.
    if (GetParam().ProgressRunning)
        window_->Waiting(10, "Saving Record NPC_ fargoth");
    const QString caption = window_->windowTitle();

    FileButtonList()[1]->click();

    // A busy page or running progress refuses before the page is asked; the other two rows ask it
    // once.
    EXPECT_EQ(page.ShownKeys.size(), GetParam().PageAsked ? 1U : 0U);
    EXPECT_EQ(state_.CurrentFileKey, "<Clipboard>");
    EXPECT_EQ(window_->CurrentFileButton(), FileButtonList()[0]);
    EXPECT_TRUE(FileButtonList()[0]->isChecked());
    EXPECT_FALSE(FileButtonList()[1]->isChecked());
    EXPECT_EQ(window_->windowTitle(), caption);
    EXPECT_TRUE(window_->FileButtons()->isEnabled());
    EXPECT_TRUE(messages_.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, FileButtonRefused,
    testing::Values(RefusedClick { "pageBusy", true, false, true, false, false },
        RefusedClick { "progressRunning", false, true, true, false, false },
        RefusedClick { "pageCannotShowTheFile", false, false, false, false, true },
        RefusedClick { "pageFails", false, false, true, true, true }),
    [](const testing::TestParamInfo<RefusedClick>& info) { return std::string(info.param.Name); });

// ClickFileButton compares keys exactly: a differently cased key and an unknown key both leave the
// page unasked.
TEST_F(MainWindowTest, clickFileButtonTakesOnlyAnExactKey)
{
    hooks_->UseFakePages = true;
    Open("/data/Alpha.esp", "Alpha.esp");
    Start();

    window_->ClickFileButton("/data/alpha.esp");
    window_->ClickFileButton("/data/Missing.esp");
    EXPECT_TRUE(hooks_->LastPage->ShownKeys.empty());
    EXPECT_EQ(state_.CurrentFileKey, "<Clipboard>");

    window_->ClickFileButton("/data/Alpha.esp");
    EXPECT_EQ(state_.CurrentFileKey, "/data/Alpha.esp");
    EXPECT_TRUE(FileButtonList()[1]->isChecked());

    // When the page declines the clipboard file, the pressed button goes back to the shown file's.
    hooks_->LastPage->ShowfileAnswer = false;
    window_->ClickFileButton("<Clipboard>");
    EXPECT_EQ(state_.CurrentFileKey, "/data/Alpha.esp");
    EXPECT_TRUE(FileButtonList()[1]->isChecked()) << "the pressed button is the shown file's";
    EXPECT_FALSE(FileButtonList()[0]->isChecked());
}

} // namespace
} // namespace sorlent::test
