/*
 * Tests saving a loaded data file: the order records are written in, the bytes written, backups,
 * links, permissions and failed saves. The Save fixture loads a built file into the shared `file`,
 * saves it into the fixture's temporary `folder`, and reads the result back with StoredRecords.
 * Messages collect in `messages` across saves, so the tests check them or clear them first.
 * Dialogue builds topics with responses mixed among other records. WithSequence swaps the
 * template's write order. FileSizeLimit makes writes fail partway through while it is in scope.
 */
#include "engine/DataFileFixture.h"

#include "config/ConfigTestFiles.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Npcs;
using test::StoredRecords;

/// Topics with their responses between records of other types; NOSEQUENCE meets the categories in the
/// order TES3, NPC_, DIAL, INFO, BOOK.
DataFileBuilder Dialogue()
{
    // Held order after the header: NPC_ a, DIAL d1, INFO i1, BOOK b, INFO i2, DIAL d2, INFO i3,
    // NPC_ c. i2 comes after a BOOK yet d1 is still the last topic before it, so the tests expect
    // it to be written under d1.
    return DataFileBuilder()
        .Header()
        .Record("NPC_")
        .SubZ("NAME", "a")
        .Record("DIAL")
        .SubZ("NAME", "d1")
        .Record("INFO")
        .SubZ("INAM", "i1")
        .Record("BOOK")
        .SubZ("NAME", "b")
        .Record("INFO")
        .SubZ("INAM", "i2")
        .Record("DIAL")
        .SubZ("NAME", "d2")
        .Record("INFO")
        .SubZ("INAM", "i3")
        .Record("NPC_")
        .SubZ("NAME", "c");
}

/// The load-and-save template with another write order.
std::string WithSequence(const std::string& sequence)
{
    // If the marker is missing, find gives npos and substr keeps the whole text, so `sequence` is
    // simply appended. Passing "" removes the write-order section.
    std::string text = test::LoadSaveTemplate;
    return text.substr(0, text.find("[@FILESEQUENCE]")) + sequence;
}

/// The names in a folder, sorted.
constexpr auto Entries = &test::FolderEntries;

// Holds only helpers; the loaded `file`, `folder` and `messages` come from DataFileFixture.
class Save : public test::DataFileFixture
{
protected:
    // Names a file in the fixture's temporary folder, "saved.esp" by default.
    std::filesystem::path Target(const std::string& name = "saved.esp") const { return folder / name; }

    /// Loads `builder` and saves it to `target`; the save's result.
    bool LoadAndSave(const DataFileBuilder& builder, const std::filesystem::path& target, bool backup = false,
        ProgressCallback* progress = nullptr)
    {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function returning bool. A
        // failed load is reported, but the save still runs.
        EXPECT_EQ(Load(builder), esfile::LoadSucceeded);
        return file.Save(target.string(), "", backup, progress);
    }

    // The expected lists in the tests leave out the TES3 header, which tests check on its own
    // through StoredRecords.
    std::vector<std::string> SavedSequence(const std::filesystem::path& target) const
    {
        return Sequence(StoredRecords(target));
    }
};

// --- the order of the records --------------------------------------------------------------------------

TEST_F(Save, writesTheTypesInTemplateOrderWithEachChildAfterItsParent)
{
    ASSERT_TRUE(LoadAndSave(Dialogue(), Target()));
    // Both NPC_ records come before the BOOK, as the template orders the types. Each DIAL is
    // followed at once by the INFO records under it.
    const std::vector<std::string> expected { "NPC_:a", "NPC_:c", "BOOK:b", "DIAL:d1", "INFO:i1", "INFO:i2",
        "DIAL:d2", "INFO:i3" };
    EXPECT_EQ(SavedSequence(Target()), expected);
    EXPECT_EQ(StoredRecords(Target())[0].RecordType, "TES3");
    // 9 is the eight records plus the TES3 header.
    EXPECT_EQ(file.RecordsWritten, 9);
    EXPECT_TRUE(messages.Messages.empty());
    // Busy must be cleared again once the save returns.
    EXPECT_FALSE(file.Busy);
}

