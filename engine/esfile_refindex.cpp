// esfile: the reference rules and the reference index (".rdx") of an open data file.

#include "engine/esfile.h"

#include "config/Config.h"
#include "config/StagedFile.h"
#include "config/TemplateVocabulary.h"
#include "engine/CastFailures.h"
#include "engine/DataFileFormat.h"
#include "engine/FieldCodec.h"
#include "engine/IndexFileNames.h"
#include "engine/IndexString.h"
#include "engine/modCast.h"
#include "model/LittleEndian.h"
#include "model/TextCompare.h"
#include "model/esError.h"
#include "platform/MessageBoxService.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace sorlent {

namespace {

constexpr std::string_view IndexingText = "Indexing object references ";
/// Progress is reported when the shared counter passes one of these.
constexpr std::int32_t RecordReportLimit = 3500;
constexpr std::int32_t RuleReportLimit = 1500;

/// Four type letters as one number, upper-cased, so that the walk looks types up without building text.
/// Nothing for a type that is not four letters long: such a type matches no record or subrecord.
std::optional<std::uint32_t> TypeCode(std::string_view type) noexcept
{
    if (type.size() != 4)
        return std::nullopt;
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4; ++i)
        code |= static_cast<std::uint32_t>(static_cast<unsigned char>(AsciiUpper(type[i]))) << (8 * i);
    return code;
}

/// Where one layout group keeps the ID that its rule names.
struct IdField
{
    bool Known = false; ///< the template has the group and names the property
    bool WholeData = false; ///< the group has one field: the ID is the subrecord's whole data
    std::int64_t Offset = 0; ///< bytes of the fields before it
    std::int32_t Width = 0; ///< 0: a text that runs to its zero byte, here to the end of the subrecord
    std::string PropertyName; ///< the name of the field as the template writes it
};

/// The ID field of the group `recordType`.`subrecordType`: the whole data when the group has one field;
/// otherwise the field named `idProperty`, placed after the widths of the fields before it. A width that
/// is not a number counts as 0; behind a width no subrecord holds, or at it, the field has no place.
IdField FindIdField(const Config& formatTemplate, std::string_view recordType, std::string_view subrecordType,
    std::string_view idProperty)
{
    IdField field;
    const auto group = formatTemplate.Groups().Item(LayoutGroupName(recordType, subrecordType));
    if (!group)
        return field;
    const auto& fields = group->Variables();
    if (fields.Count() == 1) {
        field.Known = true;
        field.WholeData = true;
        field.PropertyName = fields.Item(1)->Name;
        return field;
    }
    std::int64_t offset = 0;
    for (const auto& variable : fields) {
        const auto layout = ReadFieldLayout(*variable);
        if (!layout.WidthFits())
            return field;
        if (EqualsNoCase(variable->Name, idProperty)) {
            field.Known = true;
            field.Offset = offset;
            field.Width = layout.Width;
            field.PropertyName = variable->Name;
            return field;
        }
        offset += layout.Width;
    }
    return field;
}

/// The rule-tree entry of one subrecord type, resolved against the template once per build.
struct SubrecordRule
{
    std::string IDProperty; ///< the property of the first rule entered for the subrecord type
    IdField Field;
    /// "NAME" of a "CELL" that is not the record's first subrecord uses the group "NAME_NEXT".
    IdField NextNameField;
};

struct RecordRules
{
    bool IsCell = false;
    std::unordered_map<std::uint32_t, SubrecordRule> Subrecords;
};

/// The rule tree of one build as hash tables keyed by type code: two look-ups per subrecord, no text
/// built in the walk.
std::unordered_map<std::uint32_t, RecordRules> ResolveRuleTree(
    const estlRecordTypes& tree, const Config* formatTemplate)
{
    std::unordered_map<std::uint32_t, RecordRules> rules;
    for (const auto& recordType : tree) {
        const auto recordCode = TypeCode(recordType->Key);
        if (!recordCode)
            continue;
        auto& record = rules[*recordCode];
        record.IsCell = EqualsNoCase(recordType->Key, CellRecordType);
        for (const auto& subrecordType : *recordType->estlSubrecordTypes) {
            const auto subrecordCode = TypeCode(subrecordType->Key);
            if (!subrecordCode)
                continue;
            auto& rule = record.Subrecords[*subrecordCode];
            rule.IDProperty = subrecordType->IDProperty;
            if (!formatTemplate)
                continue;
            rule.Field = FindIdField(
                *formatTemplate, recordType->Key, subrecordType->Key, subrecordType->IDProperty);
            if (record.IsCell && EqualsNoCase(subrecordType->Key, "NAME"))
                rule.NextNameField = FindIdField(
                    *formatTemplate, recordType->Key, CellNextNameVariant, subrecordType->IDProperty);
        }
    }
    return rules;
}

