#include "engine/SubrecordCensus.h"

#include "config/TemplateVocabulary.h"
#include "engine/esfile.h"

#include <algorithm>

namespace sorlent {

namespace {

/// The property that holds the bytes after the last described field.
constexpr std::string_view UnknownDataKey = "Unknown Data";

/// The bytes a field of the layout covers when the subrecord has them all; 0 for a field that runs to a
/// zero byte or to the end.
std::int32_t FixedWidth(const SubrecordLayout::Field& field)
{
    switch (field.Codec->Kind.DataType) {
    case esptShort:
        return 2;
    case esptLong:
        return field.Width >= 1 && field.Width <= 4 ? field.Width : 4;
    case esptLong64:
    case esptDouble:
        return 8;
    case esptSingle:
        return 4;
    case esptString:
    case esptByte:
    case esptFlagrow:
        return std::max(field.Width, 0);
    }
    return 0;
}

/// True when a fixed-width field of the layout is cut short by the end of the subrecord or not there.
bool RunsPastEnd(const SubrecordLayout& layout, esSubRecord& subRecord)
{
    const auto& properties = *subRecord.Properties();
    std::int32_t position = 1;
    for (const auto& field : layout.Fields) {
        if (!field.Codec)
            continue;
        // A field that runs to the end may be empty; a fixed-width one must be there.
        if (position > properties.Count()) {
            if (FixedWidth(field) > 0)
                return true;
            continue;
        }
        const auto property = properties.Item(position++);
        if (static_cast<std::int64_t>(property->SourceBytes().size()) < FixedWidth(field))
            return true;
    }
    return false;
}

} // namespace

void SubrecordCensus::Tally::Add(const Tally& other) noexcept
{
    Subrecords += other.Subrecords;
    Undescribed += other.Undescribed;
    Undecoded += other.Undecoded;
    Leftover += other.Leftover;
    Overrun += other.Overrun;
}

void SubrecordCensus::Take(esfile& file)
{
    for (std::int32_t index = 0; index <= file.RecordsUBound(); ++index)
        TakeRecord(file, index);
}

void SubrecordCensus::TakeRecord(esfile& file, std::int32_t index)
{
    if (file.RecordView(index).Key.empty())
        return;
    file.UnPackRecord(index, false);
    const auto& record = file.RecordView(index);
    if (!record.SubRecords)
        return;
    for (std::int32_t position = 1; position <= record.SubRecords->Count(); ++position) {
        const auto subRecord = record.SubRecords->Item(position);
        (void)file.UnpackSubRecord(index, position);
        const auto& layout
            = layouts_.Find(file.FormatTemplate.get(), record.RecordType, subRecord->SubRecordType);
        Tally tally;
        tally.Subrecords = 1;
        if (!layout.Exists)
            tally.Undescribed = 1;
        else if (subRecord->Packed())
            tally.Undecoded = 1;
        else if (subRecord->Properties()->Exists(UnknownDataKey))
            tally.Leftover = 1;
        else if (RunsPastEnd(layout, *subRecord))
            tally.Overrun = 1;
        groupName_.assign(record.RecordType).append(1, '.').append(subRecord->SubRecordType);
        auto group = byGroup_.find(groupName_);
        if (group == byGroup_.end())
            group = byGroup_.emplace(groupName_, Tally {}).first;
        group->second.Add(tally);
        totals_.Add(tally);
    }
}

} // namespace sorlent