TEST_F(Save, aLowerCaseNosequenceIsARecordTypeAndWhatNoPassWritesGoesLast)
{
    // "nosequence" in lower case names a record type that matches nothing. After DIAL and its
    // responses, the records no pass wrote follow in held order: a, b, c.
    file.FormatTemplate = test::TemplateFromText(WithSequence("[@FILESEQUENCE]\nTES3\nnosequence\nDIAL\n"));
    ASSERT_TRUE(LoadAndSave(Dialogue(), Target()));
    const std::vector<std::string> expected { "DIAL:d1", "INFO:i1", "INFO:i2", "DIAL:d2", "INFO:i3", "NPC_:a",
        "BOOK:b", "NPC_:c" };
    EXPECT_EQ(SavedSequence(Target()), expected);
}

TEST_F(Save, aChildWithoutAParentGoesBeforeTheFirstParentAndStaysWithoutOne)
{
    // The first INFO comes before any DIAL, so nothing is its parent.
    ASSERT_TRUE(LoadAndSave(DataFileBuilder()
                                .Header()
                                .Record("INFO")
                                .SubZ("INAM", "orphan")
                                .Record("DIAL")
                                .SubZ("NAME", "d")
                                .Record("INFO")
                                .SubZ("INAM", "i")
                                .Record("NPC_")
                                .SubZ("NAME", "n"),
        Target()));
    // The orphan is written just before the first topic and after the other types.
    const std::vector<std::string> expected { "NPC_:n", "INFO:orphan", "DIAL:d", "INFO:i" };
    EXPECT_EQ(SavedSequence(Target()), expected);

    // After reloading, the indexes follow the saved order (1 NPC_, 2 orphan, 3 DIAL, 4 INFO). So
    // the response's parent key names the topic at index 3, and the orphan gets none.
    ASSERT_EQ(file.LoadFile(Target().string(), true, true, nullptr), esfile::LoadSucceeded);
    EXPECT_EQ(file.Record(2).ID, "orphan");
    EXPECT_EQ(file.Record(2).ParentRecord, "");
    EXPECT_EQ(file.Record(4).ParentRecord, "DIAL3");
}

TEST_F(Save, everyRecordIsWrittenExactlyOnce)
{
    // Indexes here: 2 is DIAL d1 and 7 is INFO i3, so d1 now lists i1, i2, i3 and a missing
    // INFO99.
    ASSERT_EQ(Load(Dialogue()), esfile::LoadSucceeded);
    // i3 is listed under both topics, and the first topic lists a record that is gone.
    (void)file.Record(2).ChildRecords->Add("INFO7");
    (void)file.Record(2).ChildRecords->Add("INFO99");
    ASSERT_TRUE(file.Save(Target().string(), "", false, nullptr));
    // i3 is written under d1, the first topic listing it, and not again under d2. INFO99 is
    // skipped.
    const std::vector<std::string> expected { "NPC_:a", "NPC_:c", "BOOK:b", "DIAL:d1", "INFO:i1", "INFO:i2",
        "INFO:i3", "DIAL:d2" };
    EXPECT_EQ(SavedSequence(Target()), expected);
}

TEST_F(Save, withoutAWriteOrderTheRecordsAreWrittenAsHeldAndTheUserIsTold)
{
    // With no write-order section, the records are written in held order and one message names the
    // missing "@FILESEQUENCE" section.
    file.FormatTemplate = test::TemplateFromText(WithSequence(""));
    ASSERT_TRUE(LoadAndSave(Dialogue(), Target()));
    const std::vector<std::string> expected { "NPC_:a", "DIAL:d1", "INFO:i1", "BOOK:b", "INFO:i2", "DIAL:d2",
        "INFO:i3", "NPC_:c" };
    EXPECT_EQ(SavedSequence(Target()), expected);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].Text.find("\"@FILESEQUENCE\""), std::string::npos);
}

