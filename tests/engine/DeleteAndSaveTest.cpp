#include "engine/DataFileFixture.h"

#include "support/Corpus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::StoredRecord;
using test::StoredRecords;
using ::testing::ElementsAre;

/// Keys after a load: TES30, DIAL1 (d1) with INFO2 (i1) and INFO3 (i2), DIAL4 (d2) with INFO5 (i3),
/// BOOK6 (b).
DataFileBuilder Topics()
{
    DataFileBuilder builder;
    builder.Header();
    for (const auto& [topic, responses] : std::vector<std::pair<std::string, std::vector<std::string>>> {
             { "d1", { "i1", "i2" } }, { "d2", { "i3" } } }) {
        builder.Record("DIAL").SubZ("NAME", topic);
        for (const auto& response : responses)
            builder.Record("INFO").SubZ("INAM", response);
    }
    return std::move(builder.Record("BOOK").SubZ("NAME", "b"));
}

class DeleteAndSave : public test::DataFileFixture
{
protected:
    /// Saves the file and returns "TYPE:id" of every record it wrote after the header.
    std::vector<std::string> SaveAndList()
    {
        const auto target = folder / "saved.esp";
        EXPECT_TRUE(file.Save(target.string(), "", false, nullptr));
        const auto records = StoredRecords(target);
        EXPECT_EQ(test::HeaderCountOf(records[0].Body), static_cast<std::int32_t>(records.size()) - 1);
        return Sequence(records);
    }
};

TEST_F(DeleteAndSave, aResponseMovedToAnotherTopicIsSavedOnceAfterItsNewTopic)
{
    ASSERT_EQ(Load(Topics()), esfile::LoadSucceeded);

    file.SetParentRecord("INFO2", "DIAL4");

    EXPECT_THAT(SaveAndList(), ElementsAre("BOOK:b", "DIAL:d1", "INFO:i2", "DIAL:d2", "INFO:i3", "INFO:i1"));
}

TEST_F(DeleteAndSave, aTopicMarkedForDeletionGoesWithItsResponses)
{
    ASSERT_EQ(Load(Topics()), esfile::LoadSucceeded);

    file.MarkAsDeleted("DIAL1");
    file.DeleteMarked(false, nullptr);

    EXPECT_THAT(SaveAndList(), ElementsAre("BOOK:b", "DIAL:d2", "INFO:i3"));
}

TEST_F(DeleteAndSave, responsesOfATopicRemovedAloneAreSavedAndReadAgainWithoutAParent)
{
    ASSERT_EQ(Load(Topics()), esfile::LoadSucceeded);
    auto topic = file.Record("DIAL1");
    topic.Deleted = true;
    file.ReplaceRecord(1, topic);

    file.DeleteMarked(false, nullptr);

    EXPECT_THAT(SaveAndList(), ElementsAre("BOOK:b", "INFO:i1", "INFO:i2", "DIAL:d2", "INFO:i3"));
    esfile again;
    again.FormatTemplate = formatTemplate;
    ASSERT_EQ(again.LoadFile((folder / "saved.esp").string(), true, true, nullptr), esfile::LoadSucceeded);
    EXPECT_EQ(again.Record(2).ID, "i1");
    EXPECT_EQ(again.Record(2).ParentRecord, "");
}

/// The records after the header of each type, in file order.
std::map<std::string, std::vector<Bytes>> BodiesByType(const std::vector<StoredRecord>& records)
{
    std::map<std::string, std::vector<Bytes>> byType;
    for (std::size_t i = 1; i < records.size(); ++i)
        byType[records[i].RecordType].push_back(records[i].Body);
    return byType;
}

/// Every corpus file, loaded with the shipped template: every third record goes (with its children), the
/// rest is saved; read again, the file holds exactly the kept records, each with its bytes and its place
/// among its type. A dump at every depth before the delete changes no record.
TEST(CorpusDelete, theSavedFileHoldsExactlyTheKeptRecords)
{
    SORLENT_REQUIRE_CORPUS();
    const auto formatTemplate = test::ShippedTemplate();
    test::ScriptedMessageService messages;
    test::TempDir folder;
    std::filesystem::create_directory(folder / "Dumps");
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        esfile file;
        file.FormatTemplate = formatTemplate;
        ASSERT_EQ(file.LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);

        file.FileTitle = path.filename().string();
        for (const auto depth : { 0, 1, 2 })
            (void)file.DumpAsText(depth, depth != 1, true, depth == 0, true, nullptr, folder.Path());
        for (std::int32_t i = 0; i <= file.RecordCount; ++i) {
            EXPECT_TRUE(file.RecordView(i).Packed) << i;
            EXPECT_EQ(file.RecordView(i).SubRecords, nullptr) << i;
        }

        for (std::int32_t i = 3; i <= file.RecordCount; i += 3)
            file.MarkAsDeleted(i);
        std::vector<StoredRecord> kept;
        for (std::int32_t i = 0; i <= file.RecordCount; ++i) {
            const auto& record = file.RecordView(i);
            if (!record.Deleted)
                kept.push_back(
                    { record.RecordType, record.Size, record.UnknownData, record.Flags, record.Data });
        }

        file.DeleteMarked(false, nullptr);
        EXPECT_EQ(file.RecordCount, static_cast<std::int32_t>(kept.size()) - 1);
        const auto saved = folder / path.filename();
        ASSERT_TRUE(file.Save(saved.string(), "", false, nullptr));

        const auto written = StoredRecords(saved);
        ASSERT_EQ(written.size(), kept.size());
        EXPECT_EQ(BodiesByType(written), BodiesByType(kept));
        EXPECT_EQ(test::HeaderCountOf(written[0].Body), static_cast<std::int32_t>(kept.size()) - 1);
    }
    EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front().Text;
}

} // namespace
} // namespace sorlent
