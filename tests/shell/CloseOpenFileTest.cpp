/*
 * Tests how the main window closes files: the save question on File Close, the Yes/No questions on
 * exit, the clipboard that is never closed, and the format-template edit that first closes every
 * open file. ClosingTest turns on the real close routine on top of SavingTest. TemplateEditTest
 * adds a clipboard record to see whether the clipboard was emptied. ClosingWithFakePage uses a
 * scripted page to check the order of calls the close makes on it. Answers are taken from
 * messages_.Answers in order, and each message shown is recorded with its buttons.
 */
#include "shell/CoolBar.h"
#include "shell/SavingFixture.h"
#include "shell/configeditor/frmConfig.h"

#include <gmock/gmock.h>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::StartsWith;

// Compared exactly with the shown text, so the wording must match the main window's question word
// for word.
const std::string CloseFilesQuestion
    = "All open files must be closed in to edit the format template. "
      "Do you wish to close all open files (Yes) or cancel this process (No)?";

std::string SaveQuestion(const std::string& title)
{
    return "Save changes to " + title + " before closing?";
}

/// Saving and closing with the main window's close routine.
class ClosingTest : public SavingTest
{
protected:
    // Turns on the real close routine for every test of this fixture, including TemplateEditTest.
    ClosingTest() { hooks_->UseRealClose = true; }

    /// Makes every later save of `path` fail: its backup cannot replace what stands in its place.
    static void BlockBackup(const fs::path& path)
    {
        // A folder with content at "path.bak" cannot be replaced by the backup file, so the save
        // fails; the exit test shows the original file is left unchanged.
        fs::create_directories(fs::path(path).concat(".bak") / "older");
    }
};

TEST_F(ClosingTest, theSaveQuestionDecidesWhatBecomesOfAChangedFile)
{
    const struct
    {
        MsgAnswer Answer;
        bool Closed;
        bool Saved;
    } cases[] = {
        { MsgAnswer::Yes, true, true },
        { MsgAnswer::No, true, false },
        { MsgAnswer::Cancel, false, false },
    };
    for (const auto& each : cases) {
        // The answer's integer value is traced so a failing case can be identified.
        SCOPED_TRACE(static_cast<int>(each.Answer));
        const auto path
            = DataFile(dataFiles_ / ("File" + std::to_string(static_cast<int>(each.Answer)) + ".esp"));
        const auto file = OpenChanged(path);
        messages_.Messages.clear();
        messages_.Answers = { each.Answer };

        window_->mnuFileClose_Click();

        ASSERT_EQ(messages_.Messages.size(), 1U);
        EXPECT_EQ(messages_.Messages[0].Text, SaveQuestion(path.filename().string()));
        EXPECT_EQ(messages_.Messages[0].Buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(files_->Exists(path.string()), !each.Closed);
        // A save writes a .bak beside the file, so its presence shows that a save happened.
        EXPECT_EQ(fs::exists(fs::path(path).concat(".bak")), each.Saved);
        EXPECT_EQ(file->Changed(), !each.Saved);
        // A closed file hands the view to the last key on the file bar; after Cancel the file
        // stays current.
        EXPECT_EQ(state_.CurrentFileKey, each.Closed ? FileButtonKeys().back() : path.string());
        EXPECT_EQ(Editor().ShownFileKey, state_.CurrentFileKey);
    }
}

TEST_F(ClosingTest, aSaveThatDoesNotCompleteKeepsTheFileOpenWithItsChanges)
{
    const auto path = DataFile(dataFiles_ / "Vivec.esp");
    BlockBackup(path);
    const auto file = OpenChanged(path);
    messages_.Answers = { MsgAnswer::Yes };
    window_->mnuFileClose_Click();
    // Two messages: the save question, then the save error.
    ASSERT_EQ(messages_.Messages.size(), 2U);
    EXPECT_THAT(
        messages_.Messages[1].Text, StartsWith("Error: The file '" + path.string() + "' could not be saved"));
    EXPECT_TRUE(files_->Exists(path.string()));
    EXPECT_TRUE(file->Changed());

    // A new file whose save dialog is cancelled.
    const auto newFile = NewChanged("NewFile");
    messages_.Messages.clear();
    messages_.Answers = { MsgAnswer::Yes };
    // Yes to the save question, but the save dialog is cancelled, so the new file stays open and
    // changed and no error follows.
    EXPECT_TRUE(AnsweringSaveDialog([this] { window_->mnuFileClose_Click(); }, std::nullopt));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string> { SaveQuestion("NewFile") });
    EXPECT_TRUE(files_->Exists("NewFile"));
    EXPECT_TRUE(newFile->Changed());
}

