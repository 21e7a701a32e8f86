/*
 * Tests esfile::LoadFile. A load puts records into the store with their offsets, sizes, flags,
 * bodies, keys and IDs, fills the key and category indices, and links each child record to its
 * parent. Files that cannot be read are refused before any earlier record is replaced. A wrong
 * record count in the header is corrected. Damage after the header keeps the records read before
 * it. In the fixture, LoadFirstFile and ExpectFirstFileKept surround a refused load to show the
 * earlier records stay. HeaderCount reads the count the header's bytes hold. Progress reports,
 * shared texts, index entries outliving a reload, and the reference index are covered too.
 */
#include "engine/DataFileFixture.h"

#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;
using test::Npcs;

// The whole warning shown when the header's count is wrong, trailing space included.
constexpr const char* CountCorrected
    = "Warning: The number of records was mis-reported in the file header. This might have been caused by "
      "the "
      "file being edited in a hex editor or other low level editor. The problem has been corrected and will "
      "probably have no negative effect. ";

class LoadFile : public test::DataFileFixture
{
protected:
    /// Loads a first file, so that a refused load can be seen to leave its records alone.
    void LoadFirstFile()
    {
        // Two NPC records are loaded as first.esp. Their messages are cleared so that only the
        // next load's messages are checked.
        ASSERT_EQ(Load(Npcs(2), true, nullptr, "first.esp"), esfile::LoadSucceeded);
        messages.Messages.clear();
    }

    void ExpectFirstFileKept() const
    {
        EXPECT_EQ(file.RecordCount, 2);
        EXPECT_EQ(file.Record(2).ID, "npc2");
        // Record keys are the type followed by the record's index, so NPC_2 must still find record
        // 2.
        EXPECT_EQ(file.GetRecordIndex("NPC_2"), 2);
    }

    /// The header record's count as its bytes hold it now.
    std::int32_t HeaderCount()
    {
        // The count is read from packed bytes. An unpacked header is packed first and read again,
        // so a count set while unpacked is seen.
        auto header = file.Record(0);
        if (!header.Packed) {
            file.PackRecord(0, true);
            header = file.Record(0);
        }
        return test::HeaderCountOf(header.Data);
    }
};

// --- what a load leaves in the store ------------------------------------------------------------------

TEST_F(LoadFile, readsEveryRecordWithItsHeaderBodyKeyAndID)
{
    // An NPC_ with non-default header fields, a BOOK whose size field is forced to 0, and a BOOK
    // with a NAME, all after the header.
    const auto builder = DataFileBuilder()
                             .Header()
                             .Record("NPC_", 0x400, 77)
                             .SubZ("NAME", "fargoth")
                             .SubZ("FNAM", "Fargoth")
                             .Record("BOOK")
                             .SizeField(0)
                             .Record("BOOK")
                             .SubZ("NAME", "bk_a");
    ASSERT_EQ(Load(builder, true), esfile::LoadSucceeded);

    const auto built = builder.Records();
    ASSERT_EQ(file.RecordCount, 3);
    // Index 0 is the header; its body is not compared.
    for (std::int32_t i = 0; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const auto record = file.Record(i);
        EXPECT_EQ(record.Key, built[i].Key);
        EXPECT_EQ(record.Offset, built[i].Offset);
        EXPECT_EQ(record.RecordType, built[i].RecordType);
        EXPECT_EQ(record.Size, built[i].Size);
        EXPECT_EQ(record.Flags, built[i].Flags);
        EXPECT_EQ(record.UnknownData, built[i].UnknownData);
        EXPECT_EQ(record.ESFilename, file.FileName);
        EXPECT_TRUE(record.Loaded);
        EXPECT_TRUE(record.Packed);
        // Only parent types get a child list, so a missing list counts as empty.
        EXPECT_EQ(record.ChildRecords ? record.ChildRecords->Count() : 0, 0); // a list only for parent types
        if (i > 0) {
            EXPECT_EQ(Bytes(record.Data.begin(), record.Data.begin() + record.Size), built[i].Body);
        }
    }
    EXPECT_EQ(file.Record(1).ID, "fargoth");
    EXPECT_EQ(file.Record(3).ID, "bk_a");
    // The key BOOK3 of record 3 holds index 3. The ID index finds bk_a under BK_A. GetRecordIndex
    // resolves the key BOOK2 to 2.
    EXPECT_EQ(file.esRecArrayCatIndex->Item("BOOK")->esRecIDIndex->Item("BK_A")->IndexNumber, 3);
    EXPECT_EQ(file.GetRecordIndex("BOOK2"), 2);
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_TRUE(file.FileExists);
    EXPECT_FALSE(file.Changed());
    EXPECT_FALSE(file.Busy);
    // FileSize matches the bytes of the file as built.
    EXPECT_EQ(file.FileSize, static_cast<std::int32_t>(builder.Build().size()));
}

