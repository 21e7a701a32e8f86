/*
 * Checks how esTextLookups turns template variables named "Record.Subrecord.Property", each
 * holding a comma-separated list of target types, into a keyed list of rules plus a tree that maps
 * record types to subrecord types to an ID property. Each Load replaces whatever an earlier Load
 * or Add left, and clear empties both the list and the tree. The helpers TargetsOf and
 * TreeProperty read the two views back, so each case can compare the list and the tree side by
 * side. The last case loads the shipped template and checks every rule of its "@TEXTLOOKUP" group
 * against the tree.
 */
#include "engine/esTextLookups.h"

#include "config/Config.h"
#include "engine/TemplateStore.h"
#include "model/esError.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace sorlent {
namespace {

using test::RuleTemplate;

// Returns the keys of a rule's target types in their stored order. Item throws esError for a name
// that is not loaded, so callers pass only names they expect to exist.
std::vector<std::string> TargetsOf(const esTextLookups& rules, std::string_view name)
{
    std::vector<std::string> targets;
    for (const auto& target : *rules.Item(name)->esLookupTypes)
        targets.push_back(target->Key);
    return targets;
}

std::string TreeProperty(
    const esTextLookups& rules, std::string_view recordType, std::string_view subrecordType)
{
    const auto& tree = *rules.estlRecordTypes;
    if (!tree.Exists(recordType))
        return "<none>";
    const auto& subrecords = *tree.Item(recordType)->estlSubrecordTypes;
    // Tree lookups ignore letter case; the later lookup with "cell" and "anam" relies on this.
    return subrecords.Exists(subrecordType) ? subrecords.Item(subrecordType)->IDProperty : "<none>";
}

TEST(esTextLookups, aRuleNameGivesUpperCaseTypesAndKeepsItsPropertyAndNameAsWritten)
{
    esTextLookups rules;
    rules.Load(
        RuleTemplate({ { "npc_.rnam.Race", "RACE" }, { "CELL.NAME_NEXT.ObjectID.extra", "STAT" } }).get());

    ASSERT_EQ(rules.Count(), 2);
    const auto race = rules.Item("npc_.rnam.Race");
    EXPECT_EQ(race->Key, "npc_.rnam.Race");
    // The record and subrecord types are upper-cased for the tree, while Key and PropertyType keep
    // the letters as written.
    EXPECT_EQ(race->RecordType, "NPC_");
    EXPECT_EQ(race->SubrecordType, "RNAM");
    EXPECT_EQ(race->PropertyType, "Race");
    // Parts after the third are ignored; the tree keeps only the first four letters of the subrecord type.
    EXPECT_EQ(rules.Item(2)->PropertyType, "ObjectID");
    // The list keeps the full "NAME_NEXT", while the tree files the rule under "NAME".
    EXPECT_EQ(rules.Item(2)->SubrecordType, "NAME_NEXT");
    EXPECT_EQ(TreeProperty(rules, "CELL", "NAME"), "ObjectID");
}

TEST(esTextLookups, aNameWithFewerThanThreePartsIsNoRule)
{
    esTextLookups rules;
    rules.Load(
        RuleTemplate({ { "NPC_.RNAM", "RACE" }, { "Loose", "RACE" }, { "NPC_.CNAM.Class", "CLAS" } }).get());
    ASSERT_EQ(rules.Count(), 1);
    EXPECT_TRUE(rules.Exists("NPC_.CNAM.Class"));
    // The rejected "NPC_.RNAM" adds no branch, but the tree still holds NPC_ because the Class
    // rule created it.
    EXPECT_FALSE(rules.estlRecordTypes->Item("NPC_")->estlSubrecordTypes->Exists("RNAM"));
}

TEST(esTextLookups, targetTypesAreTakenExactlyAsWritten)
{
    // Values are split on commas with no trimming and no case change; an empty value gives an
    // empty target list rather than one empty type.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        { "NPC_,CREA", { "NPC_", "CREA" } },
        { "NPC_, CREA", { "NPC_", " CREA" } }, // the space stays part of the type
        { "", {} },
        { "npc_", { "npc_" } },
    };
    for (const auto& [value, expected] : cases) {
        esTextLookups rules;
        rules.Load(RuleTemplate({ { "CREA.AI_E.TargetID", value } }).get());
        EXPECT_EQ(TargetsOf(rules, "CREA.AI_E.TargetID"), expected) << "value '" << value << "'";
    }
}

TEST(esTextLookups, aTypeListedTwiceIsKeptOnceAndTheRulesAfterItStillLoad)
{
    esTextLookups rules;
    rules.Load(
        RuleTemplate({ { "CONT.NPCO.ItemID", "MISC,NPC_,MISC,BOOK" }, { "NPC_.RNAM.Race", "RACE" } }).get());
    // The repeated MISC is dropped and the first position of each type is kept, so three targets
    // remain. Loading does not stop at the duplicate.
    EXPECT_EQ(TargetsOf(rules, "CONT.NPCO.ItemID"), (std::vector<std::string> { "MISC", "NPC_", "BOOK" }));
    ASSERT_TRUE(rules.Exists("NPC_.RNAM.Race"));
    EXPECT_EQ(TreeProperty(rules, "NPC_", "RNAM"), "Race");
}

