/*
 * Checks the template file shipped in the source data folder for consistency. The suite reads it
 * once in SetUpTestSuite into a shared Config, and keeps the read status and any message texts the
 * read produced. Each test then walks the template's groups, variables and instructions. The
 * checks cover a clean read, an identical default copy, entry names, the header layout, field type
 * keywords, PropID and PropDesc references, the lookup groups, the file sequence, and which record
 * types declare parent or child order. The static members are shared by every test of the suite
 * and released in TearDownTestSuite.
 */
#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "model/TextCompare.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sorlent {
namespace {

const std::filesystem::path DataFolder = std::filesystem::path(SORLENT_SOURCE_DIR) / "data";

/// The template the program ships, read once for every check.
class ShippedTemplate : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Lives only for the read; its texts are copied into readMessages before it is destroyed
        // at the end of this function.
        test::ScriptedMessageService messages;
        formatTemplate = std::make_unique<Config>();
        // The status is kept for readsWithoutASingleMessage, which expects 0.
        readStatus = formatTemplate->OpenFile((DataFolder / "ESTemplate.ini").string());
        readMessages = messages.Texts();
    }
    static void TearDownTestSuite() { formatTemplate.reset(); }

    static bool FieldExists(
        std::string_view recordType, std::string_view subrecordType, std::string_view field)
    {
        // A field exists when its name is a variable of the layout group built from record and
        // subrecord, as NPC_ and NAME give the group NPC_.NAME.
        return formatTemplate->VarExists(LayoutGroupName(recordType, subrecordType), field);
    }

    static std::vector<std::string> RecordTypes()
    {
        std::vector<std::string> types;
        // Keeps the template's group order and takes only names the vocabulary counts as record
        // types, so layout groups such as NPC_.NAME and @ groups are left out.
        for (const auto& group : formatTemplate->Groups())
            if (IsRecordTypeGroupName(group->Name))
                types.push_back(group->Name);
        return types;
    }

    /// Every entry of a special group, split into REC, SUB and PROP.
    static std::vector<std::array<std::string, 3>> FieldEntries(std::string_view groupName)
    {
        std::vector<std::array<std::string, 3>> entries;
        for (const auto& entry : formatTemplate->Groups().Item(groupName)->Variables()) {
            // Each entry name is REC.SUB.PROP, and the two dots are found in turn. For
            // NPC_.CNAM.Class, first is 4 and second is 9, giving NPC_, CNAM and Class. With a
            // single dot, second is npos, so SUB runs to the end and PROP is empty.
            const auto first = entry->Name.find('.');
            const auto second = entry->Name.find('.', first + 1);
            entries.push_back(
                { entry->Name.substr(0, first), entry->Name.substr(first + 1, second - first - 1),
                    second == std::string::npos ? std::string() : entry->Name.substr(second + 1) });
        }
        return entries;
    }

    static inline std::unique_ptr<Config> formatTemplate;
    // Stays -1 until setup stores OpenFile's result.
    static inline std::int16_t readStatus = -1;
    static inline std::vector<std::string> readMessages;
};

TEST_F(ShippedTemplate, readsWithoutASingleMessage)
{
    EXPECT_EQ(readStatus, 0);
    // gtest streams the message only when the expectation fails, so front() is reached only when
    // at least one message exists.
    EXPECT_TRUE(readMessages.empty()) << readMessages.front();
    // A lower bound rather than an exact count, so that added record types still pass.
    EXPECT_GE(RecordTypes().size(), 43u);
}

TEST_F(ShippedTemplate, defaultCopyIsIdentical)
{
    // Compares the two files byte for byte.
    EXPECT_EQ(test::ReadWholeFile(DataFolder / "ESTemplate.ini"),
        test::ReadWholeFile(DataFolder / "ESTemplate.def"));
}

TEST_F(ShippedTemplate, holdsNoLineThatLooksLikeAComment)
{
    // A name starting with ';' or '#' would mean a comment line was read as a group or an entry.
    const auto commentLike
        = [](std::string_view name) { return name.starts_with(';') || name.starts_with('#'); };
    for (const auto& group : formatTemplate->Groups()) {
        EXPECT_FALSE(commentLike(group->Name)) << group->Name;
        // Walks the variables and the instructions of each group through pointers to the two
        // collections.
        for (const auto* entries : { &group->Variables(), &group->Instructions() })
            for (const auto& entry : *entries)
                EXPECT_FALSE(commentLike(entry->Name)) << group->Name << ": " << entry->Name;
    }
}

TEST_F(ShippedTemplate, headerHasTheFileTypeSecondAndTheRecordCountFifth)
{
    // Item counts from 1, so Item(2) is the second field and Item(5) the fifth; the ASSERT_GE
    // guards both lookups.
    const auto& fields = formatTemplate->Groups().Item("TES3.HEDR")->Variables();
    ASSERT_GE(fields.Count(), 5);
    const auto fileType = ReadFieldLayout(*fields.Item(2));
    EXPECT_TRUE(fileType.TypeWord == TypeKeyword::Byte || fileType.TypeWord == TypeKeyword::Flagrow)
        << fileType.TypeWord;
    EXPECT_EQ(fields.Item(5)->Name, "NumRecords");
}

