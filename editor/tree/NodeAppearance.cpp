/*
 * Builds the record tree's node labels, picks a subrecord's image from its requirement level, and
 * joins or splits mark keys, which are a record key with an optional subrecord key after a dot.
 */
#include "editor/tree/NodeAppearance.h"

#include "config/TemplateVocabulary.h"
#include "editor/tree/RecordCategories.h"

namespace sorlent {

std::string RecordNodeText(std::string_view recordType, std::string_view id)
{
    std::string text(recordType);
    text += ' ';
    // An ID longer than LongestIdShown is cut to its first IdShownWhenCut characters followed by
    // "...".
    if (id.size() > LongestIdShown) {
        text += id.substr(0, IdShownWhenCut);
        text += "...";
    } else {
        text += id;
    }
    return text;
}

std::string_view SubrecordImage(std::int32_t requirementLevel) noexcept
{
    switch (requirementLevel) {
    case RequirementOptional:
        return SubRecordImage;
    case RequirementInGroup:
        return SubRecordRequiredGroupImage;
    case RequirementInRecord:
        return SubRecordRequiredRecordImage;
    // An unknown level gives an empty image name.
    default:
        return {};
    }
}

std::string MarkKey(std::string_view recordKey, std::string_view subRecordKey)
{
    std::string key(recordKey);
    if (!subRecordKey.empty()) {
        key += '.';
        key += subRecordKey;
    }
    return key;
}

MarkKeyParts SplitMarkKey(std::string_view key) noexcept
{
    const auto stop = key.find('.');
    if (stop == std::string_view::npos)
        return { key, {} };
    const auto rest = key.substr(stop + 1);
    // With a second dot, as in "A.B.C", the record is "A" and the subrecord is dropped.
    if (rest.find('.') != std::string_view::npos)
        return { key.substr(0, stop), {} };
    return { key.substr(0, stop), rest };
}

} // namespace sorlent
