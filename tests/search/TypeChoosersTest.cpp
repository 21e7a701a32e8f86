/*
 * Checks the record-type and subrecord-type choosers filled from a format template. The tests
 * cover which types are listed, how the subrecord list follows the record type, and how text left
 * in a chooser becomes a listed key or an added typed item. They also check when a selection
 * survives a refill. Typed items carry an @ before their key and the description Unknown, and they
 * stay last in their list. The fixture loads the choosers once from ChooserTemplate, and
 * TypeRecordType stands for the user leaving text in the record chooser.
 */
#include "search/TypeChoosers.h"

#include "config/Config.h"
#include "engine/TemplateStore.h"
#include "search/ChooserTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Keys = std::vector<std::string>;

// The keys of a list's items, in list order.
Keys KeysOf(const TypeChooserList& list)
{
    Keys keys;
    for (const auto& item : list.Items)
        keys.push_back(item.Key);
    return keys;
}

class TypeChoosersTest : public testing::Test
{
protected:
    TypeChoosersTest() { choosers_.Load(); }

    /// The user leaves `text` in the record chooser and moves on.
    void TypeRecordType(const std::string& text)
    {
        choosers_.RecordTypes.Text = text;
        choosers_.NormaliseRecordType();
    }
    void SelectSubRecordType(const std::string& key)
    {
        choosers_.SubRecordTypes.Selected = choosers_.SubRecordTypes.Find(key);
        // An ASSERT in a helper ends only the helper; the calling test goes on after a failed
        // find.
        ASSERT_TRUE(choosers_.SubRecordTypes.Selected) << key;
    }

    // Declared before choosers_, so the template exists when choosers_ is built from its raw
    // pointer and outlives it.
    std::shared_ptr<Config> template_ = TemplateFromText(ChooserTemplate);
    TypeChoosers choosers_ { template_.get() };
};

TEST_F(TypeChoosersTest, ListsTheTemplatesRecordTypesAndEverySubrecordTypeOnce)
{
    EXPECT_EQ(KeysOf(choosers_.RecordTypes), (Keys { "NPC_", "CREA" }));
    // A listed record item shows its type as key, text and third field; subrecord items show
    // SubRecord in the third.
    EXPECT_EQ(choosers_.RecordTypes.Items.front(), (TypeChooserItem { "NPC_", "NPC_", "NPC_" }));
    EXPECT_EQ(KeysOf(choosers_.SubRecordTypes), (Keys { "NAME", "NPDT" }));
    EXPECT_EQ(choosers_.SubRecordTypes.Items.back(), (TypeChooserItem { "NPDT", "NPDT", "SubRecord" }));
    EXPECT_FALSE(choosers_.RecordTypes.Selected);
    EXPECT_FALSE(choosers_.SubRecordTypes.Selected);
    // The lookup ignores case.
    EXPECT_TRUE(choosers_.RecordTypeExists("crea"));
    EXPECT_FALSE(choosers_.RecordTypeExists("INFO"));
}

TEST(TypeChoosersRecordTypes, EveryPlainGroupGivesTheTypeOfItsFirstFourCharacters)
{
    const auto formatTemplate = TemplateFromText(R"([BOOK]
[BOOK.NAME]
ID = STRING,0
[LEVC_list]
[BOOKS]
[AB]
[INFOX]
@FollowsParent = DIAL,Topic
[@TEXTLOOKUP]
BOOK.NAME.ID = BOOK
)");
    TypeChoosers choosers(formatTemplate.get());
    choosers.Load();
    // Types are each plain group's first four characters: LEVC_list gives LEVC, BOOKS repeats BOOK
    // and is dropped, and AB stays short. Dotted subrecord groups, INFOX with its @FollowsParent
    // line and @TEXTLOOKUP give no type.
    EXPECT_EQ(KeysOf(choosers.RecordTypes), (Keys { "BOOK", "LEVC", "AB" }));
    EXPECT_EQ(choosers.RecordTypes.Items.at(1), (TypeChooserItem { "LEVC", "LEVC", "LEVC" }));
}

TEST_F(TypeChoosersTest, SubrecordListFollowsTheRecordTypeKey)
{
    const struct
    {
        std::string RecordTypeKey;
        Keys Expected;
    } cases[] = {
        { "", { "NAME", "NPDT" } },
        { "CREA", { "NAME" } },
        { "NPC_", { "NAME", "NPDT" } },
        { "@INFO", { "NAME", "NPDT" } }, // a typed record type lists every subrecord type
        { "SPEL", {} },
    };
    // An empty or typed key lists every subrecord type; an unknown one such as SPEL lists none.
    for (const auto& testCase : cases) {
        choosers_.FillSubRecordTypes(testCase.RecordTypeKey);
        EXPECT_EQ(KeysOf(choosers_.SubRecordTypes), testCase.Expected) << testCase.RecordTypeKey;
    }
}

TEST_F(TypeChoosersTest, TypedUnlistedRecordTypeBecomesATypedItemAndListsEverySubrecordType)
{
    // Narrows the subrecords first, so the full list after typing shows that the refill happened.
    choosers_.FillSubRecordTypes("CREA");
    TypeRecordType("info");

    EXPECT_EQ(choosers_.RecordTypes.Items.back(), (TypeChooserItem { "@INFO", "INFO", "Unknown" }));
    // The added item comes third, after NPC_ and CREA, and is selected with its text upper-cased.
    EXPECT_EQ(choosers_.RecordTypes.Selected, std::optional<std::size_t>(2));
    EXPECT_EQ(choosers_.RecordTypes.Text, "INFO");
    EXPECT_EQ(KeysOf(choosers_.SubRecordTypes), (Keys { "NAME", "NPDT" }));

    // Leaving it again adds nothing: the typed item is listed now.
    TypeRecordType("info");
    EXPECT_EQ(KeysOf(choosers_.RecordTypes), (Keys { "NPC_", "CREA", "@INFO" }));
}

