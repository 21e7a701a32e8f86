#include "search/InstanceSearch.h"

#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "search/TypeChoosers.h"

#include <algorithm>
#include <utility>

namespace sorlent {

namespace {

constexpr std::size_t TypeLength = 4;

/// A layout group REC "." SUB: its name has exactly two parts.
bool IsTwoPartGroupName(std::string_view name)
{
    const auto point = name.find('.');
    return point != std::string_view::npos && name.find('.', point + 1) == std::string_view::npos;
}

/// A variable of a layout group describes a string field. A variable with an empty value has no field type
/// and describes none.
bool IsStringField(const Variable& variable)
{
    return ToUpperAscii(variable.Value1()) == TypeKeyword::String;
}

} // namespace

InstanceSearch::InstanceSearch(const Config& formatTemplate, InstanceCriteria criteria,
    bool leaveRecordsUnpacked, InstanceSearchSink& sink)
    : formatTemplate_(formatTemplate)
    , criteria_(std::move(criteria))
    , leaveRecordsUnpacked_(leaveRecordsUnpacked)
    , sink_(sink)
{
    criteria_.RecordType = WithoutTrailingBlanks(criteria_.RecordType);
    criteria_.SubRecordType = WithoutTrailingBlanks(criteria_.SubRecordType);
    criteria_.Text = WithoutTrailingBlanks(criteria_.Text);
    if (!criteria_.MatchCase)
        criteria_.Text = ToUpperAscii(criteria_.Text);
}

void InstanceSearch::SearchFile(esfile& File)
{
    const auto& categories = *File.esRecArrayCatIndex;
    if (criteria_.RecordType.empty()) {
        for (const auto& category : categories) {
            if (sink_.CancelSearch())
                return;
            SearchCategory(File, *category);
        }
        return;
    }
    // A file without the category adds nothing.
    if (categories.CatExists(criteria_.RecordType))
        SearchCategory(File, *categories.Item(criteria_.RecordType));
}

void InstanceSearch::SearchCategory(esfile& File, const esRecArrayCatIndexEntries& Category)
{
    if (sink_.CancelSearch())
        return;
    // A text can match only where the template describes a string field; without one the category is not
    // searched, but still ends as a searched one does.
    bool searched = true;
    if (!criteria_.Text.empty()) {
        const auto hasString = TemplateHasStringField();
        if (!hasString)
            return;
        searched = *hasString;
    }
    if (searched) {
        for (const auto& entry : *Category.esRecArrayCatEntries) {
            if (sink_.CancelSearch())
                return;
            if (!SearchRecord(File, Category, entry->Key, entry->IndexNumber))
                return;
        }
    }
    sink_.EndSearchProgress();
}

bool InstanceSearch::SearchRecord(
    esfile& File, const esRecArrayCatIndexEntries& Category, const std::string& recordKey, std::int32_t index)
{
    const bool noText = criteria_.Text.empty();
    const bool noSubType = criteria_.SubRecordType.empty();
    const auto row = [&](std::string subRecordType, std::string property, std::string subrecordKey) {
        return InstanceRow { recordKey, Category.Key, File.RecordView(index).ID, std::move(subRecordType),
            std::move(property), std::move(subrecordKey), File.FileTitle, File.FileName };
    };

    if (noText && noSubType) {
        sink_.AddRow(row({}, {}, {}));
        sink_.ShowSearchProgress("Adding record " + recordKey + " " + File.RecordView(index).ID);
        return true;
    }

    sink_.SearchPulse();
    const bool wasPacked = File.RecordView(index).Packed;
    if (!noText && !MayHoldText(File.RecordView(index)))
        return !sink_.CancelSearch();
    if (wasPacked)
        File.UnPackRecord(index, false);
    // The collection is held here: unpacking a subrecord must not release it under the walk.
    const auto subRecords = File.RecordView(index).SubRecords;
    if (subRecords) {
        for (const auto& subRecord : *subRecords) {
            if (sink_.CancelSearch())
                return false;
            sink_.SearchPulse();
            const std::string subRecordType = subRecord->SubRecordType;
            if (!noSubType
                && criteria_.SubRecordType != std::string_view(subRecordType).substr(0, TypeLength))
                continue;
            const std::string subKey = subRecord->Key;
            const std::string id = File.RecordView(index).ID;
            if (noText) {
                sink_.AddRow(row(subRecordType, {}, subKey));
                sink_.ShowSearchProgress("Adding subrecord " + recordKey + " " + id + " " + subKey);
                continue;
            }
            sink_.ShowSearchProgress("Checking subrecord " + recordKey + " " + id + " " + subKey);
            const auto hasString = GroupHasStringField(LayoutGroupName(Category.Key, subRecordType));
            if (!hasString)
                return false;
            if (!*hasString)
                continue;
            (void)File.UnpackSubRecord(index, subKey);
            for (const auto& property : *subRecord->Properties()) {
                if (sink_.CancelSearch())
                    return false;
                if (property->DataType != esptString)
                    continue;
                const auto* text = std::get_if<std::string>(&property->Data);
                if (!text || !TextMatches(*text))
                    continue;
                sink_.AddRow(row(subRecordType, property->Key, subKey));
                sink_.ShowSearchProgress(
                    "Adding property " + recordKey + " " + id + " " + subKey + " " + property->Key);
            }
        }
    }
    if (!leaveRecordsUnpacked_ && wasPacked)
        File.PackRecord(index, false);
    return !sink_.CancelSearch();
}

std::optional<bool> InstanceSearch::TemplateHasStringField()
{
    if (templateHasString_)
        return templateHasString_;
    for (const auto& group : formatTemplate_.Groups()) {
        if (sink_.CancelSearch())
            return std::nullopt;
        if (!IsTwoPartGroupName(group->Name))
            continue;
        for (const auto& variable : group->Variables()) {
            if (sink_.CancelSearch())
                return std::nullopt;
            if (IsStringField(*variable))
                return templateHasString_ = true;
        }
    }
    return templateHasString_ = false;
}

std::optional<bool> InstanceSearch::GroupHasStringField(const std::string& group)
{
    if (const auto known = groupHasString_.find(group); known != groupHasString_.end())
        return known->second;
    bool hasString = false;
    if (const auto layout = formatTemplate_.Groups().Item(group)) {
        for (const auto& variable : layout->Variables()) {
            if (sink_.CancelSearch())
                return std::nullopt;
            if (IsStringField(*variable)) {
                hasString = true;
                break;
            }
        }
    }
    groupHasString_.emplace(group, hasString);
    return hasString;
}

bool InstanceSearch::TextMatches(std::string_view value) const
{
    const std::string compared = Comparable(value);
    if (criteria_.WholePhrase)
        return compared == criteria_.Text;
    return compared.find(criteria_.Text) != std::string::npos;
}

std::string InstanceSearch::Comparable(std::string_view value) const
{
    return criteria_.MatchCase ? std::string(value) : ToUpperAscii(value);
}

bool InstanceSearch::MayHoldText(const tesRecord& record) const
{
    // A string field's text is a run of its record's bytes, cut at a zero byte and without trailing
    // blanks; only a text list turns bytes into line breaks. So a packed record in memory whose bytes do
    // not hold the text has no field that matches it, and is passed over without being unpacked: most
    // records of a large file are. A record left unpacked after the search must still be unpacked here.
    if (!record.Packed || !record.Loaded || leaveRecordsUnpacked_
        || criteria_.Text.find_first_of("\r\n") != std::string::npos)
        return true;
    const auto size = std::min(static_cast<std::size_t>(std::max(record.Size, 0)), record.Data.size());
    const std::string_view bytes(reinterpret_cast<const char*>(record.Data.data()), size);
    return Comparable(bytes).find(criteria_.Text) != std::string::npos;
}

} // namespace sorlent
