/*
 * Keeps a working copy of the master list of each file open in the workspace, lets the support
 * files manager edit only those copies, and writes the edited ones back into the files' headers.
 * The constructor snapshots each list twice: once as plain (name, size) entries in Original, and
 * once as a separate esMasterFiles that the edits change. Edited compares the two, and AnyEdited
 * and WriteBack rely on that comparison. WriteBack hands each edited copy to WriteMasterFiles,
 * which removes the header's MAST/DATA pairs, builds new ones through the file's own subrecord
 * calls, and puts them back where the old pairs stood.
 */
#include "shell/SupportMasterLists.h"

#include "engine/DataFileFormat.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "model/esError.h"
#include "model/esSubRecords.h"
#include "workspace/ShellWorkspace.h"

#include <algorithm>
#include <unordered_set>

namespace sorlent {

namespace {

// Only the first four characters of a subrecord's type are compared against these two types (see
// IsMasterPairPart).
constexpr std::string_view MasterType = "MAST";
constexpr std::string_view MasterSizeType = "DATA";

/// The array index of the file's first header record; -1 when it has none.
std::int32_t HeaderIndex(const esfile& file)
{
    // The category collections are indexed from 1, so Item(1) below is the first header record of
    // the category.
    const auto headers = file.esRecArrayCatIndex->Item(FileHeaderType);
    if (!headers || headers->esRecArrayCatEntries->Count() == 0)
        return -1;
    return headers->esRecArrayCatEntries->Item(1)->IndexNumber;
}

bool IsMasterPairPart(const esSubRecord& subRecord)
{
    // Only the first four characters count, so a type that carries anything after its four-letter
    // code still counts as part of a pair.
    const std::string_view type = std::string_view(subRecord.SubRecordType).substr(0, 4);
    return type == MasterType || type == MasterSizeType;
}

/// Appends a subrecord of `type` to the header `h` and gives its first field `value`. The subrecord is the
/// one whose key AddSubrecord returned, wherever the record's collection placed it.
std::shared_ptr<esSubRecord> NewHeaderField(
    esfile& file, std::int32_t h, std::string_view type, PropertyValue value)
{
    const std::string key = file.AddSubrecord(h, type);
    // Both a key of NotUnique and a failed unpack end in a throw, so the caller never receives a
    // subrecord it cannot fill.
    if (key == esfile::NotUnique || !file.UnpackSubRecord(h, key))
        throw esError(esErrorNumber::InvalidArgument,
            "The header of " + file.FileTitle + " cannot take another \"" + std::string(type)
                + "\" subrecord");
    const auto subRecord = file.Record(h).SubRecords->Item(key);
    // The first field takes the value, so a subrecord that is still packed or has no fields is
    // refused rather than written empty.
    if (subRecord->Packed() || subRecord->Properties()->Count() == 0)
        throw esError(esErrorNumber::InvalidArgument,
            "The format template gives the header's \"" + std::string(type) + "\" subrecord no field");
    subRecord->Properties()->Item(1)->Data = std::move(value);
    return subRecord;
}

} // namespace

// ---- the working copies ----------------------------------------------------------------------------

SupportMasterLists::SupportMasterLists(ShellWorkspace& files)
{
    const auto count = files.Count();
    // Workspace positions run from 1 to Count(), and the copies keep that order, which AllMasters
    // relies on.
    for (std::int32_t position = 1; position <= count; ++position) {
        const auto file = files.Item(position);
        // The list is read again from the header first, so Original matches what the header says
        // now.
        file->UpdateMasterFiles();
        // Masters starts empty and is refilled from the snapshot, so edits never reach the file's
        // own esMasterFiles before WriteBack.
        Copy copy { file->FileName, EntriesOf(*file->esMasterFiles), std::make_shared<esMasterFiles>() };
        for (const auto& [name, size] : copy.Original)
            (void)copy.Masters->Add(name, size);
        copies_.push_back(std::move(copy));
    }
}

SupportMasterLists::Entries SupportMasterLists::EntriesOf(const esMasterFiles& list)
{
    Entries entries;
    for (const auto& entry : list)
        entries.emplace_back(entry->Key, entry->Size);
    return entries;
}

bool SupportMasterLists::Copy::Edited() const
{
    // The comparison is of whole vectors, so a name whose case changed, a new size, or a new order
    // all count as edited.
    return EntriesOf(*Masters) != Original;
}

const SupportMasterLists::Copy* SupportMasterLists::Find(std::string_view FileKey) const
{
    // The key is matched without regard to case, and the first matching copy wins.
    const auto found = std::find_if(copies_.begin(), copies_.end(),
        [FileKey](const Copy& copy) { return EqualsNoCase(copy.FileKey, FileKey); });
    return found == copies_.end() ? nullptr : &*found;
}

const esMasterFiles* SupportMasterLists::ListOf(std::string_view FileKey) const
{
    const Copy* copy = Find(FileKey);
    return copy ? copy->Masters.get() : nullptr;
}

bool SupportMasterLists::Names(std::string_view FileKey, std::string_view Name) const
{
    const esMasterFiles* list = ListOf(FileKey);
    return list && list->Exists(Name);
}

void SupportMasterLists::AddMaster(std::string_view FileKey, std::string_view Name, std::int32_t Size)
{
    const Copy* copy = Find(FileKey);
    if (!copy || copy->Masters->Exists(Name))
        return;
    // The order of the masters is the order in which the game resolves the file's references into them,
    // so a master of the header that is ticked again (to take its current size) goes back to its place:
    // before the first listed master that came after it in the header, or a master ticked since.
    const auto originalRank = [copy](std::string_view name) {
        // The rank is the master's index in the header's original list, or Original.size() when
        // the header never named it.
        const auto found = std::find_if(copy->Original.begin(), copy->Original.end(),
            [name](const auto& entry) { return EqualsNoCase(entry.first, name); });
        return static_cast<std::size_t>(found - copy->Original.begin());
    };
    const std::size_t rank = originalRank(Name);
    Entries entries = EntriesOf(*copy->Masters);
    // For example, with Original [A,B,C] and the copy now [A,C,X], where X was ticked since,
    // adding B (rank 1) stops at C (rank 2) and gives [A,B,C,X]. A master the header never named
    // is appended.
    const auto place = rank == copy->Original.size()
        ? entries.end()
        : std::find_if(entries.begin(), entries.end(),
            [&](const auto& entry) { return originalRank(entry.first) > rank; });
    entries.emplace(place, std::string(Name), Size);
    // The list is emptied and refilled in the order computed above.
    copy->Masters->clear();
    for (const auto& [name, size] : entries)
        (void)copy->Masters->Add(name, size);
}

void SupportMasterLists::RemoveMaster(std::string_view FileKey, std::string_view Name)
{
    if (const Copy* copy = Find(FileKey); copy && copy->Masters->Exists(Name))
        copy->Masters->Remove(Name);
}

std::vector<std::string> SupportMasterLists::AllMasters() const
{
    std::vector<std::string> names;
    // The views point into the keys of the copies' lists, which outlive this loop. The case-blind
    // set keeps the first spelling and skips later ones.
    std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual> named;
    for (const Copy& copy : copies_) {
        for (const auto& entry : *copy.Masters) {
            if (named.insert(entry->Key).second)
                names.push_back(entry->Key);
        }
    }
    return names;
}

bool SupportMasterLists::AnyEdited() const
{
    return std::any_of(copies_.begin(), copies_.end(), [](const Copy& copy) { return copy.Edited(); });
}

void SupportMasterLists::WriteBack(ShellWorkspace& files) const
{
    for (const Copy& copy : copies_) {
        // A copy whose file was closed since the copies were made is skipped without error.
        if (copy.Edited() && files.Exists(copy.FileKey))
            WriteMasterFiles(*files.Item(copy.FileKey), *copy.Masters, files.LeaveRecordsUnpacked());
    }
}

// ---- writing a header's master list ------------------------------------------------------------------

void WriteMasterFiles(esfile& file, const esMasterFiles& Masters, bool LeaveRecordsUnpacked)
{
    std::int32_t h = HeaderIndex(file);
    if (h < 0) {
        // A negative index from AddRecord means no header could be made, and the function throws.
        h = file.AddRecord(FileHeaderType, true, false);
        if (h < 0)
            throw esError(
                esErrorNumber::InvalidArgument, "No header record can be made for " + file.FileTitle);
    }
    const bool wasPacked = file.RecordView(h).Packed;
    // The subrecords can only be rearranged while the record is unpacked, so wasPacked remembers
    // whether to pack it again at the end.
    if (wasPacked)
        file.UnPackRecord(h, false);

    // The other subrecords in their order, and where the pairs go among them.
    std::vector<std::shared_ptr<esSubRecord>> kept;
    // pairsAt counts the other subrecords that stood before the first MAST or DATA.
    std::optional<std::size_t> pairsAt;
    if (const auto held = file.Record(h).SubRecords) {
        for (const auto& subRecord : *held) {
            if (!IsMasterPairPart(*subRecord))
                kept.push_back(subRecord);
            else if (!pairsAt)
                pairsAt = kept.size();
        }
    }
    if (!pairsAt) {
        const auto headerData = std::find_if(kept.begin(), kept.end(),
            [](const auto& subRecord) { return subRecord->SubRecordType == FileHeaderDataType; });
        // With no old pairs, the new ones go right after the first header-data subrecord, or at
        // the end if there is none. For example, [HEDR, CNAM] gives a pairsAt of 1.
        pairsAt = headerData == kept.end() ? kept.size()
                                           : static_cast<std::size_t>(headerData - kept.begin()) + 1;
    }
    auto without = std::make_shared<esSubRecords>();
    for (const auto& subRecord : kept)
        without->AddExisting(subRecord);
    // The old pairs are dropped first, so that after the new ones are added the header holds only
    // the pairs of Masters.
    file.SetSubrecords(h, without);

    std::vector<std::shared_ptr<esSubRecord>> pairs;
    for (const auto& entry : Masters) {
        pairs.push_back(NewHeaderField(file, h, MasterType, entry->Key));
        // The 32-bit size is widened to the 64-bit value the field is given.
        pairs.push_back(NewHeaderField(file, h, MasterSizeType, std::int64_t { entry->Size }));
    }

    auto ordered = std::make_shared<esSubRecords>();
    // For example, with kept [HEDR, CNAM], pairsAt 1 and two masters, the result is HEDR, MAST,
    // DATA, MAST, DATA, CNAM.
    for (std::size_t i = 0; i < *pairsAt; ++i)
        ordered->AddExisting(kept[i]);
    for (const auto& subRecord : pairs)
        ordered->AddExisting(subRecord);
    for (std::size_t i = *pairsAt; i < kept.size(); ++i)
        ordered->AddExisting(kept[i]);
    file.SetSubrecords(h, ordered);

    if (wasPacked && !LeaveRecordsUnpacked)
        file.PackRecord(h, false);
    // The file's own list is read again from the rewritten header.
    file.UpdateMasterFiles();
}

} // namespace sorlent
