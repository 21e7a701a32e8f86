#include "engine/IdIndexReaders.h"

#include "engine/FastFile.h"
#include "engine/IndexFileNames.h"
#include "engine/IndexString.h"
#include "engine/esCheckedEntries.h"
#include "model/TextCompare.h"
#include "model/esTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace sorlent {

namespace {

/// One ID index opened for reading, with the checked reads every reader needs.
class IndexFile
{
public:
    /// Opens the index of `name`; a missing or refused one reads as empty.
    IndexFile(const std::filesystem::path& folder, std::string_view name)
    {
        if (const auto path = IdIndexPath(folder, name))
            (void)file_.OpenFileRead(path->string());
    }

    std::optional<std::string> String() { return file_.IsOpen() ? TryReadIndexString(file_) : std::nullopt; }

    std::optional<std::int32_t> Number()
    {
        const auto text = String();
        return text ? std::optional(ReadIndexNumber(*text)) : std::nullopt;
    }

    /// Reads the category count and the category list. Nothing when the file is empty or damaged.
    std::optional<std::int32_t> SkipCategoryList()
    {
        const auto count = Number();
        if (!count)
            return std::nullopt;
        for (std::int32_t i = 0; i < *count; ++i) {
            if (!String())
                return std::nullopt;
        }
        return count;
    }

    /// Skips `count` bytes; False when fewer remain or the count is negative.
    bool Skip(std::int32_t count)
    {
        if (count < 0 || !file_.IsOpen() || count > file_.Size() - file_.pos() + 1)
            return false;
        file_.SeekPos(file_.pos() + count);
        return true;
    }

private:
    FastFile file_;
};

/// The head of one category block.
struct BlockHead
{
    std::string Key;
    std::int32_t Count = 0; ///< M, the number of IDs
    std::int32_t Length = 0; ///< B, the bytes the M ID strings occupy
};

std::optional<BlockHead> ReadBlockHead(IndexFile& index)
{
    auto key = index.String();
    const auto count = key ? index.Number() : std::nullopt;
    const auto length = count ? index.Number() : std::nullopt;
    if (!length)
        return std::nullopt;
    return BlockHead { std::move(*key), *count, *length };
}

} // namespace

IdIndexReaders::IdIndexReaders(
    std::filesystem::path IndexFolder, ProgressCallback* frmMain, StatusTextCallback* StatusText)
    : indexFolder_(std::move(IndexFolder))
    , frmMain_(frmMain)
    , statusText_(StatusText)
{ }

bool IdIndexReaders::IndexFileExists(std::string_view IndexName) const
{
    const auto path = IdIndexPath(indexFolder_, IndexName);
    std::error_code ignored;
    return path && std::filesystem::is_regular_file(*path, ignored);
}

bool IdIndexReaders::IndexListContains(std::string_view IndexName, std::string_view Value) const
{
    IndexFile index(indexFolder_, IndexName);
    const auto count = index.Number().value_or(0);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto key = index.String();
        if (!key)
            return false;
        if (EqualsNoCase(*key, Value))
            return true;
    }
    return false;
}

bool IdIndexReaders::IndexCategoryContains(
    std::string_view IndexName, std::string_view Category, std::string_view Value) const
{
    IndexFile index(indexFolder_, IndexName);
    bool found = false;
    bool readable = true;
    const auto blocks = index.SkipCategoryList().value_or(0);
    for (std::int32_t block = 0; block < blocks && readable && !found; ++block) {
        const auto head = ReadBlockHead(index);
        if (!head)
            break;
        ReportBlock(IndexName, head->Key, head->Count);
        if (!EqualsNoCase(head->Key, Category)) {
            readable = index.Skip(head->Length);
            continue;
        }
        // A category that does not hold the value lets the search go on through the blocks that follow.
        for (std::int32_t i = 0; i < head->Count && readable && !found; ++i) {
            const auto id = index.String();
            readable = id.has_value();
            found = readable && EqualsNoCase(*id, Value);
        }
    }
    EndReports();
    return found;
}

bool IdIndexReaders::LoadIndexCategory(
    std::string_view IndexName, std::string_view Category, esCheckedEntries& SharedEntryList) const
{
    SharedEntryList.clear();
    IndexFile index(indexFolder_, IndexName);
    bool loaded = false;
    const auto blocks = index.SkipCategoryList().value_or(0);
    for (std::int32_t block = 0; block < blocks; ++block) {
        const auto head = ReadBlockHead(index);
        if (!head)
            break;
        ReportBlock(IndexName, head->Key, head->Count);
        if (!EqualsNoCase(head->Key, Category)) {
            if (!index.Skip(head->Length))
                break;
            continue;
        }
        loaded = true;
        for (std::int32_t i = 0; i < head->Count && loaded; ++i) {
            const auto id = index.String();
            if (!id) {
                loaded = false;
                break;
            }
            // A hand-made index may list an ID twice; the list keeps it once.
            if (const auto entry = SharedEntryList.Add(*id, EditNone)) {
                entry->FileKey = std::string(IndexName);
                entry->ID = *id;
            }
        }
        if (!loaded)
            SharedEntryList.clear();
        break;
    }
    EndReports();
    return loaded;
}

void IdIndexReaders::ReportBlock(std::string_view IndexName, std::string_view Key, std::int32_t Count) const
{
    if (frmMain_)
        frmMain_->Waiting(-1,
            "Checking Indices: " + std::string(IndexName) + " " + std::string(Key) + "("
                + std::to_string(Count) + " entries)");
}

void IdIndexReaders::EndReports() const
{
    if (frmMain_)
        frmMain_->DoneWaiting();
    if (statusText_)
        statusText_->SetStatusText();
}

} // namespace sorlent
