/*
 * Tests for the main window's Save and Save As commands. Each test writes small data files into a
 * temporary game folder, opens them marked changed, and runs a menu handler inside
 * AnsweringSaveDialog, which answers the file dialog with a chosen path or with Cancel. Afterwards
 * the tests check the files on disk, the esfile's flags and names, the recent list, the file
 * buttons and the window's enabled state. messages_ records every message box, and
 * messages_.Answers supplies the replies to questions in order. SavingWithFakePage replaces the
 * pages with fakes to see what the save asks of the current page.
 */
#include "editor/tree/EditorWindowFixture.h"
#include "platform/AtScopeEnd.h"
#include "shell/ClipboardFiles.h"
#include "shell/SavingFixture.h"

#include <QDir>

#include <gmock/gmock.h>

#include <fstream>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

// The exact text expected as the single message when a chosen name is one of the game's master
// names. It is compared whole, so any change in wording fails every test that uses it.
const std::string MasterNameRefused
    = "You cannot save to the specified filename because it is an official Morrowind master file. Please "
      "select save again and enter a different filename in order to save the file.";

// Lists only the top level of `folder`, directories included. Sorting makes the comparisons
// independent of the order the directory iterator returns.
std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Save on a file that exists writes in place with no dialog, and copies the previous bytes to the
// name with ".bak" appended.
TEST_F(SavingTest, saveWritesAnOpenedFileInPlaceAndKeepsThePreviousOneAsBackup)
{
    const auto path = DataFile(dataFiles_ / "Balmora.esp");
    const Bytes before = ReadWholeFile(path);
    const auto file = OpenChanged(path);
    const auto recent = RecentPaths();

    // With a choice of nullopt, a dialog that came would be cancelled; an empty result shows that
    // no save dialog opened at all.
    const auto dialog = AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt);

    EXPECT_FALSE(dialog) << "a file that exists is saved where it is";
    // The backup is the full file name plus ".bak", for example Balmora.esp.bak, and holds the
    // bytes from before the save.
    EXPECT_EQ(ReadWholeFile(fs::path(path).concat(".bak")), before);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(file->Changed());
    EXPECT_TRUE(file->FileExists);
    EXPECT_EQ(RecentPaths(), recent) << "only a save through the dialog adds a recent entry";
    EXPECT_TRUE(Editor().Loaded());
    EXPECT_EQ(Editor().CurrentFile, file);
    // The save disables these commands while it runs, so each must be enabled again once it is
    // done.
    for (const CommandId command : { CommandId::mnuFileSave, CommandId::mnuFileSaveAs,
             CommandId::mnuFileClose, CommandId::mnuFileChangeType })
        EXPECT_TRUE(Command(command)->isEnabled())
            << CommandName(command) << " is offered again for the file";
    // The save locks the main form; a count other than zero means a lock was not released.
    EXPECT_EQ(state_.MainFormLockCount, 0);
    EXPECT_TRUE(window_->isEnabled());
    // The streamed text is evaluated only when the expectation fails, so front() is called only on
    // a list that is not empty.
    EXPECT_TRUE(messages_.Messages.empty()) << messages_.Texts().front();
}

// A file whose last record is cut short is not written over: a plain Save asks for a new name, and
// the new file holds only what was read.
TEST_F(SavingTest, aDamagedFileIsSavedUnderANewNameWithTheRecordsThatWereRead)
{
    DataFileBuilder builder;
    builder.Header();
    for (const char* name : { "sOne", "sTwo", "sThree" })
        builder.Record("GMST").SubZ("NAME", name).SubZ("STRV", "text");
    const auto damaged = builder.Write(dataFiles_ / "Damaged.esp");
    // Cutting three bytes off the end leaves the third setting's record incomplete.
    fs::resize_file(damaged, fs::file_size(damaged) - 3);
    const Bytes before = ReadWholeFile(damaged);
    OpenFileList(*window_, { damaged });
    // The damaged file must still have been added to the open files for the save to apply to it.
    ASSERT_TRUE(files_->Exists(damaged.string()));
    // The same name the dialog is expected to propose.
    const auto saved = dataFiles_ / "Damaged001.esp";

    const auto dialog = AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, saved);

    ASSERT_TRUE(dialog) << "a plain save asks for a name";
    EXPECT_EQ(dialog->Proposal, QStringLiteral("Damaged001.esp"));
    EXPECT_EQ(ReadWholeFile(damaged), before) << "the original stays as it was";
    esfile again;
    again.FormatTemplate = state_.FormatTemplate;
    // The saved file is read back with the program's own format template so that its records are
    // counted the same way.
    ASSERT_EQ(again.LoadFile(saved.string(), true, true, nullptr), esfile::LoadSucceeded);
    EXPECT_EQ(again.RecordCount, 2) << "the header and the two whole settings";
}

