#include "engine/DataFileFixture.h"

#include "engine/FileImage.h"
#include "engine/PackingFixture.h"
#include "model/LittleEndian.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;

const char* const PeopleTemplate = R"([TES3.HEDR]
Version = SINGLE,4
FileType = LONG,4
Author = STRING,32
Description = STRING,256
NumRecords = LONG,4
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
ID = STRING,0
[NPC_.NPDT]
Level = SHORT,2
Gold = LONG,4
[NPC_.FNAM]
Name = STRING,0
)";

/// Where the gold of a person lies in the body: after NAME ("npc1" and its zero, 8 + 5 bytes), the NPDT
/// header and the level.
constexpr std::size_t GoldOffset = 8 + 5 + 8 + 2;

DataFileBuilder People()
{
    DataFileBuilder builder;
    builder.Header();
    for (const auto* id : { "npc1", "npc2", "npc3" })
        builder.Record("NPC_")
            .SubZ("NAME", id)
            .Sub("NPDT", Fields().Short(3).Long(100))
            .SubZ("FNAM", "Someone");
    return builder;
}

/// The `Size` bytes of a record's body.
Bytes Body(const tesRecord& record)
{
    return Bytes(record.Data.begin(), record.Data.begin() + record.Size);
}

/// A file read by LoadFile, so that its records are parts of the one image of the file.
class FileImage : public test::PackingFixture
{
protected:
    void SetUp() override
    {
        UseTemplate(PeopleTemplate);
        path = People().Write(folder / "people.esp");
        built = People().Records();
        ASSERT_EQ(file.LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);
    }

    /// Unpacks the record and decodes every subrecord.
    void Decode(esfile& target, std::int32_t index)
    {
        target.UnPackRecord(index, false);
        for (std::int32_t position = 1; position <= target.Record(index).SubRecords->Count(); ++position)
            ASSERT_TRUE(target.UnpackSubRecord(index, position));
    }

    /// The body of person `index` with its gold set to `gold`.
    [[nodiscard]] Bytes WithGold(std::int32_t index, std::int32_t gold) const
    {
        auto body = built[static_cast<std::size_t>(index)].Body;
        Bytes bytes;
        AppendLE(bytes, gold);
        std::copy(bytes.begin(), bytes.end(), body.begin() + GoldOffset);
        return body;
    }
};

TEST_F(FileImage, anEditedFieldWritesOnlyItsOwnBytesAndNoOtherHolderOfTheImageSeesThem)
{
    const auto heldBefore = file.Record(2); // a copy sharing the record's bytes in the image
    Decode(file, 2);
    Property(2, "NPDT", "Gold")->Data = std::int32_t { 0x01020304 };
    file.PackRecord(2, false);

    EXPECT_EQ(Body(file.Record(2)), WithGold(2, 0x01020304));
    EXPECT_EQ(Body(heldBefore), built[2].Body) << "the edit reached a copy taken before it";
    for (const std::int32_t other : { 1, 3 })
        EXPECT_EQ(Body(file.Record(other)), built[static_cast<std::size_t>(other)].Body) << other;

    // An unedited neighbour decoded and packed again is still its bytes.
    Decode(file, 3);
    file.PackRecord(3, false);
    EXPECT_EQ(Body(file.Record(3)), built[3].Body);
}

TEST_F(FileImage, aByteWrittenIntoAPackedRecordStaysInThatRecord)
{
    const auto heldBefore = file.Record(1);
    file.SetRecordByte(1, static_cast<std::int32_t>(GoldOffset), 7);

    EXPECT_EQ(Body(file.Record(1)), WithGold(1, 7));
    EXPECT_EQ(Body(heldBefore), built[1].Body);
    EXPECT_EQ(Body(file.Record(2)), built[2].Body);
}

// Saving over the very file the image was read from, then reading it again, keeps the edits and every
// other record's bytes.
TEST_F(FileImage, anEditedRecordSavedAndReadAgainKeepsTheEditAndEveryOtherRecord)
{
    Decode(file, 1);
    Property(1, "NPDT", "Gold")->Data = std::int32_t { 250 };
    file.PackRecord(1, false);
    Decode(file, 3); // decoded, left unpacked, not edited
    ASSERT_TRUE(file.Save(path.string(), "", false, nullptr));

    auto expected = built;
    expected[1].Body = WithGold(1, 250);
    esfile again;
    again.FormatTemplate = formatTemplate;
    ASSERT_EQ(again.LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);
    ASSERT_EQ(again.RecordCount, static_cast<std::int32_t>(expected.size()) - 1);
    for (std::int32_t index = 1; index <= again.RecordCount; ++index)
        EXPECT_EQ(Body(again.Record(index)), expected[static_cast<std::size_t>(index)].Body) << index;
    // Records read from the image come back byte for byte: the saved file is the file with the edit.
    EXPECT_EQ(test::StoredRecords(path).size(), expected.size());
}

