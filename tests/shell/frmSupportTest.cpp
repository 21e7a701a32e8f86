/*
 * Tests the support files dialog, frmSupport, by driving its widgets over a temporary game data
 * folder. The fixture writes data files and plug-ins into that folder, opens some of them in the
 * workspace and makes one current, then builds the dialog over the application state. Each test
 * clicks grid cells or buttons, or lets ModalDriver act on the modal dialogs that ShowSupportFiles
 * and ShowIndexManager open. It then checks the grid, the plug-in list, the scripted messages and
 * the header. The header is read twice over: HeaderFields walks its packed bytes and MastersOf
 * reads the parsed master list, so a test can check the order of the MAST and DATA pairs as
 * written.
 */
#include "shell/frmSupport.h"

#include "engine/esfile.h"
#include "model/LittleEndian.h"
#include "platform/YieldHook.h"
#include "shell/ClipboardFiles.h"
#include "shell/GameDataFolderFixture.h"
#include "shell/MainWindowFixture.h"
#include "shell/frmIndex.h"
#include "support/Accessible.h"
#include "support/DataFileBuilder.h"
#include "support/KeyPanelChecks.h"
#include "support/KeyboardPath.h"
#include "support/ModalDriver.h"
#include "workspace/esFiles.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;

using MasterList = std::vector<std::pair<std::string, std::int64_t>>;

/// The subrecords of a packed header as "TYPE", "MAST name" or "DATA size", in the order of its bytes.
std::vector<std::string> HeaderFields(const esfile& file)
{
    // The header is record 0 of the file, and the walk below needs its packed bytes, so an
    // unpacked header fails here.
    const tesRecord& header = file.RecordView(0);
    EXPECT_TRUE(header.Packed);
    const std::span<const std::uint8_t> body(header.Data.data(), header.Data.size());
    std::vector<std::string> fields;
    // Each subrecord is a 4-byte type, a 4-byte little-endian size and that many bytes of data. A
    // MAST holding "A.esm" plus its zero has size 6, so `at` moves on by 14. A tail shorter than 8
    // bytes ends the loop.
    for (std::size_t at = 0; at + 8 <= body.size();) {
        const std::string type(body.begin() + at, body.begin() + at + 4);
        const auto size = static_cast<std::size_t>(ReadLE<std::int32_t>(body, at + 4));
        const auto data = body.subspan(at + 8, size);
        // The last byte of a MAST is dropped as its terminating zero, and a DATA is read as a
        // 64-bit size, so "DATA 111" can be compared as text.
        if (type == "MAST")
            fields.push_back(type + " " + std::string(data.begin(), data.end() - 1));
        else if (type == "DATA")
            fields.push_back(type + " " + std::to_string(ReadLE<std::int64_t>(data, 0)));
        else
            fields.push_back(type);
        at += 8 + size;
    }
    return fields;
}

/// The status text as a screen reader reads it: the last of the status bar's children, after the key panels.
QString StatusTextOf(QDialog& dialog)
{
    // An empty list of children gives an empty string rather than an error.
    const auto names = AccessibleChildNames(dialog.findChild<QStatusBar*>(QStringLiteral("Status1")));
    return names.isEmpty() ? QString() : names.back();
}

// Reads the workspace's parsed master list in its own order, as name and recorded size, in
// contrast to the header bytes HeaderFields reads.
MasterList MastersOf(const esfile& file)
{
    MasterList masters;
    for (const auto& entry : *file.esMasterFiles)
        masters.emplace_back(entry->Key, entry->Size);
    return masters;
}