/// A field's bytes as the ID they hold: cut before the first zero byte, trailing spaces removed. The cut
/// is made whatever the last byte is: an ID keeps no zero byte, which would split its index entry.
std::string_view IdText(std::string_view bytes) noexcept
{
    bytes = bytes.substr(0, bytes.find('\0'));
    const auto end = bytes.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : bytes.substr(0, end + 1);
}

/// Writes one reference index to `out`, a block at a time, so the whole index is never held in memory.
class ReferenceIndexWriter
{
public:
    ReferenceIndexWriter(esfile& file, const estlRecordTypes& tree, const Config* formatTemplate,
        ProgressCallback* frmWaiting, StagedFile& out)
        : file_(file)
        , formatTemplate_(formatTemplate)
        , rules_(ResolveRuleTree(tree, formatTemplate))
        , frmWaiting_(frmWaiting)
        , out_(out)
    {
        bytes_.reserve(BlockSize + 256);
    }

    void Walk(std::int32_t index, const tesRecord& record)
    {
        Tick(RecordReportLimit, record.Key, {});
        const auto code = TypeCode(record.RecordType);
        const auto found = code ? rules_.find(*code) : rules_.end();
        if (found == rules_.end())
            return;
        Tick(RuleReportLimit, record.Key, {});
        if (!record.Packed)
            WalkUnpacked(index, record, found->second);
        else if (record.Loaded)
            WalkPacked(index, record, found->second);
    }

    /// Hands the entries not yet written to the file.
    void Flush()
    {
        out_.Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()));
        bytes_.clear();
    }

