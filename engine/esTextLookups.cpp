/*
 * Loads the reference rules of the format template's "@TEXTLOOKUP" group into a keyed list and
 * mirrors each rule into the rule tree estlRecordTypes. Load empties both, splits each variable's
 * name at dots into record type, subrecord type and property, and adds the rule through Add, which
 * also enters it in the tree. It then fills the rule's target types from the comma-separated
 * value. clear empties the list and the tree together, so the tree never answers for a rule the
 * list no longer holds.
 */
#include "engine/esTextLookups.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "model/TextCompare.h"
#include "model/esError.h"

#include <vector>

namespace sorlent {

namespace {

/// The parts of a rule name split at ".", or nothing when it has fewer than three.
std::vector<std::string_view> RuleNameParts(std::string_view name)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // "a.b.c" gives "a", "b", "c"; "a..b" gives an empty middle part; a name without a dot gives
    // one part, which the size check below turns into nothing.
    while (true) {
        const auto dot = name.find('.', start);
        parts.push_back(
            name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() < 3)
        parts.clear();
    return parts;
}

} // namespace

esTextLookups::Pointer esTextLookups::Add(std::string_view Key, std::string_view RecordType,
    std::string_view SubrecordType, std::string_view PropertyType)
{
    // The base Add runs before the tree is touched, so a name already held raises its error
    // without leaving an entry in the tree.
    auto rule = KeyedCollection::Add(Key);
    rule->RecordType = std::string(RecordType);
    rule->SubrecordType = std::string(SubrecordType);
    rule->PropertyType = std::string(PropertyType);
    (void)estlRecordTypes->Add(rule->RecordType, rule->SubrecordType, rule->PropertyType);
    return rule;
}

void esTextLookups::clear()
{
    KeyedCollection::clear();
    estlRecordTypes->clear();
}

void esTextLookups::Load(const Config* formatTemplate)
{
    // Emptying first means a missing template or group leaves no rules from an earlier load.
    clear();
    if (!formatTemplate || !formatTemplate->GroupExists(TemplateGroup::TextLookup))
        return;
    const auto group = formatTemplate->Groups().Item(TemplateGroup::TextLookup);
    for (const auto& variable : group->Variables()) {
        const auto parts = RuleNameParts(variable->Name);
        // Checking Exists here skips a repeated name instead of letting Add raise the
        // duplicate-key error and stop the load.
        if (parts.empty() || Exists(variable->Name))
            continue;
        // For the name "npc_.name.ID" this gives record type "NPC_", subrecord type "NAME" and
        // property "ID"; the rule keeps "npc_.name.ID" as its key.
        const auto rule = Add(variable->Name, ToUpperAscii(parts[0]), ToUpperAscii(parts[1]), parts[2]);
        // A rule with an empty value stays in the list and tree, with no target type.
        if (variable->Value.empty())
            continue;
        auto& targets = *rule->esLookupTypes;
        for (const auto& target : SplitAtCommas(variable->Value)) {
            // A type listed twice is kept once; the types and rules after it still load.
            if (!targets.Exists(target))
                targets.Add(target);
        }
    }
}

} // namespace sorlent
