// esFiles: the relatives scan's driver and its seeding. The generation search is RelativesSearch.

#include "workspace/esFiles.h"

#include "config/LeadingNumber.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "workspace/RelativeProposals.h"
#include "workspace/RelativesSearch.h"

#include <optional>
#include <string>
#include <utility>

namespace sorlent {

namespace {

/// Seeding reports go to the window at most on every 101st report.
constexpr std::int32_t SeedingReportInterval = 100;

/// `position` of `count` in percent, to the nearest whole number, halves to even (1 of 8 gives 12).
std::int32_t PercentOf(std::int32_t position, std::int32_t count)
{
    return RoundHalfEven(position * 100.0 / count);
}

/// A mark's key split at its first two full stops: record key, subrecord key (empty when none). Parts
/// after the second are ignored.
struct MarkKey
{
    std::string RecordKey;
    std::string SubRecordKey;
    bool HasSubrecord = false;

    explicit MarkKey(const std::string& key)
    {
        const auto dot = key.find('.');
        RecordKey = key.substr(0, dot);
        if (dot == std::string::npos)
            return;
        HasSubrecord = true;
        SubRecordKey = key.substr(dot + 1, key.find('.', dot + 1) - dot - 1);
    }
};

} // namespace

/// Ends a relatives scan on every path: the rule list is emptied, ProgAction is emptied, ScanFile is
/// released and Busy is False (the BusyScope it holds). On the normal path Finish then delivers a pending
/// cancel request; when a step fails the request is dropped, so the workspace is at rest and no window
/// code runs while the failure travels to the caller.
class esFiles::RelativesScanScope
{
public:
    explicit RelativesScanScope(esFiles& files)
        : files_(files)
        , busy_(std::in_place, files)
    { }
    ~RelativesScanScope()
    {
        if (busy_) {
            Rest();
            files_.cancelRequested_ = false;
        }
    }
    RelativesScanScope(const RelativesScanScope&) = delete;
    RelativesScanScope& operator=(const RelativesScanScope&) = delete;

    void Finish()
    {
        Rest();
        files_.RaiseCallbackCancel();
        files_.cancelRequested_ = false;
    }

private:
    void Rest()
    {
        if (files_.esTextLookups.IsHeld())
            files_.esTextLookups->clear();
        files_.progAction_.clear();
        files_.scanFile_.reset();
        busy_.reset();
    }