TEST_F(LoadFile, anEmptyNameLoadsTheFileNameAgainAndLoadDataOnlySetsLoaded)
{
    const auto path = Write(Npcs(1));
    file.FileName = path.string();
    // An empty name loads the file named by FileName. With false as the second argument, Loaded
    // stays false, yet each record is still marked loaded.
    ASSERT_EQ(file.LoadFile("", false, true, nullptr), esfile::LoadSucceeded);
    EXPECT_FALSE(file.Loaded);
    EXPECT_EQ(file.RecordCount, 1);
    EXPECT_TRUE(file.Record(1).Loaded);
}

TEST_F(LoadFile, aNameEndingInEstMarksARecordTemplate)
{
    // The .est ending is matched without regard to case. A bare "est" with no dot does not count.
    for (const auto& [name, isTemplate] : std::vector<std::pair<std::string, bool>> {
             { "new.EST", true }, { "new.est", true }, { "new.esp", false }, { "est", false } }) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Load(Npcs(1), true, nullptr, name), esfile::LoadSucceeded);
        EXPECT_EQ(file.IsTemplate, isTemplate);
    }
}

TEST_F(LoadFile, aReloadStartsFromEmptyIndicesAndANewLastParent)
{
    ASSERT_EQ(Load(DataFileBuilder()
                       .Header()
                       .Record("NPC_")
                       .SubZ("NAME", "old")
                       .Record("DIAL")
                       .SubZ("NAME", "topic"),
                  true, nullptr, "a.esp"),
        esfile::LoadSucceeded);
    // The second file replaces the first: every category of a.esp is gone, and its DIAL is not a
    // parent for b.esp's INFO.
    ASSERT_EQ(
        Load(
            DataFileBuilder().Header().Record("INFO").SubZ("INAM", "orphan").Record("BOOK").SubZ("NAME", "b"),
            true, nullptr, "b.esp"),
        esfile::LoadSucceeded);

    EXPECT_EQ(file.RecordCount, 2);
    // Three key entries: the header and the two records of b.esp.
    EXPECT_EQ(file.esRecArrayIndex->Count(), 3);
    EXPECT_FALSE(file.esRecArrayCatIndex->CatExists("NPC_"));
    EXPECT_FALSE(file.esRecArrayCatIndex->CatExists("DIAL"));
    EXPECT_EQ(file.Record(1).ParentRecord, "");
    EXPECT_EQ(file.esRecArrayCatIndex->Item("BOOK")->esRecIDIndex->Count(), 1);
}

// --- files that are not read -------------------------------------------------------------------------------

TEST_F(LoadFile, aMissingFileIsReportedWhateverTheWarningsSay)
{
    // Whether or not warnings are shown, a missing file returns LoadNoFile with an error naming
    // the path. FileName takes the new path, and the first file's records stay.
    for (const bool showWarnings : { true, false }) {
        SCOPED_TRACE(showWarnings);
        LoadFirstFile();
        const auto missing = (folder / "missing.esp").string();
        EXPECT_EQ(file.LoadFile(missing, true, showWarnings, nullptr), esfile::LoadNoFile);
        EXPECT_EQ(
            messages.Texts(), std::vector<std::string> { "Error: The file does not exist\n" + missing });
        EXPECT_EQ(file.FileName, missing);
        EXPECT_FALSE(file.Busy);
        ExpectFirstFileKept();
    }
}

TEST_F(LoadFile, whatIsNoRegularFileIsRefusedAtOnceWithWhatItIsWhateverTheWarningsSay)
{
    const auto folderPath = folder / "a folder.esp";
    std::filesystem::create_directory(folderPath);
    // A named pipe would keep the reading waiting for a writer for ever.
    const auto pipePath = folder / "a pipe.esp";
    // The folder and the pipe are each refused with LoadRefused and a message saying what they
    // are; FileSize is set to -1.
    ASSERT_EQ(::mkfifo(pipePath.c_str(), 0600), 0);
    for (const auto& [path, kind] :
        { std::pair { folderPath, "a folder" }, std::pair { pipePath, "a named pipe" } }) {
        for (const bool showWarnings : { true, false }) {
            SCOPED_TRACE(std::string(kind) + (showWarnings ? ", warnings" : ""));
            LoadFirstFile();
            EXPECT_EQ(file.LoadFile(path.string(), true, showWarnings, nullptr), esfile::LoadRefused);
            EXPECT_EQ(messages.Texts(),
                std::vector<std::string> { "Error: The file '" + path.string() + "' cannot be opened: it is "
                    + kind + ", not a regular file." });
            EXPECT_EQ(file.FileSize, -1);
            ExpectFirstFileKept();
        }
    }
}

