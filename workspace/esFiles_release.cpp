#include "workspace/esFiles.h"

#include "engine/esfile.h"
#include "platform/YieldHook.h"

#include <string>

namespace sorlent {

void esFiles::Shutdown()
{
    AnnounceStage("Clearing Text Lookups");
    esTextLookups = nullptr;
    AnnounceStage("Clearing Relative List");
    esRelatives = nullptr;
    AnnounceStage("Clearing Checked Nodes");
    CleanCheckedNodes = nullptr;
    AnnounceStage("Clearing Configuration File");
    config_.reset();
    AnnounceStage("Clearing File Collection");
    clear(false);
    // What clear left, the clipboard files, goes with the collection.
    files_.clear();
    collectionReleased_ = true;
}

void esFiles::clear(bool ClearClipboard)
{
    const std::int32_t lowest = ClearClipboard ? 1 : 2;
    for (auto position = Count(); position >= lowest; --position) {
        // A yield inside Remove may let other code close files; a position gone since is passed over.
        if (!Exists(position))
            continue;
        if (ClearClipboard || !Item(position)->Clipboard)
            Remove(position);
    }
}

void esFiles::Remove(std::string_view vntIndexKey)
{
    const auto entry = Find(vntIndexKey);
    if (!entry)
        RaiseKeyNotFound(vntIndexKey);
    Unload(entry);
}

void esFiles::Remove(std::int32_t vntIndexKey)
{
    Unload(files_.Item(std::int64_t { vntIndexKey }));
}

void esFiles::AnnounceStage(std::string text)
{
    progAction_ = std::move(text);
    YieldToEventLoop();
    releasePacer_.Restart();
}

void esFiles::Unload(const std::shared_ptr<OpenFile>& entry)
{
    // The entry is held, and taken out at the end by its identity rather than its position, so files
    // opened or closed while a stage yields cannot make it release or remove another file.
    esfile& file = *entry->File;
    const std::string title = file.FileTitle;

    AnnounceStage(title + ": Checked Nodes");
    file.ClearMarks();
    AnnounceStage(title + ": Master Files");
    file.esMasterFiles = nullptr;
    AnnounceStage(title + ": Record Type Index");
    file.esRecArrayCatIndex = nullptr;
    AnnounceStage(title + ": Array Index");
    file.esRecArrayIndex = nullptr;

    const std::int32_t highest = file.RecordCount;
    for (auto index = highest; index >= 0; --index) {
        if (index == highest || releasePacer_.Due())
            AnnounceStage(title + ": Unloading Subrecords for Record " + std::to_string(index));
        file.ClearSubRecords(index);
    }

    AnnounceStage(title + ": Clearing Records");
    file.ClearRecords(nullptr);

    if (files_.Exists(entry->Key) && files_.Item(entry->Key) == entry)
        files_.Remove(entry->Key);
}

} // namespace sorlent
