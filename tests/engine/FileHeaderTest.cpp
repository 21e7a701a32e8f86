/*
 * Tests how a data file's header record is read and written: the file type taken from a masked
 * type byte in the HEDR data, only that byte rewritten when the type is set, a whole header made
 * when none exists, and the master list read at load and again on request. HeaderData scans a
 * stored header body subrecord by subrecord for the HEDR data. SavedTypeField saves the file and
 * slices that data down to the type field. Masters flattens the file's master list into plain
 * pairs so cases can be compared directly. A last test checks the master list container on its
 * own.
 */
#include "engine/DataFileFixture.h"

#include "model/esError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;
using test::StoredRecords;

/// The data of the first "HEDR" in a stored header record's body.
Bytes HeaderData(const test::StoredRecord& header)
{
    // Each subrecord is a 4-byte type, a 4-byte little-endian size, then its data, so the walk
    // needs at least 8 bytes left to read the next header.
    std::size_t position = 0;
    while (position + 8 <= header.Body.size()) {
        const auto size = static_cast<std::size_t>(ReadLE<std::int32_t>(header.Body, position + 4));
        const auto start = header.Body.begin() + static_cast<std::ptrdiff_t>(position + 8);
        // The type is the four bytes from position up to start - 4, which is where the size field
        // begins.
        if (std::string(header.Body.begin() + static_cast<std::ptrdiff_t>(position), start - 4) == "HEDR")
            return Bytes(start, start + static_cast<std::ptrdiff_t>(size));
        // Skips the header and the data to reach the next subrecord: a 6-byte MAST at 0 moves
        // position to 14.
        position += 8 + size;
    }
    // A body with no HEDR gives empty bytes.
    return {};
}

class FileHeader : public test::DataFileFixture
{
protected:
    /// The four bytes of the file type field as a save writes them.
    Bytes SavedTypeField()
    {
        // Saves into the fixture's folder and reads the first stored record back, which these
        // tests take as the header.
        const auto target = folder / "saved.esp";
        EXPECT_TRUE(file.Save(target.string(), "", false, nullptr));
        const auto data = HeaderData(StoredRecords(target)[0]);
        // Bytes 4 to 8 follow the 4-byte version field; data shorter than 8 bytes gives an empty
        // field, so the comparison fails instead of reading past the end.
        return data.size() >= 8 ? Bytes(data.begin() + 4, data.begin() + 8) : Bytes();
    }

    std::vector<std::pair<std::string, std::int32_t>> Masters() const
    {
        std::vector<std::pair<std::string, std::int32_t>> masters;
        // Keeps the list's own order, so duplicates dropped or sizes paired wrongly show in the
        // comparison.
        for (const auto& master : *file.esMasterFiles)
            masters.emplace_back(master->Key, master->Size);
        return masters;
    }
};

// --- the file type -----------------------------------------------------------------------------------

TEST_F(FileHeader, theFileTypeIsReadFromTheMaskedTypeByte)
{
    struct Case
    {
        std::int32_t Stored;
        std::int32_t FileType;
    };
    // The stored value maps to a type: 1 gives 0, 0 gives 1, and 32 gives 2 even with a high byte
    // set as in 0x02000020. 65 also gives 0, so the 64 bit is masked off. 33 and 3 match no type
    // and give -1.
    for (const auto& type : { Case { 1, 0 }, Case { 0, 1 }, Case { 32, 2 }, Case { 0x02000020, 2 },
             Case { 65, 0 }, Case { 33, -1 }, Case { 3, -1 } }) {
        SCOPED_TRACE(type.Stored);
        ASSERT_EQ(Load(DataFileBuilder().Header(type.Stored)), esfile::LoadSucceeded);
        EXPECT_EQ(file.FileType(), type.FileType);
        // After the type is read, the header record is expected to be unpacked.
        EXPECT_FALSE(file.Record(0).Packed);
    }
}

TEST_F(FileHeader, settingTheFileTypeWritesOnlyTheTypeByte)
{
    struct Case
    {
        std::int32_t FileType;
        Bytes Written;
    };
    // Each case starts from 0x02000021, and only the first byte changes while the 2 in the top
    // byte stays: 0 writes 1, 1 writes 0, 2 writes 32, and 7 writes 33.
    for (const auto& type : { Case { 0, { 1, 0, 0, 2 } }, Case { 1, { 0, 0, 0, 2 } },
             Case { 2, { 32, 0, 0, 2 } }, Case { 7, { 33, 0, 0, 2 } } }) {
        SCOPED_TRACE(type.FileType);
        // Loading again for each case keeps one case's edit from reaching the next.
        ASSERT_EQ(Load(DataFileBuilder().Header(0x02000021)), esfile::LoadSucceeded);
        file.FileType(type.FileType);
        EXPECT_EQ(SavedTypeField(), type.Written);
    }
}

// A new file has no header, so its type is -1. Setting the type makes a TES3 record 0 whose saved
// HEDR is 300 bytes with type byte 1 for type 0. That file loads back as type 0 with no message.
TEST_F(FileHeader, aFileWithoutAHeaderGetsAWholeOneWhenItsTypeIsSet)
{
    EXPECT_EQ(file.FileType(), -1);
    file.FileType(0);
    EXPECT_EQ(file.FileType(), 0);
    EXPECT_EQ(file.Record(0).RecordType, "TES3");

    const auto target = folder / "new.esm";
    ASSERT_TRUE(file.Save(target.string(), "", false, nullptr));
    const auto data = HeaderData(StoredRecords(target)[0]);
    ASSERT_EQ(data.size(), 300u);
    EXPECT_EQ(data[4], 1);
    ASSERT_EQ(file.LoadFile(target.string(), true, true, nullptr), esfile::LoadSucceeded);
    EXPECT_EQ(file.FileType(), 0);
    EXPECT_TRUE(messages.Messages.empty());
}

