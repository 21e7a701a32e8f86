/*
 * Keeps the open files as key and file pairs in the order they were added, found by a linear
 * search that ignores case. Each file receives the unpack option and the settings pointer when it
 * is added.
 */
#include "shell/SimpleWorkspace.h"

#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "model/esError.h"

namespace sorlent {

void SimpleWorkspace::SetConfig(std::shared_ptr<const sorlent::Config> config)
{
    config_ = std::move(config);
}

void SimpleWorkspace::SetLeaveRecordsUnpacked(bool leaveUnpacked)
{
    leaveRecordsUnpacked_ = leaveUnpacked;
    // Files already open take the new value too, so every file in the workspace follows the
    // option.
    for (const auto& open : files_)
        open.File->LeaveRecordsUnpacked = leaveUnpacked;
}

void SimpleWorkspace::SetSafeCutBehaviour(bool safeCut)
{
    safeCutBehaviour_ = safeCut;
}

std::shared_ptr<esfile> SimpleWorkspace::Add(std::string_view FileName)
{
    // A key already open, in any case, gives null and adds nothing.
    if (Find(FileName))
        return nullptr;
    auto file = std::make_shared<esfile>();
    file->FileName = std::string(FileName);
    file->SaveFileName = std::string(FileName);
    file->LeaveRecordsUnpacked = leaveRecordsUnpacked_;
    // Each file shares the workspace's settings object; a later SetConfig does not reach files
    // already added.
    file->FormatTemplate = config_;
    files_.push_back({ std::string(FileName), file });
    return file;
}

std::int32_t SimpleWorkspace::Count() const
{
    return static_cast<std::int32_t>(files_.size());
}

std::shared_ptr<esfile> SimpleWorkspace::Item(std::int32_t position) const
{
    // Positions are 1-based: with three files, 1 to 3 are valid and 0 or 4 raise.
    if (position < 1 || position > Count())
        RaisePositionOutOfRange(position, Count());
    return files_[static_cast<std::size_t>(position - 1)].File;
}

std::shared_ptr<esfile> SimpleWorkspace::Item(std::string_view key) const
{
    auto file = Find(key);
    if (!file)
        RaiseKeyNotFound(key);
    return file;
}

bool SimpleWorkspace::Exists(std::string_view key) const
{
    return Find(key) != nullptr;
}

std::string SimpleWorkspace::ProgAction() const
{
    return {};
}

void SimpleWorkspace::Shutdown()
{
    while (!files_.empty())
        files_.pop_back();
    config_.reset();
}

std::shared_ptr<esfile> SimpleWorkspace::Find(std::string_view key) const
{
    for (const auto& open : files_) {
        if (EqualsNoCase(open.Key, key))
            return open.File;
    }
    return nullptr;
}

} // namespace sorlent
