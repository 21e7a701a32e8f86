#include "controls/InsertChoices.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "model/TextCompare.h"

namespace sorlent {

std::vector<std::string> OfferedRecordTypes(const Config& formatTemplate)
{
    std::vector<std::string> types;
    for (const auto& group : formatTemplate.Groups()) {
        if (IsRecordTypeGroupName(group->Key))
            types.push_back(group->Key);
    }
    return types;
}

std::vector<std::string> OfferedSubrecordTypes(const Config& formatTemplate, std::string_view recordType)
{
    std::vector<std::string> types;
    for (const auto& group : formatTemplate.Groups()) {
        const std::string_view name = group->Key;
        const auto point = name.find('.');
        if (point == std::string_view::npos || name.find('.', point + 1) != std::string_view::npos)
            continue;
        // Only the first four characters are compared, so "ARMOX.NAME" counts for ARMO.
        if (!EqualsNoCase(name.substr(0, 4), recordType.substr(0, 4)))
            continue;
        // "ARMO." names no subrecord type: there is nothing to offer.
        if (point + 1 < name.size())
            types.emplace_back(name.substr(point + 1));
    }
    return types;
}

} // namespace sorlent
