/*
 * Turns pieces of the format template into typed values: type keywords into field kinds, field
 * variables into name, type and width, subrecord types into the names the template's groups use,
 * and comma and colon lists into their parts. The name builders compose, since FieldEntryName
 * extends LayoutGroupName, and TemplateSubrecordName falls back to the plain subrecord type when
 * VariantSubrecordName finds no variant. The two readers over a Config each look up one
 * instruction of a layout group and give a default when it is missing.
 */
#include "config/TemplateVocabulary.h"

#include "model/TextCompare.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sorlent {

std::optional<FieldKind> ReadTypeKeyword(std::string_view word)
{
    // STRING and STRINGLIST map to the same data type and differ only in the list flag.
    static constexpr std::array<std::pair<std::string_view, FieldKind>, 9> keywords { {
        { TypeKeyword::String, { esptString, false } },
        { TypeKeyword::StringList, { esptString, true } },
        { TypeKeyword::Short, { esptShort, false } },
        { TypeKeyword::Long, { esptLong, false } },
        { TypeKeyword::Long64, { esptLong64, false } },
        { TypeKeyword::Single, { esptSingle, false } },
        { TypeKeyword::Double, { esptDouble, false } },
        { TypeKeyword::Flagrow, { esptFlagrow, false } },
        { TypeKeyword::Byte, { esptByte, false } },
    } };
    // The keywords are distinct, so at most one of them matches the whole word, whatever order the
    // table has.
    for (const auto& [keyword, kind] : keywords) {
        if (EqualsNoCase(word, keyword))
            return kind;
    }
    return std::nullopt;
}

FieldLayout ReadFieldLayout(const Variable& field)
{
    return { field.Name, ToUpperAscii(field.Value1()), LeadingWholeNumber(field.Value2()) };
}

std::string LayoutGroupName(std::string_view recordType, std::string_view subrecordType)
{
    std::string name(recordType);
    name += '.';
    name += subrecordType;
    return name;
}

std::string FieldEntryName(
    std::string_view recordType, std::string_view subrecordType, std::string_view propertyName)
{
    auto name = LayoutGroupName(recordType, subrecordType);
    name += '.';
    name += propertyName;
    return name;
}

std::string_view VariantSubrecordName(std::string_view recordType, std::string_view subrecordType,
    std::int32_t size, std::int32_t offset) noexcept
{
    // The tests run in this order and the first match wins. The CELL NAME test looks at offset,
    // not size, so every NAME whose header is past offset 0 maps to NAME_NEXT.
    if (EqualsNoCase(recordType, NpcRecordType) && EqualsNoCase(subrecordType, "NPDT") && size == 12)
        return NpcShortDataVariant;
    if (EqualsNoCase(recordType, CellRecordType) && EqualsNoCase(subrecordType, "DATA") && size == 24)
        return CellLongDataVariant;
    if (EqualsNoCase(recordType, CellRecordType) && EqualsNoCase(subrecordType, "NAME") && offset != 0)
        return CellNextNameVariant;
    if (EqualsNoCase(recordType, DialogueRecordType) && EqualsNoCase(subrecordType, "DATA") && size == 4)
        return DialogueWideDataVariant;
    return {};
}

std::string TemplateSubrecordName(
    std::string_view recordType, std::string_view subrecordType, std::int32_t size, std::int32_t offset)
{
    const auto variant = VariantSubrecordName(recordType, subrecordType, size, offset);
    // For example, a CELL record's NAME at offset 0 gives "NAME", and at offset 8 gives
    // "NAME_NEXT".
    return std::string(variant.empty() ? subrecordType : variant);
}

std::vector<std::string> SplitAtCommas(std::string_view value)
{
    std::vector<std::string> parts;
    for (;;) {
        // With no comma left, find gives npos and substr takes the rest, so the last part is
        // always added, even when it is empty: "a," gives "a" and "".
        const auto comma = value.find(',');
        parts.emplace_back(value.substr(0, comma));
        if (comma == std::string_view::npos)
            return parts;
        value.remove_prefix(comma + 1);
    }
}

std::vector<IdPart> ReadPropIDParts(std::string_view value)
{
    std::vector<IdPart> parts;
    for (const auto& part : SplitAtCommas(value)) {
        // A part with no colon or with two is dropped, so "NAME:ID,bad,a:b:c" yields only (NAME,
        // ID); a bare ":" is kept with both sides empty.
        if (std::count(part.begin(), part.end(), ':') != 1)
            continue;
        const auto colon = part.find(':');
        parts.push_back({ part.substr(0, colon), part.substr(colon + 1) });
    }
    return parts;
}

std::int32_t ReadRequirementLevel(const Config& formatTemplate, std::string_view layoutGroup)
{
    const auto requirement = formatTemplate.FindInstr(layoutGroup, LayoutEntry::Requirement);
    return requirement ? LeadingWholeNumber(requirement->Value) : RequirementOptional;
}

std::optional<std::string> ReadStartGroupType(const Config& formatTemplate, std::string_view layoutGroup)
{
    const auto startGroup = formatTemplate.FindInstr(layoutGroup, LayoutEntry::StartGroup);
    if (!startGroup)
        return std::nullopt;
    // The value is returned as written, in any case; IsMainRecordGroupType compares without case.
    return startGroup->Value1();
}

bool IsMainRecordGroupType(std::string_view groupType) noexcept
{
    return EqualsNoCase(groupType, MainRecordGroupType);
}

} // namespace sorlent
