/*
 * Checks against every corpus file that decoding and re-encoding records with the shipped format
 * template gives back their exact bytes. Each test fills a store from the file, points the engine
 * at the template, and for each record saves its body, unpacks the record and each of its
 * subrecords, then packs it again. The first test demands identical bytes and counts records that
 * kept an undecoded subrecord. The second edits the first 4-byte LONG field of one record per file
 * and expects only those four bytes to change.
 */
#include "config/Config.h"
#include "engine/esfile.h"
#include "model/LittleEndian.h"
#include "support/Corpus.h"
#include "support/LoadedStore.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace sorlent {
namespace {

/// The format template the program ships.
std::shared_ptr<const Config> ShippedTemplate()
{
    auto formatTemplate = std::make_shared<Config>();
    const auto path = std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / "ESTemplate.ini";
    // A failed open is recorded as a failure of the running test, but the template is still
    // returned.
    EXPECT_EQ(formatTemplate->OpenFile(path.string()), 0);
    return formatTemplate;
}

/// The `Size` bytes of a record's body.
Bytes Body(const tesRecord& record)
{
    // Only the first Size bytes are compared, so any bytes in Data past Size never affect a
    // comparison.
    return Bytes(record.Data.begin(), record.Data.begin() + record.Size);
}

/// Unpacks a record and decodes every one of its subrecords; false when one of them failed to decode.
bool UnpackAll(esfile& file, std::int32_t index)
{
    file.UnPackRecord(index, false);
    bool decoded = true;
    const auto& subRecords = *file.Record(index).SubRecords;
    // Subrecord positions are one-based, from 1 through Count. The loop goes on after a failure so
    // that every subrecord is still attempted.
    for (std::int32_t position = 1; position <= subRecords.Count(); ++position) {
        EXPECT_TRUE(file.UnpackSubRecord(index, position));
        // A subrecord still marked packed after unpacking counts as not decoded, even when
        // UnpackSubRecord reported success.
        decoded = decoded && !subRecords.Item(position)->Packed();
    }
    return decoded;
}

class CorpusRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override { SORLENT_REQUIRE_CORPUS(); }

    void Load(esfile& file, const std::filesystem::path& path) const
    {
        test::FillStoreAsLoaded(file, path);
        // The template is assigned after the store is filled, before any record is unpacked.
        file.FormatTemplate = formatTemplate;
    }

    std::shared_ptr<const Config> formatTemplate = ShippedTemplate();
    test::ScriptedMessageService messages;
};

TEST_F(CorpusRoundTrip, everyRecordComesBackByteForByteAfterEveryFieldWasDecoded)
{
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        esfile file;
        Load(file, path);
        std::int32_t notDecoded = 0;
        // The range runs from 0 through RecordCount inclusive, so record 0 is round-tripped as
        // well.
        for (std::int32_t index = 0; index <= file.RecordCount; ++index) {
            const auto original = Body(file.Record(index));
            if (!UnpackAll(file, index))
                ++notDecoded;
            file.PackRecord(index, false);
            const auto& record = file.Record(index);
            ASSERT_TRUE(record.Packed);
            ASSERT_EQ(Body(record), original) << record.Key;
        }
        // The shipped template describes every subrecord of these files well enough to decode it.
        EXPECT_EQ(notDecoded, 0);
    }
}

/// Where one 4-byte LONG field of a decoded record lies in the record's body.
struct LongField
{
    std::shared_ptr<esProperty> Property;
    std::size_t Offset = 0;
};

std::optional<LongField> FirstLongField(const tesRecord& record)
{
    for (const auto& subRecord : *record.SubRecords) {
        if (subRecord->Packed())
            continue;
        // The 8 skips the subrecord's own header, a 4-byte type and a 4-byte size. Each property
        // then takes as many body bytes as its SourceBytes hold.
        auto offset = static_cast<std::size_t>(subRecord->Offset) + 8;
        for (const auto& property : *subRecord->Properties()) {
            // Both conditions are needed: the type must be LONG and the field must be exactly 4
            // bytes wide.
            if (property->DataType == esptLong && property->SourceBytes().size() == 4)
                return LongField { property, offset };
            offset += property->SourceBytes().size();
        }
    }
    return std::nullopt;
}

TEST_F(CorpusRoundTrip, anEditedFieldChangesOnlyItsOwnBytes)
{
    std::int32_t edited = 0;
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        esfile file;
        Load(file, path);
        // This starts at 1, so record 0 is never edited.
        for (std::int32_t index = 1; index <= file.RecordCount; ++index) {
            const auto original = Body(file.Record(index));
            (void)UnpackAll(file, index);
            const auto field = FirstLongField(file.Record(index));
            if (!field) {
                // A record with no such field is packed back as it was before moving on.
                file.PackRecord(index, false);
                continue;
            }
            const auto value = std::get<std::int32_t>(field->Property->Data);
            // Adding 0x01010101 through uint32 avoids signed overflow and changes all four bytes,
            // carries included. For example, 5 (05 00 00 00) becomes 06 01 01 01, and 0xFF in the
            // low byte becomes 0x00, with the carry making the next byte +2.
            const auto newValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 0x01010101u);
            field->Property->Data = newValue;
            file.PackRecord(index, false);

            auto expected = original;
            Bytes newBytes;
            AppendLE(newBytes, newValue);
            // The expected body is the original with only the four little-endian bytes at the
            // field's offset replaced.
            std::copy(newBytes.begin(), newBytes.end(), expected.begin() + field->Offset);
            EXPECT_EQ(Body(file.Record(index)), expected) << file.Record(index).Key;
            ++edited;
            // One edited record per file is enough. The final check only needs at least one edit
            // across the whole corpus.
            break;
        }
    }
    EXPECT_GT(edited, 0);
}

} // namespace
} // namespace sorlent