// A new file has no path, so Save falls back to the dialog. The file's key stays "NewFile" while
// its save name and title follow the chosen path.
TEST_F(SavingTest, aNewFileIsSavedThroughTheDialogAndKeepsItsKey)
{
    const auto file = NewChanged("NewFile");
    const auto chosen = dataFiles_ / "Mine.esp";

    const auto dialog = AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, chosen);

    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Title, QStringLiteral("Save File As"));
    EXPECT_EQ(dialog->Folder, Text(dataFiles_));
    EXPECT_EQ(dialog->Proposal, QStringLiteral("NewFile001.esp"))
        << "a title without extension gets its type's, which the open dialog's filters show";
    ASSERT_EQ(dialog->Filters.size(), 1);
    EXPECT_TRUE(dialog->Filters[0].startsWith(QStringLiteral("Plugin Files (*.esp)")));

    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_EQ(files_->Item("NewFile"), file);
    EXPECT_EQ(file->FileName, "NewFile");
    EXPECT_EQ(file->SaveFileName, chosen.string());
    EXPECT_EQ(file->FileTitle, "Mine.esp");
    EXPECT_TRUE(file->FileExists);
    EXPECT_FALSE(file->Changed());
    EXPECT_EQ(RecentPaths().front(), chosen.string());
    EXPECT_EQ(state_.CurrentFileKey, "NewFile");
    EXPECT_EQ(FileButtonBar::Caption(window_->FileButtons()->Pressed()), QStringLiteral("Mine.esp"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Mine.esp - Morrowind Sorlent Editor 0.91 beta"));
    EXPECT_EQ(StatusText(), Text(chosen));

    // Opening the chosen path again must match the file that was saved, even though its key is not
    // that path.
    const auto count = files_->Count();
    OpenFileList(*window_, { chosen });
    EXPECT_EQ(files_->Count(), count) << "the saved file is found by its new name: no second copy";
}

// Each case opens a changed file and cancels Save As, checking which name, folder and filter the
// dialog offers. test001.ESP is taken regardless of case, so Test.esp from another folder gets 002
// in the data folder. Test002.esp, which lies in Elsewhere, does not count. A type code of 32 puts
// the dialog in Saves, where quick001.ess forces quick002.ess.
TEST_F(SavingTest, theDialogProposesTheFirstFreeNumberedNameInTheGamesFolderForTheType)
{
    const fs::path elsewhere = folder_ / "Elsewhere";
    fs::create_directory(elsewhere);
    DataFile(dataFiles_ / "test001.ESP"); // taken whatever the case, as the game sees names
    DataFile(elsewhere / "Test002.esp"); // another folder takes no name
    DataFile(saves_ / "quick001.ess");
    const struct
    {
        fs::path Path;
        std::int32_t TypeCode;
        const char* Proposal;
        fs::path Folder;
        const char* Filter;
    } cases[] = {
        { elsewhere / "Test.esp", 0, "Test002.esp", dataFiles_, "Plugin Files (*.esp)" },
        { dataFiles_ / "MyMod004.esp", 0, "MyMod001.esp", dataFiles_, "Plugin Files (*.esp)" },
        { dataFiles_ / "Base.esm", 1, "Base001.esm", dataFiles_, "Master Files (*.esm)" },
        // A master changed to a plug-in is proposed under the name of a plug-in.
        { dataFiles_ / "Changed.esm", 0, "Changed001.esp", dataFiles_, "Plugin Files (*.esp)" },
        { saves_ / "quick.ess", 32, "quick002.ess", saves_, "Save Game Files (*.ess)" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Path.string());
        // The type code written into the header decides the file's type and so the extension,
        // folder and filter.
        const auto file = OpenChanged(DataFile(each.Path, each.TypeCode));
        // Save As always shows the dialog, even for a file that exists.
        const auto dialog = AnsweringSaveDialog([this] { window_->mnuFileSaveAs_Click(); }, std::nullopt);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Proposal, QString::fromLatin1(each.Proposal));
        EXPECT_EQ(dialog->Folder, Text(each.Folder));
        ASSERT_EQ(dialog->Filters.size(), 1);
        EXPECT_TRUE(dialog->Filters[0].startsWith(QString::fromLatin1(each.Filter)))
            << dialog->Filters[0].toStdString();
        // Cancel: nothing is saved, nothing said, nothing changed.
        EXPECT_TRUE(file->Changed());
        EXPECT_EQ(file->SaveFileName, each.Path.string());
        EXPECT_FALSE(fs::exists(fs::path(each.Path).concat(".bak")));
    }
    // Checked once after all cases: none of the cancelled dialogs produced a message or left the
    // main form locked.
    EXPECT_TRUE(messages_.Messages.empty());
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

// When the data files path is empty or missing, the dialog opens in the current directory.
// CutLast001.esp there is taken, so 002 is proposed.
TEST_F(SavingTest, theFreeNameIsLookedForInTheFolderTheDialogOpensInWhenTheGamesFolderIsMissing)
{
    const fs::path working = folder_ / "Working";
    fs::create_directory(working);
    DataFile(working / "CutLast001.esp");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Text(working)));
    // Restores the current directory even when an ASSERT ends the test early, so later tests do
    // not run in Working.
    const AtScopeEnd back([&before] { QDir::setCurrent(before); });
    const auto file = OpenChanged(DataFile(folder_ / "CutLast.esp"));

    // An empty path and a path that does not exist must both take the fallback.
    for (const fs::path& dataFiles : { fs::path(), folder_ / "Gone" / "Data Files" }) {
        SCOPED_TRACE(dataFiles.string());
        state_.DataFilesPath = dataFiles;
        const auto dialog = AnsweringSaveDialog([this] { window_->mnuFileSaveAs_Click(); }, std::nullopt);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Folder, Text(working));
        EXPECT_EQ(dialog->Proposal, QStringLiteral("CutLast002.esp"));
    }
}

