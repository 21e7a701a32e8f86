/*
 * Checks the byte conversions of engine/modCast. CastToBytes writes a value little-endian and cuts
 * or zero-pads it to a count, while the readers return zero and post one message when too few
 * bytes lie past the offset. Each test first makes a ScriptedMessageService, whose Messages list
 * collects what the conversions post, so a test can assert silence or the exact texts.
 * CastFailureBatch and CastPlaceScope gather the failures met while they are alive into one
 * message per file, naming the record, subrecord and field open at the first failure.
 */
#include "engine/modCast.h"

#include "engine/CastFailures.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(CastToBytes, convertsEachKindLittleEndian)
{
    struct Case
    {
        const char* name;
        PropertyValue value;
        std::int32_t count;
        Bytes expected;
    };
    // 258 is 0x0102, so a long gives 2, 1 and two zero bytes; count -1 keeps the value's own
    // width, 2 cuts to the low bytes and 6 pads with zeros. In IEEE form 1.0f is 0x3F800000 and
    // 1.0 is 0x3FF0000000000000, both written low byte first; text gives its characters with no
    // terminator.
    const std::vector<Case> cases {
        { "long, count -1 keeps 4", std::int32_t { 258 }, -1, { 2, 1, 0, 0 } },
        { "long, count 2 cuts", std::int32_t { 258 }, 2, { 2, 1 } },
        { "long, count 6 pads", std::int32_t { 258 }, 6, { 2, 1, 0, 0, 0, 0 } },
        { "long, count 0 empties", std::int32_t { 258 }, 0, {} },
        { "negative long", std::int32_t { -2 }, -1, { 0xFE, 0xFF, 0xFF, 0xFF } },
        { "short", std::int16_t { -2 }, -1, { 0xFE, 0xFF } },
        { "single", 1.0f, -1, { 0, 0, 0x80, 0x3F } },
        { "double", 1.0, -1, { 0, 0, 0, 0, 0, 0, 0xF0, 0x3F } },
        { "text", std::string("TES3"), -1, { 84, 69, 83, 51 } },
        { "empty text", std::string(), -1, {} },
        { "nothing", std::monostate {}, -1, {} },
    };
    for (const auto& test : cases)
        EXPECT_EQ(CastToBytes(test.value, test.count), test.expected) << test.name;
}

