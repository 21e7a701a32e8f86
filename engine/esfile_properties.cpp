// esfile: subrecords decoded into typed properties as the format template describes, and encoded again.

#include "engine/esfile.h"

#include "config/TemplateVocabulary.h"
#include "engine/CastFailures.h"
#include "engine/DataFileFormat.h"
#include "engine/FieldCodec.h"
#include "engine/SubrecordLayouts.h"
#include "engine/esRawSubrecordSequence.h"
#include "model/esError.h"
#include "platform/MessageBoxService.h"

#include <algorithm>
#include <limits>

namespace sorlent {

namespace {

/// The property holding a whole subrecord whose type the template does not describe.
constexpr std::string_view WholeDataKey = "Data";
/// The property holding the bytes after the last field the template describes.
constexpr std::string_view UnknownDataKey = "Unknown Data";
/// The caption of both.
constexpr std::string_view UnknownDataCaption = "Unknown Data";

esSubRecords& SubRecordsOf(const tesRecord& record)
{
    if (!record.SubRecords)
        throw esError(esErrorNumber::KeyNotFound, "The record " + record.Key + " is not unpacked");
    return *record.SubRecords;
}

std::shared_ptr<esProperty> ByteProperty(std::string_view key, const ByteBlock& bytes)
{
    auto property = std::make_shared<esProperty>();
    property->Key = std::string(key);
    property->Description = std::string(UnknownDataCaption);
    property->DataType = esptByte;
    property->NumBytes = static_cast<std::int32_t>(bytes.size());
    property->Data = Bytes(bytes);
    property->SetSource(bytes);
    return property;
}

/// The properties of a subrecord's bytes under `layout`. Raises esError when a field cannot be decoded.
std::shared_ptr<esProperties> DecodeProperties(
    const SubrecordLayout& layout, const std::string& recordType, const ByteBlock& bytes)
{
    auto properties = std::make_shared<esProperties>();
    properties->Reserve(layout.Fields.size() + 1);
    if (!layout.Exists) {
        properties->Insert(ByteProperty(WholeDataKey, bytes));
        return properties;
    }

    const auto size = static_cast<std::int64_t>(bytes.size());
    std::int64_t position = 0;
    for (const auto& field : layout.Fields) {
        // A subrecord that ends early simply has no more fields; a type word that is no field kind makes
        // no property and reads nothing.
        if (position >= size || !field.Codec)
            continue;
        const CastPlaceScope place(CastPlaceScope::Field { field.Name, position });
        auto decoded
            = field.Codec->Decode(bytes, static_cast<std::int32_t>(position), field.Width, field.Name);
        auto property = std::make_shared<esProperty>();
        property->Key = field.Name;
        property->Description = field.Name;
        property->DataType = field.Codec->Kind.DataType;
        property->StringList = field.Codec->Kind.StringList;
        property->NumBytes = decoded.NumBytes;
        property->Data = std::move(decoded.Value);
        property->Lookup = field.Lookup;
        if (field.Lookup)
            property->LookupRecordType = recordType;
        property->LookupFile = field.LookupFile;
        // A number cut short by the end of the subrecord covers only the bytes that are there.
        const auto end = std::min(size, position + decoded.Advance);
        property->SetSource(
            bytes.Part(static_cast<std::size_t>(position), static_cast<std::size_t>(end - position)));
        if (position + decoded.Advance > size)
            property->SetCutShort();
        properties->Insert(std::move(property));
        position += decoded.Advance;
    }
    if (position < size)
        properties->Insert(
            ByteProperty(UnknownDataKey, bytes.Part(static_cast<std::size_t>(position), bytes.size())));
    return properties;
}

/// The subrecord's bytes: Size bytes of its Data (a packed empty subrecord holds a one-byte placeholder).
ByteBlock DataBytes(const esSubRecord& subRecord)
{
    const auto& data = subRecord.Data();
    if (subRecord.Size < 0 || data.size() < static_cast<std::size_t>(subRecord.Size))
        throw esError(esErrorNumber::OutOfRange,
            "The subrecord " + subRecord.Key + " holds " + std::to_string(data.size()) + " bytes, not the "
                + std::to_string(subRecord.Size) + " of its size");
    return data.Part(0, static_cast<std::size_t>(subRecord.Size));
}

/// The bytes of decoded fields without a copy, when every field writes the bytes it was read from and those
/// lie one after another in one buffer (as the fields of an unedited subrecord do); nothing otherwise.
std::optional<ByteBlock> UnchangedFields(const esProperties& properties)
{
    std::optional<ByteBlock> joined;
    for (const auto& property : properties) {
        if (!property->KeepsSourceBytes())
            return std::nullopt;
        const auto& source = property->SourceBytes();
        if (!joined)
            joined = source;
        else if (joined->IsFollowedBy(source))
            joined = joined->JoinedWith(source);
        else
            return std::nullopt;
    }
    return joined;
}

} // namespace

bool esfile::UnpackSubRecord(RecordRef RecIndex, std::string_view SubRecIndex)
{
    const auto& record = RecordAt(RecIndex);
    return DecodeSubRecord(record, FindSubRecord(record, SubRecIndex).get());
}

bool esfile::UnpackSubRecord(RecordRef RecIndex, std::int32_t SubRecIndex)
{
    const auto& record = RecordAt(RecIndex);
    return DecodeSubRecord(record, FindSubRecord(record, SubRecIndex).get());
}

void esfile::PackSubRecord(RecordRef RecIndex, std::string_view SubRecIndex)
{
    EncodeSubRecord(*SubRecordsOf(RecordAt(RecIndex)).Item(SubRecIndex));
}

void esfile::PackSubRecord(RecordRef RecIndex, std::int32_t SubRecIndex)
{
    EncodeSubRecord(*SubRecordsOf(RecordAt(RecIndex)).Item(SubRecIndex));
}

bool esfile::DecodeSubRecord(const tesRecord& record, esSubRecord* found)
{
    if (!found)
        return false;
    auto& subRecord = *found;
    if (!subRecord.Packed())
        return true;
    const auto& recordType = record.RecordType;
    const auto subrecordType
        = TemplateSubrecordName(recordType, subRecord.SubRecordType, subRecord.Size, subRecord.Offset);
    const auto castFailures = CastFailures();
    const CastPlaceScope recordPlace(CastPlaceScope::Record { record.Key, record.ID });
    const CastPlaceScope subrecordPlace(
        CastPlaceScope::Subrecord { subRecord.SubRecordType, 0, subRecord.Offset });
    // The properties are stored only when every field decoded: a subrecord that fails stays packed with
    // its bytes, so nothing the template could not describe is lost.
    try {
        const auto& layout = Layouts().Find(FormatTemplate.get(), recordType, subrecordType);
        subRecord.SetProperties(DecodeProperties(layout, recordType, DataBytes(subRecord)));
        subRecord.SetPacked(false);
    } catch (const esError& error) {
        ShowMessage(std::to_string(static_cast<std::int32_t>(error.Number)) + ": " + error.what()
            + "\n\nPossible cause: Error in format template entry for record/subrecord type (last type = "
            + recordType + "." + subrecordType + ")");
    }
    return true;
}

void esfile::EncodeSubRecord(esSubRecord& subRecord)
{
    if (subRecord.Packed())
        return;
    if (subRecord.HasProperties()) {
        if (auto unchanged = UnchangedFields(*subRecord.Properties()); unchanged && !unchanged->empty()) {
            subRecord.Size = static_cast<std::int32_t>(unchanged->size());
            subRecord.SetData(std::move(*unchanged));
            subRecord.SetProperties(nullptr);
            subRecord.SetPacked(true);
            return;
        }
    }
    Bytes data;
    data.reserve(static_cast<std::size_t>(std::max(subRecord.Size, 0)));
    if (subRecord.HasProperties()) {
        for (const auto& property : *subRecord.Properties()) {
            if (property->KeepsSourceBytes()) {
                const auto& source = property->SourceBytes();
                data.insert(data.end(), source.begin(), source.end());
            } else {
                FieldCodec::For(*property).Encode(*property, data);
            }
        }
    }
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw esError(esErrorNumber::OutOfRange,
            "The subrecord " + subRecord.Key + " would hold " + std::to_string(data.size())
                + " bytes, more than a subrecord can");

    subRecord.Size = static_cast<std::int32_t>(data.size());
    subRecord.SetData(data.empty() ? ByteBlock::ZeroByte() : ByteBlock(std::move(data)));
    subRecord.SetProperties(nullptr);
    subRecord.SetPacked(true);
}

std::int64_t esfile::CountUndecodablePlaces()
{
    // A batch of its own that only counts: the places are told by the message this count is for.
    bool toldElsewhere = true;
    CastFailureBatch places(FileName, toldElsewhere);
    const auto countPlaces = [&](const std::string& recordType, std::string_view type, const ByteBlock& bytes,
                                 std::int64_t offset) {
        const auto layout = TemplateSubrecordName(
            recordType, type, static_cast<std::int32_t>(bytes.size()), static_cast<std::int32_t>(offset));
        try {
            (void)DecodeProperties(
                Layouts().Find(FormatTemplate.get(), recordType, layout), recordType, bytes);
        } catch (const esError&) {
            // A subrecord whose fields cannot be decoded stays packed whole: none of them shows a stand-in.
        }
    };
    for (std::int32_t index = 1; index <= RecordsUBound(); ++index) {
        try {
            auto& record = RecordAt(index);
            if (record.Key.empty())
                continue;
            if (!record.Packed) {
                for (const auto& subRecord : SubRecordsOf(record)) {
                    if (subRecord->Packed()) {
                        countPlaces(record.RecordType, subRecord->SubRecordType, DataBytes(*subRecord),
                            subRecord->Offset);
                        continue;
                    }
                    for (const auto& property : *subRecord->Properties())
                        if (property->Undecodable())
                            places.Note();
                }
                continue;
            }
            const bool loadedHere = !record.Loaded;
            if (loadedHere)
                LoadRecord(index);
            const auto size
                = std::clamp<std::int64_t>(record.Size, 0, static_cast<std::int64_t>(record.Data.size()));
            const auto body = record.Data.span().first(static_cast<std::size_t>(size));
            esRawSubrecordSequence subrecords(body);
            while (subrecords.Next()) {
                const auto data = subrecords.Data();
                const auto start = static_cast<std::size_t>(data.data() - body.data());
                countPlaces(record.RecordType, subrecords.Type(), record.Data.Part(start, data.size()),
                    static_cast<std::int64_t>(start) - SubrecordHeaderSize);
            }
            if (loadedHere)
                UnLoadRecordNoSave(index);
        } catch (const esError&) {
            // A record that cannot be read again adds nothing to the count.
        }
    }
    return places.Count();
}

} // namespace sorlent
