/*
 * Searches a loaded file, record by record, for the next subrecord that has a string property
 * matching a text or, when no text is given, that has a given type. Scan walks the records from a
 * position it can resume at, up to an optional end. ScanRecord walks one record's subrecords, and
 * SubrecordMatches compares one subrecord's properties. A record or subrecord that was packed is
 * unpacked only for the look and then packed again. Scan moves the caller's position to just after
 * the hit, so repeated calls step through the hits in turn, and the cancel flag is checked between
 * records and between subrecords.
 */
#include "editor/tree/TextScanner.h"

#include "engine/esfile.h"
#include "model/esSubRecords.h"
#include "platform/ProgressCallback.h"
#include "platform/YieldHook.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <variant>

namespace sorlent {

namespace {

/// Upper case as the files' Windows-1252 texts have it: the accented letters of the code page have
/// upper-case forms too, so a search without case finds "ÉPÉE" for "épée".
char UpperCp1252(char c) noexcept
{
    const auto byte = static_cast<unsigned char>(c);
    // Lower-case ASCII letters, and the code-page letters 0xE0 to 0xFE except the division sign at
    // 0xF7, lie 0x20 above their capitals: 0xE9 becomes 0xC9.
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return static_cast<char>(byte - 0x20);
    switch (byte) {
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
        // These three lie 0x10 above their capitals in Windows-1252.
        return static_cast<char>(byte - 0x10);
    case 0xFF: // ÿ
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperCp1252);
    return upper;
}

bool TextMatches(std::string_view value, std::string_view text, bool matchCase, bool wholePhrase)
{
    if (!matchCase) {
        const std::string upperValue = Upper(value);
        const std::string upperText = Upper(text);
        // Without case, both sides are upper-cased first. A whole phrase must equal the text, and
        // otherwise the text only has to occur within the value.
        return wholePhrase ? upperValue == upperText : upperValue.find(upperText) != std::string::npos;
    }
    return wholePhrase ? value == text : value.find(text) != std::string_view::npos;
}

// The subrecord bound for "through the last subrecord"; ScanRecord caps it at the record's count.
constexpr std::int32_t EveryPosition = std::numeric_limits<std::int32_t>::max();

} // namespace

TextScanner::TextScanner(
    esfile& file, bool leaveRecordsUnpacked, ProgressCallback* progress, const bool& cancelled)
    : file_(file)
    , leaveRecordsUnpacked_(leaveRecordsUnpacked)
    , progress_(progress)
    , cancelled_(cancelled)
{ }

std::optional<SearchHit> TextScanner::Scan(
    const SearchCriteria& criteria, SearchPosition& position, std::optional<SearchPosition> end)
{
    const std::int32_t lastRecord = file_.RecordCount;
    // A file with no records finds nothing and resets the position to the start.
    if (lastRecord < 1) {
        position = {};
        return std::nullopt;
    }
    // An end past the records that a delete left behind is the end of the file.
    SearchPosition last { lastRecord, EveryPosition };
    if (end && end->Record <= lastRecord)
        last = *end;

    std::optional<SearchHit> hit;
    SearchPosition hitAt;
    for (std::int32_t record = position.Record; !cancelled_ && record <= last.Record; ++record) {
        {
            const tesRecord& examined = file_.RecordView(record);
            // Records whose ParentRecord is set are skipped, and so are records of another type
            // when a type is given.
            if ((!criteria.RecordType.empty() && examined.RecordType != criteria.RecordType)
                || !examined.ParentRecord.empty())
                continue;
        }
        // Only the starting record begins part-way through and only the end record stops early;
        // every record in between is scanned whole.
        const std::int32_t first = record == position.Record ? position.Subrecord : 1;
        const std::int32_t through = record == last.Record ? last.Subrecord : EveryPosition;
        hitAt.Record = record;
        hit = ScanRecord(criteria, record, first, through, hitAt.Subrecord);
        if (hit)
            break;
    }
    // With no hit, a search with a bounded end resumes just past that end, and one that ran to the
    // end of the file starts over from the beginning.
    if (hit) {
        position = After(hitAt);
        // After a hit in the file's last subrecord the next pass starts past the end, not at the start:
        // from the start it would find the first hit of this file again, and a search through every open
        // file whose hit is that last subrecord would never get to the next file.
        if (position == SearchPosition {})
            position = { lastRecord + 1, 1 };
    } else if (last.Subrecord != EveryPosition)
        position = After(last);
    else
        position = {};
    // The progress display is closed whether or not anything was found.
    if (progress_)
        progress_->DoneWaiting();
    return hit;
}

std::optional<SearchHit> TextScanner::ScanRecord(const SearchCriteria& criteria, std::int32_t record,
    std::int32_t first, std::int32_t last, std::int32_t& hitAt)
{
    const bool wasPacked = file_.RecordView(record).Packed;
    // Unpacked only for the scan. PackAgain below runs on both the hit and the no-hit path.
    if (wasPacked)
        file_.UnPackRecord(record, false);
    YieldToEventLoop();

    const tesRecord& examined = file_.RecordView(record);
    // The record's type and key are copied into local strings, and the progress text and the hit
    // are built from those copies.
    const std::string recordType = examined.RecordType;
    const std::string recordKey = examined.Key;
    const auto subrecords = examined.SubRecords;
    const std::int32_t count = subrecords ? subrecords->Count() : 0;

    std::optional<SearchHit> hit;
    // Stops at the requested last subrecord or at the record's count, whichever is lower. A record
    // with no subrecord list has a count of 0 and is passed over.
    for (std::int32_t position = first; position <= std::min(last, count) && !cancelled_; ++position) {
        const auto subrecord = subrecords->Item(position);
        const std::string subrecordType = subrecord->SubRecordType;
        if (progress_)
            progress_->Waiting(-1,
                "Scanning File " + file_.FileTitle + " Record " + recordType + " / Subrecord "
                    + subrecordType);
        if (SubrecordMatches(criteria, record, position, subrecordType)) {
            hit = SearchHit { recordType, recordKey, subrecord->Key };
            hitAt = position;
            break;
        }
    }
    PackAgain(record, wasPacked);
    return hit;
}

bool TextScanner::SubrecordMatches(const SearchCriteria& criteria, std::int32_t record,
    std::int32_t subrecord, const std::string& subrecordType)
{
    // With no text, the search is for a subrecord type alone, and only an exact type match counts.
    if (criteria.Text.empty())
        return subrecordType == criteria.SubRecordType;
    if (!criteria.SubRecordType.empty() && subrecordType != criteria.SubRecordType)
        return false;

    const auto examined = file_.RecordView(record).SubRecords->Item(subrecord);
    const bool wasPacked = examined->Packed();
    if (wasPacked)
        (void)file_.UnpackSubRecord(record, subrecord);
    YieldToEventLoop();
    bool found = false;
    // A subrecord that could not be decoded stays packed and has no fields to compare.
    if (!examined->Packed()) {
        for (const auto& property : *examined->Properties()) {
            const auto* text = std::get_if<std::string>(&property->Data);
            // Only properties of string type that hold text are compared; the first match ends the
            // look.
            if (property->DataType == esptString && text
                && TextMatches(*text, criteria.Text, criteria.MatchCase, criteria.WholePhrase)) {
                found = true;
                break;
            }
        }
    }
    // Packed again only when this call unpacked it.
    if (wasPacked)
        file_.PackSubRecord(record, subrecord);
    return found;
}

std::int32_t TextScanner::SubrecordCount(std::int32_t record)
{
    // A record number past the file's records has no subrecords.
    if (record > file_.RecordCount)
        return 0;
    const bool wasPacked = file_.RecordView(record).Packed;
    if (wasPacked)
        file_.UnPackRecord(record, false);
    const auto& subrecords = file_.RecordView(record).SubRecords;
    const std::int32_t count = subrecords ? subrecords->Count() : 0;
    PackAgain(record, wasPacked);
    return count;
}

SearchPosition TextScanner::After(SearchPosition at)
{
    // Example: in record 5 with three subrecords, {5, 2} gives {5, 3} and {5, 3} gives {6, 1}.
    // Past the file's last record, the result is the empty position, which Scan treats as the
    // start.
    if (at.Subrecord < SubrecordCount(at.Record))
        return { at.Record, at.Subrecord + 1 };
    if (at.Record + 1 > file_.RecordCount)
        return {};
    return { at.Record + 1, 1 };
}

void TextScanner::PackAgain(std::int32_t record, bool wasPacked)
{
    // A record stays unpacked when the caller asked for that, or when it was already unpacked
    // before the scan.
    if (wasPacked && !leaveRecordsUnpacked_)
        file_.PackRecord(record, false);
}

} // namespace sorlent