TEST_F(Save, withoutAWriteOrderAHeaderMadeLastIsStillWrittenFirst)
{
    file.FormatTemplate = test::TemplateFromText(WithSequence(""));
    // On a file with nothing loaded, the test expects index 0 back and, after saving, a header
    // followed by the new record.
    ASSERT_EQ(file.AddRecord("NPC_", true, false), 0);
    ASSERT_TRUE(file.Save(Target().string(), "", false, nullptr));
    const auto saved = StoredRecords(Target());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].RecordType, "TES3");
    // Reloading shows that a header written first gives a readable file.
    EXPECT_EQ(file.LoadFile(Target().string(), true, true, nullptr), esfile::LoadSucceeded);
}

// --- what is written
// ------------------------------------------------------------------------------------------

TEST_F(Save, keepsEveryRecordsHeaderAndBodyAndSetsTheCount)
{
    // Two BOOK records with unusual header values are added, the last one with a size field of 0.
    // The header's record count is set to 9, which is wrong for five records.
    const auto builder = Npcs(3)
                             .Record("BOOK", 0x2000, 12345)
                             .SubZ("NAME", "b")
                             .Record("BOOK", 1, -7)
                             .SizeField(0)
                             .NumRecords(9);
    ASSERT_TRUE(LoadAndSave(builder, Target()));

    const auto saved = StoredRecords(Target());
    const auto built = builder.Records();
    ASSERT_EQ(saved.size(), built.size());
    // Starts at 1, because the header is expected to differ in its count and is compared below.
    for (std::size_t i = 1; i < built.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(saved[i],
            (test::StoredRecord {
                built[i].RecordType, built[i].Size, built[i].UnknownData, built[i].Flags, built[i].Body }));
    }
    // Three NPC_ records plus two BOOK records make 5. The built 9 is replaced.
    EXPECT_EQ(test::HeaderCountOf(saved[0].Body), 5);
    // Only the count differs in the header.
    auto header = built[0].Body;
    auto savedHeader = saved[0].Body;
    // Copies the built count byte back into the saved header, so every other header byte must
    // match exactly.
    savedHeader[8 + test::DataFileBuilder::HedrNumRecordsOffset]
        = header[8 + test::DataFileBuilder::HedrNumRecordsOffset];
    EXPECT_EQ(savedHeader, header);
}

TEST_F(Save, anUnpackedRecordIsWrittenAsEditedAndStaysUnpackedWithItsSubrecords)
{
    ASSERT_EQ(Load(Npcs(2)), esfile::LoadSucceeded);
    file.UnPackRecord(1, false);
    // Keeping the pointer lets the test check that the save keeps this same subrecord list rather
    // than building a new one.
    const auto subRecords = file.Record(1).SubRecords;
    ASSERT_TRUE(file.UnpackSubRecord(1, 1));
    // The saved ids show that this property holds the record's name.
    subRecords->Item(1)->Properties()->Item(1)->Data = std::string("renamed");

    ASSERT_TRUE(file.Save(Target().string(), "", false, nullptr));
    EXPECT_EQ(IdsOf(StoredRecords(Target()), "NPC_"), (std::vector<std::string> { "renamed", "npc2" }));
    EXPECT_FALSE(file.Record(1).Packed);
    EXPECT_EQ(file.Record(1).SubRecords, subRecords);
    EXPECT_TRUE(file.Record(2).Packed);
}

TEST_F(Save, aRecordWhoseBodyWasDroppedIsReadAgainFromItsFile)
{
    ASSERT_EQ(Load(Npcs(2)), esfile::LoadSucceeded);
    // Drops the body of record 2, so the save has to read it again from the loaded file.
    file.UnLoadRecordNoSave(2);
    ASSERT_TRUE(file.Save(Target().string(), "", false, nullptr));
    EXPECT_EQ(IdsOf(StoredRecords(Target()), "NPC_"), (std::vector<std::string> { "npc1", "npc2" }));
    // The reread body is used only for writing; the record stays unloaded.
    EXPECT_FALSE(file.Record(2).Loaded);
}

