/*
 * Checks how a subrecord's bytes become typed properties under the field lines of a format
 * template, and how those properties pack back into bytes. Each case builds a file whose BOOK
 * record holds one TEXT subrecord, sets up the template, unpacks the record and then the
 * subrecord, and compares the properties or the packed bytes. Decoding cases pack the record again
 * without edits and expect the builder's bytes back. Encoding cases first give one property a new
 * value. Other tests cover look-up marks, decoding failures, repeated unpack and pack calls,
 * copied properties and a template read again in place.
 */
#include "PackingFixture.h"

#include "engine/modCast.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace sorlent {
namespace {

using test::DataFileBuilder;
using test::Fields;
using Decoded = std::vector<std::pair<std::string, PropertyValue>>;

// Copies the characters of the view as bytes. Cases pass a pointer and a length, as in { "ab\0\0",
// 4 }, so that zeros inside the text are kept; a bare literal would end at its first zero.
Bytes Text(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

/// The `Size` bytes a subrecord holds (a packed empty one carries a one-byte placeholder).
Bytes HeldBytes(const esSubRecord& subRecord)
{
    // Data() can hold more than Size bytes, so the copy stops at Size. For a packed empty
    // subrecord with Size 0 this gives no bytes, even though its placeholder byte is still held.
    return Bytes(subRecord.Data().begin(), subRecord.Data().begin() + subRecord.Size);
}

/// A record "BOOK" with the one subrecord "TEXT" holding the bytes of a case, described by the field lines
/// of the template group BOOK.TEXT (no group at all when the case gives no lines).
class OneSubrecord : public test::PackingFixture
{
protected:
    // Without a layout the template has only the group [BOOK], so TEXT has no field lines. The
    // subrecord must be found, and it must no longer be packed; a subrecord that stays packed is
    // one whose decoding failed.
    void Unpack(const std::optional<std::string>& layout, const Bytes& input)
    {
        UseTemplate(layout ? "[BOOK.TEXT]\r\n" + *layout + "\r\n" : "[BOOK]\r\n");
        // The header is built first, so BOOK is the record at position 1, which every later call
        // names.
        Load(DataFileBuilder().Header().Record("BOOK").Sub("TEXT", input));
        // The record has to be unpacked before any of its subrecords can be.
        file.UnPackRecord(1, false);
        ASSERT_TRUE(file.UnpackSubRecord(1, "TEXT"));
        // UnpackSubRecord still returns true when the bytes cannot be decoded, as the failure
        // tests show, so only Packed() tells the two outcomes apart.
        ASSERT_FALSE(Sub(1, "TEXT").Packed()) << "decoding failed";
    }
};

// --- Decoding, and packing back what nobody edited -------------------------------------------------------

struct DecodeCase
{
    // The instantiation's name generator turns this into the gtest case name, so it must be unique
    // and made of identifier characters.
    std::string Name;
    std::optional<std::string> Layout; ///< field lines of BOOK.TEXT; none: the template lacks the group
    Bytes Input;
    Decoded Properties; ///< keys and values, in order
    std::size_t CastFailures = 0; ///< fields cut short by the end of the subrecord, told in one message

    // Makes gtest print only the case name for a failing parameter, rather than a dump of its
    // bytes.
    friend void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.Name; }
};

class Decoding : public OneSubrecord, public ::testing::WithParamInterface<DecodeCase>
{ };

// Packing an unedited subrecord always gives back its input: where the field rules alone would lose or add
// bytes (the zero bytes a text swallows, bytes after a fixed text's zero, trailing spaces, unterminated
// texts, LONG widths outside 1 to 4, numbers cut short by the end), the stored bytes are written.
TEST_P(Decoding, givesTheFieldsAndPacksBackTheSameBytes)
{
    const auto& row = GetParam();
    Unpack(row.Layout, row.Input);

    Decoded actual;
    // Properties come out in field order; each gives a key and a value.
    for (const auto& property : *Sub(1, "TEXT").Properties()) {
        actual.emplace_back(property->Key, property->Data);
        // Properties made from whole or leftover bytes are keyed "Data" or "Unknown Data" and
        // described as "Unknown Data"; every field property is described by its own key.
        const bool unknown = property->Key == "Data" || property->Key == "Unknown Data";
        EXPECT_EQ(property->Description, unknown ? "Unknown Data" : property->Key);
    }
    EXPECT_EQ(actual, row.Properties);
    // All cast failures of one subrecord are told in a single message, so the count is 0 or 1.
    ASSERT_EQ(messages.Messages.size(), row.CastFailures > 0 ? 1U : 0U);
    if (row.CastFailures > 0) {
        EXPECT_TRUE(messages.Messages[0].Text.starts_with(CastFailureMessage)) << messages.Messages[0].Text;
    }

    // Nothing was edited, so packing must give back exactly the record the builder made: the same
    // size and the same body.
    file.PackRecord(1, false);
    const auto& record = file.Record(1);
    EXPECT_TRUE(record.Packed);
    EXPECT_EQ(record.Size, built[1].Size);
    // Record data may run past Size, so only the first Size bytes are compared.
    EXPECT_EQ(Bytes(record.Data.begin(), record.Data.begin() + record.Size), built[1].Body);
}

// For example, "fourByteLongIsSigned" reads 01 00 00 80 as 0x80000001, which is -2147483647. In
// "zeroTerminatedTextSwallowsTheZeroThatStartsAShort" the bytes are a b 0 0 5. The text takes "ab"
// and both zeros, which leaves one byte for a two-byte SHORT. Count therefore reads 0 and one cast
// failure is told. In "longWiderThanFourReadsFour" LONG,8 reads only the first four bytes, 5, and
// the other four become Unknown Data.
INSTANTIATE_TEST_SUITE_P(TypedProperties, Decoding,
    ::testing::Values(DecodeCase { "zeroTerminatedTextSwallowsTheZerosAfterIt", "ID = STRING,0",
                          Text({ "ab\0\0", 4 }), { { "ID", "ab" } } },
        DecodeCase { "fixedTextEndsAtItsFirstZero", "Name = STRING,32", Fields().Text("Sword", 32),
            { { "Name", "Sword" } } },
        DecodeCase { "fixedTextHidesTheBytesAfterItsZero", "Name = STRING,8", Text({ "ab\0xyz\0\0", 8 }),
            { { "Name", "ab" } } },
        DecodeCase {
            "textLosesItsTrailingSpaces", "Name = STRING,0", Text({ "ab  \0", 5 }), { { "Name", "ab" } } },
        DecodeCase { "unterminatedTextEndsWithTheSubrecord", "Text = STRING,0", Text("Begin x"),
            { { "Text", "Begin x" } } },
        DecodeCase { "stringListTurnsZerosIntoLineBreaks", "Lines = STRINGLIST,0", Text({ "a\0b\0", 4 }),
            { { "Lines", "a\r\nb\r\n" } } },
        DecodeCase { "unterminatedStringListEndsWithTheSubrecord", "Lines = STRINGLIST,0",
            Text({ "a\0b", 3 }), { { "Lines", "a\r\nb" } } },
        DecodeCase { "fourByteLongIsSigned", "Value = LONG,4", Bytes { 0x01, 0x00, 0x00, 0x80 },
            { { "Value", std::int32_t { -2147483647 } } } },
        DecodeCase { "shorterLongIsNotSignExtended", "Value = LONG,2", Bytes { 0xFF, 0xFF },
            { { "Value", std::int32_t { 65535 } } } },
        DecodeCase { "longWiderThanFourReadsFour", "Value = LONG,8", Fields().Long(5).Long(7),
            { { "Value", std::int32_t { 5 } }, { "Unknown Data", Fields().Long(7).Get() } } },
        DecodeCase { "longOfWidthZeroReadsFour", "Value = LONG,0", Fields().Long(-3),
            { { "Value", std::int32_t { -3 } } } },
        DecodeCase { "long64HoldsAllEightBytes", "Size = LONG64,8", Fields().Long64(0x123456789),
            { { "Size", std::int64_t { 0x123456789 } } } },
        DecodeCase { "zeroTerminatedTextSwallowsTheZeroThatStartsAShort", "ID = STRING,0\r\nCount = SHORT,2",
            Fields().TextZ("ab").Byte(0).Byte(5), { { "ID", "ab" }, { "Count", std::int16_t { 0 } } }, 1 },
        DecodeCase { "numberCutShortByTheEndReadsZero", "A = LONG,4\r\nB = LONG,4", Fields().Long(9).Short(7),
            { { "A", std::int32_t { 9 } }, { "B", std::int32_t { 0 } } }, 1 },
        DecodeCase { "bytesAfterTheLastFieldAreUnknownData", "A = LONG,4\r\nB = LONG,4",
            Fields().Long(1).Long(2).Short(3),
            { { "A", std::int32_t { 1 } }, { "B", std::int32_t { 2 } },
                { "Unknown Data", Fields().Short(3).Get() } } },
        DecodeCase { "fieldsAfterTheEndMakeNoProperty", "A = SHORT,2\r\nB = SHORT,2", Fields().Short(1),
            { { "A", std::int16_t { 1 } } } },
        DecodeCase { "flagrowWiderThanTheRestTakesTheRest", "Flags = FLAGROW,4", Bytes { 1, 2 },
            { { "Flags", Bytes { 1, 2 } } } },
        DecodeCase { "byteRunOfWidthZeroTakesTheRest", "Blob = BYTE,0", Bytes { 1, 2, 3 },
            { { "Blob", Bytes { 1, 2, 3 } } } },
        DecodeCase { "unknownTypeWordReadsNothing", "Odd = WORD,2\r\nValue = SHORT,2", Fields().Short(4),
            { { "Value", std::int16_t { 4 } } } },
        DecodeCase { "realsAreReadAsStored", "X = SINGLE,4\r\nY = DOUBLE,8",
            Fields().Single(1.5f).Double(-0.25), { { "X", 1.5f }, { "Y", -0.25 } } },
        DecodeCase { "subrecordWithoutGroupIsOneDataProperty", std::nullopt, Bytes { 1, 2, 3 },
            { { "Data", Bytes { 1, 2, 3 } } } },
        DecodeCase { "emptySubrecordHasNoFields", "Value = LONG,4", Bytes {}, {} },
        DecodeCase {
            "emptySubrecordWithoutGroupHoldsNoBytes", std::nullopt, Bytes {}, { { "Data", Bytes {} } } }),
    [](const auto& info) { return info.param.Name; });

// --- Packing an edited value ----------------------------------------------------------------------------

struct EncodeCase
{
    std::string Name;
    // Always given here, because every encoding case needs a field to edit.
    std::string Layout;
    Bytes Input;
    std::string Key; ///< the property given a new value
    PropertyValue NewValue;
    Bytes Packed; ///< the subrecord's bytes after packing