private:
    /// Reads the IDs straight from the record's bytes; no subrecord object is made.
    void WalkPacked(std::int32_t index, const tesRecord& record, const RecordRules& rules)
    {
        const auto size = std::min<std::int64_t>(record.Size, static_cast<std::int64_t>(record.Data.size()));
        const auto* data = reinterpret_cast<const char*>(record.Data.data());
        std::int64_t position = 0;
        std::int32_t number = 0;
        while (position < size) {
            ++number;
            const auto remaining = size - position - SubrecordHeaderSize;
            const auto subrecordSize = remaining >= 0
                ? ReadLE<std::int32_t>(record.Data, static_cast<std::size_t>(position) + 4)
                : -1;
            if (subrecordSize < 0 || subrecordSize > remaining) {
                // The size runs past the record's bytes: nothing after it can be read as subrecords.
                const CastPlaceScope place(CastPlaceScope::Record { record.Key, record.ID });
                const CastPlaceScope subrecord(CastPlaceScope::Subrecord {
                    remaining >= 0 ? std::string_view(data + position, 4) : std::string_view(), number,
                    position });
                ReportCastFailure();
                return;
            }
            const std::string_view type(data + position, 4);
            Tick(RuleReportLimit, record.Key, type);
            const auto rule = rules.Subrecords.find(*TypeCode(type));
            if (rule != rules.Subrecords.end()) {
                const bool nextName = rules.IsCell && position > 0 && EqualsNoCase(type, "NAME");
                const auto& field = nextName ? rule->second.NextNameField : rule->second.Field;
                if (field.Known) {
                    const auto id = IdText(FieldBytes(std::string_view(data + position + SubrecordHeaderSize,
                                                          static_cast<std::size_t>(subrecordSize)),
                        field));
                    if (!id.empty())
                        Write(id, index, number, record.RecordType, nextName ? CellNextNameVariant : type,
                            field.PropertyName);
                }
            }
            position += SubrecordHeaderSize + subrecordSize;
        }
    }

    /// Reads the IDs from the record's subrecord objects. A subrecord of a one-field group gives its bytes
    /// (an unpacked one is packed first so that they are current); a subrecord of another group gives the
    /// value of its property (a packed one is decoded for it and packed again). Every subrecord is left
    /// packed or unpacked as it was found, an unpacked one decoded again from the bytes just written.
    void WalkUnpacked(std::int32_t index, const tesRecord& record, const RecordRules& rules)
    {
        const auto subrecords = record.SubRecords; // kept alive while the file's members work on it
        if (!subrecords)
            return;
        for (std::int32_t number = 1; number <= subrecords->Count(); ++number) {
            const auto subrecord = subrecords->Item(number);
            const auto type = subrecord->SubRecordType;
            Tick(RuleReportLimit, record.Key, type);
            const bool wasPacked = subrecord->Packed();
            const auto code = TypeCode(std::string_view(type).substr(0, 4));
            const auto rule = code ? rules.Subrecords.find(*code) : rules.Subrecords.end();
            const auto group = rule != rules.Subrecords.end() && formatTemplate_
                ? formatTemplate_->Groups().Item(LayoutGroupName(record.RecordType, type))
                : nullptr;
            if (group && group->Variables().Count() == 1) {
                if (!wasPacked)
                    file_.PackSubRecord(index, number);
                const auto& data = subrecord->Data();
                const auto size
                    = std::clamp<std::size_t>(std::size_t(std::max(subrecord->Size, 0)), 0, data.size());
                const auto id = IdText(std::string_view(reinterpret_cast<const char*>(data.data()), size));
                if (!id.empty())
                    Write(id, index, number, record.RecordType, type, group->Variables().Item(1)->Name);
            } else if (group) {
                const auto& idProperty = rule->second.IDProperty;
                if (wasPacked)
                    (void)file_.UnpackSubRecord(index, number);
                const auto property
                    = subrecord->HasProperties() ? subrecord->Properties()->Item(idProperty) : nullptr;
                const auto text = property ? ValueText(property->Data) : std::string();
                if (wasPacked)
                    file_.PackSubRecord(index, number);
                const auto id = IdText(text);
                if (!id.empty())
                    Write(id, index, number, record.RecordType, type, idProperty);
            }
            if (!wasPacked)
                (void)file_.UnpackSubRecord(index, number);
        }
    }

    /// The bytes of the ID field within a subrecord's data; a field that runs past the data is cut there.
    static std::string_view FieldBytes(std::string_view data, const IdField& field) noexcept
    {
        if (field.WholeData)
            return data;
        if (field.Offset < 0 || static_cast<std::size_t>(field.Offset) >= data.size())
            return {};
        data.remove_prefix(static_cast<std::size_t>(field.Offset));
        return field.Width > 0 ? data.substr(0, static_cast<std::size_t>(field.Width)) : data;
    }

    /// Appends one entry: the ID upper-cased, then the record index, the subrecord number, the record
    /// type, the subrecord type and the property name, joined with NUL, as one index-file string. The
    /// entry is written in place, in room made for its longest form.
    void Write(std::string_view id, std::int32_t recordIndex, std::int32_t subrecordNumber,
        std::string_view recordType, std::string_view subrecordType, std::string_view propertyName)
    {
        constexpr std::size_t numberRoom = 11;
        const auto start = bytes_.size();
        bytes_.resize(start + 4 + id.size() + 2 * numberRoom + recordType.size() + subrecordType.size()
            + propertyName.size() + 5);
        char* out = bytes_.data() + start + 4;
        out = std::transform(id.begin(), id.end(), out, AsciiUpper);
        *out++ = '\0';
        out = std::to_chars(out, out + numberRoom, recordIndex).ptr;
        *out++ = '\0';
        out = std::to_chars(out, out + numberRoom, subrecordNumber).ptr;
        for (const auto text : { recordType, subrecordType, propertyName }) {
            *out++ = '\0';
            out = std::copy(text.begin(), text.end(), out);
        }
        bytes_.resize(static_cast<std::size_t>(out - bytes_.data()));
        const auto length = static_cast<std::uint32_t>(bytes_.size() - start - 4);
        for (std::size_t i = 0; i < 4; ++i)
            bytes_[start + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        if (bytes_.size() >= BlockSize)
            Flush();
    }

    /// Counts one step; past `limit` the callback hears the record key (and subrecord type) and the count
    /// starts again. No callback, no counting.
    void Tick(std::int32_t limit, std::string_view recordKey, std::string_view subrecordType)
    {
        if (!frmWaiting_ || ++counter_ <= limit)
            return;
        std::string text(IndexingText);
        text += recordKey;
        if (!subrecordType.empty()) {
            text += '/';
            text += subrecordType;
        }
        frmWaiting_->Waiting(-1, text);
        counter_ = 0;
    }

    esfile& file_;
    const Config* formatTemplate_;
    std::unordered_map<std::uint32_t, RecordRules> rules_;
    ProgressCallback* frmWaiting_;
    std::int32_t counter_ = 0;
    StagedFile& out_;
    /// Entries are collected up to this many bytes before they are written.
    static constexpr std::size_t BlockSize = std::size_t { 1 } << 20;
    std::string bytes_;
};