TEST(esTextLookups, theTreeKeepsThePropertyOfTheFirstRuleForASubrecordType)
{
    esTextLookups rules;
    rules.Load(RuleTemplate({ { "CELL.NAME.CellName", "CELL" }, { "CELL.NAME_NEXT.ObjectID", "STAT" },
                                { "CELL.ANAM.Owner", "NPC_" } })
                   .get());
    EXPECT_EQ(rules.Count(), 3); // the list keeps every rule
    // "NAME_NEXT" is cut to "NAME", which CellName already holds, so the tree keeps the first
    // rule's property. The three rules still share one record type.
    EXPECT_EQ(TreeProperty(rules, "CELL", "NAME"), "CellName");
    EXPECT_EQ(TreeProperty(rules, "cell", "anam"), "Owner");
    EXPECT_EQ(rules.estlRecordTypes->Count(), 1);
}

TEST(esTextLookups, clearEmptiesTheTreeSoThatRemovedRulesNoLongerApply)
{
    esTextLookups rules;
    rules.Load(RuleTemplate({ { "NPC_.RNAM.Race", "RACE" } }).get());
    // The second Load starts from nothing, so the Race branch from the first Load is gone.
    rules.Load(RuleTemplate({ { "NPC_.CNAM.Class", "CLAS" } }).get());
    EXPECT_EQ(TreeProperty(rules, "NPC_", "RNAM"), "<none>");
    EXPECT_EQ(TreeProperty(rules, "NPC_", "CNAM"), "Class");

    rules.clear();
    EXPECT_EQ(rules.Count(), 0);
    EXPECT_EQ(rules.estlRecordTypes->Count(), 0);
}

TEST(esTextLookups, noTemplateOrNoRuleGroupLoadsNoRule)
{
    esTextLookups rules;
    rules.Load(RuleTemplate({ { "NPC_.RNAM.Race", "RACE" } }).get());
    // A null template also empties the rules already loaded.
    rules.Load(nullptr);
    EXPECT_EQ(rules.Count(), 0);
    Config withoutRules;
    // The template holds a group, but not the rule group, so Load finds nothing to read.
    EXPECT_EQ(withoutRules.AddGroup("NPC_"), 0);
    rules.Load(&withoutRules);
    EXPECT_EQ(rules.Count(), 0);
}

TEST(esTextLookups, missingRulesAndRepeatedNamesAndTypesRaiseTheCollectionErrors)
{
    esTextLookups rules;
    rules.Add("NPC_.RNAM.Race", "NPC_", "RNAM", "Race");
    // Rule names are looked up without regard to letter case, so a name differing only in case
    // counts as a repeat and leaves the count at 1.
    EXPECT_THROW((void)rules.Item("NPC_.CNAM.Class"), esError);
    EXPECT_THROW(rules.Add("npc_.rnam.race", "NPC_", "RNAM", "race"), esError);
    EXPECT_EQ(rules.Count(), 1);

    // Item with a number is one-based; 1 is the only rule added.
    auto& targets = *rules.Item(1)->esLookupTypes;
    targets.Add("RACE");
    // Target types are compared case-insensitively as well, so "race" repeats "RACE".
    EXPECT_THROW(targets.Add("race"), esError);
    EXPECT_EQ(targets.Count(), 1);
}

TEST(esTextLookups, theShippedTemplateLoadsEveryRuleOfItsGroup)
{
    test::ScriptedMessageService messages;
    Config formatTemplate;
    ASSERT_EQ(formatTemplate.OpenFile(
                  (std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / "ESTemplate.ini").string()),
        0);
    esTextLookups rules;
    rules.Load(&formatTemplate);

    const auto& group = formatTemplate.Groups().Item("@TEXTLOOKUP")->Variables();
    EXPECT_EQ(rules.Count(), group.Count());
    // Every shipped rule must name at least one target and appear in the tree under the first four
    // letters of its subrecord type.
    for (const auto& rule : rules) {
        EXPECT_FALSE(rule->esLookupTypes->Count() == 0) << rule->Key;
        EXPECT_TRUE(rules.estlRecordTypes->Item(rule->RecordType)
                        ->estlSubrecordTypes->Exists(rule->SubrecordType.substr(0, 4)))
            << rule->Key;
    }
    EXPECT_EQ(TargetsOf(rules, "NPC_.AI_E.TargetID"), (std::vector<std::string> { "NPC_", "CREA" }));
}

} // namespace
} // namespace sorlent
