/*
 * Tests opening data files in the main window: the Open dialog, several files at once, files
 * already open, missing, damaged and named-pipe files, failures during a load, undecodable field
 * bytes, and the recent files menu with its settings. Each test uses OpenFilesTest, which shows
 * the main window and has a Data Files folder where Plugin writes small plug-ins. The tests check
 * the workspace order, the current file key, the editor's tree, the messages shown and that the
 * window ends unlocked. A last test compares the tree's count for each record type in every corpus
 * file with counts read straight from the record headers.
 */
#include "editor/form/FieldBoxes.h"
#include "engine/DataFileFormat.h"
#include "platform/YieldHook.h"
#include "shell/OpenFilesFixture.h"
#include "support/Corpus.h"
#include "support/ModalDriver.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <gmock/gmock.h>

#include <span>
#include <stdexcept>
#include <sys/stat.h>

namespace sorlent::test {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The start of the message for a file that cannot be loaded; the tests add the path and the
// closing sentence.
const std::string UnableToLoad
    = "Warning! The Morrowind Sorlent Editor was unable to properly load the file ";

/// The number of records of each type in a data file, counted from its record headers.
std::map<std::string, int> RecordCounts(const std::filesystem::path& path)
{
    const Bytes bytes = ReadWholeFile(path);
    std::map<std::string, int> counts;
    // Walks the file one record at a time. Each step skips the fixed header size plus the record's
    // stated size, so sub-records are never parsed.
    for (std::size_t position = 0; position < bytes.size();) {
        const auto header = RecordHeader::Read(std::span(bytes).subspan(position));
        // Stops at the first position where RecordHeader::Read returns no header, and returns the
        // counts gathered up to that point.
        if (!header)
            break;
        ++counts[header->RecordType];
        position += RecordHeaderSize + static_cast<std::size_t>(header->Size);
    }
    return counts;
}

TEST_F(OpenFilesTest, theOpenDialogReadsTheChosenFileAndShowsIt)
{
    const auto plugin = Plugin("Balmora.esp", 3);
    QStringList filters;
    QString selectedFilter;
    QString folder;
    // Reads the dialog's filters, the chosen filter and the starting folder while the dialog is
    // open, then picks the plug-in.
    ModalDriver<QFileDialog> driver([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        selectedFilter = dialog.selectedNameFilter();
        folder = dialog.directory().absolutePath();
        ChooseFile(dialog, plugin);
    });

    Command(CommandId::mnuFileOpen)->trigger();
    ASSERT_EQ(driver.Acted(), 1);
    // The dialog starts in the data folder that the fixture set on the state.
    EXPECT_EQ(folder.toStdString(), dataFiles_.string());
    ASSERT_EQ(filters.size(), 5);
    EXPECT_TRUE(selectedFilter.startsWith(QStringLiteral("Morrowind Data Files (*.esm;*.esp;*.ess)")));

    // A file opened from disk is keyed by its full path.
    EXPECT_EQ(OpenKeys(), std::vector<std::string> { plugin.string() });
    EXPECT_EQ(state_.CurrentFileKey, plugin.string());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Balmora.esp - Morrowind Sorlent Editor 0.91 beta"));
    EXPECT_EQ(FileButtonBar::Key(window_->FileButtons()->Pressed()), plugin.string());
    EXPECT_EQ(Editor().CurrentFile, files_->Item(plugin.string()));
    EXPECT_EQ(Editor().TreeModel().Find("GMST")->Data.Text, "Game Settings  (3)");
    EXPECT_EQ(RecentPaths(), std::vector<std::string> { plugin.string() });
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_TRUE(window_->FileButtons()->isEnabled());
    EXPECT_TRUE(window_->findChild<QTabBar*>(QStringLiteral("EditTab"))->isEnabled());
    // A lock count of zero, together with the window, the file buttons and the tab bar all
    // enabled, shows the load released every lock it took.
    EXPECT_EQ(state_.MainFormLockCount, 0);
    // The streamed text is only evaluated when the check fails, which means there is at least one
    // message, so front() has an element.
    EXPECT_TRUE(messages_.Messages.empty()) << messages_.Texts().front();
}

TEST_F(OpenFilesTest, cancelInTheDialogOpensNothingAndSaysNothing)
{
    // Rejected at once; the command must end without opening a file, showing a message or leaving
    // the window disabled.
    ModalDriver<QFileDialog> driver([](QFileDialog& dialog) { dialog.reject(); });
    Command(CommandId::mnuFileOpen)->trigger();
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_TRUE(OpenKeys().empty());
    EXPECT_TRUE(messages_.Messages.empty());
    EXPECT_TRUE(window_->isEnabled());
}

TEST_F(OpenFilesTest, theDataFilesFilterMatchesExtensionsInAnyCase)
{
    for (const char* name : { "A.ESP", "b.esm", "c.Ess", "d.txt" })
        Plugin(name);
    QStringList listed;
    ModalDriver<QFileDialog> driver([&listed](QFileDialog& dialog) {
        auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
        // The dialog's file model fills in its rows after the dialog opens. The test waits for the
        // first row, then waits briefly for the rest before reading them.
        EXPECT_TRUE(QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) > 0; }));
        QTest::qWait(50);
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            listed << list->model()->index(row, 0, list->rootIndex()).data().toString();
        dialog.reject();
    });
    Command(CommandId::mnuFileOpen)->trigger();
    // Sorted so the check does not depend on the order in which the dialog lists the files.
    listed.sort();
    EXPECT_EQ(
        listed, (QStringList { QStringLiteral("A.ESP"), QStringLiteral("b.esm"), QStringLiteral("c.Ess") }));
}