/// The message that reports a damaged reference index, once for a whole reading.
std::string RefIndexDamageText(
    const std::string& path, std::int32_t shortEntries, std::int64_t firstShortEntry, std::int64_t cutOffAt)
{
    std::string text = "The reference index " + path + " is damaged:";
    if (shortEntries > 0)
        text += " " + std::to_string(shortEntries) + (shortEntries == 1 ? " entry has" : " entries have")
            + " fewer than their 6 fields (the first at byte " + std::to_string(firstShortEntry) + ")";
    if (shortEntries > 0 && cutOffAt >= 0)
        text += ", and";
    if (cutOffAt >= 0)
        text += " it ends inside the entry at byte " + std::to_string(cutOffAt);
    return text + ".";
}

} // namespace

void esfile::BuildTextLookupList()
{
    esTextLookups->Load(FormatTemplate.get());
}

SafeWriteResult esfile::BuildReferenceIndex(ProgressCallback* frmWaiting)
{
    if (frmWaiting)
        frmWaiting->Waiting(-1, std::string(IndexingText));

    const auto castFailures = CastFailures();
    SafeWriteResult result { ENOENT, "find the index folder" };
    const auto path = RefIndexPath();
    if (!path.empty()) {
        BuildTextLookupList();
        StagedFile out(path);
        result = out.Create();
        if (result.Error == 0) {
            ReferenceIndexWriter writer(
                *this, *esTextLookups->estlRecordTypes, FormatTemplate.get(), frmWaiting, out);
            if (esTextLookups->Count() > 0) {
                const auto last = std::min(RecordCount, RecordsUBound());
                for (std::int32_t index = 0; index <= last; ++index)
                    writer.Walk(index, Records[static_cast<std::size_t>(index)]);
            }
            writer.Flush();
            result = out.Finish();
            if (result.Error == 0)
                result = out.Commit();
        }
    }

    if (frmWaiting)
        frmWaiting->DoneWaiting();
    esTextLookups->clear();
    return result;
}

std::string esfile::RefIndexPath() const
{
    if (IndexFolder.empty())
        return {};
    return (IndexFolder / RefIndexFileName(FileTitle, FileName)).string();
}