// Fixture that gives each test a data folder (dataFiles_), a folder outside it (folder_), the
// workspace (files_), the application state and the scripted messages.
class frmSupportTest : public GameDataFolderTest<esFiles>
{
protected:
    /// Writes a plug-in whose header holds `before` (subrecord types with 4 bytes each), the pairs that
    /// name `masters` and `after`, followed by one game setting.
    static fs::path Plugin(const fs::path& file, const MasterList& masters,
        const std::vector<std::string>& after = {}, const std::vector<std::string>& before = {})
    {
        // Subrecords named in `before` come first, then each master as a MAST and DATA pair, then
        // those in `after`, so a test can place other subrecords on either side of the pairs.
        DataFileBuilder builder;
        builder.Header();
        for (const std::string& type : before)
            builder.Sub(type, Fields().Long(7));
        for (const auto& [name, size] : masters)
            builder.Master(name, size);
        for (const std::string& type : after)
            builder.Sub(type, Fields().Long(7));
        builder.Record("GMST").SubZ("NAME", "sSetting").SubZ("STRV", "text");
        // The parent is created so that plug-ins can go into nested folders such as "one" and
        // "two".
        fs::create_directories(file.parent_path());
        return builder.Write(file);
    }
    /// Writes a data file with a header and `records` game settings into the data folder.
    fs::path DataFile(const std::string& name, std::size_t records = 1)
    {
        DataFileBuilder builder;
        builder.Header();
        // Each setting gets its own name, "s0", "s1" and so on, and every added record makes the
        // file larger on disk, which lets tests tell a size on disk from a recorded one.
        for (std::size_t i = 0; i < records; ++i)
            builder.Record("GMST").SubZ("NAME", "s" + std::to_string(i)).SubZ("STRV", "text");
        return builder.Write(dataFiles_ / name);
    }
    /// Opens `path` as an ordinary file of the workspace and makes it the current file.
    std::shared_ptr<esfile> Open(const fs::path& path, const std::string& title = {})
    {
        // The workspace key is the full path string, which is also what becomes the current file
        // key.
        auto file = files_->Add(path.string());
        file->FileTitle = title.empty() ? path.filename().string() : title;
        // A load that fails is reported here but still returns the entry, so the test goes on.
        EXPECT_EQ(file->LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);
        state_.CurrentFileKey = path.string();
        return file;
    }

    // These lookups dereference findChild directly, so a renamed widget crashes the test rather
    // than failing an expectation.
    static QTableWidget& Grid(frmSupport& dialog) { return *dialog.findChild<QTableWidget*>("sggSupport"); }
    static QListWidget& Plugins(frmSupport& dialog) { return *dialog.findChild<QListWidget*>("lstPlugin"); }
    static QPushButton& Button(frmSupport& dialog, const char* name)
    {
        return *dialog.findChild<QPushButton*>(name);
    }
    static int RowOf(frmSupport& dialog, const std::string& name)
    {
        // Searches every column for an exact match and takes the first row found. A missing name
        // fails an expectation and gives -1.
        const auto found = Grid(dialog).findItems(QString::fromStdString(name), Qt::MatchExactly);
        EXPECT_FALSE(found.empty()) << name;
        return found.empty() ? -1 : found.front()->row();
    }
    static void Click(frmSupport& dialog, const std::string& name, int column)
    {
        // Emits the grid's cellClicked signal directly, so the dialog's handler runs without a
        // mouse event or any cell geometry.
        emit Grid(dialog).cellClicked(RowOf(dialog, name), column);
    }
    /// The file names the grid lists, in its order.
    static std::vector<std::string> Names(frmSupport& dialog)
    {
        std::vector<std::string> names;
        for (int row = 0; row < Grid(dialog).rowCount(); ++row)
            names.push_back(Grid(dialog).item(row, frmSupport::File)->text().toStdString());
        return names;
    }
    static bool Ticked(frmSupport& dialog, const std::string& name)
    {
        return Grid(dialog).item(RowOf(dialog, name), frmSupport::Dependency)->checkState() == Qt::Checked;
    }
    static std::string LoadedText(frmSupport& dialog, const std::string& name)
    {
        return Grid(dialog).item(RowOf(dialog, name), frmSupport::Loaded)->text().toStdString();
    }
};

TEST_F(frmSupportTest, listsTheFilesThatAreNotSupportFilesAndShowsTheCurrentOnesDependencies)
{
    // Tribunal.esm exists on disk and is also opened as a support file; Extra.esp exists only on
    // disk.
    DataFile("Morrowind.esm");
    const fs::path support = DataFile("Tribunal.esm");
    DataFile("Extra.esp");
    const auto plugin = Open(Plugin(dataFiles_ / "Mine.esp", { { "Morrowind.esm", 100 } }));
    const auto loaded = files_->Add(support.string());
    loaded->FileTitle = "Tribunal.esm";
    loaded->IsSupport = true;

    frmSupport dialog(state_);

    // The list holds the clipboard and Mine.esp but not Tribunal.esm, which is a support file.
    ASSERT_EQ(Plugins(dialog).count(), 2);
    EXPECT_EQ(Plugins(dialog).item(0)->text(), QString::fromStdString(std::string(ClipboardTitle)));
    EXPECT_EQ(Plugins(dialog).item(1)->text(), QStringLiteral("Mine.esp"));
    // The current file is the one selected when the dialog opens.
    EXPECT_EQ(Plugins(dialog).currentRow(), 1);
    EXPECT_EQ(dialog.findChild<QLabel*>("Label3")->text(), QStringLiteral("Support Files for Mine.esp"));
    // Mine.esp names Morrowind.esm as a master, so its row is ticked; Tribunal.esm is loaded but
    // is not a master.
    EXPECT_TRUE(Ticked(dialog, "Morrowind.esm"));
    EXPECT_FALSE(Ticked(dialog, "Tribunal.esm"));
    EXPECT_EQ(LoadedText(dialog, "Tribunal.esm"), "Loaded");
    EXPECT_EQ(LoadedText(dialog, "Extra.esp"), "Click to Load");
    // A file not yet loaded offers "Click to Load" in blue.
    EXPECT_EQ(Grid(dialog).item(RowOf(dialog, "Extra.esp"), frmSupport::Loaded)->foreground().color(),
        QColor(0, 0, 255));
    // Cancel stays disabled until something is edited.
    EXPECT_FALSE(Button(dialog, "cmdCancel").isEnabled());
}

