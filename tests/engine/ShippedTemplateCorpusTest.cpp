/*
 * Checks the shipped format template against every file of the test corpus, and each test needs
 * the corpus through SetUp. Each test loads every corpus file through Load with the shipped
 * template. The first test tallies the file's subrecords by group with SubrecordCensus and expects
 * no messages and no subrecords that are undecoded, leftover, overrunning or undescribed. The
 * second rebuilds each record from its decoded fields and compares the result with the stored
 * bytes. The third expects an ID on every record whose type is not in WithoutID.
 */
#include "engine/DataFileFormat.h"
#include "engine/FieldCodec.h"
#include "engine/SubrecordCensus.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "support/Corpus.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace sorlent {
namespace {

/// Record types the game gives no ID: the file header and the saved game's single-record state.
const std::set<std::string> WithoutID { "TES3", "FMAP", "GAME", "JOUR", "KLST", "PCDT", "SPLM" };

class ShippedTemplateOverCorpus : public ::testing::Test
{
protected:
    void SetUp() override { SORLENT_REQUIRE_CORPUS(); }

    /// Loads a corpus file with the shipped template.
    void Load(esfile& file, const std::filesystem::path& path)
    {
        file.FormatTemplate = formatTemplate;
        // An ASSERT inside a helper returns only from the helper, so after a failed load the
        // calling test carries on with the file as it was left.
        ASSERT_EQ(file.LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);
    }

    // Each test gets a new fixture, so the template is read once per test and shared by every file
    // that test loads.
    std::shared_ptr<Config> formatTemplate = test::ShippedTemplate();
    test::ScriptedMessageService messages;
};

TEST_F(ShippedTemplateOverCorpus, describesEverySubrecordExactly)
{
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        esfile file;
        Load(file, path);
        SubrecordCensus census;
        census.Take(file);
        // The streamed text is only evaluated when the expectation fails, which is when the list
        // is not empty, so front() is never reached on an empty list.
        EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front().Text;
        for (const auto& [group, tally] : census.ByGroup()) {
            SCOPED_TRACE(group);
            EXPECT_EQ(tally.Undecoded, 0);
            EXPECT_EQ(tally.Leftover, 0);
            EXPECT_EQ(tally.Overrun, 0);
            EXPECT_EQ(tally.Undescribed, 0);
        }
    }
}

TEST_F(ShippedTemplateOverCorpus, everyRecordIsWrittenBackByteForByteFromTheValuesOfItsFields)
{
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        esfile file;
        Load(file, path);
        // RecordCount is the highest index rather than a count, so the bound is inclusive and
        // record 0, the file header, is checked too.
        for (std::int32_t index = 0; index <= file.RecordCount; ++index) {
            const auto& stored = file.RecordView(index);
            // The stored body is copied before unpacking, and only its first Size bytes count,
            // because Data may hold more than the body.
            const Bytes original(stored.Data.begin(), stored.Data.begin() + stored.Size);
            file.UnPackRecord(index, false);
            const auto& record = file.RecordView(index);
            Bytes written;
            for (std::int32_t position = 1; position <= record.SubRecords->Count(); ++position) {
                ASSERT_TRUE(file.UnpackSubRecord(index, position));
                const auto& subRecord = *record.SubRecords->Item(position);
                // Every subrecord must be decoded, so that each of its bytes is rebuilt from a
                // field and none is copied through.
                ASSERT_FALSE(subRecord.Packed()) << record.Key << " " << subRecord.Key;
                Bytes fields;
                for (const auto& property : *record.SubRecords->Item(position)->Properties()) {
                    // A text keeps the bytes it was stored with (bytes after its zero byte, or no zero
                    // byte at all); every other field is written from its value, as an edit writes it.
                    if (property->DataType == esptString)
                        fields.insert(
                            fields.end(), property->SourceBytes().begin(), property->SourceBytes().end());
                    else
                        FieldCodec::For(*property).Encode(*property, fields);
                }
                // The header carries the length of the rebuilt fields, so a field encoded one byte
                // too wide or too narrow shows up in the size as well as in the body.
                SubrecordHeader { std::string(subRecord.WrittenType()),
                    static_cast<std::int32_t>(fields.size()) }
                    .AppendTo(written);
                written.insert(written.end(), fields.begin(), fields.end());
            }
            ASSERT_EQ(written, original) << record.Key;
        }
    }
}

TEST_F(ShippedTemplateOverCorpus, givesEveryRecordItsIDWhereTheGameGivesOne)
{
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        esfile file;
        Load(file, path);
        for (std::int32_t i = 0; i <= file.RecordCount; ++i) {
            const auto& record = file.RecordView(i);
            // Types in WithoutID are exempt, and every other record must have a non-empty ID.
            if (!WithoutID.contains(record.RecordType)) {
                EXPECT_FALSE(record.ID.empty()) << record.Key;
            }
        }
    }
}

} // namespace
} // namespace sorlent