// A file opened from a game master's path is always saved through the dialog. Every master name is
// refused whatever its case, and nothing is written until a free name is chosen.
TEST_F(SavingTest, aGameMasterIsAlwaysSavedThroughTheDialogAndNeverOverAMasterName)
{
    const auto master = DataFile(dataFiles_ / "Morrowind.esm", 1);
    const Bytes before = ReadWholeFile(master);
    const auto file = OpenChanged(master);

    for (const char* refused : { "TRIBUNAL.ESM", "bloodmoon.esm", "Morrowind.esm" }) {
        SCOPED_TRACE(refused);
        // Cleared each round so that exactly one refusal message is expected per attempt.
        messages_.Messages.clear();
        const auto dialog
            = AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, dataFiles_ / refused);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Proposal, QStringLiteral("Morrowind001.esm"));
        EXPECT_EQ(dialog->Folder, Text(dataFiles_));
        EXPECT_EQ(messages_.Texts(), std::vector<std::string> { MasterNameRefused });
    }
    // Only the original is left in the folder: no backup and no file under any refused name.
    EXPECT_EQ(Entries(dataFiles_), std::vector<std::string> { "Morrowind.esm" });
    EXPECT_EQ(ReadWholeFile(master), before);
    EXPECT_TRUE(file->Changed());
    EXPECT_EQ(file->SaveFileName, master.string());
    EXPECT_EQ(file->FileTitle, "Morrowind.esm");

    messages_.Messages.clear();
    const auto saved = dataFiles_ / "Morrowind001.esm";
    // Choosing a name that is not refused saves there and leaves the master's bytes as they were.
    ASSERT_TRUE(AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, saved));
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_EQ(ReadWholeFile(master), before);
    EXPECT_FALSE(file->Changed());

    // Saved elsewhere, the file is still the master by its key: a plain save asks again.
    file->MarkChanged();
    // The proposal moves on to 002 because Morrowind001.esm now exists on disk.
    const auto again = AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Proposal, QStringLiteral("Morrowind002.esm"));
    EXPECT_TRUE(messages_.Messages.empty());
}