TEST_F(frmSupportTest, theSelectedFileIsNotOfferedAsItsOwnMasterWhateverTheCaseOfItsName)
{
    DataFile("Morrowind.esm");
    DataFile("Other.esp");
    // OTHER.ESP lies outside the data folder, so only its name, differing from Other.esp by case,
    // ties it to that row.
    Open(Plugin(folder_ / "OTHER.ESP", {}));
    Open(Plugin(dataFiles_ / "Mine.esp", {}));
    frmSupport dialog(state_);
    ASSERT_EQ(Plugins(dialog).currentItem()->text(), QStringLiteral("Mine.esp"));
    // Mine.esp is current and is left out; OTHER.ESP is not in the data folder, so Other.esp is
    // the only other file listed.
    EXPECT_EQ(Names(dialog), (std::vector<std::string> { "Morrowind.esm", "Other.esp" }));
    Grid(dialog).setCurrentCell(RowOf(dialog, "Other.esp"), frmSupport::Dependency);

    // Row 1 is OTHER.ESP: the clipboard is row 0 and the files follow in the order they were
    // opened.
    Plugins(dialog).setCurrentRow(1);

    ASSERT_EQ(Plugins(dialog).currentItem()->text(), QStringLiteral("OTHER.ESP"));
    // Other.esp drops out because it matches the selected OTHER.ESP whatever the case, and
    // Mine.esp comes in.
    EXPECT_EQ(Names(dialog), (std::vector<std::string> { "Morrowind.esm", "Mine.esp" }));
    EXPECT_EQ(Grid(dialog).currentRow(), 0) << "the current file is gone: the first one is current";
    // Mine.esp reads "Loaded" because it is open in the workspace.
    EXPECT_EQ(LoadedText(dialog, "Mine.esp"), "Loaded");
    Grid(dialog).setCurrentCell(RowOf(dialog, "Mine.esp"), frmSupport::Dependency);

    Plugins(dialog).setCurrentRow(2);

    EXPECT_EQ(Names(dialog), (std::vector<std::string> { "Morrowind.esm", "Other.esp" }));
    EXPECT_EQ(Grid(dialog).currentRow(), 0);
    Grid(dialog).setCurrentCell(RowOf(dialog, "Other.esp"), frmSupport::Dependency);
    // Row 0 is the clipboard, which is not a file on disk, so every data file is listed.
    Plugins(dialog).setCurrentRow(0);
    EXPECT_EQ(Names(dialog), (std::vector<std::string> { "Morrowind.esm", "Mine.esp", "Other.esp" }));
    EXPECT_EQ(Grid(dialog).currentRow(), RowOf(dialog, "Other.esp")) << "the current file stays current";
    EXPECT_EQ(Grid(dialog).currentColumn(), frmSupport::Dependency);
}

TEST_F(frmSupportTest, theStatusBarShowsTheKeyboardStatesBeforeTheStepText)
{
    DataFile("Morrowind.esm");
    frmSupport dialog(state_);
    dialog.show();
    ExpectKeyPanelsBeforeText(dialog, "Status1Text");
    ExpectInsertKeyShown(dialog);
}