TEST_F(OpenFilesTest, severalFilesAreReadLastFirstAndTheFirstIsShown)
{
    const auto a = Plugin("a.esp");
    const auto b = Plugin("b.esp");
    const auto c = Plugin("c.esp");
    // Chosen as a, b, c. They are read from the last, so c is first in the workspace, while a, the
    // first chosen, is shown and heads the recent list.
    OpenFileList(*window_, { a, b, c });

    EXPECT_EQ(OpenKeys(), (std::vector<std::string> { c.string(), b.string(), a.string() }));
    EXPECT_EQ(state_.CurrentFileKey, a.string());
    EXPECT_EQ(Editor().ShownFileKey, a.string());
    EXPECT_EQ(RecentPaths(), (std::vector<std::string> { a.string(), b.string(), c.string() }));
}

TEST_F(OpenFilesTest, aFileAlreadyOpenIsPassedOverAndTheShownFileStays)
{
    const auto a = Plugin("a.esp");
    const auto b = Plugin("b.esp");
    OpenFileList(*window_, { a });
    OpenFileList(*window_, { b });
    window_->ClickFileButton(a.string());

    // Both entries name a, the second with an extra "." part. Neither adds a workspace entry, so
    // the duplicate check looks past the "." part.
    OpenFileList(*window_, { a, dataFiles_ / "." / "a.esp" });
    EXPECT_EQ(OpenKeys(), (std::vector<std::string> { a.string(), b.string() }));
    EXPECT_EQ(state_.CurrentFileKey, a.string());
    EXPECT_EQ(Editor().ShownFileKey, a.string());
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(OpenFilesTest, aMissingFileIsReportedAndTheOtherChosenFilesStillOpen)
{
    const auto a = Plugin("a.esp");
    const auto c = Plugin("c.esp");
    const auto missing = dataFiles_ / "gone.esp";
    // The missing file sits between two good ones; reading from the last, c opens before the error
    // and a opens after it.
    OpenFileList(*window_, { a, missing, c });

    EXPECT_EQ(messages_.Texts(),
        std::vector<std::string> { "Error: The file does not exist\n" + missing.string() });
    EXPECT_EQ(OpenKeys(), (std::vector<std::string> { c.string(), a.string() }));
    EXPECT_EQ(state_.CurrentFileKey, a.string());
    EXPECT_EQ(RecentPaths(), (std::vector<std::string> { a.string(), c.string() }));
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

TEST_F(OpenFilesTest, aDamagedFileOpensWithTheRecordsBeforeTheDamageAndOneWarning)
{
    const auto a = Plugin("a.esp");
    // Too short to hold a header; and one whose last record is cut off, of which the load reads the rest.
    const auto tooShort = DataFileBuilder().Header().Write(dataFiles_ / "short.esp");
    std::filesystem::resize_file(tooShort, 200);
    const auto cutOff = Plugin("cut.esp", 40);
    std::filesystem::resize_file(cutOff, std::filesystem::file_size(cutOff) - 5);
    const auto cutOffSize = std::filesystem::file_size(cutOff);

    OpenFileList(*window_, { a, tooShort, cutOff });
    // One message for each file, read last first: where the damaged one stopped, and the one not opened.
    const auto texts = messages_.Texts();
    ASSERT_EQ(texts.size(), 2U);
    // This file does open, so its warning must not speak of a mis-reported count or of the file
    // not being opened.
    EXPECT_THAT(texts[0],
        AllOf(StartsWith("Warning: The file '" + cutOff.string() + "' is damaged: the record 40 at offset"),
            Not(HasSubstr("mis-reported")), Not(HasSubstr("not opened"))));
    EXPECT_EQ(texts[1], UnableToLoad + tooShort.string() + ".\n\nThe file is not opened.");
    EXPECT_THAT(OpenKeys(), testing::UnorderedElementsAre(a.string(), cutOff.string()));
    const auto damaged = files_->Item(cutOff.string());
    EXPECT_EQ(damaged->RecordCount, 39) << "the header and every whole setting";
    EXPECT_TRUE(damaged->Changed());
    EXPECT_FALSE(damaged->FileExists) << "a save asks for a name";
    EXPECT_THAT(RecentPaths(), testing::UnorderedElementsAre(a.string(), cutOff.string()));
    EXPECT_TRUE(Command(CommandId::mnuFileSave)->isEnabled());
    EXPECT_EQ(std::filesystem::file_size(tooShort), 200U) << "the originals are left as they were";
    EXPECT_EQ(std::filesystem::file_size(cutOff), cutOffSize);
}

TEST_F(OpenFilesTest, aNamedPipeNamedLikeAPluginIsRefusedWithOneMessageAndNoWait)
{
    const auto pipe = dataFiles_ / "x.esp";
    // Nothing ever writes to this pipe, so any attempt to read it would block; the test finishing
    // shows the file is refused before it is read.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ModalDriver<QFileDialog> driver([&](QFileDialog& dialog) { ChooseFile(dialog, pipe); });

    Command(CommandId::mnuFileOpen)->trigger();
    ASSERT_EQ(driver.Acted(), 1);
    EXPECT_EQ(messages_.Texts(),
        std::vector<std::string> { "Error: The file '" + pipe.string()
            + "' cannot be opened: it is a named pipe, not a regular file.\n\nThe file is not opened." });
    EXPECT_TRUE(OpenKeys().empty());
    // A refused file is not added to the recent list either.
    EXPECT_TRUE(RecentPaths().empty());
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

TEST_F(OpenFilesTest, aLoadThatFailsAfterWarningStillShowsTheWarningAndThenTheFailure)
{
    const auto cutOff = Plugin("cut.esp", 3);
    std::filesystem::resize_file(cutOff, std::filesystem::file_size(cutOff) - 5);
    // The damage is told, the header's count corrected, and then the reference index's first report
    // fails.
    const ScopedYieldHook failing([&] {
        // The hook runs each time the load yields. It throws only once the cut file is in the
        // workspace and marked changed, which is after its damage warning; until then it processes
        // events as usual.
        if (files_->Exists(cutOff.string()) && files_->Item(cutOff.string())->Changed())
            throw std::runtime_error("The index could not be built");
        QCoreApplication::processEvents();
    });
    ModalDriver<QFileDialog> driver([&](QFileDialog& dialog) { ChooseFile(dialog, cutOff); });

    Command(CommandId::mnuFileOpen)->trigger();
    ASSERT_EQ(driver.Acted(), 1);
    const auto texts = messages_.Texts();
    // PrintToString puts every message into the failure output.
    ASSERT_EQ(texts.size(), 2U) << testing::PrintToString(texts);
    EXPECT_THAT(texts[0], StartsWith("Warning: The file '" + cutOff.string() + "' is damaged"));
    EXPECT_EQ(texts[1], "Error: The index could not be built");
}

TEST_F(OpenFilesTest, bytesThatCannotBeDecodedAreOneMessageForTheFileNamingTheFirstPlace)
{
    // Three game settings whose numbers are cut short: two bytes where four are read.
    DataFileBuilder builder;
    builder.Header();
    for (const char* name : { "fBroken1", "fBroken2", "fBroken3" })
        builder.Record("GMST").SubZ("NAME", name).Sub("FLTV", Bytes { 1, 2 });
    const auto plugin = builder.Write(dataFiles_ / "Broken.esp");
    OpenFileList(*window_, { plugin });
    ASSERT_EQ(OpenKeys(), std::vector<std::string> { plugin.string() });

    // Each record shown decodes its fields; the file is told once, at the first, with the count of the
    // places in the records not shown yet.
    RecordTreeModel& tree = Editor().TreeModel();
    // Clicks the category node and then each record, GMST1 twice; the single message below shows
    // that neither the later records nor the repeated click report again.
    for (const char* key : { "GMST", "GMST1", "GMST2", "GMST3", "GMST1" })
        Editor().Tree1_NodeClick(tree.IndexOf(tree.Find(key)));
    EXPECT_EQ(messages_.Texts(),
        std::vector<std::string> {
            "Error: Attempted to cast Bytes failed. Data may have been unintentionally "
            "modified. Saving this file will probably produce a corrupt and unusable "
            "file.\n\nFile: "
            + plugin.string()
            + "\nFirst at: record GMST1 ('fBroken1'), subrecord FLTV at byte 17 of the record, field Value "
              "at "
              "byte 0 of the subrecord\n2 more failures in this file." });

    // The field shows no value the file does not hold: it is empty and greyed, and says what is there.
    const auto boxes = Editor().findChildren<NumberBox*>(QStringLiteral("txtSingleEntry"));
    // The form for the shown setting has exactly one value box of this name.
    ASSERT_EQ(boxes.size(), 1);
    const NumberBox& value = *boxes.front();
    EXPECT_EQ(value.text(), QString());
    EXPECT_FALSE(value.isEnabled());
    const QString told = QStringLiteral(
        "Undecodable: the file holds only 2 bytes here (01 02), too few for this number. The bytes are kept "
        "as they are.");
    // The tooltip and the accessible description carry the same text, so a screen reader user
    // hears what the tooltip shows.
    EXPECT_EQ(value.toolTip(), told);
    EXPECT_EQ(value.accessibleDescription(), told);
}

TEST_F(OpenFilesTest, theRecentListSitsAboveTheExitSeparatorAndItsEntriesOpenTheirFiles)
{
    std::vector<std::filesystem::path> plugins;
    // Six plug-ins for a list that holds five, so p1, the first one opened, drops off.
    for (int n = 1; n <= 6; ++n)
        plugins.push_back(Plugin("p" + std::to_string(n) + ".esp"));
    for (const auto& plugin : plugins)
        OpenFileList(*window_, { plugin });

    auto* fileMenu = window_->findChild<QMenu*>(QStringLiteral("mnuFile"));
    QStringList tail;
    const auto actions = fileMenu->actions();
    // Lists the File menu from the Dump item to its end, writing separators as "-", to check where
    // the recent entries sit.
    for (auto position = actions.indexOf(Command(CommandId::mnuFileDump)); position < actions.size();
         ++position)
        tail << (actions[position]->isSeparator() ? QStringLiteral("-") : actions[position]->text());
    EXPECT_EQ(tail,
        (QStringList { QStringLiteral("&Dump to Text File"), QStringLiteral("-"),
            QStringLiteral("&1. p6.esp"), QStringLiteral("&2. p5.esp"), QStringLiteral("&3. p4.esp"),
            QStringLiteral("&4. p3.esp"), QStringLiteral("&5. p2.esp"), QStringLiteral("-"),
            QStringLiteral("E&xit") }));
    EXPECT_EQ(state_.RecentFileCount, 5);

    // Closed meanwhile (as the workspace closes it), then opened from its entry.
    files_->Remove(plugins[2].string());
    // Items() starts with the separator, so index 4 is the fourth entry, "&4. p3.esp", which is
    // plugins[2].
    RecentFilesMenu::Of(*window_).Items()[4]->trigger();
    EXPECT_TRUE(files_->IsOpen(plugins[2].string()));
    // Opening a file from its entry moves it to the front of the list.
    EXPECT_EQ(RecentPaths().front(), plugins[2].string());
    EXPECT_EQ(state_.CurrentFileKey, plugins[2].string());

    // An entry whose file has gone is reported and stays listed.
    std::filesystem::remove(plugins[5]);
    files_->Remove(plugins[5].string());
    const auto listed = RecentPaths();
    // mnuFileRecent_Click takes a 1-based entry number, so the path's position in the list is
    // found and one is added to it.
    const int entry = 1 + int(std::find(listed.begin(), listed.end(), plugins[5].string()) - listed.begin());
    RecentFilesMenu::Of(*window_).mnuFileRecent_Click(entry);
    EXPECT_EQ(messages_.Texts().back(), "Error: The file does not exist\n" + plugins[5].string());
    // Still five entries: the failed open did not drop the missing file from the list.
    EXPECT_EQ(RecentFilesMenu::Of(*window_).List().Count(), 5);
    EXPECT_EQ(state_.CurrentFileKey, plugins[2].string()) << "the file shown before is shown again";
}

TEST_F(OpenFilesTest, theRecentListIsReadFromAndWrittenToTheSettings)
{
    (void)state_.AppSettings->SetVar("RecentFiles", "old.esp", "/data/old.esp");
    (void)state_.AppSettings->SetVar("RecentFiles", "new.esp", "/data/new.esp");
    RecentFilesMenu& recent = RecentFilesMenu::Of(*window_);
    recent.LoadRecentFiles();
    // The variable stored last is listed first.
    EXPECT_EQ(RecentPaths(), (std::vector<std::string> { "/data/new.esp", "/data/old.esp" }));
    // Three items: the leading separator and the two entries.
    EXPECT_EQ(recent.Items().size(), 3);
    EXPECT_TRUE(recent.Items().front()->isSeparator());

    recent.AddRecentFile("third.esp", "/data/third.esp");
    recent.SaveRecentFiles();
    EXPECT_EQ(state_.AppSettings->GetVar("RecentFiles", "third.esp"), "/data/third.esp");
    EXPECT_EQ(state_.AppSettings->Groups().Item("RecentFiles")->Variables().Item(1)->Name, "old.esp");
}

/// Opening each corpus file lists every record type the file holds, with the number of its records.
TEST_F(OpenFilesTest, eachCorpusFileShowsItsCategoriesWithTheirCounts)
{
    SORLENT_REQUIRE_CORPUS();
    for (const auto& path : CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        // The expected counts come from the raw record headers, without going through the editor's
        // reader.
        const auto expected = RecordCounts(path);

        OpenFileList(*window_, { path });
        ASSERT_TRUE(files_->IsOpen(path.string()));
        ASSERT_EQ(Editor().ShownFileKey, path.string());
        const RecordTreeModel& model = Editor().TreeModel();
        int black = 0;
        // Each top-level node stands for a record type. A type the file lacks must be drawn in
        // grey, and a type it holds must end with its count.
        for (const auto& node : model.Root().Children) {
            const auto count = expected.find(node->Data.Key);
            if (count == expected.end()) {
                EXPECT_EQ(node->Data.ForeColor, QColor(0xA0, 0xA0, 0xA0)) << node->Data.Key;
                continue;
            }
            ++black;
            // Node text has the form "Game Settings  (3)": two spaces, then the count in
            // parentheses.
            EXPECT_TRUE(node->Data.Text.ends_with("  (" + std::to_string(count->second) + ")"))
                << node->Data.Key << ": " << node->Data.Text;
        }
        // Every type found in the headers must have its own node, so the number of counted nodes
        // equals the number of header types.
        EXPECT_EQ(black, int(expected.size()));
        // Removed so that the next corpus file opens on its own and becomes the shown file.
        files_->Remove(path.string());
    }
}

} // namespace
} // namespace sorlent::test