// Refusal depends on the chosen path, not on the file: a plug-in, a new file, and a symlink whose
// target is a master are all refused.
TEST_F(SavingTest, noFileIsSavedOverAGameMasterWhateverItsKeyOrType)
{
    const auto master = DataFile(dataFiles_ / "Bloodmoon.esm", 1);
    const Bytes before = ReadWholeFile(master);
    fs::create_symlink(master, dataFiles_ / "Link.esp");
    const auto plugin = OpenChanged(DataFile(dataFiles_ / "Mod.esp"));
    const auto newFile = NewChanged("NewFile");

    for (const auto& [key, chosen] :
        { std::pair { plugin->FileName, master }, std::pair { plugin->FileName, dataFiles_ / "Link.esp" },
            std::pair { std::string("NewFile"), master } }) {
        SCOPED_TRACE(key + " to " + chosen.string());
        messages_.Messages.clear();
        // Selects which open file the following Save As applies to.
        window_->ClickFileButton(key);
        ASSERT_TRUE(AnsweringSaveDialog([this] { window_->mnuFileSaveAs_Click(); }, chosen));
        EXPECT_EQ(messages_.Texts(), std::vector<std::string> { MasterNameRefused });
        EXPECT_TRUE(files_->Item(key)->Changed());
    }
    EXPECT_EQ(ReadWholeFile(master), before);
    // The link itself must survive, so the refusal happens before anything is written at or
    // through it.
    EXPECT_TRUE(fs::is_symlink(dataFiles_ / "Link.esp"));

    // A file opened through a link to a master is written only through the dialog.
    const auto linked = OpenChanged(dataFiles_ / "Link.esp");
    messages_.Messages.clear();
    // Save on a file opened through the link still opens the dialog, which is cancelled here, so
    // nothing reaches the master.
    EXPECT_TRUE(AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt));
    EXPECT_EQ(ReadWholeFile(master), before);
    EXPECT_TRUE(linked->Changed());
}