TEST_F(frmSupportTest, tabLeavesTheGridForTheButtonsAndTheArrowsMoveWithinIt)
{
    DataFile("Morrowind.esm");
    DataFile("Extra.esp");
    Open(Plugin(dataFiles_ / "Mine.esp", { { "Morrowind.esm", 100 } }));
    frmSupport dialog(state_);
    // Moves keyboard focus into the grid before keys are sent to it.
    ASSERT_TRUE(FocusIn(dialog, Grid(dialog)));
    Grid(dialog).setCurrentCell(0, frmSupport::File);

    QTest::keyClick(&Grid(dialog), Qt::Key_Down);
    EXPECT_EQ(Grid(dialog).currentRow(), 1);
    // The three focus stops that follow the grid are the buttons, so Tab does not walk through the
    // cells.
    EXPECT_EQ(FocusPath(3),
        (std::vector<QWidget*> {
            &Button(dialog, "cmdMarkAll"), &Button(dialog, "cmdSupportFiles"), &Button(dialog, "cmdOK") }));
}

TEST_F(frmSupportTest, tickingAndUntickingKeepsTheListAndTheHeaderButFlagsTheFile)
{
    // Other.esm is a data file that Mine.esp does not yet name as a master.
    DataFile("Other.esm");
    // A "MAST" without its "DATA": rewriting the header would add one.
    DataFileBuilder builder;
    // First.esm is written as a bare MAST through Sub, while Second.esm gets a full pair through
    // Master.
    builder.Header().Sub("MAST", Fields().TextZ("First.esm")).Master("Second.esm", 5);
    builder.Write(dataFiles_ / "Mine.esp");
    const auto plugin = Open(dataFiles_ / "Mine.esp");
    // Keeps the header bytes from before any edit, to compare after OK.
    const auto before = HeaderFields(*plugin);
    frmSupport dialog(state_);

    Click(dialog, "Other.esm", frmSupport::Dependency);
    EXPECT_TRUE(Ticked(dialog, "Other.esm"));
    // The space bar toggles the current cell as a click does.
    Grid(dialog).setCurrentCell(RowOf(dialog, "Other.esm"), frmSupport::Dependency);
    QTest::keyClick(&Grid(dialog), Qt::Key_Space);
    EXPECT_FALSE(Ticked(dialog, "Other.esm"));
    // Ticking and unticking back again still enables Cancel, so it tracks edits rather than the
    // net result.
    EXPECT_TRUE(Button(dialog, "cmdCancel").isEnabled());
    Button(dialog, "cmdOK").click();

    // The file counts as changed even though its header comes out the same.
    EXPECT_TRUE(plugin->Changed());
    EXPECT_EQ(HeaderFields(*plugin), before);
    // First.esm has no DATA, so its recorded size reads as 0.
    EXPECT_EQ(MastersOf(*plugin), (MasterList { { "First.esm", 0 }, { "Second.esm", 5 } }));
}

