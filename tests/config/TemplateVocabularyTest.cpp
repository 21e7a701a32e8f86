/*
 * Exercises the helpers that read template text. They cover leading-number parsing with
 * half-to-even rounding, type keywords, field layouts, variant subrecord names, the kinds of group
 * name, requirement and start-group instructions, comma splitting and PropID parts. Most tests are
 * tables of input and expected output run in a loop, with the input streamed on failure. One test
 * writes a small template to a temporary folder, opens it with Config and reads instructions back,
 * which shows that group and entry names match regardless of case.
 */
#include "config/TemplateVocabulary.h"
#include "config/ConfigTestFiles.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <limits>

namespace sorlent {
namespace {

TEST(LeadingNumber, readsTheNumberATextBeginsWithRoundedHalfToEven)
{
    struct Case
    {
        std::string text;
        std::int32_t whole;
    };
    // Leading spaces and tabs are skipped, and the number ends at the first character it cannot
    // use. Thus "1e3" gives 1, "12,5" gives 12, and "- 5" gives 0 because the sign must touch the
    // number. Only exact halves go to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, while .51
    // gives 1. Values past the int32 range are clamped to its limits.
    const std::vector<Case> cases {
        { "2x", 2 },
        { "x", 0 },
        { "2.5", 2 },
        { "3.5", 4 },
        { "2", 2 },
        { "", 0 },
        { "  7 bytes", 7 },
        { "\t4", 4 },
        { "-2.5", -2 },
        { "-3.5", -4 },
        { "+4", 4 },
        { "1.5", 2 },
        { "0.5", 0 },
        { ".5", 0 },
        { ".51", 1 },
        { "1.", 1 },
        { ".", 0 },
        { "-", 0 },
        { "- 5", 0 },
        { "1e3", 1 },
        { "12,5", 12 },
        { "007", 7 },
        { "99999999999999999999", std::numeric_limits<std::int32_t>::max() },
        { "-99999999999", std::numeric_limits<std::int32_t>::min() },
    };
    for (const auto& test : cases)
        EXPECT_EQ(LeadingWholeNumber(test.text), test.whole) << '"' << test.text << '"';
    // LeadingNumber returns the unrounded double and stops at the first character that cannot
    // continue the number.
    EXPECT_DOUBLE_EQ(LeadingNumber("12.25abc"), 12.25);
    EXPECT_DOUBLE_EQ(LeadingNumber("-0.75"), -0.75);
    // A value too small for a double reads as 0.0.
    EXPECT_DOUBLE_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(37.5), 38);
    // -0.5 lies halfway between -1 and 0 and goes to the even 0; NaN also yields 0.
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(TemplateVocabulary, typeKeywordsCompareInUpperCase)
{
    struct Case
    {
        std::string word;
        std::optional<esPropTypes> type;
        bool stringList;
    };
    // Keywords match ignoring case, and "stringlist" reads as the string type with StringList set.
    // The word is not trimmed, so "LONG " is refused like the unknown "INT" and the empty word.
    const std::vector<Case> cases {
        { "STRING", esptString, false },
        { "stringlist", esptString, true },
        { "Short", esptShort, false },
        { "long", esptLong, false },
        { "LONG64", esptLong64, false },
        { "single", esptSingle, false },
        { "DOUBLE", esptDouble, false },
        { "FlagRow", esptFlagrow, false },
        { "byte", esptByte, false },
        { "INT", std::nullopt, false },
        { "LONG ", std::nullopt, false },
        { "", std::nullopt, false },
    };
    for (const auto& test : cases) {
        const auto kind = ReadTypeKeyword(test.word);
        ASSERT_EQ(kind.has_value(), test.type.has_value()) << test.word;
        if (kind) {
            EXPECT_EQ(kind->DataType, *test.type) << test.word;
            EXPECT_EQ(kind->StringList, test.stringList) << test.word;
        }
    }
}

TEST(TemplateVocabulary, fieldVariablesGiveTypeWordAndWidth)
{
    struct Case
    {
        std::string value, typeWord;
        std::int32_t width;
    };
    // The value is TYPE,WIDTH. The type word comes back upper-cased, and the width is read as a
    // leading number: "2x" gives 2, "x" gives 0, "2.5" gives 2, and " 4" gives 4 because the space
    // is skipped. A value without a comma has width 0.
    const std::vector<Case> cases {
        { "long,4", "LONG", 4 },
        { "STRING,0", "STRING", 0 },
        { "STRING", "STRING", 0 },
        { "BYTE,2x", "BYTE", 2 },
        { "FLAGROW,x", "FLAGROW", 0 },
        { "Single, 4", "SINGLE", 4 },
        { "BYTE,2.5", "BYTE", 2 },
    };
    for (const auto& test : cases) {
        Variable field;
        field.Name = "Flags";
        field.Value = test.value;
        const auto layout = ReadFieldLayout(field);
        EXPECT_EQ(layout.Name, "Flags");
        EXPECT_EQ(layout.TypeWord, test.typeWord) << test.value;
        EXPECT_EQ(layout.Width, test.width) << test.value;
    }
}

TEST(TemplateVocabulary, theVariantNamesApplyInExactlyTheirCases)
{
    struct Case
    {
        std::string record, subrecord;
        std::int32_t size, offset;
        std::string variant;
    };
    // A variant applies only to its own record and condition. NPC_.NPDT of size 12 becomes
    // NPDT_12, but size 52 does not, and CREA.NPDT never does. CELL.DATA of size 24 becomes
    // DATA_24, DIAL.DATA of size 4 becomes DATA_4, and CELL.NAME becomes NAME_NEXT at offset 30
    // but not at 0. Record and subrecord are compared ignoring case.
    const std::vector<Case> cases {
        { "NPC_", "NPDT", 12, 40, "NPDT_12" },
        { "NPC_", "NPDT", 52, 40, "" },
        { "npc_", "npdt", 12, 40, "NPDT_12" },
        { "CREA", "NPDT", 12, 40, "" },
        { "CELL", "DATA", 24, 20, "DATA_24" },
        { "CELL", "DATA", 12, 20, "" },
        { "CELL", "NAME", 10, 0, "" },
        { "CELL", "NAME", 10, 30, "NAME_NEXT" },
        { "NPC_", "NAME", 10, 30, "" },
        { "CELL", "NPDT", 12, 30, "" },
        { "DIAL", "DATA", 4, 20, "DATA_4" },
        { "dial", "data", 4, 20, "DATA_4" },
        { "DIAL", "DATA", 1, 20, "" },
        { "INFO", "DATA", 4, 20, "" },
        { "CELL", "DATA", 4, 20, "" },
    };
    for (const auto& test : cases) {
        const auto label = test.record + "." + test.subrecord + " " + std::to_string(test.size);
        EXPECT_EQ(VariantSubrecordName(test.record, test.subrecord, test.size, test.offset), test.variant)
            << label;
        // When no variant applies, TemplateSubrecordName returns the subrecord as given.
        EXPECT_EQ(TemplateSubrecordName(test.record, test.subrecord, test.size, test.offset),
            test.variant.empty() ? test.subrecord : test.variant)
            << label;
    }
    // Joins record and subrecord with a dot; FieldEntryName joins three parts the same way.
    EXPECT_EQ(LayoutGroupName("NPC_", NpcShortDataVariant), "NPC_.NPDT_12");
    EXPECT_EQ(FieldEntryName("NPC_", "NPDT", "Level"), "NPC_.NPDT.Level");
}

TEST(TemplateVocabulary, groupNamesSayWhatAGroupIs)
{
    EXPECT_TRUE(IsRecordTypeGroupName("NPC_"));
    // Record-type names have exactly four characters and no dot, so three, five or dotted names
    // are refused.
    EXPECT_FALSE(IsRecordTypeGroupName("NPC"));
    EXPECT_FALSE(IsRecordTypeGroupName("NPC_.NPDT"));
    EXPECT_FALSE(IsRecordTypeGroupName("ABCDE"));
    EXPECT_TRUE(IsSpecialGroupName(TemplateGroup::TextLookup));
    // Any name starting with '@' counts as special, and the empty name does not.
    EXPECT_TRUE(IsSpecialGroupName("@anything"));
    EXPECT_FALSE(IsSpecialGroupName("NPC_"));
    EXPECT_FALSE(IsSpecialGroupName(""));
}

TEST(TemplateVocabulary, readsRequirementAndStartGroupFromATemplate)
{
    test::TempDir folder;
    test::ScriptedMessageService messages;
    // Lines end in CRLF, instruction names mix cases such as @requirement and @STARTGROUP, and the
    // file includes ABCDE, which is a group but not a record type.
    const auto file = test::WriteText(folder, "ESTemplate.ini",
        "[NPC_]\r\nPropID = NAME:ID\r\n@Unique\r\n"
        "[NPC_.NAME]\r\n@requirement = 2x\r\n@STARTGROUP = MainRecord\r\nID = STRING,0\r\n"
        "[NPC_.NPDT]\r\n@Requirement = x\r\n@StartGroup = Stats,extra\r\n"
        "[NPC_.NPDT_12]\r\n@Requirement = 2.5\r\n"
        "[NPC_.FNAM]\r\n@Requirement = 3.5\r\n"
        "[@TEXTLOOKUP]\r\nNPC_.CNAM.Class = CLAS\r\n"
        "[ABCDE]\r\n");
    Config formatTemplate;
    ASSERT_EQ(formatTemplate.OpenFile(file.string()), 0);
    // The messages must stay empty for this read to count as clean.
    EXPECT_TRUE(messages.Messages.empty());

    // The lower-case name still finds NPC_.NAME, and each requirement value is read as a leading
    // number rounded half to even.
    EXPECT_EQ(ReadRequirementLevel(formatTemplate, "npc_.name"), 2) << "2x reads 2";
    EXPECT_EQ(ReadRequirementLevel(formatTemplate, "NPC_.NPDT"), 0) << "x reads 0";
    EXPECT_EQ(ReadRequirementLevel(formatTemplate, "NPC_.NPDT_12"), 2) << "2.5 reads 2";
    EXPECT_EQ(ReadRequirementLevel(formatTemplate, "NPC_.FNAM"), 4) << "3.5 reads 4";
    // RequirementOptional is the answer when the group has no requirement or the group is missing.
    EXPECT_EQ(ReadRequirementLevel(formatTemplate, "NPC_"), RequirementOptional) << "no instruction";
    EXPECT_EQ(ReadRequirementLevel(formatTemplate, "XXXX.YYYY"), RequirementOptional) << "no group";

    EXPECT_EQ(ReadStartGroupType(formatTemplate, "NPC_.NAME"), "MainRecord");
    EXPECT_TRUE(IsMainRecordGroupType(*ReadStartGroupType(formatTemplate, "NPC_.NAME")));
    // Only the text before the first comma counts, so "Stats,extra" gives Stats.
    EXPECT_EQ(ReadStartGroupType(formatTemplate, "NPC_.NPDT"), "Stats");
    EXPECT_FALSE(IsMainRecordGroupType("Stats"));
    // NPC_.FNAM has no StartGroup instruction, so no type is returned.
    EXPECT_EQ(ReadStartGroupType(formatTemplate, "NPC_.FNAM"), std::nullopt);

    EXPECT_TRUE(formatTemplate.InstrExists("NPC_", RecordTypeEntry::Unique));
    // Lower-case parts still find the entry written as NPC_.CNAM.Class.
    EXPECT_TRUE(formatTemplate.VarExists(TemplateGroup::TextLookup, FieldEntryName("npc_", "cnam", "class")));
    std::vector<std::string> recordTypes;
    for (const auto& group : formatTemplate.Groups()) {
        if (IsRecordTypeGroupName(group->Name))
            recordTypes.push_back(group->Name);
    }
    EXPECT_EQ(recordTypes, std::vector<std::string> { "NPC_" }) << "only 4-character names are record types";
}

TEST(TemplateVocabulary, valuesSplitAtCommasAndPropIdPartsNeedOneColon)
{
    // Empty parts are kept, empty input gives one empty part, and spaces are not trimmed.
    EXPECT_EQ(SplitAtCommas("a,,b"), (std::vector<std::string> { "a", "", "b" }));
    EXPECT_EQ(SplitAtCommas(""), std::vector<std::string> { "" });
    EXPECT_EQ(SplitAtCommas("CLAS, FACT"), (std::vector<std::string> { "CLAS", " FACT" }));

    // A part needs exactly one colon: "DATA" and "A:B:C" are dropped, while ":" is kept as two
    // empty strings, so four of the six parts remain.
    const auto parts = ReadPropIDParts("NAME:Name,DATA,A:B:C,DATA:GridX,:,DATA:GridY");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].SubID, "NAME");
    EXPECT_EQ(parts[0].PropID, "Name");
    EXPECT_EQ(parts[1].SubID, "DATA");
    EXPECT_EQ(parts[1].PropID, "GridX");
    EXPECT_EQ(parts[2].SubID, "");
    EXPECT_EQ(parts[2].PropID, "");
    EXPECT_EQ(parts[3].PropID, "GridY");
}

} // namespace
} // namespace sorlent