// Save As turns the clipboard into an ordinary file that keeps the clipboard's key, and a fresh
// clipboard with a numbered key replaces it.
TEST_F(SavingTest, aSavedClipboardBecomesAnOrdinaryFileAndANewClipboardTakesItsPlace)
{
    const auto clipboard = state_.ClipboardFile;
    ASSERT_GE(clipboard->AddRecord("GMST", true, true), 0);
    const auto records = clipboard->RecordCount;
    window_->ClickFileButton(std::string(ClipboardKey));

    // Plain Save on the clipboard neither writes nor opens a dialog.
    EXPECT_FALSE(AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt))
        << "Save does nothing on the clipboard";

    const auto first = dataFiles_ / "Clip.esp";
    ASSERT_TRUE(AnsweringSaveDialog([this] { window_->mnuFileSaveAs_Click(); }, first));
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(files_->Item(ClipboardKey), clipboard) << "the saved file keeps its key";
    EXPECT_FALSE(clipboard->Clipboard);
    EXPECT_EQ(clipboard->FileTitle, "Clip.esp");
    EXPECT_EQ(clipboard->RecordCount, records);
    ASSERT_NE(state_.ClipboardFile, clipboard);
    EXPECT_EQ(state_.ClipboardFile->FileName, "<Clipboard1>");
    EXPECT_EQ(state_.ClipboardFile->FileTitle, "Clipboard");
    EXPECT_TRUE(state_.ClipboardFile->Clipboard);
    // Compared with a default-constructed esfile, so the new clipboard must hold what an empty
    // file holds.
    EXPECT_EQ(state_.ClipboardFile->RecordCount, esfile().RecordCount) << "the new clipboard is empty";
    EXPECT_EQ(FileButtonKeys(), (std::vector<std::string> { "<Clipboard1>", "<Clipboard>" }));
    EXPECT_TRUE(Command(CommandId::mnuFileClose)->isEnabled());

    // Once an ordinary file, Save writes it where it was saved.
    clipboard->MarkChanged();
    // Now that the file has a path, Save writes it in place and leaves a backup like any other
    // file.
    EXPECT_FALSE(AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt));
    EXPECT_FALSE(clipboard->Changed());
    EXPECT_TRUE(fs::exists(fs::path(first).concat(".bak")));

    window_->ClickFileButton("<Clipboard1>");
    // Saving the second clipboard numbers the next one "<Clipboard2>".
    ASSERT_TRUE(AnsweringSaveDialog([this] { window_->mnuFileSaveAs_Click(); }, dataFiles_ / "Clip2.esp"));
    EXPECT_EQ(state_.ClipboardFile->FileName, "<Clipboard2>");
    EXPECT_TRUE(messages_.Messages.empty()) << messages_.Texts().front();
}

// The first failure comes from a backup name taken by a directory that is not empty. The second
// comes from a folder path that is a regular file. Both must report once and change nothing on
// disk or in the file's names.
TEST_F(SavingTest, aFailedSaveIsReportedAndLeavesTheFileItsBackupAndItsNamesAsTheyWere)
{
    const auto path = DataFile(dataFiles_ / "Vivec.esp");
    const Bytes before = ReadWholeFile(path);
    const auto backup = fs::path(path).concat(".bak");
    // A directory with content at the backup name cannot be replaced by the backup copy.
    fs::create_directories(backup / "older"); // the backup cannot replace what is there
    const auto file = OpenChanged(path);
    const auto recent = RecentPaths();

    EXPECT_FALSE(AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt));
    ASSERT_EQ(messages_.Messages.size(), 1U);
    EXPECT_THAT(
        messages_.Messages[0].Text, StartsWith("Error: The file '" + path.string() + "' could not be saved"));
    EXPECT_THAT(messages_.Messages[0].Text, HasSubstr("Vivec.esp.bak"));
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_TRUE(fs::is_directory(backup / "older"));
    // The listing shows that no staged or temporary file is left behind.
    EXPECT_EQ(Entries(dataFiles_), (std::vector<std::string> { "Vivec.esp", "Vivec.esp.bak" }));
    EXPECT_TRUE(file->Changed());

    // Through the dialog: a folder that cannot be written to.
    messages_.Messages.clear();
    // "plain" is a regular file, so creating New.esp inside it fails.
    DataFile(folder_ / "plain");
    ASSERT_TRUE(
        AnsweringSaveDialog([this] { window_->mnuFileSaveAs_Click(); }, folder_ / "plain" / "New.esp"));
    ASSERT_EQ(messages_.Messages.size(), 1U);
    EXPECT_THAT(messages_.Messages[0].Text, HasSubstr("could not be saved (create"));
    EXPECT_EQ(file->SaveFileName, path.string());
    EXPECT_EQ(file->FileTitle, "Vivec.esp");
    EXPECT_TRUE(file->Changed());
    // A failed save through the dialog adds no recent entry, and the file's names, caption and
    // status text keep the old path.
    EXPECT_EQ(RecentPaths(), recent);
    EXPECT_EQ(FileButtonBar::Caption(window_->FileButtons()->Pressed()), QStringLiteral("Vivec.esp"));
    EXPECT_EQ(StatusText(), Text(path));
    EXPECT_EQ(state_.MainFormLockCount, 0);
    EXPECT_TRUE(Editor().Loaded());
}