TEST_F(frmSupportTest, okPutsTheEditedPairsWhereTheOldOnesStoodWithTheSizeOnDisk)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> before;
        MasterList masters;
        std::vector<std::string> after;
        std::vector<std::string> expected;
    };
    // The size is taken from the file just written, so the expected DATA matches what the dialog
    // reads from disk.
    const std::string extraSize = std::to_string(fs::file_size(DataFile("Extra.esp")));
    // Morrowind.esm gets 3 records so its size on disk differs from the recorded 111. A DATA of
    // 111 after OK shows that a master left ticked keeps its recorded size.
    DataFile("Morrowind.esm", 3);
    const std::vector<Case> cases {
        { "others after the pairs", {}, { { "Morrowind.esm", 111 } }, { "SCRD", "SCRS" },
            { "HEDR", "MAST Morrowind.esm", "DATA 111", "MAST Extra.esp", "DATA " + extraSize, "SCRD",
                "SCRS" } },
        { "others around the pairs", { "SCRD" }, { { "Morrowind.esm", 111 } }, { "SCRS" },
            { "HEDR", "SCRD", "MAST Morrowind.esm", "DATA 111", "MAST Extra.esp", "DATA " + extraSize,
                "SCRS" } },
        { "no pairs", {}, {}, { "SCRD", "SCRS" },
            { "HEDR", "MAST Extra.esp", "DATA " + extraSize, "SCRD", "SCRS" } },
    };
    for (const Case& each : cases) {
        // Empties the workspace so each case's dialog sees only its own plug-in.
        files_->clear(true);
        // The plug-in lies outside the data folder, so it is never listed among the files it can
        // name.
        const auto plugin = Open(Plugin(folder_ / "Mine.ess", each.masters, each.after, each.before));
        frmSupport dialog(state_);

        // Extra.esp is added, and the header written on OK puts its pair after the existing pairs,
        // or where they would be.
        Click(dialog, "Extra.esp", frmSupport::Dependency);
        Button(dialog, "cmdOK").click();

        EXPECT_EQ(HeaderFields(*plugin), each.expected) << each.name;
        EXPECT_EQ(MastersOf(*plugin).back(),
            (std::pair<std::string, std::int64_t>("Extra.esp", std::stoll(extraSize))))
            << each.name;
        // OK closes the dialog.
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(frmSupportTest, aMasterTickedAgainKeepsItsPlaceAndTakesItsSizeOnDisk)
{
    // First.esm and Third.esm get 2 and 3 records, so their sizes on disk differ from each other
    // and from the recorded 111 and 333.
    const std::string firstSize = std::to_string(fs::file_size(DataFile("First.esm", 2)));
    const std::string thirdSize = std::to_string(fs::file_size(DataFile("Third.esm", 3)));
    DataFile("Second.esm");
    DataFile("Added.esp");
    const auto plugin = Open(
        Plugin(folder_ / "Mine.esp", { { "First.esm", 111 }, { "Second.esm", 5 }, { "Third.esm", 333 } }));
    frmSupport dialog(state_);

    // Both stale masters are unticked, a new one ticked, then the stale ones ticked again, last first.
    for (const char* name : { "First.esm", "Third.esm", "Added.esp", "Third.esm", "First.esm" })
        Click(dialog, name, frmSupport::Dependency);
    // Second.esm was never clicked and keeps its recorded 5. First.esm and Third.esm go back to
    // their old places with sizes from disk, and Added.esp comes last.
    Button(dialog, "cmdOK").click();

    const std::string addedSize = std::to_string(fs::file_size(dataFiles_ / "Added.esp"));
    EXPECT_EQ(HeaderFields(*plugin),
        (std::vector<std::string> { "HEDR", "MAST First.esm", "DATA " + firstSize, "MAST Second.esm",
            "DATA 5", "MAST Third.esm", "DATA " + thirdSize, "MAST Added.esp", "DATA " + addedSize }));
}

TEST_F(frmSupportTest, twoFilesTitledAlikeEachKeepTheirOwnList)
{
    DataFile("Extra.esp");
    // The two plug-ins share the title Same.esp and differ only by folder.
    const auto first = Open(Plugin(folder_ / "one" / "Same.esp", { { "First.esm", 1 } }));
    const auto second = Open(Plugin(folder_ / "two" / "Same.esp", { { "Second.esm", 2 } }));
    const auto firstHeader = HeaderFields(*first);
    frmSupport dialog(state_);
    // Row 0 is the clipboard, row 1 the first Same.esp and row 2 the second, which was opened last
    // and is current.
    ASSERT_EQ(Plugins(dialog).currentRow(), 2);

    Click(dialog, "Extra.esp", frmSupport::Dependency);
    Plugins(dialog).setCurrentRow(1);
    // The tick made on the second file does not show on the first.
    EXPECT_FALSE(Ticked(dialog, "Extra.esp"));
    Plugins(dialog).setCurrentRow(2);
    EXPECT_TRUE(Ticked(dialog, "Extra.esp"));
    Button(dialog, "cmdOK").click();

    // Only the second file gets the new master: the first keeps its header bytes and stays
    // unchanged, and the second has its own master plus Extra.esp.
    EXPECT_EQ(HeaderFields(*first), firstHeader);
    EXPECT_FALSE(first->Changed());
    EXPECT_TRUE(second->Changed());
    EXPECT_EQ(MastersOf(*second).size(), 2U);
}

TEST_F(frmSupportTest, aMasterNamedInAnotherCaseTicksItsRowAndUntickingRemovesIt)
{
    // The file on disk is lower case, while the plug-in names it Morrowind.esm.
    DataFile("morrowind.esm");
    const auto plugin = Open(Plugin(folder_ / "Mine.esp", { { "Morrowind.esm", 9 }, { "Tribunal.esm", 8 } }));
    frmSupport dialog(state_);
    EXPECT_TRUE(Ticked(dialog, "morrowind.esm"));

    Click(dialog, "morrowind.esm", frmSupport::Dependency);
    Button(dialog, "cmdOK").click();

    // Unticking the lower-case row removes the Morrowind.esm pair. Tribunal.esm has no file on
    // disk and keeps its pair and recorded size.
    EXPECT_EQ(HeaderFields(*plugin), (std::vector<std::string> { "HEDR", "MAST Tribunal.esm", "DATA 8" }));
}

TEST_F(frmSupportTest, aClipboardWithoutHeaderGetsOneWhenItsListIsEdited)
{
    DataFile("Extra.esp");
    // The clipboard is an entry of the workspace with a fixed key, and it starts without a TES3
    // header record.
    const auto clipboard = files_->Item(std::string(ClipboardKey));
    ASSERT_FALSE(clipboard->esRecArrayCatIndex->CatExists("TES3"));
    state_.CurrentFileKey = std::string(ClipboardKey);
    frmSupport dialog(state_);

    Click(dialog, "Extra.esp", frmSupport::Dependency);
    Button(dialog, "cmdOK").click();

    // Adding a master through the dialog gives the clipboard a header, and its master list then
    // holds Extra.esp with its size on disk.
    ASSERT_TRUE(clipboard->esRecArrayCatIndex->CatExists("TES3"));
    EXPECT_EQ(MastersOf(*clipboard),
        (MasterList { { "Extra.esp", static_cast<std::int64_t>(fs::file_size(dataFiles_ / "Extra.esp")) } }));
}

TEST_F(frmSupportTest, clickToLoadOpensASupportFileAndKeepsTheCurrentFile)
{
    const fs::path extra = DataFile("Extra.esp");
    const auto plugin = Open(Plugin(folder_ / "Mine.esp", {}));
    frmSupport dialog(state_);

    // A click on the Loaded column loads the file rather than ticking it.
    Click(dialog, "Extra.esp", frmSupport::Loaded);

    ASSERT_TRUE(files_->Exists(extra.string()));
    const auto loaded = files_->Item(extra.string());
    EXPECT_TRUE(loaded->IsSupport);
    EXPECT_EQ(loaded->FileTitle, "Extra.esp");
    // The one game setting written by DataFile is loaded.
    EXPECT_EQ(loaded->RecordCount, 1);
    EXPECT_EQ(LoadedText(dialog, "Extra.esp"), "Loaded");
    EXPECT_EQ(StatusTextOf(dialog), QStringLiteral("Done"));
    EXPECT_EQ(AccessibleName(dialog.findChild<QProgressBar*>(QStringLiteral("Progress1"))),
        QStringLiteral("Progress"));
    // Loading a support file does not change which file is current.
    EXPECT_EQ(state_.CurrentFileKey, plugin->FileName);
    EXPECT_TRUE(Button(dialog, "cmdOK").isEnabled());
    // A load alone is not an edit of the master lists, so Cancel stays disabled.
    EXPECT_FALSE(Button(dialog, "cmdCancel").isEnabled());
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(frmSupportTest, loadAllReportsEveryMasterItCannotLoadAndLeavesNoEmptyFile)
{
    const fs::path present = DataFile("present.esm");
    DataFileBuilder damaged;
    // The setting claims a size of 4000 bytes, which its data does not hold, so loading it fails.
    damaged.Header().Record("GMST").SubZ("NAME", "sFirst").SizeField(4000);
    damaged.Write(dataFiles_ / "Broken.esm");
    // Present.esm is named in another case than present.esm on disk, Gone.esm does not exist, and
    // the last name steps out of the data folder.
    Open(Plugin(folder_ / "Mine.esp",
        { { "Present.esm", 1 }, { "Gone.esm", 2 }, { "Broken.esm", 3 }, { "..\\Outside.esm", 4 } }));
    // Outside.esm is written just above the data folder, so the last name does point at a real
    // file, and it is still not read.
    WriteTo(dataFiles_.parent_path() / "Outside.esm", "not to be read");
    const auto before = files_->Count();
    frmSupport dialog(state_);

    Button(dialog, "cmdMarkAll").click();

    // Only present.esm adds an entry; the failed Broken.esm leaves none behind.
    EXPECT_EQ(files_->Count(), before + 1);
    ASSERT_TRUE(files_->Exists(present.string()));
    EXPECT_TRUE(files_->Item(present.string())->IsSupport);
    EXPECT_EQ(files_->Item(present.string())->FileTitle, "present.esm");
    const auto texts = messages_.Texts();
    // One message for each name that cannot be loaded, in the order the plug-in lists them.
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_NE(texts[0].find("does not exist"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("Gone.esm"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("The file is not loaded as a support file."), std::string::npos) << texts[1];
    EXPECT_NE(texts[2].find("..\\Outside.esm"), std::string::npos) << texts[2];
    // The dialog is enabled again after the loads end.
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(LoadedText(dialog, "present.esm"), "Loaded");
    // In the grid's own colour, not the greyed one of the disabled dialog the refresh ran in.
    EXPECT_FALSE(Grid(dialog)
                     .item(RowOf(dialog, "present.esm"), frmSupport::Loaded)
                     ->data(Qt::ForegroundRole)
                     .isValid());
}

TEST_F(frmSupportTest, loadAllReportsAMissingMasterOnceHoweverManyFilesNameIt)
{
    const fs::path present = DataFile("Present.esm");
    // The two plug-ins share Lost.esm and name Gone.esm in two cases.
    Open(Plugin(folder_ / "One.esp", { { "Gone.esm", 1 }, { "Lost.esm", 2 }, { "Present.esm", 3 } }));
    Open(Plugin(folder_ / "Two.esp", { { "gone.esm", 1 }, { "Lost.esm", 2 }, { "Missing.esm", 4 } }));
    frmSupport dialog(state_);

    Button(dialog, "cmdMarkAll").click();

    const auto texts = messages_.Texts();
    // Gone.esm and gone.esm give one message, as does Lost.esm named by both files, so five
    // missing names give three messages in order of first mention.
    ASSERT_EQ(texts.size(), 3U);
    for (const auto& [text, name] : std::vector<std::pair<std::string, std::string>> {
             { texts[0], "Gone.esm" }, { texts[1], "Lost.esm" }, { texts[2], "Missing.esm" } }) {
        EXPECT_NE(text.find("does not exist"), std::string::npos) << text;
        EXPECT_NE(text.find(name), std::string::npos) << text;
    }
    EXPECT_TRUE(files_->Exists(present.string()));
}

TEST_F(frmSupportTest, theDialogStaysOpenWhileAFileLoadsAndClosesAfterwards)
{
    // Enough records for the load to report its progress.
    DataFile("Large.esm", 600);
    Open(Plugin(folder_ / "Mine.esp", {}));
    frmSupport dialog(state_);
    dialog.show();
    int yields = 0;
    bool stayedOpen = true;
    bool commandsLocked = true;
    // On each yield, presses Escape and notes whether the dialog is still visible and whether all
    // three command buttons are disabled.
    const ScopedYieldHook pressEscape([&] {
        ++yields;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        stayedOpen = stayedOpen && dialog.isVisible();
        for (const char* name : { "cmdOK", "cmdMarkAll", "cmdSupportFiles" })
            commandsLocked = commandsLocked && !Button(dialog, name).isEnabled();
    });

    Click(dialog, "Large.esm", frmSupport::Loaded);

    EXPECT_GT(yields, 0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(commandsLocked);
    EXPECT_EQ(LoadedText(dialog, "Large.esm"), "Loaded");
    // The buttons are enabled again once the load is done.
    EXPECT_TRUE(Button(dialog, "cmdMarkAll").isEnabled());
    // With no load running, Escape closes the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(frmSupportTest, manageIdIndicesAsksToSaveChangesAndShowsTheIndexDialogAfterwards)
{
    struct Case
    {
        bool tick;
        MsgAnswer answer;
        std::size_t questions;
        std::size_t masters;
    };
    DataFile("Extra.esp");
    // Tick and Yes keeps the new master; tick and No asks but drops it; no tick asks nothing and
    // adds nothing.
    for (const Case& each : { Case { true, MsgAnswer::Yes, 1, 1 }, Case { true, MsgAnswer::No, 1, 0 },
             Case { false, MsgAnswer::Yes, 0, 0 } }) {
        files_->clear(true);
        const auto plugin = Open(Plugin(folder_ / "Mine.esp", {}));
        messages_.Messages.clear();
        // The scripted answer is given to the "Save Changes?" question if it is asked.
        messages_.Answers = { each.answer };
        // Acts on the support dialog when it is shown modally: optionally ticks Extra.esp, then
        // asks for the index dialog.
        ModalDriver<frmSupport> support([&](frmSupport& dialog) {
            if (each.tick)
                Click(dialog, "Extra.esp", frmSupport::Dependency);
            Button(dialog, "cmdSupportFiles").click();
        });
        // Accepts the index dialog as soon as it is shown.
        ModalDriver<frmIndex> indices([](frmIndex& dialog) { dialog.accept(); });

        // Runs the support dialog, and after it closes through its index button, the index dialog.
        ShowSupportFiles(state_, nullptr);

        EXPECT_EQ(support.Acted(), 1);
        EXPECT_EQ(indices.Acted(), 1);
        ASSERT_EQ(messages_.Messages.size(), each.questions);
        if (each.questions) {
            EXPECT_EQ(messages_.Messages.front().Text, "Save Changes?");
        }
        EXPECT_EQ(MastersOf(*plugin).size(), each.masters) << "answer " << static_cast<int>(each.answer);
    }
}

TEST_F(frmSupportTest, theIndexDialogLeadsToTheSupportFilesManager)
{
    // The index dialog's own support files button opens the support files manager, which is then
    // rejected.
    ModalDriver<frmIndex> indices(
        [](frmIndex& dialog) { dialog.findChild<QPushButton*>("cmdSupportFiles")->click(); });
    ModalDriver<frmSupport> support([](frmSupport& dialog) { dialog.reject(); });

    ShowIndexManager(state_, nullptr);

    EXPECT_EQ(indices.Acted(), 1);
    EXPECT_EQ(support.Acted(), 1);
}

TEST_F(MainWindowTest, theMainWindowOffersTheSupportFilesManagerAndButtonsTheFilesItLoads)
{
    // Builds the layout of a Wine prefix, where dosdevices/c: links to drive_c, and puts the data
    // folder under its Program Files.
    const fs::path dataFiles = folder_ / "prefix" / "drive_c" / "Program Files" / "Morrowind" / "Data Files";
    fs::create_directories(dataFiles);
    fs::create_directories(folder_ / "prefix" / "dosdevices");
    fs::create_directory_symlink("../drive_c", folder_ / "prefix" / "dosdevices" / "c:");
    DataFileBuilder builder;
    builder.Header();
    builder.Write(dataFiles / "Extra.esp");
    const ScopedWinePrefix prefix(folder_ / "prefix");
    // The shipped template, which describes the header a load reads.
    ASSERT_EQ(
        state_.FormatTemplate->OpenFile((fs::path(SORLENT_SOURCE_DIR) / "data" / "ESTemplate.ini").string()),
        0);
    Start();
    // Starting the main window sets the ShowSupportFiles callback.
    ASSERT_TRUE(state_.ShowSupportFiles);
    QWidget* owner = nullptr;
    ModalDriver<frmSupport> driver([&](frmSupport& dialog) {
        owner = dialog.parentWidget();
        // Row 0 is the only data file, Extra.esp, and the click loads it before the dialog is
        // accepted.
        emit dialog.findChild<QTableWidget*>("sggSupport")->cellClicked(0, frmSupport::Loaded);
        dialog.accept();
    });

    state_.ShowSupportFiles();

    EXPECT_EQ(driver.Acted(), 1);
    // The dialog is parented to the main window.
    EXPECT_EQ(owner, window_.get());
    const auto keys = FileButtonKeys();
    // The loaded support file gets a file button on the main window, found by the file name of its
    // key.
    const auto button = std::find_if(keys.begin(), keys.end(),
        [](const std::string& key) { return fs::path(key).filename() == "Extra.esp"; });
    ASSERT_NE(button, keys.end());
    EXPECT_TRUE(files_->Item(*button)->IsSupport);
    window_.reset();
    // Destroying the main window clears the callback.
    EXPECT_FALSE(state_.ShowSupportFiles);
}

TEST_F(frmSupportTest, aMasterTickedAgainInAnotherCaseGoesBackToItsPlace)
{
    // The file on disk is lower-case tribunal.esm with 2 records, so its size on disk differs from
    // the recorded 8.
    const std::string tribunalSize = std::to_string(fs::file_size(DataFile("tribunal.esm", 2)));
    const auto plugin = Open(Plugin(
        folder_ / "Mine.esp", { { "Morrowind.esm", 9 }, { "Tribunal.esm", 8 }, { "Bloodmoon.esm", 7 } }));
    frmSupport dialog(state_);
    ASSERT_TRUE(Ticked(dialog, "tribunal.esm"));

    // Unticking and ticking again writes tribunal.esm back in second place, with the case of the
    // name on disk and its size on disk.
    Click(dialog, "tribunal.esm", frmSupport::Dependency);
    Click(dialog, "tribunal.esm", frmSupport::Dependency);
    Button(dialog, "cmdOK").click();

    EXPECT_EQ(HeaderFields(*plugin),
        (std::vector<std::string> { "HEDR", "MAST Morrowind.esm", "DATA 9", "MAST tribunal.esm",
            "DATA " + tribunalSize, "MAST Bloodmoon.esm", "DATA 7" }));
}

} // namespace
} // namespace sorlent::test