TEST_F(Save, setsTheSaveNameAndTitleWhenGiven)
{
    ASSERT_TRUE(LoadAndSave(Npcs(1), Target("named.esp")));
    EXPECT_EQ(file.SaveFileName, Target("named.esp").string());
    // An empty name keeps the earlier save name; a non-empty title replaces the title.
    ASSERT_TRUE(file.Save("", "Title", false, nullptr));
    EXPECT_EQ(file.SaveFileName, Target("named.esp").string());
    EXPECT_EQ(file.FileTitle, "Title");
}

TEST_F(Save, reportsProgressAfterEvery101Records)
{
    test::RecordingProgress progress;
    // 251 records are written, header included. The 101st write (npc100) gives 101*100/251, which
    // truncates to 40. The 202nd (npc201) gives 80.
    ASSERT_TRUE(LoadAndSave(Npcs(250), Target(), false, &progress));
    ASSERT_EQ(progress.Calls.size(), 2u);
    EXPECT_EQ(progress.Calls[0].Percent, 40);
    EXPECT_EQ(progress.Calls[0].Action, "Saving Record NPC_ npc100");
    EXPECT_EQ(progress.Calls[1].Percent, 80);
    EXPECT_EQ(progress.Calls[1].Action, "Saving Record NPC_ npc201");
    // The save never signals that it is done through the callback.
    EXPECT_EQ(progress.DoneCount, 0);
}

// --- backups ----------------------------------------------------------------------------------------------

TEST_F(Save, aBackupIsACopyOfTheFileThatWasThere)
{
    const auto target = Write(Npcs(1), "target.esp");
    const auto before = test::ReadWholeFile(target);
    // An older backup must be replaced, not kept.
    std::ofstream(folder / "target.esp.bak") << "older backup";

    ASSERT_TRUE(LoadAndSave(Npcs(2), target, true));
    EXPECT_EQ(test::ReadWholeFile(folder / "target.esp.bak"), before);
    EXPECT_EQ(IdsOf(StoredRecords(target), "NPC_"), (std::vector<std::string> { "npc1", "npc2" }));
    // test.esp is the file the fixture's Load wrote.
    EXPECT_EQ(
        Entries(folder.Path()), (std::vector<std::string> { "target.esp", "target.esp.bak", "test.esp" }));
}

TEST_F(Save, savingOverTheLoadedFileKeepsItsOldContentAsTheBackup)
{
    const auto path = Write(Npcs(2));
    const auto before = test::ReadWholeFile(path);
    ASSERT_EQ(file.LoadFile(path.string(), true, true, nullptr), esfile::LoadSucceeded);
    // Index 3 follows the header and the two NPC_ records, so the save writes four records.
    ASSERT_EQ(file.AddRecord("BOOK", true, false), 3);
    ASSERT_TRUE(file.Save(path.string(), "", true, nullptr));
    EXPECT_EQ(test::ReadWholeFile(folder / "test.esp.bak"), before);
    EXPECT_EQ(StoredRecords(path).size(), 4u);
}

TEST_F(Save, aBackupWithoutAFileToCopyOnlyRemovesTheOlderOne)
{
    std::ofstream(folder / "new.esp.bak") << "older backup";
    // With backup on and no file at the target, the old .bak is removed and no new one is made.
    ASSERT_TRUE(LoadAndSave(Npcs(1), Target("new.esp"), true));
    EXPECT_FALSE(std::filesystem::exists(folder / "new.esp.bak"));

    std::ofstream(folder / "kept.esp.bak") << "older backup";
    // With backup off, an existing .bak is left alone.
    ASSERT_TRUE(file.Save(Target("kept.esp").string(), "", false, nullptr));
    EXPECT_TRUE(std::filesystem::exists(folder / "kept.esp.bak"));
}