/// A header whose description field is 16 bytes shorter than the game's makes a file of exactly 308 bytes
/// when it holds no other record.
constexpr const char* ShortHeaderTemplate = R"([TES3.HEDR]
Version = SINGLE,4
FileType = FLAGROW,4
Author = STRING,32
Description = STRING,240
NumRecords = LONG,4
)";

TEST_F(LoadFile, aFileOfFewerThan308BytesIsRefusedWithoutAMessage)
{
    // A header alone, built to the short template, comes to exactly 308 bytes.
    auto bytes = DataFileBuilder()
                     .Record("TES3")
                     .Sub("HEDR", Fields().Single(1.3f).Long(1).Text("", 32).Text("", 240).Long(0))
                     .Build();
    ASSERT_EQ(bytes.size(), 308u);
    // The short template must be in use for the 308-byte header to be read as whole.
    file.FormatTemplate = test::TemplateFromText(ShortHeaderTemplate);
    // At exactly 308 bytes the load succeeds, with no records besides the header key TES30.
    EXPECT_EQ(
        file.LoadFile(folder.Write("exact.esm", bytes).string(), true, true, nullptr), esfile::LoadSucceeded);
    EXPECT_EQ(file.RecordCount, 0);
    EXPECT_EQ(file.Record(0).Key, "TES30");
    EXPECT_TRUE(messages.Messages.empty());

    // The usual template comes back before the first file is loaded again.
    file.FormatTemplate = formatTemplate;
    LoadFirstFile();
    // With one byte fewer, at 307, the file is refused silently, and the earlier records stay.
    bytes.pop_back();
    EXPECT_EQ(
        file.LoadFile(folder.Write("short.esm", bytes).string(), false, true, nullptr), esfile::LoadRefused);
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(file.FileSize, 307);
    EXPECT_FALSE(file.Loaded);
    ExpectFirstFileKept();
}

struct RefusedHeader
{
    const char* Name;
    DataFileBuilder Builder;
    const char* Says;
};

TEST_F(LoadFile, aFileWithoutAReadableHeaderRecordIsRefusedAndLeavesTheRecords)
{
    // 320 bytes of padding keep every file above the 308-byte floor, so each is refused for its
    // header, not for its size.
    const Bytes padding(320, 0);
    // The last case declares 328 bytes: the HEDR's 8-byte header plus its 320 bytes of padding,
    // which the broken subrecord size cannot fill.
    const std::vector<RefusedHeader> cases {
        { "first record not TES3", DataFileBuilder().Record("NPC_").Sub("NAME", padding).Header(),
            "does not begin with a file header record \"TES3\"" },
        { "header size past the end", DataFileBuilder().Header().SizeField(400), "declares 400 bytes" },
        { "header size negative", DataFileBuilder().Header().SizeField(-5), "declares the size -5" },
        { "header without a count", DataFileBuilder().Record("TES3").Sub("MAST", padding),
            "holds no record count" },
        { "header subrecord cut off", DataFileBuilder().Record("TES3").Sub("HEDR", padding).SubSizeField(500),
            "its first record of type 'TES3' declares 328 bytes, which its subrecords do not fill" },
    };
    for (const auto& refused : cases) {
        for (const bool showWarnings : { true, false }) {
            SCOPED_TRACE(std::string(refused.Name) + (showWarnings ? " with warnings" : " without"));
            LoadFirstFile();
            const auto path = Write(refused.Builder, "refused.esp");
            EXPECT_EQ(file.LoadFile(path.string(), true, showWarnings, nullptr), esfile::LoadRefused);
            // Decoding a damaged header may also show the byte conversion's own message.
            const auto texts = messages.Texts();
            // Only the last message is checked. It must name both the path and the case's text,
            // and it appears only when warnings are shown.
            const bool said = !texts.empty() && texts.back().find(refused.Says) != std::string::npos
                && texts.back().find(path.string()) != std::string::npos;
            EXPECT_EQ(said, showWarnings) << (texts.empty() ? "no message" : texts.back());
            ExpectFirstFileKept();
        }
    }
}