    friend void PrintTo(const EncodeCase& row, std::ostream* out) { *out << row.Name; }
};

class Encoding : public OneSubrecord, public ::testing::WithParamInterface<EncodeCase>
{ };

TEST_P(Encoding, writesTheNewValueByTheRulesOfItsType)
{
    const auto& row = GetParam();
    Unpack(row.Layout, row.Input);
    // The value is set on the property found by key. Its type may differ from the field's, for
    // example a double written into a SINGLE or a LONG.
    Property(1, "TEXT", row.Key)->Data = row.NewValue;

    // Packs this one subrecord only; afterwards it holds bytes and no properties.
    file.PackSubRecord(1, "TEXT");
    const auto& subRecord = Sub(1, "TEXT");
    EXPECT_TRUE(subRecord.Packed());
    EXPECT_FALSE(subRecord.HasProperties());
    EXPECT_EQ(HeldBytes(subRecord), row.Packed);
}

// Worked widths: 0x12345 written as LONG,2 keeps its low two bytes, 45 23. A SHORT given -2 writes
// FE FF. The value 2.7 written as a LONG becomes 3, and -3.6 written as a SHORT becomes -4.
// "LongerThanEight" in STRING,8 is cut to "LongerTh" with no zero. When the value put back equals
// the one read, the stored "ab\0\0" is kept rather than rewritten as "ab\0".
INSTANTIATE_TEST_SUITE_P(TypedProperties, Encoding,
    ::testing::Values(EncodeCase { "zeroTerminatedTextGetsOneZero", "ID = STRING,0", Text({ "ab\0\0", 4 }),
                          "ID", std::string("abc"), Text({ "abc\0", 4 }) },
        EncodeCase { "theSameValueAssignedAgainKeepsTheStoredBytes", "ID = STRING,0", Text({ "ab\0\0", 4 }),
            "ID", std::string("ab"), Text({ "ab\0\0", 4 }) },
        EncodeCase { "fixedTextIsPaddedWithZeros", "Name = STRING,8", Text({ "ab\0xyz\0\0", 8 }), "Name",
            std::string("Sword"), Text({ "Sword\0\0\0", 8 }) },
        EncodeCase { "fixedTextIsCut", "Name = STRING,8", Fields().Text("ab", 8), "Name",
            std::string("LongerThanEight"), Text("LongerTh") },
        EncodeCase { "stringListLineBreaksBecomeZeros", "Lines = STRINGLIST,0", Text({ "a\0", 2 }), "Lines",
            std::string("x\r\ny\r\n"), Text({ "x\0y\0", 4 }) },
        EncodeCase { "stringListGetsAClosingZero", "Lines = STRINGLIST,0", Text({ "a\0", 2 }), "Lines",
            std::string("x\r\ny"), Text({ "x\0y\0", 4 }) },
        EncodeCase { "fixedStringListKeepsItsLineBreaks", "Lines = STRINGLIST,6", Fields().Text("a", 6),
            "Lines", std::string("x\r\ny"), Text({ "x\r\ny\0\0", 6 }) },
        EncodeCase { "shorterLongWritesItsWidth", "Value = LONG,2", Bytes { 0xFF, 0xFF }, "Value",
            std::int32_t { 0x12345 }, Bytes { 0x45, 0x23 } },
        EncodeCase { "longOfWidthZeroWritesTheFourBytesItWasReadFrom", "Value = LONG,0", Fields().Long(1),
            "Value", std::int32_t { 7 }, Fields().Long(7) },
        EncodeCase { "long64WritesAllEightBytes", "Size = LONG64,8", Fields().Long64(1), "Size",
            std::int64_t { 0x100000002 }, Fields().Long64(0x100000002) },
        EncodeCase { "shortGivenA32BitValueWritesTwoBytes", "Count = SHORT,2", Fields().Short(1), "Count",
            std::int32_t { -2 }, Bytes { 0xFE, 0xFF } },
        EncodeCase {
            "doubleWritesEightBytes", "Y = DOUBLE,8", Fields().Double(1), "Y", 0.5, Fields().Double(0.5) },
        EncodeCase { "singleWritesFourBytes", "X = SINGLE,4", Fields().Single(1), "X", -2.75f,
            Fields().Single(-2.75f) },
        EncodeCase { "singleGivenADoubleWritesItsNearestSingle", "X = SINGLE,4", Fields().Single(1), "X", 0.1,
            Fields().Single(0.1f) },
        EncodeCase { "realWrittenIntoALongIsRounded", "Value = LONG,4", Fields().Long(1), "Value", 2.7,
            Fields().Long(3) },
        EncodeCase { "realWrittenIntoAShortIsRounded", "Count = SHORT,2", Fields().Short(1), "Count", -3.6f,
            Fields().Short(-4) },
        EncodeCase { "byteRunWritesAsManyBytesAsItHolds", "Blob = BYTE,4", Bytes { 1, 2, 3, 4 }, "Blob",
            Bytes { 9, 8 }, Bytes { 9, 8 } },
        EncodeCase { "anEditedFieldLeavesTheBytesOfItsNeighbours", "ID = STRING,0\r\nValue = LONG,4",
            Fields().Text({ "ab\0\0", 4 }).Long(1), "Value", std::int32_t { 2 },
            Fields().Text({ "ab\0\0", 4 }).Long(2) },
        EncodeCase { "anEditedNumberThatWasCutShortWritesItsFullWidth", "A = LONG,4\r\nB = LONG,4",
            Fields().Long(9).Short(7), "B", std::int32_t { 5 }, Fields().Long(9).Long(5) }),
    [](const auto& info) { return info.param.Name; });

// --- Look-up marks --------------------------------------------------------------------------------------

TEST_F(OneSubrecord, fieldsNamedInTheLookUpGroupsAreMarked)
{
    // The file look-up key is written in lower case and still marks Model. The text look-up key
    // names the full BOOK.TEXT.Script path.
    UseTemplate("[BOOK.TEXT]\r\nScript = STRING,0\r\nModel = STRING,0\r\nPlain = STRING,0\r\n"
                "[@TEXTLOOKUP]\r\nBOOK.TEXT.Script = SCPT\r\n"
                "[@FILELOOKUP]\r\nbook.text.model = Meshes,*.nif\r\n");
    Load(DataFileBuilder().Header().Record("BOOK").Sub("TEXT", Fields().TextZ("s").TextZ("m").TextZ("p")));
    file.UnPackRecord(1, false);
    // Here the subrecord is named by its position, 1, rather than by its type.
    ASSERT_TRUE(file.UnpackSubRecord(1, 1));

    const auto script = Property(1, "TEXT", "Script");
    EXPECT_TRUE(script->Lookup);
    // The test expects the record type BOOK here, not the group value SCPT.
    EXPECT_EQ(script->LookupRecordType, "BOOK");
    EXPECT_FALSE(script->LookupFile);
    const auto model = Property(1, "TEXT", "Model");
    EXPECT_FALSE(model->Lookup);
    EXPECT_TRUE(model->LookupFile);
    const auto plain = Property(1, "TEXT", "Plain");
    // A field named in neither look-up group carries no mark at all and is not Checked either.
    EXPECT_FALSE(plain->Lookup || plain->LookupFile || plain->Checked);
}

// --- Decoding failures ----------------------------------------------------------------------------------

TEST_F(OneSubrecord, aSubrecordThatFailsToDecodeStaysPackedWithItsBytes)
{
    UseTemplate("[BOOK.TEXT]\r\nName = STRING,32\r\n");
    // The field wants 32 bytes, but the subrecord holds only the 5 bytes of "Sword".
    Load(DataFileBuilder().Header().Record("BOOK").Sub("TEXT", "Sword"));
    file.UnPackRecord(1, false);

    // The call still succeeds; the failure is told as a message.
    EXPECT_TRUE(file.UnpackSubRecord(1, "TEXT"));
    EXPECT_EQ(messages.Texts(),
        std::vector<std::string> {
            "9: The field 'Name' needs 32 bytes at offset 0, but the subrecord has 5 bytes\n\n"
            "Possible cause: Error in format template entry for record/subrecord type (last type = "
            "BOOK.TEXT)" });
    const auto& subRecord = Sub(1, "TEXT");
    // A failed subrecord stays packed, keeps its bytes and has no properties. Packing the record
    // therefore reproduces the builder's body.
    EXPECT_TRUE(subRecord.Packed());
    EXPECT_FALSE(subRecord.HasProperties());
    EXPECT_EQ(subRecord.Data(), Text("Sword"));

    file.PackRecord(1, false);
    EXPECT_EQ(file.Record(1).Data, built[1].Body);
}

TEST_F(OneSubrecord, onlyANumberCutShortIsUndecodableAndOnlyUntilItIsGivenAValue)
{
    // The layout is 3 bytes for "ab" and its zero, 4 for A and 2 for the short. B, a SINGLE, needs
    // 4 bytes at offset 7 but only 2 are left, so B alone is undecodable, and its source bytes are
    // those 2.
    Unpack("ID = STRING,0\r\nA = LONG,4\r\nB = SINGLE,4", Fields().TextZ("ab").Long(9).Short(7));
    EXPECT_FALSE(Property(1, "TEXT", "ID")->Undecodable());
    EXPECT_FALSE(Property(1, "TEXT", "A")->Undecodable());
    const auto cut = Property(1, "TEXT", "B");
    EXPECT_TRUE(cut->Undecodable());
    EXPECT_EQ(Bytes(cut->SourceBytes()), Fields().Short(7).Get()) << "the bytes the file holds there";

    // Giving the property any value clears the undecodable state.
    cut->Data = 2.5f;
    EXPECT_FALSE(cut->Undecodable()) << "a value given is one the file will hold";
}

TEST_F(OneSubrecord, aNegativeWidthIsATemplateValueThatCannotBeUsed)
{
    UseTemplate("[BOOK.TEXT]\r\nFlags = BYTE,-2\r\n");
    Load(DataFileBuilder().Header().Record("BOOK").Sub("TEXT", "abc"));
    file.UnPackRecord(1, false);

    // A negative width fails the decoding without failing the call; the subrecord stays packed.
    EXPECT_TRUE(file.UnpackSubRecord(1, "TEXT"));
    ASSERT_EQ(messages.Messages.size(), 1u);
    // rfind with position 0 returns 0 only when the text starts with the given words.
    EXPECT_EQ(messages.Messages[0].Text.rfind("5: The field 'Flags' has the width -2", 0), 0u);
    EXPECT_TRUE(Sub(1, "TEXT").Packed());
}

// --- Unpacking and packing a subrecord ------------------------------------------------------------------

TEST_F(OneSubrecord, unpackingASubrecordTheRecordLacksReturnsFalse)
{
    UseTemplate("[BOOK.TEXT]\r\nID = STRING,0\r\n");
    Load(DataFileBuilder().Header().Record("BOOK").SubZ("TEXT", "x"));
    file.UnPackRecord(1, false);

    // Neither an FNAM subrecord nor a second subrecord exists. Both calls return false and tell no
    // message, unlike a failed decode, which returns true.
    EXPECT_FALSE(file.UnpackSubRecord(1, "FNAM"));
    EXPECT_FALSE(file.UnpackSubRecord(1, 2));
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(OneSubrecord, unpackingAnUnpackedSubrecordKeepsItsProperties)
{
    Unpack("ID = STRING,0", Fields().TextZ("old"));
    const auto properties = Sub(1, "TEXT").Properties();
    properties->Item("ID")->Data = std::string("edited");

    EXPECT_TRUE(file.UnpackSubRecord(1, "TEXT"));
    // Unpacking again keeps the very same properties object, so edits made before the call survive
    // it.
    EXPECT_EQ(Sub(1, "TEXT").Properties(), properties);
    EXPECT_EQ(Property(1, "TEXT", "ID")->Data, PropertyValue(std::string("edited")));
}

TEST_F(OneSubrecord, packingAPackedSubrecordLeavesItAlone)
{
    UseTemplate("[BOOK.TEXT]\r\nID = STRING,0\r\n");
    Load(DataFileBuilder().Header().Record("BOOK").Sub("TEXT", Text({ "ab\0\0", 4 })));
    file.UnPackRecord(1, false);

    // The subrecord was never unpacked, so packing changes nothing: all 4 bytes, both zeros
    // included, stay as loaded.
    file.PackSubRecord(1, "TEXT");
    EXPECT_TRUE(Sub(1, "TEXT").Packed());
    EXPECT_EQ(Sub(1, "TEXT").Data(), Text({ "ab\0\0", 4 }));
    EXPECT_EQ(Sub(1, "TEXT").Size, 4);
}

// The paste engine copies properties between subrecords: a copy keeps the bytes its original came from.
TEST_F(OneSubrecord, aCopiedPropertyWritesTheBytesItsOriginalWasReadFrom)
{
    Unpack("ID = STRING,0", Text({ "ab\0\0\0", 5 }));
    auto& target = Sub(1, "TEXT");
    // The copy is put into a fresh property set. It still packs to the 5 bytes its original was
    // read from, not to "ab" with a single zero.
    const auto copy = std::make_shared<esProperty>(*Property(1, "TEXT", "ID"));
    target.SetProperties(std::make_shared<esProperties>());
    target.Properties()->Insert(copy);

    file.PackSubRecord(1, "TEXT");
    EXPECT_EQ(HeldBytes(target), Text({ "ab\0\0\0", 5 }));
}

TEST_F(OneSubrecord, aTemplateReadAgainDecodesByItsNewLayout)
{
    // The bytes 41 00 00 00, read as a zero-terminated text, give "A", with the zeros swallowed.
    Unpack("Value = STRING,0", Fields().Long(0x41));
    EXPECT_EQ(Property(1, "TEXT", "Value")->Data, PropertyValue(std::string("A")));
    // The record is packed so that the next UnPackRecord decodes it anew under the new layout.
    file.PackRecord(1, false);

    // The template is read again in place, as after the user edited it.
    const auto newLayout = folder / "relayout.ini";
    (void)test::ReadTemplate(newLayout, "[BOOK.TEXT]\r\nValue = LONG,4\r\n");
    // OpenFile returns 0 once it has read the new layout into the same template object.
    ASSERT_EQ(formatTemplate->OpenFile(newLayout.string()), 0);

    file.UnPackRecord(1, false);
    ASSERT_TRUE(file.UnpackSubRecord(1, "TEXT"));
    EXPECT_EQ(Property(1, "TEXT", "Value")->Data, PropertyValue(std::int32_t { 0x41 }));
}

} // namespace
} // namespace sorlent