// The file on disk is changed after it was opened. Save then asks first: No leaves the other
// version untouched, and Yes writes over it after backing it up.
TEST_F(SavingTest, aFileChangedOnDiskSinceItWasOpenedIsWrittenOverOnlyAfterAYes)
{
    const auto path = DataFile(dataFiles_ / "Ald-ruhn.esp");
    const auto file = OpenChanged(path);
    // Another program writes its own version of the file while it is open here.
    DataFileBuilder other;
    other.Header().Record("GMST").SubZ("NAME", "sTheirs").SubZ("STRV", "their text");
    const Bytes theirs = ReadWholeFile(other.Write(folder_ / "theirs.esp"));
    // The temporary stream truncates the file, writes the other bytes and is closed at the end of
    // the statement, before the save runs.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(theirs.data()), static_cast<std::streamsize>(theirs.size()));
    const std::string question = "The file '" + path.string()
        + "' has been changed on disk by another program since it was opened or saved here.\n\nSave anyway "
          "and write over the other program's version?";

    // The replies are consumed in order by the message boxes the save shows.
    messages_.Answers = { MsgAnswer::No };
    EXPECT_FALSE(AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string> { question });
    EXPECT_EQ(messages_.Messages.at(0).Buttons, MsgButtons::YesNoDefaultNo) << "Enter keeps their version";
    EXPECT_EQ(ReadWholeFile(path), theirs) << "No leaves the other program's version";
    EXPECT_FALSE(fs::exists(fs::path(path).concat(".bak")));
    EXPECT_TRUE(file->Changed());
    EXPECT_TRUE(Editor().Loaded());

    messages_.Messages.clear();
    messages_.Answers = { MsgAnswer::Yes };
    EXPECT_FALSE(AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string> { question });
    EXPECT_NE(ReadWholeFile(path), theirs);
    // After Yes, the backup holds the other program's bytes, not the bytes from when the file was
    // opened.
    EXPECT_EQ(ReadWholeFile(fs::path(path).concat(".bak")), theirs);
    EXPECT_FALSE(file->Changed());

    // What this program wrote itself is no change by another.
    messages_.Messages.clear();
    // After the program's own write, a second save asks nothing, so the state on disk must have
    // been recorded at the last save.
    file->MarkChanged();
    EXPECT_FALSE(AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt));
    EXPECT_TRUE(messages_.Messages.empty()) << messages_.Texts().front();
    EXPECT_FALSE(file->Changed());
}

// A file without write permission is refused before anything is staged or backed up, and the
// message says why.
TEST_F(SavingTest, aReadOnlyFileIsNotReplacedAndTheMessageSaysWhy)
{
    const auto path = DataFile(dataFiles_ / "Gnisis.esp");
    const Bytes before = ReadWholeFile(path);
    const auto file = OpenChanged(path);
    // Read-only by its permissions; the check reads them, so it holds for a privileged user too.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    EXPECT_FALSE(AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt));
    EXPECT_EQ(messages_.Texts(),
        std::vector<std::string> { "Error: The file '" + path.string()
            + "' could not be saved (it is read-only: its permissions let no one write it). The file already "
              "there is unchanged." });
    EXPECT_EQ(ReadWholeFile(path), before);
    // Masked with perms::all, so only the permission bits are compared and they must still be
    // 0444.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0444));
    EXPECT_EQ(Entries(dataFiles_), std::vector<std::string> { "Gnisis.esp" }) << "no backup, no staged file";
    EXPECT_TRUE(file->Changed());
    EXPECT_TRUE(Editor().Loaded());
}

