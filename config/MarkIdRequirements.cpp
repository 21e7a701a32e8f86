/*
 * Recognises the format template by its file name. Before the template is saved, marks the
 * subrecord that holds each record type's ID as required, creating that layout group when it is
 * absent.
 */
#include "config/MarkIdRequirements.h"

#include "config/TemplateVocabulary.h"
#include "model/TextCompare.h"

#include <string>

namespace sorlent {

namespace {

constexpr std::string_view FormatTemplateSuffix = "ESTEMPLATE.INI";
constexpr std::string_view RequiredInRecord = "2";

} // namespace

bool IsFormatTemplatePath(std::string_view path) noexcept
{
    return path.size() >= FormatTemplateSuffix.size()
        && EqualsNoCase(path.substr(path.size() - FormatTemplateSuffix.size()), FormatTemplateSuffix);
}

void MarkIdRequirements(Config& config)
{
    auto& groups = config.Groups();
    // Groups appended here hold no PropID, so the walk may stop at the groups that were there before.
    const auto count = groups.Count();
    for (std::int32_t position = 1; position <= count; ++position) {
        const auto group = groups.Item(position);
        const std::string_view name = group->Name;
        if (name.empty() || IsSpecialGroupName(name) || name.find(' ') != std::string_view::npos)
            continue;
        if (!group->Variables().Exists(RecordTypeEntry::PropID))
            continue;
        const std::string_view propId = group->Variables().Item(RecordTypeEntry::PropID)->Value;
        // Only the PropID text before the first ':' names the subrecord; a value without ':' is
        // used whole, since find gives npos and substr then takes everything.
        const auto target = LayoutGroupName(name, propId.substr(0, propId.find(':')));
        auto layout = groups.Item(target);
        if (!layout)
            layout = groups.Add(target);
        auto& instructions = layout->Instructions();
        // An existing Requirement is overwritten in place, so the instruction keeps its position;
        // only a missing one is appended after the group's other instructions.
        if (instructions.Exists(LayoutEntry::Requirement))
            instructions.Item(LayoutEntry::Requirement)->Value = std::string(RequiredInRecord);
        else
            instructions.Add(LayoutEntry::Requirement, RequiredInRecord);
    }
}

} // namespace sorlent
