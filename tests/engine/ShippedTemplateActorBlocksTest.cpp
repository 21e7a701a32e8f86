#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "support/DataFileBuilder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;

/// `size` bytes counting up from `first`, so that each block holds bytes of its own.
Bytes Block(std::size_t size, std::uint8_t first)
{
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

/// The state blocks of actors in a saved game under the shipped template: the player's own reference
/// (REFR) and a reference inside a cell (CELL) each hold an actor state (ACDT), a combat block (ACSC) and
/// an attack state (AADT), and each block decodes to its named field holding all of its bytes.
class ShippedTemplateActorBlocks : public test::BuiltStoreFixture
{
protected:
    void SetUp() override
    {
        file.FormatTemplate = test::ShippedTemplate();
        Fill(DataFileBuilder()
                 .Header(32)
                 .Record("REFR")
                 .Sub("FRMR", Fields().Long(1))
                 .SubZ("NAME", "PlayerSaveGame")
                 .Sub("ACDT", Block(264, 1))
                 .Sub("ACSC", Block(112, 2))
                 .Sub("AADT", Block(44, 3))
                 .Record("CELL")
                 .SubZ("NAME", "Balmora, Guild of Mages")
                 .Sub("DATA", Fields().Long(1).Long(0).Long(0))
                 .Sub("FRMR", Fields().Long(7))
                 .SubZ("NAME", "fargoth")
                 .Sub("ACDT", Block(264, 4))
                 .Sub("ACSC", Block(112, 5))
                 .Sub("AADT", Block(44, 6)),
            "actors.ess");
    }

    /// The decoded fields of the subrecord of type `type` in the record at `index`.
    const esProperties& FieldsOf(std::int32_t index, const std::string& type)
    {
        file.UnPackRecord(index, false);
        const auto& subRecords = *file.RecordView(index).SubRecords;
        for (std::int32_t position = 1; position <= subRecords.Count(); ++position) {
            if (subRecords.Item(position)->SubRecordType.str() != type)
                continue;
            EXPECT_TRUE(file.UnpackSubRecord(index, position));
            return *subRecords.Item(position)->Properties();
        }
        ADD_FAILURE() << "no " << type << " in record " << index;
        static const esProperties none;
        return none;
    }
};

TEST_F(ShippedTemplateActorBlocks, eachActorBlockOfAReferenceDecodesToItsNamedField)
{
    const struct
    {
        std::int32_t Record;
        const char* Type;
        const char* Field;
        Bytes Data;
    } cases[] = {
        { 1, "ACDT", "ActorState", Block(264, 1) },
        { 1, "ACSC", "UnknownBytes", Block(112, 2) },
        { 1, "AADT", "AttackState", Block(44, 3) },
        { 2, "ACDT", "ActorState", Block(264, 4) },
        { 2, "ACSC", "UnknownBytes", Block(112, 5) },
        { 2, "AADT", "AttackState", Block(44, 6) },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(file.RecordView(each.Record).RecordType + "." + each.Type);
        const auto& fields = FieldsOf(each.Record, each.Type);
        ASSERT_EQ(fields.Count(), 1);
        ASSERT_TRUE(fields.Exists(each.Field)) << "decoded as " << fields.Item(1)->Key;
        EXPECT_EQ(std::get<Bytes>(fields.Item(each.Field)->Data), each.Data);
    }
    EXPECT_TRUE(messages.Messages.empty());
}

} // namespace
} // namespace sorlent
