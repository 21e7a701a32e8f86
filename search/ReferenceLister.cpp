/*
 * Builds the reference listing of one record. Its ancestors are the records that the browsed
 * record's own fields point to, found through the workspace's text lookup rules. Its descendants
 * are the records whose fields point back to it, found by scanning the file's reference index for
 * the browsed ID. The rules are built for each listing and cleared when it ends. Every record
 * unpacked for the scan is packed again afterwards, unless the workspace leaves records unpacked.
 */
#include "search/ReferenceLister.h"

#include "app/HandlerGuard.h"
#include "config/TemplateVocabulary.h"
#include "engine/FieldCodec.h"
#include "engine/ReferenceTarget.h"
#include "engine/esTextLookups.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "platform/AtScopeEnd.h"
#include "platform/ProgressCallback.h"
#include "workspace/ShellWorkspace.h"

namespace sorlent {

namespace {

constexpr const char* ScanningEntry = "Scanning reference index entry ";

} // namespace

ReferenceLister::ReferenceLister(ShellWorkspace& files, ProgressCallback* progress)
    : files_(files)
    , progress_(progress)
{ }

ReferenceListing ReferenceLister::List(
    esfile& file, std::string_view RecordID, std::string_view RecordType, const std::function<bool()>& stop)
{
    // However the listing ends, the progress display is finished and the rules are emptied again.
    const AtScopeEnd finish([this] {
        IgnoringFailure([this] {
            if (progress_)
                progress_->DoneWaiting();
        });
        IgnoringFailure([this] { files_.TextLookups().clear(); });
    });
    // The rules are built before anything is looked up, since both the ancestor and the descendant
    // passes read them.
    files_.BuildTextLookupList(nullptr);

    ReferenceListing listing;
    const auto category = file.esRecArrayCatIndex->Item(RecordType);
    // An unknown type or ID gives an empty listing, not an error.
    if (!category || !category->esRecIDIndex->Exists(RecordID))
        return listing;
    const std::int32_t index = category->esRecIDIndex->Item(RecordID)->IndexNumber;
    if (index < 0 || index > file.RecordsUBound())
        return listing;
    // The ancestor pass works by record key, while the descendant pass matches by ID and type.
    listing.RecordKey = file.RecordView(index).Key;

    ListAncestors(file, listing.RecordKey, listing.Ancestors);
    ListDescendants(file, RecordID, RecordType, stop, listing.Descendants);
    return listing;
}

void ReferenceLister::ListAncestors(
    esfile& file, const std::string& recordKey, std::vector<ReferenceRow>& rows)
{
    const bool wasPacked = file.RecordView(recordKey).Packed;
    if (wasPacked)
        file.UnPackRecord(recordKey, false);
    if (const auto subRecords = file.RecordView(recordKey).SubRecords) {
        for (const auto& subRecord : *subRecords) {
            if (auto row = AncestorRow(file, recordKey, *subRecord))
                rows.push_back(std::move(*row));
        }
    }
    if (wasPacked && !files_.LeaveRecordsUnpacked())
        file.PackRecord(recordKey, false);
}

std::optional<ReferenceRow> ReferenceLister::AncestorRow(
    esfile& file, const std::string& recordKey, esSubRecord& subRecord)
{
    if (subRecord.Packed())
        (void)file.UnpackSubRecord(recordKey, subRecord.Key);
    // The rule key is built from the first four characters of the record key, used as the record
    // type.
    const std::string recordType = recordKey.substr(0, 4);
    const auto& rules = files_.TextLookups();
    // The first property that a rule covers decides for its subrecord; later ones are not looked at.
    for (const auto& property : *subRecord.Properties()) {
        const auto ruleKey = FieldEntryName(recordType, subRecord.SubRecordType, property->Key);
        if (!rules.Exists(ruleKey))
            continue;
        const auto target = ReferenceTarget(*rules.Item(ruleKey), file, ValueText(property->Data));
        // A covered property whose value names no record gives no row, and later properties are
        // not tried.
        if (!target)
            return std::nullopt;
        const tesRecord& referred = file.RecordView(*target);
        return ReferenceRow { .RecordKey = referred.Key,
            .RecordType = referred.RecordType,
            .RecordID = referred.ID,
            .SubRecordType = recordType + "." + subRecord.SubRecordType,
            .Property = property->Key,
            .SubrecordKey = {} };
    }
    return std::nullopt;
}

void ReferenceLister::ListDescendants(esfile& file, std::string_view RecordID, std::string_view RecordType,
    const std::function<bool()>& stop, std::vector<ReferenceRow>& rows)
{
    if (!file.RefIndexExists() || !file.OpenRefIndex())
        return;
    // The index is closed on every exit, including a stop requested during the scan.
    const AtScopeEnd close([&file] { file.CloseRefIndex(); });

    // The index stores every ID in upper case, so the browsed ID matches whatever its case.
    const std::string id = ToUpperAscii(RecordID);
    const auto& rules = files_.TextLookups();
    // Starting at the interval makes the first entry report and check stop at once; after that it
    // happens once every ProgressInterval + 1 entries.
    std::int32_t counter = ProgressInterval;
    while (!file.bEndOfRefIndex) {
        const tesReference entry = file.NextRefIndexEntry();
        if (++counter > ProgressInterval) {
            counter = 0;
            if (progress_)
                progress_->Waiting(-1, ScanningEntry + entry.strID);
            if (stop && stop())
                return;
        }
        // The index ID is compared exactly, which works because it was upper-cased above.
        if (entry.strID != id)
            continue;
        const auto ruleKey
            = FieldEntryName(entry.strRecordType, entry.strSubRecordType, entry.strPropertyType);
        // The entry counts only when the rule for its field lists the browsed record type, so a
        // record of another type that shares the ID is not taken for this one.
        if (rules.Exists(ruleKey) && rules.Item(ruleKey)->esLookupTypes->Exists(RecordType))
            AddDescendant(file, entry, rows);
    }
}

void ReferenceLister::AddDescendant(esfile& file, const tesReference& entry, std::vector<ReferenceRow>& rows)
{
    // An index written before the file changed may name a record or subrecord that is no longer there.
    const std::int32_t index = entry.lngRecordNumber;
    if (index < 0 || index > file.RecordsUBound()
        || !EqualsNoCase(file.RecordView(index).RecordType, entry.strRecordType))
        return;

    const bool wasPacked = file.RecordView(index).Packed;
    if (wasPacked)
        file.UnPackRecord(index, false);
    std::string subRecordKey;
    const auto& subRecords = file.RecordView(index).SubRecords;
    const std::int32_t position = entry.lngSubRecordNumber;
    // Positions in the index count from 1; one outside 1 to Count gives no key and so no row.
    if (subRecords && position >= 1 && position <= subRecords->Count())
        subRecordKey = subRecords->Item(position)->Key;
    // The record is packed again before the row is built; only its Key and ID are read afterwards.
    if (wasPacked && !files_.LeaveRecordsUnpacked())
        file.PackRecord(index, false);
    if (subRecordKey.empty())
        return;

    const tesRecord& record = file.RecordView(index);
    rows.push_back({ .RecordKey = record.Key,
        .RecordType = entry.strRecordType,
        .RecordID = record.ID,
        .SubRecordType = entry.strSubRecordType,
        .Property = entry.strPropertyType,
        .SubrecordKey = std::move(subRecordKey) });
}

} // namespace sorlent