// A clipboard whose Save As fails keeps its clipboard flag and title, and no new clipboard key is
// created.
TEST_F(SavingTest, aClipboardWhoseSaveFailsStaysTheClipboard)
{
    const auto clipboard = state_.ClipboardFile;
    window_->ClickFileButton(std::string(ClipboardKey));
    DataFile(folder_ / "plain");
    ASSERT_TRUE(
        AnsweringSaveDialog([this] { window_->mnuFileSaveAs_Click(); }, folder_ / "plain" / "Clip.esp"));
    EXPECT_EQ(messages_.Messages.size(), 1U);
    EXPECT_TRUE(clipboard->Clipboard);
    EXPECT_EQ(state_.ClipboardFile, clipboard);
    EXPECT_EQ(clipboard->FileTitle, "Clipboard");
    EXPECT_FALSE(files_->Exists("<Clipboard1>"));
}

// For both Save and Save As, among the calls made on the form since the command ran, the commit
// must come before the drop. Otherwise pending edits would be lost when the window unloads.
TEST_F(SavingTest, theEditorWindowCommitsItsFormBeforeItLetsGoOfItForTheSave)
{
    auto form = std::make_unique<RecordingForm>();
    const RecordingForm& recorded = *form;
    Editor().SetRecordForm(std::move(form));
    OpenChanged(DataFile(dataFiles_ / "Ald.esp"));

    for (const auto& save : std::vector<std::function<void()>> {
             [this] { window_->mnuFileSave_Click(); }, [this] { window_->mnuFileSaveAs_Click(); } }) {
        const auto before = recorded.Calls.size();
        (void)AnsweringSaveDialog(save, std::nullopt);
        // Only calls made since this round started, so the first round's calls do not satisfy the
        // second round.
        const std::vector<std::string> calls(
            recorded.Calls.begin() + static_cast<std::ptrdiff_t>(before), recorded.Calls.end());
        const auto commit = std::find(calls.begin(), calls.end(), "CommitFormEntries");
        const auto drop = std::find(calls.begin(), calls.end(), "DropFormEntries");
        EXPECT_NE(commit, calls.end());
        EXPECT_NE(drop, calls.end());
        // Both iterators point into the same vector, so comparing them compares call order.
        EXPECT_LT(commit, drop) << "the unload drops the form's entries";
    }
}

// Marks the window drops when it unloads for the save must also clear the file's marked flag and
// the commands that need marks.
TEST_F(SavingTest, theMarksTheEditorWindowDropsForTheSaveLeaveTheFileUnmarked)
{
    const auto file = OpenChanged(DataFile(dataFiles_ / "Vivec.esp"));
    (void)file->CheckedNodes->Add("GMST1", EditNone);
    // Recomputes the flag from CheckedNodes so the precondition below holds.
    Editor().UpdateMarkedFlag();
    ASSERT_TRUE(file->Marked());

    (void)AnsweringSaveDialog([this] { window_->mnuFileSave_Click(); }, std::nullopt);

    ASSERT_EQ(file->CheckedNodes->Count(), 0) << "the window lets go of the marks when it unloads";
    EXPECT_FALSE(file->Marked()) << "commands for marked entries must not be offered with none marked";
    EXPECT_FALSE(Command(CommandId::mnuEditUnmark)->isEnabled());
    EXPECT_FALSE(Command(CommandId::mnuEditEditMarked)->isEnabled());
}

/// The page of the main window as a FakePage, to see what the save asks of it.
class SavingWithFakePage : public MainWindowTest
{
protected:
    // UseFakePages is set before Start so the window starts with fake pages.
    SavingWithFakePage()
    {
        hooks_->UseFakePages = true;
        Start();
    }
};

// Even a Save As whose dialog is cancelled first asks the current page to save the file's pending
// edits, and asks exactly once.
TEST_F(SavingWithFakePage, everySaveCommitsTheFormsPendingEditsFirst)
{
    Open("NewFile", "NewFile")->MarkChanged();
    window_->RefreshFileButtons("NewFile");
    // Rejects each file dialog that opens; Acted counts how many did.
    ModalDriver<QFileDialog> cancel([](QFileDialog& dialog) { dialog.reject(); });
    window_->mnuFileSaveAs_Click();
    EXPECT_EQ(cancel.Acted(), 1);
    EXPECT_EQ(hooks_->LastPage->Calls, std::vector<std::string> { "Save NewFile" });
}

} // namespace
} // namespace sorlent::test
