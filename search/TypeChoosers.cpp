#include "search/TypeChoosers.h"

#include "app/PictureKeys.h"
#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "model/TextCompare.h"

#include <algorithm>

namespace sorlent {

namespace {

/// Types are the first four characters of a group name's parts.
constexpr std::size_t TypeLength = 4;

constexpr char TypedMark = '@';

std::string TypedKey(std::string_view type)
{
    return TypedMark + std::string(type);
}

/// The record type and subrecord type a layout group REC "." SUB describes; nothing for any other group.
struct LayoutTypes
{
    std::string_view Record;
    std::string_view SubRecord;
};

std::optional<LayoutTypes> ReadLayoutGroupName(std::string_view name)
{
    const auto point = name.find('.');
    if (point == std::string_view::npos || name.find('.', point + 1) != std::string_view::npos)
        return std::nullopt;
    const auto record = name.substr(0, point);
    if (IsSpecialGroupName(record))
        return std::nullopt;
    return LayoutTypes { record.substr(0, TypeLength), name.substr(point + 1).substr(0, TypeLength) };
}

} // namespace

std::optional<std::size_t> TypeChooserList::Find(std::string_view key) const
{
    const auto found = std::find_if(Items.begin(), Items.end(),
        [key](const TypeChooserItem& item) { return EqualsNoCase(item.Key, key); });
    if (found == Items.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - Items.begin());
}

std::string TypeChooserList::SelectedKey() const
{
    return Selected ? Items.at(*Selected).Key : std::string();
}

TypeChoosers::TypeChoosers(const Config* formatTemplate)
    : formatTemplate_(formatTemplate)
{ }

void TypeChoosers::Load()
{
    FillRecordTypes();
    FillSubRecordTypes({});
}

void TypeChoosers::FillRecordTypes()
{
    RecordTypes.Items.clear();
    RecordTypes.Selected.reset();
    if (!formatTemplate_)
        return;
    for (const auto& group : formatTemplate_->Groups()) {
        const std::string_view name = group->Name;
        if (name.find('.') != std::string_view::npos || IsSpecialGroupName(name)
            || group->Instructions().Exists(RecordTypeEntry::FollowsParent))
            continue;
        // A record group's name may run on past its type ("LEVC_list"): its first four characters are the
        // type.
        const std::string type(name.substr(0, TypeLength));
        // Groups that share their first four characters give one item.
        if (!RecordTypes.Exists(type))
            RecordTypes.Items.push_back({ type, type, type });
    }
}

void TypeChoosers::FillSubRecordTypes(std::string_view RecordTypeKey)
{
    const std::string selectedKey = SubRecordTypes.SelectedKey();
    SubRecordTypes.Selected.reset();
    std::erase_if(SubRecordTypes.Items, [](const TypeChooserItem& item) { return !item.Typed(); });

    if (formatTemplate_) {
        const bool everyType = RecordTypeKey.empty() || RecordTypeKey.front() == TypedMark;
        std::size_t next = 0;
        for (const auto& group : formatTemplate_->Groups()) {
            const auto types = ReadLayoutGroupName(group->Name);
            if (!types || (!everyType && !EqualsNoCase(types->Record, RecordTypeKey)))
                continue;
            const std::string sub(types->SubRecord);
            // "NPC_." names no subrecord type.
            if (sub.empty() || SubRecordTypes.Exists(sub))
                continue;
            // Template items come first, each type once in the order of its first group; typed items follow.
            SubRecordTypes.Items.insert(SubRecordTypes.Items.begin() + static_cast<std::ptrdiff_t>(next++),
                TypeChooserItem { sub, sub, std::string(SubRecordImage) });
        }
    }
    if (!selectedKey.empty())
        SubRecordTypes.Selected = SubRecordTypes.Find(selectedKey);
}

void TypeChoosers::NormaliseRecordType()
{
    NormaliseTypeText(RecordTypes);
    FillSubRecordTypes(RecordTypes.SelectedKey());
}

void TypeChoosers::NormaliseSubRecordType()
{
    NormaliseTypeText(SubRecordTypes);
}

void NormaliseTypeText(TypeChooserList& list)
{
    const std::string type = ToUpperAscii(std::string_view(list.Text).substr(0, TypeLength));
    if (WithoutTrailingBlanks(type).empty())
        return;
    auto position = list.Find(type);
    if (!position)
        position = list.Find(TypedKey(type));
    if (!position) {
        list.Items.push_back({ TypedKey(type), type, std::string(UnknownImage) });
        position = list.Items.size() - 1;
    }
    // Types are upper case in every file and template and the searches compare them exactly, so a listed
    // type typed in another case is written as listed.
    list.Selected = position;
    list.Text = type;
}

bool FindButtonEnabled(
    std::string_view searchText, std::string_view recordType, std::string_view subRecordType) noexcept
{
    return !WithoutTrailingBlanks(searchText).empty() || !WithoutTrailingBlanks(recordType).empty()
        || !WithoutTrailingBlanks(subRecordType).empty();
}

std::string_view WithoutTrailingBlanks(std::string_view text) noexcept
{
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

} // namespace sorlent