TEST_F(Save, theSavedFileKeepsThePermissionsOfTheOneItReplaces)
{
    const auto target = Write(Npcs(1), "target.esp");
    // Owner read and write only (0600); the save must carry this over rather than use the default
    // for new files.
    std::filesystem::permissions(
        target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(LoadAndSave(Npcs(2), target));
    EXPECT_EQ(std::filesystem::status(target).permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(Save, aFileWithANameOfUpTo255BytesIsSavedWithItsBackup)
{
    for (const std::size_t length : { 240U, 251U, 252U, 255U }) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'l') + ".esp";
        const auto target = Write(Npcs(1), name);
        const auto before = test::ReadWholeFile(target);
        ASSERT_TRUE(LoadAndSave(Npcs(2), target, true))
            << (messages.Messages.empty() ? "" : messages.Texts().front());
        EXPECT_EQ(IdsOf(StoredRecords(target), "NPC_"), (std::vector<std::string> { "npc1", "npc2" }));
        // The backup name is capped at 251 bytes plus ".bak", so it never exceeds 255. Example:
        // length 252 is 248 'l' + ".esp"; its first 251 bytes end in ".es", so the backup is
        // "...l.es.bak" (255 bytes). Length 240 keeps the whole name, giving 244 bytes.
        const auto backup = name.substr(0, std::min<std::size_t>(length, 251)) + ".bak";
        EXPECT_EQ(test::ReadWholeFile(folder / backup), before);
    }
}

TEST_F(Save, aLinkAsTheTargetStaysALinkWhetherItsFileExistsOrNotAndALoopIsRefused)
{
    std::filesystem::create_symlink("absent.esp", folder / "dangling.esp");
    // The save writes through the dangling link and creates absent.esp. The link itself stays.
    ASSERT_TRUE(LoadAndSave(Npcs(1), folder / "dangling.esp"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.esp"));
    EXPECT_EQ(IdsOf(StoredRecords(folder / "absent.esp"), "NPC_"), (std::vector<std::string> { "npc1" }));

    // The link points at itself, so resolving it fails with ELOOP before anything is written.
    std::filesystem::create_symlink("loop.esp", folder / "loop.esp");
    EXPECT_FALSE(file.Save((folder / "loop.esp").string(), "", true, nullptr));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "loop.esp"));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text,
        "Error: The file '" + (folder / "loop.esp").string()
            + "' could not be saved (follow the link: Too many levels of symbolic links).");
}

// --- failures ----------------------------------------------------------------------------------------------

/// Lets writes to any file of this process fail past `limit` bytes while it lives (the signal the system
/// would send is ignored, so the write fails with EFBIG). Works for every user, root included.
class FileSizeLimit
{
public:
    // The signal is ignored before the limit is lowered, so no write in between can end the
    // process. Only the soft limit is changed, and any user may raise it back up to the unchanged
    // hard limit.
    explicit FileSizeLimit(rlim_t limit)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores in reverse order: the limit first, then the signal handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Not copyable, so the limit and handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limits in force before construction, put back by the destructor.
    rlimit previous_ {};
    // The SIGXFSZ handler replaced in the constructor.
    void (*previousHandler_)(int) = nullptr;
};

// One way to make a save fail, with whether a backup is asked for and the text the error must
// contain.
struct Failure
{
    const char* Name;
    bool Backup;
    /// Makes the save fail and returns the path to save to.
    std::function<std::filesystem::path(const test::TempDir&)> Prepare;
    /// Text the message holds.
    const char* Says;
};