// --- the header's record count --------------------------------------------------------------------------

TEST_F(LoadFile, everyRecordIsKeptAndAWrongCountIsCorrected)
{
    struct Count
    {
        std::int32_t Announced;
        bool Wrong;
    };
    // Seven records announced as 10, 5, 7 and -3. All seven are always kept, and the header ends
    // up counting 7. Every count but 7 marks the file changed, and only with warnings does it show
    // CountCorrected.
    for (const auto& count :
        { Count { 10, true }, Count { 5, true }, Count { 7, false }, Count { -3, true } }) {
        for (const bool showWarnings : { true, false }) {
            SCOPED_TRACE(std::to_string(count.Announced) + (showWarnings ? " with warnings" : " without"));
            messages.Messages.clear();
            ASSERT_EQ(Load(Npcs(7).NumRecords(count.Announced), showWarnings), esfile::LoadSucceeded);
            EXPECT_EQ(file.RecordCount, 7);
            EXPECT_EQ(file.RecordsUBound(), 7);
            EXPECT_EQ(file.Record(7).ID, "npc7");
            EXPECT_EQ(file.Changed(), count.Wrong);
            EXPECT_EQ(HeaderCount(), 7);
            const auto expected = count.Wrong && showWarnings ? std::vector<std::string> { CountCorrected }
                                                              : std::vector<std::string> {};
            EXPECT_EQ(messages.Texts(), expected);
        }
    }
}

// --- damage after the header ------------------------------------------------------------------------------

TEST_F(LoadFile, aDamagedRecordKeepsTheRecordsBeforeItAndSaysWhere)
{
    struct Damage
    {
        const char* Name;
        DataFileBuilder Builder;
        const char* Says;
    };
    // The BOOK's 10 bytes are its NAME subrecord: 8 header bytes plus "b" and its zero. In the
    // shrunk case, NAME "book" takes 13 bytes, and a size of 6 leaves 6 bytes, fewer than the 8 a
    // subrecord header needs.
    const std::vector<Damage> cases {
        { "size past the end", Npcs(2).Record("BOOK").SubZ("NAME", "b").SizeField(1000),
            "of type 'BOOK' declares 1000 bytes, but only 10 follow its header" },
        { "negative size", Npcs(2).Record("BOOK").SubZ("NAME", "b").SizeField(-1),
            "of type 'BOOK' declares the size -1" },
        { "partial header at the end", Npcs(2).Trailing(Bytes { 'B', 'O', 'O', 'K', 1 }),
            "is cut off: only 5 bytes are left" },
        // A size that shrank but still fits: the rest of the record must not be read as records of its own.
        { "size shrunk inside the file",
            Npcs(2).Record("BOOK").SubZ("NAME", "book").SizeField(6).Record("BOOK").SubZ("NAME", "b"),
            "of type 'BOOK' declares 6 bytes, which its subrecords do not fill: the last 6 bytes are too few "
            "for a subrecord header" },
        { "type of NUL bytes", Npcs(2).Record(std::string(4, '\0')).Record("BOOK").SubZ("NAME", "b"),
            "has the type '\\x00\\x00\\x00\\x00', which is not a record type" },
    };
    // With an index folder and title set, the load also writes a reference index.
    file.IndexFolder = folder.Path();
    file.FileTitle = "damaged.esp";
    for (const auto& damage : cases) {
        for (const bool showWarnings : { true, false }) {
            SCOPED_TRACE(std::string(damage.Name) + (showWarnings ? " with warnings" : " without"));
            const auto path = Write(damage.Builder, "damaged.esp");
            std::error_code ignored;
            // The previous round's index is removed, so its presence shows that this load wrote
            // it.
            std::filesystem::remove(file.RefIndexPath(), ignored);
            messages.Messages.clear();
            // Each damaged file returns LoadDamaged, keeping the header and both NPCs.
            EXPECT_EQ(file.LoadFile(path.string(), true, showWarnings, nullptr), esfile::LoadDamaged);
            EXPECT_TRUE(file.RefIndexExists()) << "the records read are indexed as after any load";
            EXPECT_EQ(file.RecordCount, 2);
            EXPECT_EQ(file.Record(2).ID, "npc2");
            EXPECT_EQ(file.esRecArrayIndex->Count(), 3);
            // The header's count is corrected to the two records actually read.
            EXPECT_EQ(HeaderCount(), 2) << "the header counts the records read";

            // The expected offset is one less than the end of record 2: its offset, plus its 16
            // header bytes, plus its body.
            const auto offset
                = damage.Builder.Records()[2].Offset + damage.Builder.Records()[2].Size + 16 - 1;
            const std::string where = "the record 3 at offset " + std::to_string(offset) + " ";
            const auto texts = messages.Texts();
            if (showWarnings) {
                // One message: the wrong record count of the header is not reported besides.
                ASSERT_EQ(texts.size(), 1u);
                EXPECT_EQ(texts[0].rfind("Warning: ", 0), 0u) << texts[0];
                EXPECT_NE(texts[0].find(path.string()), std::string::npos) << texts[0];
                EXPECT_NE(texts[0].find(where + damage.Says), std::string::npos) << texts[0];
                // Type bytes of NUL are written in escaped form, so the message itself holds no
                // NUL.
                EXPECT_EQ(texts[0].find('\0'), std::string::npos)
                    << "a NUL would end what a screen reader reads";
            } else {
                EXPECT_TRUE(texts.empty());
            }
        }
    }
}

