/*
 * Gives listings the IDs and subrecord types of records in the open files, which are looked up by
 * file key and record key. Unpack records each record it had to unpack, and PackAll later packs
 * those same records again.
 */
#include "search/RecordUnpacker.h"

#include "app/RefreshTurn.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "platform/YieldHook.h"
#include "workspace/ShellWorkspace.h"

namespace sorlent {

RecordUnpacker::RecordUnpacker(ShellWorkspace& files)
    : files_(files)
{ }

std::string RecordUnpacker::ID(std::string_view fileKey, std::string_view recordKey) const
{
    return files_.Item(fileKey)->RecordView(recordKey).ID;
}

std::string RecordUnpacker::SubRecordType(
    std::string_view fileKey, std::string_view recordKey, std::string_view subRecordKey)
{
    Unpack(fileKey, recordKey);
    const auto& record = files_.Item(fileKey)->RecordView(recordKey);
    // A record without a subrecord collection is reported the same way as an unknown subrecord
    // key.
    if (!record.SubRecords)
        RaiseKeyNotFound(subRecordKey);
    return record.SubRecords->Item(subRecordKey)->SubRecordType;
}

void RecordUnpacker::Unpack(std::string_view fileKey, std::string_view recordKey)
{
    const auto file = files_.Item(fileKey);
    const std::string key(recordKey);
    if (!file->RecordView(key).Packed)
        return;
    file->UnPackRecord(key, false);
    // A record is noted only when this call unpacked it, so PackAll never packs a record that was
    // already unpacked before the listing.
    unpacked_.emplace_back(file, key);
}

void RecordUnpacker::PackAll()
{
    // The rows of a large fetch unpacked tens of thousands of records: the window answers while they are
    // packed again.
    RefreshTurn answering;
    for (const auto& [file, key] : unpacked_) {
        file->PackRecord(key, false);
        if (answering.Due())
            YieldToEventLoop();
    }
    // Forgetting the list means that a second PackAll packs nothing twice.
    unpacked_.clear();
}

} // namespace sorlent