TEST_F(Save, aFailedSaveLeavesTheFileThereAsItWasAndSaysSo)
{
    // The cases: a missing folder, a path under a regular file, a folder at the target, and an old
    // backup that is a non-empty folder and so cannot be replaced.
    const std::vector<Failure> failures {
        { "missing folder", true,
            [](const test::TempDir& folder) { return folder / "missing" / "target.esp"; },
            "/missing' does not exist)" },
        { "folder is a file", false,
            [](const test::TempDir& folder) {
                std::ofstream(folder / "plain") << "not a folder";
                return folder / "plain" / "target.esp";
            },
            "create" },
        { "target is a folder", false,
            [](const test::TempDir& folder) {
                std::filesystem::create_directory(folder / "target.esp");
                return folder / "target.esp";
            },
            "replace" },
        { "backup cannot replace the older one", true,
            [](const test::TempDir& folder) {
                std::ofstream(folder / "target.esp") << "the file that was there";
                std::filesystem::create_directories(folder / "target.esp.bak" / "inside");
                return folder / "target.esp";
            },
            "target.esp.bak" },
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.Name);
        // Each case gets its own temporary folder, so no case sees another's files.
        test::TempDir place;
        const auto target = failure.Prepare(place);
        const bool fileThere = std::filesystem::is_regular_file(target);
        // The target's bytes are kept only when a regular file is there; otherwise the result is
        // empty.
        const auto before = fileThere ? test::ReadWholeFile(target) : Bytes();
        const auto entriesBefore = Entries(place.Path());

        // Messages from the previous case would break the count of one.
        messages.Messages.clear();
        ASSERT_EQ(Load(Npcs(3)), esfile::LoadSucceeded);
        // Unpacking record 1 lets the test check that a failed save does not pack it again.
        file.UnPackRecord(1, false);
        EXPECT_FALSE(file.Save(target.string(), "", failure.Backup, nullptr));

        ASSERT_EQ(messages.Messages.size(), 1u);
        const auto& text = messages.Messages[0].Text;
        EXPECT_TRUE(text.starts_with("Error: The file '" + target.string() + "' could not be saved")) << text;
        EXPECT_NE(text.find(failure.Says), std::string::npos) << text;
        // The "unchanged" sentence must appear exactly when a file was there, which here is only
        // the backup case.
        EXPECT_EQ(text.find("The file already there is unchanged.") != std::string::npos, fileThere) << text;
        // No temporary or partial file may be left in the folder.
        EXPECT_EQ(Entries(place.Path()), entriesBefore);
        if (std::filesystem::is_regular_file(target)) {
            EXPECT_EQ(test::ReadWholeFile(target), before);
        }
        EXPECT_FALSE(file.Record(1).Packed);
        EXPECT_FALSE(file.Busy);
    }
}

TEST_F(Save, aFileWithoutASaveNameIsNotSaved)
{
    ASSERT_EQ(Load(Npcs(1)), esfile::LoadSucceeded);
    // With no stored name and none given, the save is refused before anything is created.
    file.SaveFileName.clear();
    EXPECT_FALSE(file.Save("", "", false, nullptr));
    EXPECT_EQ(messages.Texts(),
        std::vector<std::string> {
            "Error: The file could not be saved: it has no file name to be saved to." });
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string> { "test.esp" });
}

TEST_F(Save, aWriteThatFailsHalfwayLeavesTheFileThereAsItWas)
{
    const auto target = Write(Npcs(1), "target.esp");
    const auto before = test::ReadWholeFile(target);
    // 300 records are well past the 2000-byte limit, so the write fails partway.
    ASSERT_EQ(Load(Npcs(300)), esfile::LoadSucceeded);
    {
        // The limit is scoped to the save, so the checks below can read files freely.
        const FileSizeLimit limit(2000);
        EXPECT_FALSE(file.Save(target.string(), "", false, nullptr));
    }
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].Text.find("write"), std::string::npos) << messages.Messages[0].Text;
    EXPECT_EQ(test::ReadWholeFile(target), before);
    // Only the original files remain, so no partial output was left next to the target.
    EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string> { "target.esp", "test.esp" }));
}

TEST_F(Save, aChildWithoutAParentAsTheLastRecordIsSaved)
{
    ASSERT_TRUE(LoadAndSave(
        DataFileBuilder().Header().Record("NPC_").SubZ("NAME", "n").Record("INFO").SubZ("INAM", "last"),
        Target()));
    const std::vector<std::string> expected { "NPC_:n", "INFO:last" };
    EXPECT_EQ(SavedSequence(Target()), expected);
    // 3 is the header plus the two records, so the trailing orphan is written.
    EXPECT_EQ(file.RecordsWritten, 3);
}

} // namespace
} // namespace sorlent