// --- parents and children ---------------------------------------------------------------------------------

TEST_F(LoadFile, aChildIsLinkedToTheLastParentBeforeIt)
{
    // The records are 1 INFO early, 2 DIAL first, 3 DIAL second, 4 INFO a, 5 NPC_ between and 6
    // INFO b. The NPC_ between them does not break the link, so record 6 still belongs to record
    // 3.
    ASSERT_EQ(Load(DataFileBuilder()
                       .Header()
                       .Record("INFO")
                       .SubZ("INAM", "early")
                       .Record("DIAL")
                       .SubZ("NAME", "first")
                       .Record("DIAL")
                       .SubZ("NAME", "second")
                       .Record("INFO")
                       .SubZ("INAM", "a")
                       .Record("NPC_")
                       .SubZ("NAME", "between")
                       .Record("INFO")
                       .SubZ("INAM", "b")),
        esfile::LoadSucceeded);

    // A child before any parent stays without one.
    EXPECT_EQ(file.Record(1).ParentRecord, "");
    EXPECT_EQ(file.Record(1).ParentID, "");
    // A DIAL followed directly by another DIAL gets an empty child list.
    EXPECT_EQ(file.Record(2).ChildRecords->Count(), 0);
    for (const auto i : { 4, 6 }) {
        EXPECT_EQ(file.Record(i).ParentRecord, "DIAL3");
        EXPECT_EQ(file.Record(i).ParentID, "second");
    }
    const auto children = file.Record(3).ChildRecords;
    ASSERT_EQ(children->Count(), 2);
    EXPECT_EQ(children->Item(1)->Key, "INFO4");
    EXPECT_EQ(children->Item(2)->Key, "INFO6");
    // A non-child record between a parent and its children is given no parent.
    EXPECT_EQ(file.Record(5).ParentRecord, "");
}

// The index entries of a load are made many at a time: entries taken from a loaded file stay whole after the
// file is loaded again with other records, and a record added after the load is indexed like any other.
TEST_F(LoadFile, indexEntriesOutliveTheLoadThatMadeThemAndLaterRecordsAreIndexedToo)
{
    constexpr int Children = 600;
    DataFileBuilder builder;
    builder.Header().Record("DIAL").SubZ("NAME", "topic");
    for (int i = 0; i < Children; ++i)
        builder.Record("INFO").SubZ("INAM", "info" + std::to_string(i));
    ASSERT_EQ(Load(builder), esfile::LoadSucceeded);

    const auto children = file.Record(1).ChildRecords;
    const auto keyEntry = file.esRecArrayIndex->Item("INFO400");
    const auto idEntry = file.esRecArrayCatIndex->Item("INFO")->esRecIDIndex->Item("INFO398");
    // The key index and the category's entries hold the very same entry object, found here under
    // the lower-case key.
    EXPECT_EQ(keyEntry, file.esRecArrayCatIndex->Item("INFO")->esRecArrayCatEntries->Item("info400"));
    // The reload removes the old entries from the file's indices, but the references taken above
    // stay valid.
    ASSERT_EQ(Load(Npcs(2), true, nullptr, "other.esp"), esfile::LoadSucceeded);
    EXPECT_FALSE(file.esRecArrayIndex->Exists("INFO400"));

    ASSERT_EQ(children->Count(), Children);
    for (int i = 0; i < Children; ++i)
        ASSERT_EQ(children->Item("info" + std::to_string(i + 2))->Key, "INFO" + std::to_string(i + 2));
    EXPECT_EQ(keyEntry->Key, "INFO400");
    EXPECT_EQ(keyEntry->IndexNumber, 400);
    EXPECT_EQ(idEntry->ID(), "info398");
    // The DIAL is record 1 and info0 is record 2, so info398 is record 400.
    EXPECT_EQ(idEntry->IndexNumber, 400);

    // A record added after the load is entered in both the key index and its category's entries.
    const auto added = file.AddRecord("NPC_", false, false);
    ASSERT_GT(added, 0);
    const auto key = file.Record(added).Key;
    EXPECT_EQ(file.GetRecordIndex(key), added);
    EXPECT_EQ(file.esRecArrayCatIndex->Item("NPC_")->esRecArrayCatEntries->Item(key)->IndexNumber, added);
}

