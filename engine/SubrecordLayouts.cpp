#include "engine/SubrecordLayouts.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"

namespace sorlent {

SubrecordLayouts::Seen SubrecordLayouts::Seen::Of(std::shared_ptr<const Group> group)
{
    if (!group)
        return {};
    const auto instructions = group->Instructions().Count();
    const auto variables = group->Variables().Count();
    return { std::move(group), instructions, variables };
}

const SubrecordLayout& SubrecordLayouts::Find(
    const Config* formatTemplate, std::string_view recordType, std::string_view subrecordType)
{
    static const SubrecordLayout none;
    if (!formatTemplate)
        return none;
    CheckLookupGroups(*formatTemplate);

    const auto name = LayoutGroupName(recordType, subrecordType);
    auto seen = Seen::Of(formatTemplate->Groups().Item(name));
    auto entry = entries_.find(name);
    if (entry != entries_.end() && entry->second.Source == seen)
        return entry->second.Layout;

    auto layout = Read(*formatTemplate, name, recordType, subrecordType, seen.Object.get());
    if (entry == entries_.end())
        entry = entries_.emplace(name, Entry {}).first;
    entry->second = { std::move(seen), std::move(layout) };
    return entry->second.Layout;
}

void SubrecordLayouts::CheckLookupGroups(const Config& formatTemplate)
{
    auto textLookup = Seen::Of(formatTemplate.Groups().Item(TemplateGroup::TextLookup));
    auto fileLookup = Seen::Of(formatTemplate.Groups().Item(TemplateGroup::FileLookup));
    if (textLookup == textLookup_ && fileLookup == fileLookup_)
        return;
    entries_.clear();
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