    esFiles& files_;
    std::optional<BusyScope> busy_;
};

void esFiles::RecurseRelatives(std::string_view FileKey, std::string_view RecordKey,
    std::string_view SubRecordKey, eesRelativeType RecurseType, bool MarkedEntries, EditAction Action,
    bool clear, std::string_view RecordType, ProgressCallback* frmWaiting)
{
    RelativesScanScope scan(*this);
    const auto proposals = RelativeProposals::For(Action, SafeCutBehaviour());
    BuildTextLookupList(nullptr);
    if (clear)
        esRelatives->clear();
    const std::string fileKey(FileKey);
    SeedRelatives(fileKey, std::string(RecordKey), std::string(SubRecordKey), MarkedEntries, Action,
        std::string(RecordType), frmWaiting);
    scanFile_ = Item(fileKey);

    if (RecurseType == esrBoth) {
        FindRelatives(esrDescendent, proposals.Descendants, frmWaiting);
        FindRelatives(esrAncestor, proposals.Ancestors, frmWaiting);
    } else {
        FindRelatives(RecurseType, proposals.For(RecurseType), frmWaiting);
    }

    DropCoveredSubrecordEntries();
    scan.Finish();
}

// ---- seeding --------------------------------------------------------------------------------------------

void esFiles::SeedRelatives(const std::string& FileKey, const std::string& RecordKey,
    const std::string& SubRecordKey, bool MarkedEntries, EditAction Action, const std::string& RecordType,
    ProgressCallback* frmWaiting)
{
    // The list is not emptied here: RecurseRelatives did that when asked to, and otherwise the entries of
    // the scan before, with the actions the user gave them, are meant to stay.
    try {
        const auto file = Item(FileKey);
        if (MarkedEntries) {
            SeedMarkedEntries(*file, FileKey, Action, frmWaiting);
        } else if (!RecordKey.empty()) {
            AddStartingEntry(*file, FileKey, RecordKey, SubRecordKey, Action);
        } else if (file->esRecArrayCatIndex->CatExists(RecordType)) {
            const auto category = file->esRecArrayCatIndex->Item(RecordType);
            for (const auto& member : *category->esRecArrayCatEntries)
                AddStartingEntry(*file, FileKey, member->Key, {}, Action);
        }
    } catch (const esError&) {
        // A key the file does not hold ends the seeding; what it added stays and the search goes on.
    }
    RaiseCallbackCancel();
}

void esFiles::SeedMarkedEntries(
    const esfile& file, const std::string& FileKey, EditAction Action, ProgressCallback* frmWaiting)
{
    const auto& marks = *file.CheckedNodes;
    const auto markCount = marks.Count();
    const auto actionOf = [Action](const esCheckedEntry& mark) {
        return Action == EditNone ? static_cast<EditAction>(mark.Action) : Action;
    };
    const auto isListed = [&](const std::string& key) {
        return esRelatives->Exists(sorlent::esRelatives::KeyOf(FileKey, key));
    };

    // Records first, then whole categories, then subrecords whose record did not come in already. A
    // cancel ends a pass after the mark in hand; the next pass still handles its first mark.
    for (std::int32_t position = 1; position <= markCount; ++position) {
        const auto& mark = *marks.Item(position);
        const MarkKey key(mark.Key);
        if (!key.HasSubrecord && key.RecordKey.size() > 4) {
            ThrottledWaiting(frmWaiting, PercentOf(position, markCount), "Adding record " + key.RecordKey,
                SeedingReportInterval);
            AddStartingEntry(file, FileKey, key.RecordKey, {}, actionOf(mark));
        }
        if (CancelRequested())
            break;
    }

    for (std::int32_t position = 1; position <= markCount; ++position) {
        const auto& mark = *marks.Item(position);
        const MarkKey key(mark.Key);
        if (!key.HasSubrecord && key.RecordKey.size() == 4
            && file.esRecArrayCatIndex->CatExists(key.RecordKey)) {
            const auto& members = *file.esRecArrayCatIndex->Item(key.RecordKey)->esRecArrayCatEntries;
            const auto memberCount = members.Count();
            for (std::int32_t j = 1; j <= memberCount; ++j) {
                const auto& memberKey = members.Item(j)->Key;
                if (!isListed(memberKey)) {
                    ThrottledWaiting(frmWaiting, PercentOf(j, memberCount), "Adding record " + memberKey,
                        SeedingReportInterval);
                    AddStartingEntry(file, FileKey, memberKey, {}, actionOf(mark));
                }
                if (CancelRequested())
                    break;
            }
        }
        if (CancelRequested())
            break;
    }

    for (std::int32_t position = 1; position <= markCount; ++position) {
        const auto& mark = *marks.Item(position);
        const MarkKey key(mark.Key);
        if (key.HasSubrecord && !isListed(key.RecordKey)) {
            ThrottledWaiting(frmWaiting, PercentOf(position, markCount),
                "Adding subrecord " + key.SubRecordKey, SeedingReportInterval);
            AddStartingEntry(file, FileKey, key.RecordKey, key.SubRecordKey, actionOf(mark));
        }
        if (CancelRequested())
            break;
    }
}

void esFiles::AddStartingEntry(const esfile& file, const std::string& FileKey, const std::string& RecordKey,
    const std::string& SubRecordKey, EditAction Action)
{
    // A starting entry listed by an earlier scan keeps its place and the action the user gave it.
    if (esRelatives->Exists(sorlent::esRelatives::KeyOf(FileKey, RecordKey, SubRecordKey)))
        return;

    const auto recordIndex = file.GetRecordIndex(RecordKey);
    const auto& record = file.RecordView(recordIndex);
    const auto entry = esRelatives->Add(record.ID, FileKey, RecordKey, SubRecordKey);
    entry->RecordIndex = recordIndex;
    entry->Generation = 0;
    entry->Action = Action;
    entry->ID = record.ID;
    entry->RecordType = record.RecordType;
    entry->RelativeType = esrRoot;
}

// ---- search and clean-up --------------------------------------------------------------------------------

void esFiles::FindRelatives(eesRelativeType RecurseType, EditAction Proposal, ProgressCallback* frmWaiting)
{
    // The first pass runs its steps by what the counters say was added last, and finds a referring entry's
    // parent through the ID index. Entries kept from an earlier scan, or dropped at its end, leave both
    // stale; a search starts from everything listed, so both are set from the list as it stands.
    auto& list = *esRelatives;
    list.RecordCount = 0;
    list.Subrecordcount = 0;
    list.esRelIDIndex->clear();
    std::int32_t position = 0;
    for (const auto& entry : list) {
        ++(entry->SubRecordKey.empty() ? list.RecordCount : list.Subrecordcount);
        list.esRelIDIndex->Add(entry->ID, ++position);
    }

    RelativesSearch(*this, *scanFile_, RecurseType, Proposal, frmWaiting).Run();
}

void esFiles::DropCoveredSubrecordEntries()
{
    // Tens of thousands of entries may go: they leave in one pass, not one by one.
    auto& list = *esRelatives;
    list.RemoveWhere([&list](const esRelative& entry) {
        return entry.Generation > 0 && !entry.SubRecordKey.empty()
            && list.Exists(sorlent::esRelatives::KeyOf(entry.FileKey, entry.RecordKey));
    });
}

} // namespace sorlent
