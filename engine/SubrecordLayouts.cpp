/*
 * Caches the layouts read from a format template. Find first compares a stamp of the template
 * (object, groups collection, group count). While the stamp holds and the names fit a packed key,
 * it returns the layout remembered in asked_ once LooksUnchanged passes for the look-up groups and
 * the source group. Otherwise CheckLookupGroups may drop everything, and the layout is found by
 * name in entries_ and read again when its source group differs. asked_ points into entries_
 * nodes, which unordered_map never moves, and CheckLookupGroups clears both maps together.
 */
#include "engine/SubrecordLayouts.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"

#include <cstring>

namespace sorlent {

SubrecordLayouts::Seen SubrecordLayouts::Seen::Of(std::shared_ptr<const Group> group)
{
    // A missing group gives an empty Seen, whose null Object LooksUnchanged counts as unchanged.
    if (!group)
        return {};
    const auto instructions = group->Instructions().Count();
    const auto variables = group->Variables().Count();
    return { std::move(group), instructions, variables };
}

bool SubrecordLayouts::MakeKey(std::string_view recordType, std::string_view subrecordType, AskedKey& key)
{
    // Longer names cannot be packed; Find still answers them, but through a look-up by name every
    // time.
    if (recordType.size() > 4 || subrecordType.size() > 12)
        return false;
    // Bytes 0–3 take the record type and 4–15 the subrecord type, the rest staying zero: "NPC_"
    // and "FNAM" fill bytes 0–7 only, so asking for the same names always gives equal keys.
    char bytes[sizeof key.Words] = {};
    std::memcpy(bytes, recordType.data(), recordType.size());
    std::memcpy(bytes + 4, subrecordType.data(), subrecordType.size());
    std::memcpy(key.Words, bytes, sizeof bytes);
    return true;
}

bool SubrecordLayouts::LooksUnchanged(const Seen& seen) noexcept
{
    // Reading the template again empties every group it held before dropping it, and a group taken out
    // is held by no one else: either shows here.
    return !seen.Object
        || (seen.Object.use_count() > 1 && seen.Object->Instructions().Count() == seen.Instructions
            && seen.Object->Variables().Count() == seen.Variables);
}

const SubrecordLayout& SubrecordLayouts::Find(
    const Config* formatTemplate, std::string_view recordType, std::string_view subrecordType)
{
    static const SubrecordLayout none;
    if (!formatTemplate)
        return none;

    AskedKey key;
    const bool remembered = MakeKey(recordType, subrecordType, key);
    // The groups collection's address catches a collection replaced under the same template, and
    // the count catches groups added or removed.
    const TemplateStamp stamp { formatTemplate, &formatTemplate->Groups(), formatTemplate->Groups().Count() };
    // Only the fast keys are dropped; entries_ survive, because each is checked against its Source
    // below.
    if (stamp != stamp_) {
        asked_.clear();
        stamp_ = stamp;
    } else if (remembered && LooksUnchanged(textLookup_) && LooksUnchanged(fileLookup_)) {
        if (const auto found = asked_.find(key);
            found != asked_.end() && LooksUnchanged(found->second->Source))
            return found->second->Layout;
    }
    // Every slow path runs this, so a changed look-up group is noticed before any entry in
    // entries_ is reused.
    CheckLookupGroups(*formatTemplate);

    const auto name = LayoutGroupName(recordType, subrecordType);
    auto seen = Seen::Of(formatTemplate->Groups().Item(name));
    auto entry = entries_.find(name);
    // Seen equality compares the shared object and both counts, so a group that gained a variable
    // is read again.
    if (entry == entries_.end() || entry->second.Source != seen) {
        auto layout = Read(*formatTemplate, name, recordType, subrecordType, seen.Object.get());
        if (entry == entries_.end())
            entry = entries_.emplace(name, Entry {}).first;
        entry->second = { std::move(seen), std::move(layout) };
    }
    if (remembered)
        asked_[key] = &entry->second;
    return entry->second.Layout;
}

void SubrecordLayouts::CheckLookupGroups(const Config& formatTemplate)
{
    auto textLookup = Seen::Of(formatTemplate.Groups().Item(TemplateGroup::TextLookup));
    auto fileLookup = Seen::Of(formatTemplate.Groups().Item(TemplateGroup::FileLookup));
    if (textLookup == textLookup_ && fileLookup == fileLookup_)
        return;
    entries_.clear();
    asked_.clear();
    textLookup_ = std::move(textLookup);
    fileLookup_ = std::move(fileLookup);
}

SubrecordLayout SubrecordLayouts::Read(const Config& formatTemplate, std::string_view groupName,
    std::string_view recordType, std::string_view subrecordType, const Group* group) const
{
    SubrecordLayout layout;
    if (!group)
        return layout;
    layout.Exists = true;
    layout.StartGroup = ReadStartGroupType(formatTemplate, groupName);
    layout.RequirementLevel = ReadRequirementLevel(formatTemplate, groupName);

    // A field is a look-up when that look-up group has a variable named for this record type,
    // subrecord type and field; with no such group, never.
    const auto named = [&](const Seen& lookups, std::string_view fieldName) {
        return lookups.Object
            && lookups.Object->Variables().Exists(FieldEntryName(recordType, subrecordType, fieldName));
    };
    for (const auto& variable : group->Variables()) {
        auto field = ReadFieldLayout(*variable);
        const auto kind = ReadTypeKeyword(field.TypeWord);
        layout.Fields.push_back({ field.Name, kind ? &FieldCodec::For(*kind) : nullptr, field.Width,
            named(textLookup_, field.Name), named(fileLookup_, field.Name) });
    }
    return layout;
}

} // namespace sorlent
