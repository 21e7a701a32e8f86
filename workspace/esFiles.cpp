#include "workspace/esFiles.h"

#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "model/esError.h"

#include <system_error>
#include <utility>

namespace sorlent {

namespace fs = std::filesystem;

esFiles::esFiles(YieldPacer releasePacer)
    : releasePacer_(std::move(releasePacer))
{ }

esFiles::~esFiles()
{
    // The explicit Shutdown at exit normally ran already; this one then only announces its stages. A
    // destructor must not raise, and nobody is left to report a failure to.
    try {
        esFiles::Shutdown();
    } catch (...) { }
}

// ---- options and the format template ------------------------------------------------------------------

void esFiles::SetSafeCutBehaviour(bool safeCut)
{
    safeCutBehaviour_ = safeCut;
}

void esFiles::SetLeaveRecordsUnpacked(bool leaveUnpacked)
{
    leaveRecordsUnpacked_ = leaveUnpacked;
    for (const auto& file : *this)
        file->LeaveRecordsUnpacked = leaveUnpacked;
}

void esFiles::SetConfig(std::shared_ptr<const sorlent::Config> config)
{
    config_ = std::move(config);
}

void esFiles::SetIndexFolder(fs::path folder)
{
    indexFolder_ = std::move(folder);
}

// ---- reference rules ------------------------------------------------------------------------------------

void esFiles::BuildTextLookupList(ProgressCallback* /*frmWaiting*/)
{
    esTextLookups->Load(config_.get());
    RaiseCallbackCancel();
}

// ---- the open files -------------------------------------------------------------------------------------

std::shared_ptr<esfile> esFiles::Add(std::string_view FileName)
{
    return Add(FileName, nullptr);
}

std::shared_ptr<esfile> esFiles::Add(std::string_view FileName, std::shared_ptr<esfile> file)
{
    if (collectionReleased_ || Find(FileName))
        return nullptr;
    if (!file) {
        file = std::make_shared<esfile>();
        file->FileName = std::string(FileName);
        file->SaveFileName = std::string(FileName);
    }
    file->LeaveRecordsUnpacked = leaveRecordsUnpacked_;
    if (!file->FormatTemplate)
        file->FormatTemplate = config_;
    if (file->IndexFolder.empty())
        file->IndexFolder = indexFolder_;
    files_.Insert(std::make_shared<OpenFile>(OpenFile { FileIdentity(FileName), file }));
    return file;
}

std::int32_t esFiles::Count() const
{
    return files_.Count();
}

std::shared_ptr<esfile> esFiles::Item(std::int32_t vntIndexKey) const
{
    return files_.Item(std::int64_t { vntIndexKey })->File;
}

std::shared_ptr<esfile> esFiles::Item(std::string_view vntIndexKey) const
{
    const auto entry = Find(vntIndexKey);
    if (!entry)
        RaiseKeyNotFound(vntIndexKey);
    return entry->File;
}

bool esFiles::Exists(std::string_view vntIndexKey) const
{
    return Find(vntIndexKey) != nullptr;
}

bool esFiles::Exists(std::int32_t vntIndexKey) const noexcept
{
    return files_.Exists(std::int64_t { vntIndexKey });
}

bool esFiles::IsOpen(std::string_view FileName) const
{
    if (Exists(FileName))
        return true;
    // A file saved under another name keeps its key, so it is found by the name it was saved to as well.
    const auto identity = FileIdentity(FileName);
    for (const auto& entry : files_) {
        const auto& saveName = entry->File->SaveFileName;
        if (!saveName.empty() && EqualsNoCase(FileIdentity(saveName), identity))
            return true;
    }
    return false;
}

std::string esFiles::FileIdentity(std::string_view key)
{
    const fs::path path(key);
    if (!path.is_absolute())
        return std::string(key);
    std::error_code error;
    auto canonical = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal().string() : canonical.string();
}

std::shared_ptr<esFiles::OpenFile> esFiles::Find(std::string_view key) const
{
    // Held keys are canonical, so a key spelled as held needs no trip to the file system.
    if (files_.Exists(key))
        return files_.Item(key);
    const auto identity = FileIdentity(key);
    return files_.Exists(identity) ? files_.Item(identity) : nullptr;
}

std::shared_ptr<esfile> esFiles::FirstClipboardFile() const
{
    for (const auto& file : *this) {
        if (file->Clipboard)
            return file;
    }
    return nullptr;
}

} // namespace sorlent