// The header holds MAST and DATA but no HEDR, so its type reads as -1. Setting the type adds a
// HEDR after those two, making it the third subrecord, 300 bytes long once packed.
TEST_F(FileHeader, aHeaderWithoutHedrGetsAWholeOneWhenItsTypeIsSet)
{
    test::LoadBuilt(file,
        DataFileBuilder().Record("TES3").SubZ("MAST", "a.esm").Sub("DATA", Fields().Long64(5)),
        folder / "bare.esp");
    EXPECT_EQ(file.FileType(), -1);
    file.FileType(1);
    EXPECT_EQ(file.FileType(), 1);
    const auto& subRecords = *file.Record(0).SubRecords;
    ASSERT_EQ(subRecords.Count(), 3);
    file.PackRecord(0, true);
    EXPECT_EQ(subRecords.Item(3)->SubRecordType, "HEDR");
    EXPECT_EQ(subRecords.Item(3)->Size, 300);
}

// --- master files -------------------------------------------------------------------------------------

TEST_F(FileHeader, theMasterListIsReadAtTheLoadAndAgainOnRequest)
{
    using MasterList = std::vector<std::pair<std::string, std::int32_t>>;
    struct Case
    {
        const char* Name;
        DataFileBuilder Builder;
        MasterList AfterLoad;
        MasterList AfterUpdate;
    };
    // These build a raw zero-ended MAST name and an 8-byte DATA size, so subrecords can be placed
    // outside Master's usual name-then-size pairing.
    const auto mast = [](const char* name) { return Fields().TextZ(name).Get(); };
    const auto size = [](std::int64_t bytes) { return Fields().Long64(bytes).Get(); };
    // A MAST with no DATA after it gets size 0. A name repeated in another case is kept once with
    // its first size. A DATA before any MAST is dropped. Both reads give the same list.
    const std::vector<Case> cases {
        { "pairs", DataFileBuilder().Header().Master("a.esm", 100).Master("b.esm", 200),
            { { "a.esm", 100 }, { "b.esm", 200 } }, { { "a.esm", 100 }, { "b.esm", 200 } } },
        { "a name without a size",
            DataFileBuilder()
                .Header()
                .Sub("MAST", mast("a.esm"))
                .Sub("MAST", mast("b.esm"))
                .Sub("DATA", size(200)),
            { { "a.esm", 0 }, { "b.esm", 200 } }, { { "a.esm", 0 }, { "b.esm", 200 } } },
        { "a name given twice", DataFileBuilder().Header().Master("a.esm", 100).Master("A.ESM", 200),
            { { "a.esm", 100 } }, { { "a.esm", 100 } } },
        { "a size before any name",
            DataFileBuilder().Header().Sub("DATA", size(5)).Sub("MAST", mast("a.esm")).Sub("DATA", size(7)),
            { { "a.esm", 7 } }, { { "a.esm", 7 } } },
        { "no masters", DataFileBuilder().Header(), {}, {} },
    };
    for (const auto& header : cases) {
        SCOPED_TRACE(header.Name);
        ASSERT_EQ(Load(header.Builder), esfile::LoadSucceeded);
        EXPECT_EQ(Masters(), header.AfterLoad);
        // Reading the masters at load leaves the header packed.
        EXPECT_TRUE(file.Record(0).Packed);
        file.UpdateMasterFiles();
        EXPECT_EQ(Masters(), header.AfterUpdate);
    }
}

// By default the update leaves the header packed. With LeaveRecordsUnpacked set it stays unpacked
// and is read as it stands. A file with no records gives an empty list.
TEST_F(FileHeader, updatingTheMasterListPacksTheHeaderAgainUnlessRecordsStayUnpacked)
{
    ASSERT_EQ(Load(DataFileBuilder().Header().Master("a.esm", 1)), esfile::LoadSucceeded);
    file.UpdateMasterFiles();
    EXPECT_TRUE(file.Record(0).Packed);

    file.LeaveRecordsUnpacked = true;
    file.UpdateMasterFiles();
    EXPECT_FALSE(file.Record(0).Packed);
    // A header left unpacked is read as it stands and stays unpacked.
    file.UpdateMasterFiles();
    EXPECT_FALSE(file.Record(0).Packed);
    EXPECT_EQ(Masters(), (std::vector<std::pair<std::string, std::int32_t>> { { "a.esm", 1 } }));

    esfile empty;
    empty.UpdateMasterFiles();
    EXPECT_EQ(empty.esMasterFiles->Count(), 0);
}

// Keys compare without regard to case, so adding a name again in another case throws. A lookup by
// an unknown name, or by a position past Count, throws. Positions start at 1, and removing the
// first entry moves the next one to position 1.
TEST(esMasterFiles, keysAreUniqueWithoutRegardToCaseAndKeepTheirOrder)
{
    esMasterFiles masters;
    masters.Add("Morrowind.esm", 79837557);
    masters.Add("Tribunal.esm", 4565686);
    EXPECT_THROW(masters.Add("MORROWIND.ESM", 1), esError);
    EXPECT_THROW((void)masters.Item("Bloodmoon.esm"), esError);
    EXPECT_THROW((void)masters.Item(3), esError);
    EXPECT_TRUE(masters.Exists("tribunal.esm"));
    EXPECT_EQ(masters.Item(1)->Key, "Morrowind.esm");
    EXPECT_EQ(masters.Item("tribunal.ESM")->Size, 4565686);
    masters.Remove("Morrowind.esm");
    EXPECT_EQ(masters.Item(1)->Key, "Tribunal.esm");
    masters.clear();
    EXPECT_EQ(masters.Count(), 0);
}

} // namespace
} // namespace sorlent