bool esfile::RefIndexExists() const
{
    const auto path = RefIndexPath();
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

bool esfile::OpenRefIndex()
{
    if (!RefIndexExists() || ffRefIndex->OpenFileRead(RefIndexPath()) < 0)
        return false;
    bEndOfRefIndex = false;
    RefIndexDamageFound = {};
    RefIndexBuffer.clear();
    RefIndexBufferPos = 0;
    ReadRefIndexLengthAhead();
    return true;
}

tesReference esfile::NextRefIndexEntry()
{
    tesReference entry;
    if (NextRefIndexLength < 0) {
        bEndOfRefIndex = true;
        return entry;
    }
    const auto start = RefIndexOffset();
    if (!ReadRefIndexBytes(static_cast<std::size_t>(NextRefIndexLength))) {
        NextRefIndexLength = -1;
        bEndOfRefIndex = true;
        NoteRefIndexCutOff(start - 4);
        return entry;
    }
    const std::string_view text(reinterpret_cast<const char*>(RefIndexBuffer.data()) + RefIndexBufferPos,
        std::size_t(NextRefIndexLength));
    RefIndexBufferPos += text.size();

    std::size_t fieldCount = 0;
    std::size_t fieldStart = 0;
    while (fieldCount < 6) {
        const auto end = std::min(text.find('\0', fieldStart), text.size());
        const auto field = text.substr(fieldStart, end - fieldStart);
        switch (fieldCount++) {
        case 0:
            entry.strID = std::string(field);
            break;
        case 1:
            entry.lngRecordNumber = ReadIndexNumber(field);
            break;
        case 2:
            entry.lngSubRecordNumber = ReadIndexNumber(field);
            break;
        case 3:
            entry.strRecordType = std::string(field);
            break;
        case 4:
            entry.strSubRecordType = std::string(field);
            break;
        default:
            entry.strPropertyType = std::string(field);
            break;
        }
        if (end == text.size())
            break;
        fieldStart = end + 1;
    }
    if (fieldCount < 6) {
        auto& damage = RefIndexDamageFound;
        if (damage.ShortEntries++ == 0)
            damage.FirstShortEntry = start - 4;
        if (!damage.FirstFailure)
            damage.FirstFailure = esErrorNumber::OutOfRange;
    }

    ReadRefIndexLengthAhead();
    return entry;
}

void esfile::CloseRefIndex()
{
    ffRefIndex->CloseFile();
    NextRefIndexLength = -1;
    RefIndexBuffer.clear();
    RefIndexBufferPos = 0;
    if (RefIndexDamageFound.Any())
        ReportRefIndexDamage();
    RefIndexDamageFound = {};
}

void esfile::NoteRefIndexCutOff(std::int64_t offset)
{
    auto& damage = RefIndexDamageFound;
    damage.CutOffAt = offset;
    if (!damage.FirstFailure)
        damage.FirstFailure = esErrorNumber::FileIO;
}

void esfile::ReportRefIndexDamage()
{
    const auto damage = RefIndexDamageFound;
    RefIndexDamageFound = {};
    // The index is written from the records, so a damaged one is replaced by a whole one at once: the
    // next reading finds every reference again.
    std::string outcome;
    try {
        const auto rebuilt = BuildReferenceIndex(nullptr);
        outcome = rebuilt.Error == 0
            ? " It has been rebuilt from the records of the file."
            : " It could not be rebuilt (" + rebuilt.Step + ": " + std::strerror(rebuilt.Error) + ").";
    } catch (const std::exception& failure) {
        outcome = std::string(" It could not be rebuilt: ") + failure.what();
    }
    ShowMessage("Function NextRefIndexEntry: "
        + std::to_string(static_cast<std::int32_t>(damage.FirstFailure.value_or(esErrorNumber::FileIO)))
        + " - "
        + RefIndexDamageText(RefIndexPath(), damage.ShortEntries, damage.FirstShortEntry, damage.CutOffAt)
        + outcome);
}

void esfile::ReadRefIndexLengthAhead()
{
    NextRefIndexLength = -1;
    const auto start = RefIndexOffset();
    if (!ReadRefIndexBytes(1)) {
        bEndOfRefIndex = true; // the end of the index
        return;
    }
    const auto length = ReadRefIndexBytes(4) ? ReadLE<std::int32_t>(RefIndexBuffer, RefIndexBufferPos) : -1;
    if (length >= 0)
        RefIndexBufferPos += 4;
    if (length < 0 || !ReadRefIndexBytes(static_cast<std::size_t>(length))) {
        bEndOfRefIndex = true;
        NoteRefIndexCutOff(start);
        return;
    }
    NextRefIndexLength = length;
}

bool esfile::ReadRefIndexBytes(std::size_t count)
{
    // Large enough that a reading makes few calls, small enough to stay in the cache.
    constexpr std::size_t BlockBytes = 64 * 1024;
    const auto buffered = RefIndexBuffer.size() - RefIndexBufferPos;
    if (count <= buffered)
        return true;
    auto& reader = *ffRefIndex;
    const auto inFile
        = reader.IsOpen() ? std::max<std::int64_t>(std::int64_t { reader.Size() } - reader.pos() + 1, 0) : 0;
    const auto missing = count - buffered;
    if (static_cast<std::int64_t>(missing) > inFile)
        return false;
    const auto toRead
        = static_cast<std::size_t>(std::min<std::int64_t>(inFile, std::max(missing, BlockBytes)));
    auto block = reader.ReadExactly(toRead);
    if (!block)
        return false;
    RefIndexBuffer.erase(RefIndexBuffer.begin(), RefIndexBuffer.begin() + std::ptrdiff_t(RefIndexBufferPos));
    RefIndexBufferPos = 0;
    RefIndexBuffer.insert(RefIndexBuffer.end(), block->begin(), block->end());
    return true;
}

std::int64_t esfile::RefIndexOffset() const
{
    const auto& reader = *ffRefIndex;
    return std::int64_t { reader.pos() } - 1
        - static_cast<std::int64_t>(RefIndexBuffer.size() - RefIndexBufferPos);
}

} // namespace sorlent
