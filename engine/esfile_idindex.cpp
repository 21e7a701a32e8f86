// esfile: the ID index (".idx") of an open data file.

#include "engine/esfile.h"

#include "engine/IndexFileNames.h"
#include "engine/IndexString.h"

#include <cerrno>

namespace sorlent {

namespace {

/// Progress is reported when the counter passes this; it starts there, so the first category reports.
constexpr std::int32_t IdIndexReportLimit = 30;

} // namespace

SafeWriteResult esfile::BuildIndex(ProgressCallback* frmWaiting)
{
    // Starting the counter at the limit makes the first tick report. After each report, 30 silent
    // ticks pass, so every 31st tick reports.
    std::int32_t counter = IdIndexReportLimit;
    const auto tick = [&](std::string_view text, std::string_view name) {
        if (!frmWaiting || ++counter <= IdIndexReportLimit)
            return;
        frmWaiting->Waiting(-1, std::string(text) + std::string(name));
        counter = 0;
    };

    std::string bytes;
    const auto& categories = *esRecArrayCatIndex;
    // The index is laid out as the category count, then every category key, then for each category
    // its key again, its ID count, the byte length of its ID block and its IDs.
    WriteIndexString(bytes, std::to_string(categories.Count()));
    for (const auto& category : categories)
        WriteIndexString(bytes, category->Key);
    for (const auto& category : categories) {
        tick("Indexing Category ", category->Key);
        WriteIndexString(bytes, category->Key);
        const auto& ids = *category->esRecIDIndex;
        WriteIndexString(bytes, std::to_string(ids.Count()));
        std::int64_t blockLength = 0;
        for (const auto& id : ids)
            blockLength += 4 + static_cast<std::int64_t>(id->ID().size());
        WriteIndexString(bytes, std::to_string(blockLength));
        for (const auto& id : ids) {
            tick("Indexing ID ", id->ID());
            WriteIndexString(bytes, id->ID());
        }
    }

    SafeWriteResult result;
    // Failures are returned as an errno value naming the failed step, not thrown. The bytes are
    // built even when there is no folder to write them to.
    if (IndexFolder.empty())
        result = { ENOENT, "find the index folder" };
    else if (const auto path = IdIndexPath(IndexFolder, FileTitle))
        result = WriteFileSafely(*path, bytes);
    else
        result = { EINVAL, "name the index file after '" + FileTitle + "'" };

    if (frmWaiting)
        frmWaiting->DoneWaiting();
    return result;
}

} // namespace sorlent