TEST_F(ClosingTest, closingShowsTheLastFileOfTheBarAndAsksNothingForAnUnchangedFile)
{
    const auto a = DataFile(dataFiles_ / "a.esp");
    const auto b = DataFile(dataFiles_ / "b.esp");
    OpenFileList(*window_, { a, b });
    ASSERT_EQ(state_.CurrentFileKey, a.string());

    window_->mnuFileClose_Click();

    EXPECT_TRUE(messages_.Messages.empty());
    EXPECT_FALSE(files_->Exists(a.string()));
    // "<Clipboard>" stays first on the bar after A is gone.
    EXPECT_EQ(FileButtonKeys(), (std::vector<std::string> { "<Clipboard>", b.string() }));
    EXPECT_EQ(state_.CurrentFileKey, b.string());
    EXPECT_EQ(Editor().ShownFileKey, b.string());
    EXPECT_EQ(FileButtonBar::Key(window_->FileButtons()->Pressed()), b.string());
}

TEST_F(ClosingTest, backIsDisabledOnceTheFilesItLedToAreClosed)
{
    const auto a = DataFile(dataFiles_ / "A.esp");
    const auto b = DataFile(dataFiles_ / "B.esp");
    OpenFileList(*window_, { a, b });
    QAction* back = window_->CommandBar()->Button(QStringLiteral("tbNav"), QStringLiteral("Back"));
    // B is visited, then A, with the GMST node clicked in each, so the navigation history holds
    // places in both files.
    for (const auto& path : { b, a }) {
        window_->ClickFileButton(path.string());
        RecordTreeModel& model = Editor().TreeModel();
        Editor().Tree1_NodeClick(model.IndexOf(model.Find("GMST")));
    }
    ASSERT_TRUE(back->isEnabled());

    window_->mnuFileClose_Click();
    // Two closes remove A and then B, leaving only the clipboard.
    window_->mnuFileClose_Click();

    ASSERT_EQ(files_->Count(), 1);
    EXPECT_FALSE(back->isEnabled()) << "the history holds nothing to go back to";
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(ClosingTest, theClipboardIsNeverClosed)
{
    // Even a changed clipboard is not closed and raises no question.
    state_.ClipboardFile->MarkChanged();
    window_->ClickFileButton(std::string(ClipboardKey));
    window_->mnuFileClose_Click();
    EXPECT_TRUE(files_->Exists(ClipboardKey));
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(ClosingTest, exitAsksAboutEachChangedFileLastFirstAndAsksAgainWhenTheSaveFails)
{
    const auto a = DataFile(dataFiles_ / "A.esp");
    const auto b = DataFile(dataFiles_ / "B.esp");
    const auto c = DataFile(dataFiles_ / "C.esp");
    // Exit asks from the last file backwards, so C is asked first; B is unchanged and is skipped.
    OpenFileList(*window_, { c, b, a }); // in the workspace: a, b, c
    files_->Item(a.string())->MarkChanged();
    files_->Item(c.string())->MarkChanged();
    BlockBackup(c);
    const Bytes before = ReadWholeFile(c);
    // Yes saves C and fails, OK dismisses the error, No answers the repeated question for C, and
    // Yes saves A.
    messages_.Answers = { MsgAnswer::Yes, MsgAnswer::OK, MsgAnswer::No, MsgAnswer::Yes };

    window_->close();

    const auto texts = messages_.Texts();
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_EQ(texts[0], SaveQuestion("C.esp"));
    EXPECT_THAT(texts[1], StartsWith("Error: The file '" + c.string() + "' could not be saved"));
    EXPECT_EQ(texts[2], SaveQuestion("C.esp")) << "a failed save asks again";
    EXPECT_EQ(texts[3], SaveQuestion("A.esp"));
    // Exit asks with Yes and No only, unlike File Close's Yes, No and Cancel.
    for (const std::size_t question : { 0U, 2U, 3U })
        EXPECT_EQ(messages_.Messages[question].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(ReadWholeFile(c), before);
    EXPECT_TRUE(fs::exists(fs::path(a).concat(".bak"))) << "A was saved";
    // Files being null shows the program went on to end after the questions.
    EXPECT_EQ(state_.Files, nullptr) << "the program ended";
}

// ---- the format-template edit closes the open files first ----------------------------------------------

class TemplateEditTest : public ClosingTest
{
protected:
    TemplateEditTest()
    {
        // The record's index joined to "GMST" forms the key that ClipboardHasItsRecord looks up.
        clipboardRecord_ = state_.ClipboardFile->AddRecord("GMST", true, true);
        EXPECT_GE(clipboardRecord_, 0);
    }

    /// Runs the command; returns whether the configuration editor was shown.
    bool EditTemplate()
    {
        // ModalDriver closes the configuration editor as soon as it appears, so the command
        // returns; Acted counts how many times it did.
        ModalDriver<frmConfig> editor([](frmConfig& form) { form.close(); });
        window_->mnuToolsFormatEdit_Click();
        return editor.Acted() == 1;
    }

    [[nodiscard]] bool ClipboardHasItsRecord() const
    {
        return state_.ClipboardFile->esRecArrayIndex->Exists("GMST" + std::to_string(clipboardRecord_));
    }

    std::int32_t clipboardRecord_ = -1;
};

TEST_F(TemplateEditTest, aFileThatStaysOpenStopsTheEditAndNothingIsLost)
{
    const auto a = DataFile(dataFiles_ / "A.esp");
    const auto b = DataFile(dataFiles_ / "B.esp");
    OpenFileList(*window_, { b, a }); // in the workspace: a, b
    files_->Item(a.string())->MarkChanged();
    files_->Item(b.string())->MarkChanged();
    BlockBackup(a);
    // Yes to closing all files, No for B so it closes unsaved, Yes for A, whose save then fails.
    messages_.Answers = { MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes };

    EXPECT_FALSE(EditTemplate());

    const auto texts = messages_.Texts();
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_EQ(texts[0], CloseFilesQuestion);
    EXPECT_EQ(texts[1], SaveQuestion("B.esp"));
    EXPECT_EQ(messages_.Messages[1].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(texts[2], SaveQuestion("A.esp"));
    EXPECT_THAT(texts[3], StartsWith("Error: The file '" + a.string() + "' could not be saved"));
    EXPECT_FALSE(files_->Exists(b.string())) << "B was closed before A failed";
    EXPECT_TRUE(files_->Exists(a.string()));
    EXPECT_TRUE(files_->Item(a.string())->Changed());
    EXPECT_TRUE(ClipboardHasItsRecord());
}

TEST_F(TemplateEditTest, aCancelledSaveStopsTheEdit)
{
    NewChanged("NewFile");
    // Yes to closing all files, Yes to saving, and then the save dialog is cancelled.
    messages_.Answers = { MsgAnswer::Yes, MsgAnswer::Yes };
    bool edited = true;
    EXPECT_TRUE(AnsweringSaveDialog([&] { edited = EditTemplate(); }, std::nullopt));
    EXPECT_FALSE(edited);
    EXPECT_TRUE(files_->Item("NewFile")->Changed());
    EXPECT_TRUE(ClipboardHasItsRecord());
}

TEST_F(TemplateEditTest, onceEveryFileIsClosedTheClipboardIsEmptiedAndTheTemplateEdited)
{
    const auto a = DataFile(dataFiles_ / "A.esp");
    OpenChanged(a);
    // Yes to closing all files, then No to saving A.
    messages_.Answers = { MsgAnswer::Yes, MsgAnswer::No };

    EXPECT_TRUE(EditTemplate());

    EXPECT_THAT(messages_.Texts(), ElementsAre(CloseFilesQuestion, SaveQuestion("A.esp")));
    EXPECT_FALSE(files_->Exists(a.string()));
    // Once every file is closed the clipboard is emptied too.
    EXPECT_FALSE(ClipboardHasItsRecord());
    EXPECT_EQ(state_.CurrentFileKey, std::string(ClipboardKey));
    EXPECT_EQ(Editor().ShownFileKey, std::string(ClipboardKey)) << "shown again with the template read anew";
}

TEST_F(TemplateEditTest, withOnlyTheClipboardOpenNothingIsAskedAndItKeepsItsRecords)
{
    // With only the clipboard open there is nothing to close, so the edit goes ahead without
    // asking.
    EXPECT_TRUE(EditTemplate());
    EXPECT_TRUE(messages_.Messages.empty());
    EXPECT_TRUE(ClipboardHasItsRecord());
}

// ---- with a page that answers as a test sets it ---------------------------------------------------------

class ClosingWithFakePage : public MainWindowTest
{
protected:
    ClosingWithFakePage()
    {
        hooks_->UseFakePages = true;
        Open("/data/A.esp", "A.esp");
        Start();
        window_->RefreshFileButtons("/data/A.esp");
        // Calls are cleared so each test sees only the calls made by its own close.
        hooks_->Calls.clear();
    }
};

TEST_F(ClosingWithFakePage, closeIsRefusedWhileThePageIsBusy)
{
    // While the page reports itself busy, close does nothing at all.
    hooks_->LastPage->BusyAnswer = true;
    window_->mnuFileClose_Click();
    EXPECT_TRUE(hooks_->Calls.empty());

    hooks_->LastPage->BusyAnswer = false;
    window_->mnuFileClose_Click();
    // Once the page is no longer busy, the hooked close routine is called exactly once.
    EXPECT_EQ(hooks_->Calls, std::vector<std::string> { "CloseOpenFile  with Cancel" });
}

TEST_F(ClosingWithFakePage, thePageLetsGoOfTheFileBeforeItIsReleased)
{
    hooks_->UseRealClose = true;
    window_->mnuFileClose_Click();
    // Its pending edits are committed first, while the file is current; the file shown next commits
    // nothing of it.
    EXPECT_EQ(hooks_->LastPage->Calls,
        (std::vector<std::string> { "Save /data/A.esp", "CloseFile", "Save <Clipboard>" }));
    EXPECT_FALSE(files_->Exists("/data/A.esp"));
}

TEST_F(ClosingWithFakePage, theTemplateEditEndsByShowingThePagesSelectionAgain)
{
    hooks_->UseRealClose = true;
    // A is unchanged, so the single Yes answers only the question about closing all files.
    messages_.Answers = { MsgAnswer::Yes };
    ModalDriver<frmConfig> editor([](frmConfig& form) { form.close(); });
    window_->mnuToolsFormatEdit_Click();
    ASSERT_EQ(editor.Acted(), 1);
    ASSERT_FALSE(hooks_->LastPage->Calls.empty());
    // The page is refreshed last, after the configuration editor has closed.
    EXPECT_EQ(hooks_->LastPage->Calls.back(), "RefreshForm");
}

} // namespace
} // namespace sorlent::test