// A record keeps the layouts its subrecords were resolved to only until the template changes.
TEST_F(FileImage, aTemplateReadAgainWhileARecordIsUnpackedDecodesByTheNewLayout)
{
    Decode(file, 1);
    EXPECT_EQ(Property(1, "NPDT", "Gold")->Data, PropertyValue(std::int32_t { 100 }));
    file.PackSubRecord(1, "NPDT");
    ASSERT_FALSE(file.Record(1).Packed);

    const auto relayout = folder / "relayout.ini";
    (void)test::ReadTemplate(relayout, "[NPC_.NPDT]\r\nLevel = LONG,4\r\nRest = SHORT,2\r\n");
    ASSERT_EQ(formatTemplate->OpenFile(relayout.string()), 0);

    ASSERT_TRUE(file.UnpackSubRecord(1, "NPDT"));
    EXPECT_EQ(Property(1, "NPDT", "Level")->Data, PropertyValue(std::int32_t { 3 + (100 << 16) }));
    EXPECT_EQ(Property(1, "NPDT", "Rest")->Data, PropertyValue(std::int16_t { 0 }));
    EXPECT_EQ(Property(1, "NPDT", "Gold"), nullptr);
    file.PackRecord(1, false);
    EXPECT_EQ(Body(file.Record(1)), built[1].Body);
}

// Subrecords that decode to no bytes at all (a script's empty text) hold a placeholder once decoded: the
// record packed again is still its bytes, and still a part of the image rather than a copy.
TEST_F(FileImage, aRecordWithAnEmptySubrecordPacksBackAsAPartOfTheImage)
{
    struct Case
    {
        const char* Where;
        std::vector<const char*> Types; ///< "" marks the empty FNAM
    };
    const std::vector<Case> cases {
        { "middle", { "NAME", "", "NPDT" } },
        { "last", { "NAME", "NPDT", "" } },
        { "twice", { "NAME", "", "", "NPDT" } },
    };
    for (const auto& c : cases) {
        DataFileBuilder builder;
        builder.Header();
        builder.Record("NPC_");
        for (const auto* type : c.Types) {
            if (std::string_view(type) == "NAME")
                builder.SubZ("NAME", "npc1");
            else if (std::string_view(type) == "NPDT")
                builder.Sub("NPDT", Fields().Short(3).Long(100));
            else
                builder.Sub("FNAM", Bytes {});
        }
        const auto where = folder / (std::string(c.Where) + ".esp");
        builder.Write(where);
        esfile loaded;
        loaded.FormatTemplate = formatTemplate;
        ASSERT_EQ(loaded.LoadFile(where.string(), true, false, nullptr), esfile::LoadSucceeded) << c.Where;
        const auto before = loaded.Record(1);

        Decode(loaded, 1);
        loaded.PackRecord(1, false);

        EXPECT_EQ(Body(loaded.Record(1)), builder.Records()[1].Body) << c.Where;
        EXPECT_TRUE(loaded.Record(1).Data.SharesBufferWith(before.Data))
            << c.Where << ": the body was copied";
    }
}

// The subrecords of an unpacked record share one block of memory: one of them taken out stays whole after
// its record was packed and its file closed.
TEST_F(FileImage, aSubrecordTakenOutOutlivesItsRecordAndItsFile)
{
    std::shared_ptr<esSubRecord> kept;
    {
        esfile loaded;
        loaded.FormatTemplate = formatTemplate;
        ASSERT_EQ(loaded.LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);
        loaded.UnPackRecord(2, false);
        kept = loaded.Record(2).SubRecords->Item("NPDT");
        loaded.PackRecord(2, false);
    }
    EXPECT_EQ(kept->Key, "NPDT");
    EXPECT_EQ(kept->Size, 6);
    EXPECT_EQ(Bytes(kept->Data()), Bytes(built[2].Body.begin() + 13 + 8, built[2].Body.begin() + 13 + 8 + 6));
}

/// A file of `pages` memory pages of the byte 0x5A.
std::filesystem::path PagesFile(const std::filesystem::path& path, std::size_t pages)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::ofstream(path, std::ios::binary) << std::string(pages * page, '\x5A');
    return path;
}

// Another program that shortens a file while its image is mapped leaves zero bytes where the file ends
// now, not a crash; the image tells that it was shortened.
TEST(MappedFileImage, aFileShortenedWhileMappedReadsAsZerosBehindItsNewEnd)
{
    test::TempDir folder;
    const auto path = PagesFile(folder.Path() / "shrinking.bin", 3);
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const ByteBlock image(MapFileImage(path), 0, 3 * page);
    ASSERT_EQ(image.size(), 3 * page);
    EXPECT_EQ(image[10], 0x5A);

    std::filesystem::resize_file(path, 100);

    EXPECT_EQ(image[2 * page + 1], 0) << "a page the file no longer has";
    EXPECT_EQ(image[page], 0);
    EXPECT_EQ(image[50], 0x5A) << "what the file still has";
}

TEST_F(FileImage, aLoadedFileShortenedByAnotherProgramStaysReadable)
{
    DataFileBuilder builder;
    builder.Header();
    const std::string longText(6000, 'x');
    for (const auto* id : { "npc1", "npc2", "npc3" })
        builder.Record("NPC_").SubZ("NAME", id).SubZ("FNAM", longText);
    const auto where = builder.Write(folder / "long.esp");
    esfile loaded;
    loaded.FormatTemplate = formatTemplate;
    ASSERT_EQ(loaded.LoadFile(where.string(), true, false, nullptr), esfile::LoadSucceeded);

    std::filesystem::resize_file(where, 64);

    const auto body = Body(loaded.Record(3));
    EXPECT_EQ(body, Bytes(body.size(), 0));
    EXPECT_TRUE(IsShortenedImage(loaded.Record(3).Data));
}

} // namespace
} // namespace sorlent