TEST_F(LoadFile, recordsShareTheTextsTheyHaveInCommonInsteadOfEachHoldingACopy)
{
    // A large file holds hundreds of thousands of records: the file name, the category and the parent's key
    // and ID are held once, not once per record.
    ASSERT_EQ(Load(DataFileBuilder()
                       .Header()
                       .Record("DIAL")
                       .SubZ("NAME", "a topic long enough to need its own memory")
                       .Record("INFO")
                       .SubZ("INAM", "first")
                       .Record("INFO")
                       .SubZ("INAM", "second")),
        esfile::LoadSucceeded);

    const auto& first = file.RecordView(2);
    const auto& second = file.RecordView(3);
    EXPECT_EQ(first.ParentID, "a topic long enough to need its own memory");
    // Records with the same parent share its key and ID text, and every record shares the file
    // name with the header.
    EXPECT_TRUE(first.ParentRecord.SharesWith(second.ParentRecord));
    EXPECT_TRUE(first.ParentID.SharesWith(second.ParentID));
    EXPECT_TRUE(first.Category.SharesWith(second.Category));
    EXPECT_TRUE(first.ESFilename.SharesWith(file.RecordView(0).ESFilename));
    EXPECT_EQ(file.esRecArrayIndex->Item("INFO3"),
        file.esRecArrayCatIndex->Item("INFO")->esRecArrayCatEntries->Item("INFO3"));
}

// --- progress
// -----------------------------------------------------------------------------------------------

TEST_F(LoadFile, reportsProgressAfterEvery218Records)
{
    // 1000 records give reports after records 218, 436, 654 and 872. The next step, 1090, lies
    // past the end, which makes four reports.
    const auto builder = Npcs(1000);
    const auto size = static_cast<float>(builder.Build().size());
    test::RecordingProgress progress;
    ASSERT_EQ(Load(builder, true, &progress), esfile::LoadSucceeded);

    std::vector<test::RecordingProgress::Call> reading;
    for (const auto& call : progress.Calls) {
        if (call.Action.starts_with("Reading Offset "))
            reading.push_back(call);
    }
    ASSERT_EQ(reading.size(), 4u);
    const auto built = builder.Records();
    for (std::size_t n = 0; n < reading.size(); ++n) {
        const auto i = static_cast<std::size_t>(218 * (n + 1));
        EXPECT_EQ(reading[n].Action, "Reading Offset " + std::to_string(i) + " NPC_");
        // The position after record i, as a share of the file.
        const auto after = static_cast<float>(built[i].Offset + 16 + built[i].Size);
        EXPECT_EQ(reading[n].Percent, static_cast<std::int32_t>(after / size * 100.0f));
    }
    // ProgAction is left at "Reading Records" once the load ends.
    EXPECT_EQ(file.ProgAction, "Reading Records");
}

// --- at the end of the load ------------------------------------------------------------------------------

TEST_F(LoadFile, writesTheReferenceIndexWhenTheFileHasAnIndexFolder)
{
    // An index folder and a title are needed for the load to write the reference index.
    file.IndexFolder = folder.Path();
    file.FileTitle = "test.esp";
    ASSERT_EQ(Load(Npcs(3)), esfile::LoadSucceeded);
    EXPECT_TRUE(file.RefIndexExists());
    EXPECT_TRUE(messages.Messages.empty());
}

} // namespace
} // namespace sorlent