TEST_F(ShippedTemplate, everyFieldHasAKnownTypeAndNoStraySpaces)
{
    for (const auto& group : formatTemplate->Groups()) {
        // Only layout groups such as NPC_.NAME hold field declarations, so special and record-type
        // groups are skipped.
        if (IsSpecialGroupName(group->Name) || IsRecordTypeGroupName(group->Name))
            continue;
        for (const auto& field : group->Variables()) {
            const auto layout = ReadFieldLayout(*field);
            EXPECT_TRUE(ReadTypeKeyword(layout.TypeWord).has_value()) << group->Name << "." << field->Name;
            // The vocabulary would still read "Single, 4", but a space anywhere in a field value
            // is refused here.
            EXPECT_EQ(field->Value.find(' '), std::string::npos) << group->Name << "." << field->Name;
        }
    }
}

TEST_F(ShippedTemplate, idAndDescriptionFieldsExist)
{
    for (const auto& recordType : RecordTypes()) {
        // PropID lists SUB:PROP parts. For example, NAME:ID in NPC_ requires a field ID in the
        // group NPC_.NAME.
        if (auto propId = formatTemplate->FindVar(recordType, RecordTypeEntry::PropID)) {
            const auto parts = ReadPropIDParts(propId->Value);
            EXPECT_FALSE(parts.empty()) << recordType;
            for (const auto& part : parts)
                EXPECT_TRUE(FieldExists(recordType, part.SubID, part.PropID))
                    << recordType << " PropID " << part.SubID << ":" << part.PropID;
        }
        if (auto propDesc = formatTemplate->FindVar(recordType, RecordTypeEntry::PropDesc)) {
            // The two parts of PropDesc are used as subrecord and field name.
            EXPECT_TRUE(FieldExists(recordType, propDesc->Value1(), propDesc->Value2()))
                << recordType << " PropDesc " << propDesc->Value;
        }
    }
}

TEST_F(ShippedTemplate, lookupEntriesNameExistingFieldsAndKnownTargets)
{
    const auto recordTypes = RecordTypes();
    // Compares the target with == against the record-type names, so case counts here.
    const auto known = [&](std::string_view type) {
        return std::any_of(recordTypes.begin(), recordTypes.end(), [&](const auto& t) { return t == type; });
    };
    for (auto groupName : { TemplateGroup::TextLookup, TemplateGroup::FileLookup, TemplateGroup::Html }) {
        ASSERT_TRUE(formatTemplate->GroupExists(groupName)) << groupName;
        for (const auto& [record, subrecord, field] : FieldEntries(groupName))
            EXPECT_TRUE(FieldExists(record, subrecord, field))
                << groupName << " " << record << "." << subrecord << "." << field;
    }
    // A text lookup value is a comma list of record types. SplitAtCommas keeps spaces, so "CLAS,
    // FACT" would yield " FACT", which is not a known type.
    for (const auto& rule : formatTemplate->Groups().Item(TemplateGroup::TextLookup)->Variables()) {
        const auto targets = SplitAtCommas(rule->Value);
        for (std::size_t i = 0; i < targets.size(); ++i) {
            EXPECT_TRUE(known(targets[i])) << rule->Name << " -> '" << targets[i] << "'";
            // Compares each target only with those before it, so each pair is checked once,
            // ignoring case.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(EqualsNoCase(targets[i], targets[j])) << rule->Name << " repeats " << targets[i];
        }
    }
    for (const auto& entry : formatTemplate->Groups().Item(TemplateGroup::FileLookup)->Variables())
        EXPECT_EQ(SplitAtCommas(entry->Value).size(), 2u) << entry->Name << " = " << entry->Value;
}

TEST_F(ShippedTemplate, fileSequenceStartsWithTheHeaderAndCoversEveryType)
{
    const auto& sequence = formatTemplate->Groups().Item(TemplateGroup::FileSequence)->Variables();
    ASSERT_GT(sequence.Count(), 0);
    EXPECT_EQ(sequence.Item(1)->Name, "TES3");
    bool hasRest = false;
    // Once hasRest is true it stays true, so a NoSequence entry at any position satisfies the
    // check.
    for (const auto& entry : sequence)
        hasRest = hasRest || entry->Name == NoSequence;
    EXPECT_TRUE(hasRest) << "record types the sequence does not name must still be written";
}

TEST_F(ShippedTemplate, parentAndChildAreDeclaredOnlyForDialogueTopicsAndResponses)
{
    for (const auto& recordType : RecordTypes()) {
        const bool parent = formatTemplate->InstrExists(recordType, RecordTypeEntry::PrecedesChildren);
        const bool child = formatTemplate->InstrExists(recordType, RecordTypeEntry::FollowsParent);
        // EXPECT_EQ checks both ways: DIAL must declare PrecedesChildren and no other record type
        // may.
        EXPECT_EQ(parent, recordType == "DIAL") << recordType;
        EXPECT_EQ(child, recordType == "INFO") << recordType;
    }
}

} // namespace
} // namespace sorlent
