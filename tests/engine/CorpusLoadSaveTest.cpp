#include "engine/DataFileFixture.h"

#include "engine/SubrecordCensus.h"
#include "support/Corpus.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace sorlent
