// esfile: creating records and subrecords with the template's defaults, and emptying the record store.

#include "engine/esfile.h"

#include "config/Config.h"
#include "config/LeadingNumber.h"
#include "config/TemplateVocabulary.h"
#include "model/TextCompare.h"
#include "model/esProperties.h"

#include <algorithm>
#include <exception>

namespace sorlent {

namespace {

/// True when the group has the instruction and its value, read as a number, is exactly `value`. (Unlike
/// the requirement level of an unpacked subrecord, this reading is not rounded: "2.5" is not 2.)
bool InstructionIs(const Group& group, std::string_view instruction, double value)
{
    auto& instructions = group.Instructions();
    return instructions.Exists(instruction) && LeadingNumber(instructions.Item(instruction)->Value) == value;
}

/// A record type's group of a subrecord type that every new record of the type starts with: a name of
/// exactly "REC.SUBR" (variant names such as NPC_.NPDT_12 are longer) and "Requirement" 2.
bool IsRequiredSubrecordGroup(const Group& group, std::string_view recordType)
{
    constexpr std::size_t nameLength = 9;
    return group.Name.size() == nameLength
        && EqualsNoCase(std::string_view(group.Name).substr(0, 4), recordType)
        && InstructionIs(group, LayoutEntry::Requirement, RequirementInRecord);
}

/// The property a new subrecord gets for one field variable, holding its type's default: text of
/// spaces ended by a zero, zero numbers, zero bytes. None for a type word the template does not know, or
/// for a width no subrecord holds.
std::shared_ptr<esProperty> DefaultProperty(const Variable& variable)
{
    const auto layout = ReadFieldLayout(variable);
    const auto kind = ReadTypeKeyword(layout.TypeWord);
    if (!kind || !layout.WidthFits())
        return nullptr;
    auto property = std::make_shared<esProperty>();
    property->Key = variable.Name;
    property->Description = variable.Name;
    property->DataType = kind->DataType;
    property->StringList = kind->StringList;
    const auto width = std::max(layout.Width, 0);
    switch (kind->DataType) {
    case esptString:
        property->NumBytes = width;
        // A list starts empty: its bytes are zeros. A text is width - 1 spaces and its terminator.
        if (kind->StringList)
            property->Data = std::string();
        else
            property->Data = width > 0 ? std::string(static_cast<std::size_t>(width - 1), ' ') + '\0'
                                       : std::string(1, '\0');
        break;
    case esptShort:
        property->NumBytes = 2;
        property->Data = std::int16_t { 0 };
        break;
    case esptLong:
        // The width the field is decoded with: 1 to 4 bytes, 4 for any other width.
        property->NumBytes = width >= 1 && width <= 4 ? width : 4;
        property->Data = std::int32_t { 0 };
        break;
    case esptLong64:
        property->NumBytes = 8;
        property->Data = std::int64_t { 0 };
        break;
    case esptSingle:
        property->NumBytes = 4;
        property->Data = 0.0f;
        break;
    case esptDouble:
        property->NumBytes = 8;
        property->Data = 0.0;
        break;
    case esptByte:
    case esptFlagrow:
        property->NumBytes = width > 0 ? width : 1;
        property->Data = Bytes(static_cast<std::size_t>(property->NumBytes), 0);
        break;
    }
    return property;
}

} // namespace

std::int32_t esfile::AddRecord(
    std::string_view RecordType, bool AddRequiredSubrecords, bool UpdateClipboardHeader)
{
    const auto* formatTemplate = FormatTemplate.get();
    std::int32_t added = -1;
    const auto category = esRecArrayCatIndex->Item(RecordType);
    const bool refused = formatTemplate && formatTemplate->InstrExists(RecordType, RecordTypeEntry::Unique)
        && category && category->esRecArrayCatEntries->Count() > 0;
    if (!refused) {
        // Both empty shapes of the store (RecordCount 0 with a blank slot 0, and RecordCount -1) take the
        // first record at index 0.
        const std::int32_t index = Records[0].Key.empty() && RecordCount == 0 ? 0 : RecordCount + 1;
        std::string key;
        for (std::int64_t number = index;; ++number) {
            key = std::string(RecordType) + std::to_string(number);
            if (!esRecArrayIndex->Exists(key))
                break;
        }

        tesRecord record;
        record.Key = std::move(key);
        record.RecordType = std::string(RecordType);
        record.ESFilename = FileName;
        record.Offset = -index;
        record.Packed = true;
        record.Loaded = true;
        record.Data = ByteBlock::ZeroByte();
        record.ChildRecords = std::make_shared<esChildRecordIndex>();
        if (index > RecordsUBound())
            ResizeRecords(index);
        Records[static_cast<std::size_t>(index)] = std::move(record);
        IndexRecord(index);

        if (AddRequiredSubrecords && formatTemplate) {
            for (const auto& group : formatTemplate->Groups()) {
                if (IsRequiredSubrecordGroup(*group, RecordType))
                    (void)AddSubrecord(index, std::string_view(group->Name).substr(5));
            }
        }
        NextRecordIndex = index + 1;
        added = index;
    }
    RecordCount = RecordsUBound();
    UpdateFileHeader(UpdateClipboardHeader);
    return added;
}

std::string esfile::AddSubrecord(RecordRef RecIndex, std::string_view SubrecordType)
{
    const auto index = GetRecordIndex(RecIndex);
    if (RecordAt(index).Packed)
        UnPackRecord(index, false);
    auto& record = RecordAt(index);
    if (!record.SubRecords)
        record.SubRecords = std::make_shared<esSubRecords>();
    auto& subrecords = *record.SubRecords;

    const auto* formatTemplate = FormatTemplate.get();
    const auto group = formatTemplate
        ? formatTemplate->Groups().Item(LayoutGroupName(record.RecordType, SubrecordType))
        : nullptr;
    bool requiredInGroup = false;
    if (group) {
        if (group->Instructions().Exists(LayoutEntry::Unique)) {
            for (const auto& held : subrecords) {
                if (TemplateSubrecordName(record.RecordType, held->SubRecordType, held->Size, held->Offset)
                    == SubrecordType)
                    return std::string(NotUnique);
            }
        }
        requiredInGroup = InstructionIs(*group, LayoutEntry::Requirement, RequirementInGroup);
    }

    auto subrecord = std::make_shared<esSubRecord>();
    // The count plus 1 names the new subrecord, unless a subrecord kept that key from unpacking after
    // others were removed: then the next free number does.
    for (std::int64_t number = std::int64_t { subrecords.Count() } + 1;; ++number) {
        subrecord->Key = std::string(SubrecordType) + std::to_string(number);
        if (!subrecords.Exists(subrecord->Key))
            break;
    }
    subrecord->SubRecordType = std::string(SubrecordType.substr(0, 4));
    subrecord->Size = 0;
    subrecord->SetPacked(false);
    if (group) {
        auto& properties = *subrecord->Properties();
        for (const auto& variable : group->Variables()) {
            if (auto property = DefaultProperty(*variable))
                properties.Insert(std::move(property));
        }
    }

    if (requiredInGroup) {
        std::int32_t highest = 0;
        for (const auto& held : subrecords)
            highest = std::max(highest, held->GroupNumber);
        subrecord->GroupNumber = highest + (group->Instructions().Exists(LayoutEntry::StartGroup) ? 1 : 0);
    } else if (subrecords.Count() > 0) {
        subrecord->GroupNumber = std::max(subrecords.Item(subrecords.Count())->GroupNumber, 0);
    }

    const auto key = subrecord->Key;
    subrecords.AddExisting(std::move(subrecord));
    PackSubRecord(index, key);
    return key;
}

void esfile::ClearSubRecords(std::int32_t RecordNumber)
{
    RecordAt(RecordNumber).SubRecords = nullptr;
}

void esfile::ClearRecords(ProgressCallback* frmWaiting)
{
    // Each step is taken even when one before it failed.
    try {
        Records.assign(1, tesRecord {});
    } catch (const std::exception&) { }
    RecordCount = 0;
    try {
        ClearIndices(frmWaiting);
    } catch (const std::exception&) { }
}

void esfile::ClearIndices(ProgressCallback* frmWaiting)
{
    esRecArrayIndex->clear(frmWaiting);
    esRecArrayCatIndex->clear(frmWaiting);
}

} // namespace sorlent
