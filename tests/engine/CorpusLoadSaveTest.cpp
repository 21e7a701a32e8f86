#include "engine/DataFileFixture.h"

#include "engine/SubrecordCensus.h"
#include "support/Corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace sorlent {
namespace {

using test::StoredRecord;
using test::StoredRecords;

/// The records after the header of each type, in file order.
std::map<std::string, std::vector<StoredRecord>> ByType(const std::vector<StoredRecord>& records)
{
    std::map<std::string, std::vector<StoredRecord>> byType;
    for (std::size_t i = 1; i < records.size(); ++i)
        byType[records[i].RecordType].push_back(records[i]);
    return byType;
}

std::vector<std::string> Types(const std::vector<StoredRecord>& records)
{
    std::vector<std::string> types;
    for (const auto& record : records)
        types.push_back(record.RecordType);
    return types;
}

/// `header` with its record count set to `count` (a header that begins with the game's 300-byte "HEDR").
StoredRecord WithCount(StoredRecord header, std::int32_t count)
{
    Bytes bytes;
    AppendLE(bytes, count);
    std::copy(bytes.begin(), bytes.end(),
        header.Body.begin() + SubrecordHeaderSize + test::DataFileBuilder::HedrNumRecordsOffset);
    return header;
}

/// Load, save and load again every corpus file with the shipped template; the parameter says whether every
/// record is unpacked and every subrecord decoded before the save.
class CorpusLoadSave : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { SORLENT_REQUIRE_CORPUS(); }

    std::shared_ptr<Config> formatTemplate = test::ShippedTemplate();
    test::ScriptedMessageService messages;
    test::TempDir folder;
};

TEST_P(CorpusLoadSave, keepsEveryRecordsBytesAndItsPlaceAmongItsType)
{
    std::int32_t unchangedFiles = 0;
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        esfile file;
        file.FormatTemplate = formatTemplate;
        ASSERT_EQ(file.LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);
        if (GetParam()) {
            SubrecordCensus census;
            census.Take(file);
        }
        const auto saved = folder / path.filename();
        ASSERT_TRUE(file.Save(saved.string(), "", false, nullptr));

        const auto original = StoredRecords(path);
        const auto written = StoredRecords(saved);
        ASSERT_EQ(written.size(), original.size());
        EXPECT_EQ(ByType(written), ByType(original));
        const auto count = static_cast<std::int32_t>(original.size()) - 1;
        EXPECT_EQ(written[0], WithCount(original[0], count));

        // A file whose records already follow the template's order comes back byte for byte (but for a
        // record count it had wrong).
        if (Types(written) == Types(original)) {
            auto expected = original;
            expected[0] = WithCount(original[0], count);
            EXPECT_EQ(written, expected);
            ++unchangedFiles;
        }

        esfile again;
        again.FormatTemplate = formatTemplate;
        messages.Messages.clear();
        EXPECT_EQ(again.LoadFile(saved.string(), true, true, nullptr), esfile::LoadSucceeded);
        EXPECT_EQ(again.RecordCount, count);
        EXPECT_FALSE(again.Changed());
        EXPECT_TRUE(messages.Messages.empty());
    }
    EXPECT_GT(unchangedFiles, 0);
}

INSTANTIATE_TEST_SUITE_P(PackedAndUnpacked, CorpusLoadSave, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "unpacked" : "packed"; });

/// A change of one record header's bytes, as a flipped bit or a bad sector leaves it.
struct HeaderDamage
{
    const char* Name;
    /// Writes the damage into the 16 header bytes of a record whose body holds `size` bytes.
    void (*Apply)(std::uint8_t* header, std::int32_t size);
    /// What the warning says after the record's index and offset.
    const char* Says;
};

void WriteSize(std::uint8_t* header, std::int32_t size)
{
    Bytes bytes;
    AppendLE(bytes, size);
    std::copy(bytes.begin(), bytes.end(), header + 4);
}

/// Every corpus file with one record in its middle damaged, its size still fitting the file: the reading
/// stops before that record and says so, and what was read saves and opens again as a sound file.
class CorpusDamage : public test::DataFileFixture
{
protected:
    void SetUp() override { SORLENT_REQUIRE_CORPUS(); }

    std::shared_ptr<Config> shipped = test::ShippedTemplate();
};

TEST_F(CorpusDamage, aRecordWhoseSizeOrTypeChangedStopsTheReadingBeforeItAndTheRecordsReadSaveSoundly)
{
    const HeaderDamage damages[] {
        { "size one byte short", [](std::uint8_t* header, std::int32_t size) { WriteSize(header, size - 1); },
            "which its subrecords do not fill" },
        { "size one byte long", [](std::uint8_t* header, std::int32_t size) { WriteSize(header, size + 1); },
            "which its subrecords do not fill" },
        { "type of NUL bytes", [](std::uint8_t* header, std::int32_t) { std::fill_n(header, 4, 0); },
            "has the type '\\x00\\x00\\x00\\x00', which is not a record type" },
    };
    file.FormatTemplate = shipped;
    for (const auto& path : test::CorpusFiles()) {
        const auto original = test::StoredRecords(path);
        // The record in the middle, with a body of subrecords and a record after it.
        const auto damaged = original.size() / 2;
        if (damaged < 1 || damaged + 1 >= original.size() || original[damaged].Size < SubrecordHeaderSize)
            continue;
        std::size_t offset = 0;
        for (std::size_t i = 0; i < damaged; ++i)
            offset += RecordHeaderSize + static_cast<std::size_t>(original[i].Size);
        const auto bytes = test::ReadWholeFile(path);

        for (const auto& damage : damages) {
            SCOPED_TRACE(
                path.filename().string() + ", record " + std::to_string(damaged) + ": " + damage.Name);
            auto changed = bytes;
            damage.Apply(changed.data() + offset, original[damaged].Size);
            const auto copy = folder / ("damaged" + path.extension().string());
            std::ofstream(copy, std::ios::binary)
                .write(reinterpret_cast<const char*>(changed.data()),
                    static_cast<std::streamsize>(changed.size()));
            messages.Messages.clear();

            ASSERT_EQ(file.LoadFile(copy.string(), true, true, nullptr), esfile::LoadDamaged);

            EXPECT_EQ(file.RecordCount, static_cast<std::int32_t>(damaged) - 1);
            const auto texts = messages.Texts();
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].find("the record " + std::to_string(damaged) + " at offset "
                          + std::to_string(offset) + " "),
                std::string::npos)
                << texts[0];
            EXPECT_NE(texts[0].find(damage.Says), std::string::npos) << texts[0];
            EXPECT_EQ(texts[0].find('\0'), std::string::npos) << "a NUL would end what a screen reader reads";

            const auto saved = folder / ("saved" + path.extension().string());
            ASSERT_TRUE(file.Save(saved.string(), "", false, nullptr));
            const auto written = test::StoredRecords(saved);
            const std::vector<StoredRecord> before(
                original.begin(), original.begin() + static_cast<std::ptrdiff_t>(damaged));
            EXPECT_EQ(written.size(), damaged);
            EXPECT_EQ(ByType(written), ByType(before));
            esfile reopened;
            reopened.FormatTemplate = shipped;
            messages.Messages.clear();
            EXPECT_EQ(reopened.LoadFile(saved.string(), true, true, nullptr), esfile::LoadSucceeded);
            EXPECT_EQ(reopened.RecordCount, static_cast<std::int32_t>(damaged) - 1);
            EXPECT_TRUE(messages.Messages.empty()) << messages.Texts().front();
        }
    }
}

} // namespace
} // namespace sorlent