TEST(BytesToLongAt, readsOneToFourBytesAndCorrectsTheWidth)
{
    test::ScriptedMessageService messages;
    struct Case
    {
        Bytes bytes;
        std::int32_t offset;
        std::int32_t width;
        std::int32_t expected;
        std::int32_t widthAfter;
    };
    // width is corrected in place, so 0 and 9 both become 4. Four 0xFF bytes read as -1, so the
    // four-byte read is signed, while two 0xFF bytes give 65535. From offset 1, width 3 reads 2,
    // 3, 4 as 0x040302.
    const std::vector<Case> cases {
        { { 255, 255 }, 0, 2, 65535, 2 },
        { { 255, 255, 255, 255 }, 0, 4, -1, 4 },
        { { 255, 255, 255, 255 }, 0, 0, -1, 4 },
        { { 1, 2, 3, 4, 5 }, 1, 3, 0x040302, 3 },
        { { 1, 2, 3, 4, 5 }, 1, 9, 0x05040302, 4 },
    };
    for (const auto& test : cases) {
        auto width = test.width;
        EXPECT_EQ(BytesToLongAt(test.bytes, test.offset, width), test.expected);
        EXPECT_EQ(width, test.widthAfter);
    }
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(Conversions, tooFewBytesGiveTheCastFailureMessageAndZero)
{
    test::ScriptedMessageService messages;
    std::int32_t width = 4;
    EXPECT_EQ(BytesToDoubleAt(Bytes(7, 1), 0), 0.0);
    EXPECT_EQ(BytesToSingleAt(Bytes(4, 1), 1), 0.0f);
    EXPECT_EQ(BytesToIntegerAt(Bytes(1, 1), 0), 0);
    EXPECT_EQ(BytesToLongAt(Bytes(3, 1), 0, width), 0);
    EXPECT_EQ(BytesToLong(Bytes(3, 1)), 0);
    EXPECT_EQ(MidBytes(Bytes(3, 1), 2, 2), Bytes {});
    EXPECT_EQ(BytesToIntegerAt(Bytes(4, 1), -1), 0) << "a negative offset is refused, not read";
    // Each of the seven calls lacks bytes: a double needs 8 and has 7, a single at offset 1 needs
    // 5, an integer needs 2, a long of width 4 needs 4, MidBytes from 2 needs 4, and offset -1 is
    // refused. Each call posts one message.
    ASSERT_EQ(messages.Messages.size(), 7u);
    EXPECT_EQ(messages.Messages[0].Text, CastFailureMessage);
    EXPECT_EQ(messages.Messages[0].Caption, ProgramTitle);
}

TEST(CastFailureBatches, theFailuresOfAFileAreOneMessageNamingTheFirstPlaceAndCountingTheRest)
{
    test::ScriptedMessageService messages;
    bool reported = false;
    std::int32_t width = 4;
    {
        const CastFailureBatch load("/data/Broken.esp", reported);
        for (const char* key : { "NPC_1", "NPC_2" }) {
            const CastPlaceScope record(CastPlaceScope::Record { key, "fargoth" });
            const CastPlaceScope subrecord(CastPlaceScope::Subrecord { "NPDT", 3, 40 });
            const CastPlaceScope field(CastPlaceScope::Field { "Level", 2 });
            (void)BytesToLongAt(Bytes(3, 1), 2, width);
            // An operation inside the load, on the same file, adds to the load's count.
            const CastFailureBatch inner("/data/Broken.esp", reported);
            (void)BytesToSingleAt(Bytes(3, 1), 0);
        }
        EXPECT_TRUE(messages.Messages.empty()) << "told when the outermost batch ends";
    }
    // Two rounds of two failures give four. The message names the first, with the places open in
    // the first round, and counts the other three. The inner batch on the same file adds to the
    // outer one instead of telling on its own.
    EXPECT_EQ(messages.Texts(),
        std::vector<std::string> { std::string(CastFailureMessage)
            + "\n\nFile: /data/Broken.esp\nFirst at: record NPC_1 ('fargoth'), subrecord 3 NPDT at byte 40 "
              "of "
              "the record, field Level at byte 2 of the subrecord\n3 more failures in this file." });
    EXPECT_TRUE(reported);

    // The file has been told: later operations on it say nothing more; another file is told on its own.
    messages.Messages.clear();
    {
        const CastFailureBatch later("/data/Broken.esp", reported);
        (void)BytesToLong(Bytes(2, 1));
        bool otherReported = false;
        const CastFailureBatch other("/data/Other.esp", otherReported);
        (void)BytesToLong(Bytes(2, 1));
    }
    // Broken.esp was already reported, so its failure is silent. Other.esp had no open place, so
    // its message has no First at line, and with a single failure it has no count line.
    EXPECT_EQ(messages.Texts(),
        std::vector<std::string> { std::string(CastFailureMessage) + "\n\nFile: /data/Other.esp" });

    // Outside a batch a conversion says the plain message at once.
    messages.Messages.clear();
    (void)BytesToLong(Bytes(2, 1));
    EXPECT_EQ(messages.Texts(), std::vector<std::string> { std::string(CastFailureMessage) });
}

TEST(Conversions, enoughBytesConvertSilently)
{
    test::ScriptedMessageService messages;
    const Bytes one = CastToBytes(1.0);
    EXPECT_EQ(BytesToDoubleAt(one, 0), 1.0);
    EXPECT_EQ(BytesToSingleAt(CastToBytes(2.5f), 0), 2.5f);
    EXPECT_EQ(BytesToIntegerAt(Bytes { 0, 0xFF, 0x7F }, 1), 32767);
    EXPECT_EQ(BytesToLong(Bytes { 1, 0, 0, 0 }), 1);
    EXPECT_EQ(MidBytes(Bytes { 1, 2, 3 }, 1, 2), (Bytes { 2, 3 }));
    EXPECT_EQ(MidBytes(Bytes { 1, 2, 3 }, 3, 0), Bytes {});
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(Conversions, midBytesVarIsSilentWhenTooFewBytesRemain)
{
    test::ScriptedMessageService messages;
    EXPECT_FALSE(MidBytesVar(Bytes { 1, 2 }, 1, 2).has_value());
    EXPECT_EQ(MidBytesVar(Bytes { 1, 2 }, 1, 1), Bytes { 2 });
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(Conversions, bytesToStringKeepsZeroBytes)
{
    const auto text = BytesToString({ 65, 0, 66 });
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[1], '\0');
}

} // namespace
} // namespace sorlent
