#include "engine/esIDRecipe.h"

#include "config/Config.h"
#include "engine/CastFailures.h"
#include "engine/esRecArrayCatIndex.h"
#include "engine/esSubrecordSequence.h"
#include "engine/modCast.h"
#include "model/LittleEndian.h"
#include "platform/MessageBoxService.h"

#include <span>

namespace sorlent {

namespace {

/// The ID a saved game's player record gets from its parts, and the ID it is known by.
constexpr std::string_view PlayerSaveGameJoined = "PlayerSaveGame00000000";
constexpr std::string_view PlayerSaveGame = "PlayerSaveGame";

constexpr std::string_view IdSeparator = ", ";

std::string AsText(std::span<const std::uint8_t> bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

/// A part's text as a decoded text field holds it: cut before its first zero character, without
/// trailing spaces.
void TrimAsFieldText(std::string& text)
{
    if (const auto zero = text.find('\0'); zero != std::string::npos)
        text.resize(zero);
    const auto last = text.find_last_not_of(' ');
    text.resize(last == std::string::npos ? 0 : last + 1);
}

std::string HexDigits(std::uint32_t value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    return text;
}

/// True when `count` bytes lie in `data` from `offset` on.
bool Holds(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t count) noexcept
{
    return offset >= 0 && count >= 0 && offset + count <= static_cast<std::int64_t>(data.size());
}

} // namespace

/// Shows the cast-failure message the first time a computation misses bytes, and only then.
class esIDRecipe::CastReport
{
public:
    void Fail()
    {
        if (!shown_)
            ReportCastFailure();
        shown_ = true;
    }

private:
    bool shown_ = false;
};

esIDRecipe::esIDRecipe(const esRecArrayCatIndexEntries& category, const Config* formatTemplate)
    : hexID_(category.HexID)
{
    for (const auto& id : *category.esIDs) {
        Part part;
        part.SubID = id->SubID;
        part.MultiPropID = id->MultiPropID;
        const auto layout = formatTemplate
            ? formatTemplate->Groups().Item(LayoutGroupName(category.Key, id->SubID))
            : nullptr;
        if (layout && layout->Variables().Exists(id->PropID)) {
            const auto wanted = layout->Variables().Item(id->PropID);
            std::int64_t offset = 0;
            for (const auto& variable : layout->Variables()) {
                auto field = ReadFieldLayout(*variable);
                // A width no subrecord holds leaves a field among several, and those after it, no place.
                if (part.MultiPropID && !field.WidthFits())
                    break;
                if (variable == wanted) {
                    part.HasField = true;
                    part.Field = std::move(field);
                    part.FieldName = variable->Name;
                    // Only a field among several is read at its offset; a subrecord's only field starts it.
                    part.Offset = part.MultiPropID ? offset : 0;
                    break;
                }
                offset += field.Width;
            }
        }
        parts_.push_back(std::move(part));
    }
}

std::string esIDRecipe::ComputeID(esSubrecordSequence& subrecords, std::string_view recordType) const
{
    if (parts_.empty())
        return {};
    CastReport report;
    const std::size_t count
        = recordType == CellRecordType && IsInteriorCell(subrecords, report) ? 1 : parts_.size();

    // One part, the common case, needs no list.
    std::string single;
    std::vector<std::string> many;
    if (count > 1)
        many.resize(count);
    const std::span<std::string> texts = count > 1 ? std::span(many) : std::span(&single, 1);

    std::size_t missing = count;
    subrecords.Rewind();
    while (missing > 0 && subrecords.Next()) {
        const auto type = subrecords.Type();
        for (std::size_t i = 0; i < count; ++i) {
            if (!texts[i].empty() || parts_[i].SubID != type)
                continue;
            texts[i] = ReadPart(parts_[i], subrecords.Data(), report);
            if (!texts[i].empty())
                --missing;
        }
    }
    if (subrecords.Damaged())
        report.Fail();

    for (auto& text : texts)
        TrimAsFieldText(text);
    std::string id;
    for (auto& text : texts) {
        if (text.empty())
            continue;
        if (id.empty()) {
            id = std::move(text);
            continue;
        }
        if (!hexID_)
            id += IdSeparator;
        id += text;
    }
    if (id == PlayerSaveGameJoined)
        id = PlayerSaveGame;
    return id;
}

bool esIDRecipe::IsInteriorCell(esSubrecordSequence& subrecords, CastReport& report) const
{
    // The cell's flags are the first data byte of its second subrecord.
    subrecords.Rewind();
    if (subrecords.Next() && subrecords.Next()) {
        const auto flags = subrecords.Data();
        if (!flags.empty())
            return (flags[0] & 1) != 0;
    }
    report.Fail();
    return false;
}

std::string esIDRecipe::ReadPart(
    const Part& part, std::span<const std::uint8_t> data, CastReport& report) const
{
    const CastPlaceScope subrecord(CastPlaceScope::Subrecord { part.SubID });
    const CastPlaceScope field(CastPlaceScope::Field { part.FieldName, part.MultiPropID ? part.Offset : 0 });
    if (part.MultiPropID)
        return part.HasField ? ReadField(part, data, part.Offset, report) : std::string();
    if (data.size() > 4)
        return AsText(data);
    return part.HasField ? ReadField(part, data, 0, report) : std::string();
}

std::string esIDRecipe::ReadField(
    const Part& part, std::span<const std::uint8_t> data, std::int64_t offset, CastReport& report) const
{
    const auto& type = part.Field.TypeWord;
    const auto at = static_cast<std::size_t>(offset);
    if (type == TypeKeyword::Byte) {
        if (!Holds(data, offset, 1)) {
            report.Fail();
            return "0";
        }
        return std::to_string(data[at]);
    }
    if (type == TypeKeyword::Short) {
        if (!Holds(data, offset, 2)) {
            report.Fail();
            return "0";
        }
        return std::to_string(ReadLE<std::int16_t>(data, at));
    }
    if (type == TypeKeyword::Long) {
        // The template width, as the field is decoded: 1 to 3 bytes without sign, 4 (also for any other
        // width) as a signed number.
        const std::int32_t width = part.Field.Width >= 1 && part.Field.Width <= 4 ? part.Field.Width : 4;
        std::uint32_t value = 0;
        if (Holds(data, offset, width)) {
            for (std::int32_t i = 0; i < width; ++i)
                value |= static_cast<std::uint32_t>(data[at + static_cast<std::size_t>(i)]) << (8 * i);
        } else {
            report.Fail();
        }
        return hexID_ ? HexDigits(value) : std::to_string(static_cast<std::int32_t>(value));
    }
    if (!part.MultiPropID)
        return AsText(data);
    const std::int64_t length
        = part.Field.Width > 0 ? part.Field.Width : static_cast<std::int64_t>(data.size()) - offset;
    if (!Holds(data, offset, length)) {
        report.Fail();
        return {};
    }
    return AsText(data.subspan(at, static_cast<std::size_t>(length)));
}

} // namespace sorlent