TEST_F(TypeChoosersTest, ListedTypeTypedInAnotherCaseIsWrittenAsListedAndSelected)
{
    const struct
    {
        std::string Typed;
        std::string Text;
        Keys SubRecords;
    } cases[] = {
        { "npc_", "NPC_", { "NAME", "NPDT" } },
        { "crea", "CREA", { "NAME" } },
        { "Crea ", "CREA", { "NAME" } },
        { "CREATURE", "CREA", { "NAME" } },
    };
    // Trailing blanks are dropped and longer text is cut to four characters, so CREATURE selects
    // CREA; no item is added in any case.
    for (const auto& testCase : cases) {
        TypeRecordType(testCase.Typed);
        EXPECT_EQ(choosers_.RecordTypes.Text, testCase.Text) << testCase.Typed;
        EXPECT_EQ(choosers_.RecordTypes.SelectedKey(), testCase.Text) << testCase.Typed;
        EXPECT_EQ(KeysOf(choosers_.SubRecordTypes), testCase.SubRecords) << testCase.Typed;
    }
    EXPECT_EQ(KeysOf(choosers_.RecordTypes), (Keys { "NPC_", "CREA" }));
}

TEST_F(TypeChoosersTest, BlankTextAddsNothingAndKeepsTheSelection)
{
    TypeRecordType("crea");
    // Blank text adds no item and leaves CREA selected with its subrecords.
    TypeRecordType("   ");

    EXPECT_EQ(KeysOf(choosers_.RecordTypes), (Keys { "NPC_", "CREA" }));
    EXPECT_EQ(choosers_.RecordTypes.SelectedKey(), "CREA");
    EXPECT_EQ(KeysOf(choosers_.SubRecordTypes), (Keys { "NAME" }));
}

TEST_F(TypeChoosersTest, TypedSubrecordItemSurvivesRefillsAndStaysLast)
{
    choosers_.SubRecordTypes.Text = "fnam";
    // Normalising the subrecord chooser turns fnam into the typed item @FNAM.
    choosers_.NormaliseSubRecordType();
    EXPECT_EQ(choosers_.SubRecordTypes.Items.back(), (TypeChooserItem { "@FNAM", "FNAM", "Unknown" }));
    EXPECT_EQ(choosers_.SubRecordTypes.SelectedKey(), "@FNAM");

    choosers_.FillSubRecordTypes("CREA");
    // A refill puts the typed item after the template's types and keeps it selected.
    EXPECT_EQ(KeysOf(choosers_.SubRecordTypes), (Keys { "NAME", "@FNAM" }));
    EXPECT_EQ(choosers_.SubRecordTypes.SelectedKey(), "@FNAM");
    choosers_.FillSubRecordTypes("");
    EXPECT_EQ(KeysOf(choosers_.SubRecordTypes), (Keys { "NAME", "NPDT", "@FNAM" }));
}

TEST_F(TypeChoosersTest, SelectionIsKeptWhenTheNewListHoldsItAndDroppedOtherwise)
{
    SelectSubRecordType("NAME");
    choosers_.FillSubRecordTypes("CREA");
    EXPECT_EQ(choosers_.SubRecordTypes.SelectedKey(), "NAME");

    choosers_.FillSubRecordTypes("");
    SelectSubRecordType("NPDT");
    choosers_.SubRecordTypes.Text = "NPDT";
    // CREA has no NPDT, so the selection is dropped.
    choosers_.FillSubRecordTypes("CREA");
    EXPECT_FALSE(choosers_.SubRecordTypes.Selected);
    // The refill leaves the text alone: the user's type is still what a search reads.
    EXPECT_EQ(choosers_.SubRecordTypes.Text, "NPDT");
}

TEST(TypeChoosersWithoutTemplateTest, ListsNothingButTakesTypedTypes)
{
    // Without a template both lists stay empty, yet typed text still becomes an @ item.
    TypeChoosers choosers(nullptr);
    choosers.Load();
    EXPECT_TRUE(choosers.RecordTypes.Items.empty());
    EXPECT_TRUE(choosers.SubRecordTypes.Items.empty());

    choosers.RecordTypes.Text = "npc_";
    choosers.NormaliseRecordType();
    EXPECT_EQ(KeysOf(choosers.RecordTypes), (Keys { "@NPC_" }));
}

TEST(FindButtonRuleTest, EnabledWhileOneTextHoldsMoreThanBlanks)
{
    const struct
    {
        const char* Text;
        const char* RecordType;
        const char* SubRecordType;
        bool Enabled;
    } cases[] = {
        { "", "", "", false }, { "   ", " ", "  ", false },
        { " a", "", "", true }, // leading blanks count as text
        { "", "NPC_", "", true }, { "", "", "NAME ", true },
        { "\t", "", "", true }, // only the blank counts as a blank
    };
    // Any one of the three texts is enough, and only a space counts as blank: a tab, or spaces
    // before a letter, enable the button.
    for (const auto& testCase : cases)
        EXPECT_EQ(
            FindButtonEnabled(testCase.Text, testCase.RecordType, testCase.SubRecordType), testCase.Enabled)
            << '"' << testCase.Text << "\" \"" << testCase.RecordType << "\" \"" << testCase.SubRecordType
            << '"';
}

} // namespace
} // namespace sorlent::test
