// esfile: writing the record store to disk in the template's record order.

#include "engine/esfile.h"

#include "config/Config.h"
#include "config/DefaultCopy.h"
#include "config/StagedFile.h"
#include "config/TemplateVocabulary.h"
#include "engine/DataFileFormat.h"
#include "model/esError.h"
#include "platform/MessageBoxService.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <span>
#include <sys/stat.h>

namespace sorlent {

namespace {

constexpr std::string_view SavingRecordText = "Saving Record ";
/// Progress is reported after every this many records written.
constexpr std::int32_t RecordsPerReport = 101;
constexpr std::string_view BackupExtension = ".bak";

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

/// The backup of `target`: its name followed by ".bak". A name too long to take the extension within the
/// 255 bytes a file name may have is cut first, so that a file of any name can be saved with a backup.
std::filesystem::path BackupPath(const std::filesystem::path& target)
{
    constexpr std::size_t MostNameBytes = 255;
    auto name = target.filename().string();
    name.resize(std::min(name.size(), MostNameBytes - BackupExtension.size()));
    return target.parent_path() / (name + std::string(BackupExtension));
}

/// Makes the target's backup, its name followed by ".bak", a copy of the file at `target`; without a file
/// there an older backup is deleted. Either way an older backup stays whole until it is replaced. Returns
/// what failed, in words; empty on success.
std::string MakeBackup(const std::filesystem::path& target)
{
    const auto backup = BackupPath(target);
    std::error_code error;
    if (std::filesystem::is_regular_file(target, error))
        return CopyFileSafely(target, backup);
    if (std::filesystem::exists(std::filesystem::symlink_status(backup, error))
        && !std::filesystem::remove(backup, error))
        return "Cannot delete the old backup " + backup.string() + ": " + error.message() + ".";
    return {};
}

/// The failure of a save step to `target` as the user reads it.
std::string DescribeFailure(const SafeWriteResult& failure, const std::filesystem::path& target)
{
    if (failure.Step == "create" && failure.Error == ENOENT)
        return "the folder " + Quoted(target.parent_path().string()) + " does not exist";
    return failure.Step + ": " + std::strerror(failure.Error);
}

/// The question asked before a save writes over a file that another program changed.
std::string ChangedOnDiskQuestion(const std::string& path)
{
    return "The file " + Quoted(path)
        + " has been changed on disk by another program since it was opened or saved here.\n\nSave anyway "
          "and write over the other program's version?";
}

/// True when `path` is a file whose permission bits let no one write it: a file marked read-only. The bits
/// are read, not tried: a privileged user could write it all the same.
bool IsMarkedReadOnly(const std::filesystem::path& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    using std::filesystem::perms;
    return !error && std::filesystem::is_regular_file(status)
        && (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write))
        == perms::none;
}

} // namespace

std::optional<esfile::DiskStamp> esfile::StampOf(const std::string& path)
{
    struct stat status
    { };
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return DiskStamp { path, static_cast<std::int64_t>(status.st_size),
        std::int64_t { status.st_mtim.tv_sec } * 1'000'000'000 + status.st_mtim.tv_nsec };
}

struct esfile::WriteOrderPlan
{
    std::vector<std::int32_t> Order;
    std::vector<bool> Taken;
    /// The position in Order of the first record of a parent type: records of a child type that no parent
    /// takes go there, so that a reading of the saved file finds them without a parent again.
    std::optional<std::size_t> FirstParentPosition;

    void Take(const esfile& file, std::int32_t i)
    {
        if (i < 0 || i > file.RecordsUBound() || Taken[static_cast<std::size_t>(i)])
            return;
        // A blank slot is no record.
        if (file.Records[static_cast<std::size_t>(i)].Key.empty())
            return;
        Taken[static_cast<std::size_t>(i)] = true;
        Order.push_back(i);
    }

    /// A record of a parent type, then its children in the order its ChildRecords lists them. A child key
    /// the file no longer holds is passed over.
    void TakeWithChildren(const esfile& file, std::int32_t i)
    {
        const auto before = Order.size();
        Take(file, i);
        if (Order.size() == before)
            return;
        if (!FirstParentPosition)
            FirstParentPosition = before;
        const auto& children = file.Records[static_cast<std::size_t>(i)].ChildRecords;
        if (!children)
            return;
        for (const auto& child : *children) {
            if (file.esRecArrayIndex->Exists(child->Key))
                Take(file, file.esRecArrayIndex->Item(child->Key)->IndexNumber);
        }
    }
};

namespace {

/// How "@FILESEQUENCE" treats the records of one type.
enum class WrittenAs
{
    Itself,
    ParentWithChildren, ///< "PrecedesChildren" whose value names a child type
    OnlyAsChild, ///< "FollowsParent"
};

WrittenAs HowWritten(const Config& formatTemplate, std::string_view recordType)
{
    const auto group = formatTemplate.Groups().Item(recordType);
    if (!group)
        return WrittenAs::Itself;
    const auto& instructions = group->Instructions();
    if (instructions.Exists(RecordTypeEntry::FollowsParent))
        return WrittenAs::OnlyAsChild;
    if (instructions.Exists(RecordTypeEntry::PrecedesChildren)
        && !instructions.Item(RecordTypeEntry::PrecedesChildren)->Value1().empty())
        return WrittenAs::ParentWithChildren;
    return WrittenAs::Itself;
}

} // namespace

void esfile::WriteCategory(std::string_view categoryKey, WriteOrderPlan& plan)
{
    const auto category = esRecArrayCatIndex->Item(categoryKey);
    if (!category)
        return;
    const auto writtenAs = HowWritten(*FormatTemplate, categoryKey);
    if (writtenAs == WrittenAs::OnlyAsChild)
        return;
    const auto& members = *category->esRecArrayCatEntries;
    const auto count = members.Count();
    for (std::int32_t position = 1; position <= count; ++position) {
        const auto i = members.Item(position)->IndexNumber;
        if (writtenAs == WrittenAs::ParentWithChildren)
            plan.TakeWithChildren(*this, i);
        else
            plan.Take(*this, i);
    }
}

std::optional<std::vector<std::int32_t>> esfile::WriteOrder()
{
    const auto sequence
        = FormatTemplate ? FormatTemplate->Groups().Item(TemplateGroup::FileSequence) : nullptr;
    if (!sequence)
        return std::nullopt;

    WriteOrderPlan plan;
    plan.Taken.assign(Records.size(), false);
    plan.Order.reserve(Records.size());
    const auto& named = sequence->Variables();
    for (const auto& entry : named) {
        if (entry->Name != NoSequence) {
            WriteCategory(entry->Name, plan);
            continue;
        }
        const auto categories = esRecArrayCatIndex->Count();
        for (std::int32_t k = 1; k <= categories; ++k) {
            const auto key = esRecArrayCatIndex->Item(k)->Key;
            if (!named.Exists(key))
                WriteCategory(key, plan);
        }
    }

    // What no pass reached: the records of categories the sequence leaves out go at the end in array
    // order, each parent with its children; then the records of a child type that no parent took go
    // before the first parent.
    for (std::int32_t i = 0; i <= RecordsUBound(); ++i) {
        const auto& record = Records[static_cast<std::size_t>(i)];
        if (plan.Taken[static_cast<std::size_t>(i)] || record.Key.empty())
            continue;
        const auto writtenAs = HowWritten(*FormatTemplate, record.RecordType);
        if (writtenAs == WrittenAs::ParentWithChildren)
            plan.TakeWithChildren(*this, i);
        else if (writtenAs == WrittenAs::Itself)
            plan.Take(*this, i);
    }
    std::vector<std::int32_t> orphans;
    for (std::int32_t i = 0; i <= RecordsUBound(); ++i) {
        if (!plan.Taken[static_cast<std::size_t>(i)] && !Records[static_cast<std::size_t>(i)].Key.empty())
            orphans.push_back(i);
    }
    const auto at = plan.Order.begin()
        + static_cast<std::ptrdiff_t>(plan.FirstParentPosition.value_or(plan.Order.size()));
    plan.Order.insert(at, orphans.begin(), orphans.end());
    return std::move(plan.Order);
}

void esfile::WriteRecord(std::int32_t i, StagedFile& out, ProgressCallback* frmWaiting)
{
    ++RecordsWritten;
    auto& record = Records[static_cast<std::size_t>(i)];
    if (frmWaiting && RecordsWritten % RecordsPerReport == 0) {
        const auto percent = RecordCount > 0
            ? std::min<std::int64_t>(std::int64_t { RecordsWritten } * 100 / RecordCount, 100)
            : 100;
        ProgPercent = static_cast<float>(percent);
        frmWaiting->Waiting(static_cast<std::int32_t>(percent),
            std::string(SavingRecordText) + record.RecordType + " " + record.ID);
    }

    // A record whose body was dropped is read again from its file for the time of the write.
    const bool loadedHere = !record.Loaded;
    if (loadedHere)
        LoadRecord(i);
    if (record.Size < 0 || static_cast<std::size_t>(record.Size) > record.Data.size())
        throw esError(esErrorNumber::OutOfRange,
            "The record " + record.Key + " holds " + std::to_string(record.Data.size())
                + " bytes, fewer than its size " + std::to_string(record.Size));
    Bytes header;
    header.reserve(RecordHeaderSize);
    RecordHeader { record.RecordType, record.Size, record.UnknownData, record.Flags }.AppendTo(header);
    out.Write(header);
    out.Write(record.Data.span().first(static_cast<std::size_t>(record.Size)));
    if (loadedHere)
        UnLoadRecordNoSave(i);
}

bool esfile::Save(std::string_view NewSaveFileName, std::string_view NewSaveFileTitle, bool BackupOriginal,
    ProgressCallback* frmWaiting)
{
    Busy = true;
    RecordsWritten = 0;
    if (!NewSaveFileName.empty())
        SaveFileName = std::string(NewSaveFileName);
    if (!NewSaveFileTitle.empty())
        FileTitle = std::string(NewSaveFileTitle);

    const auto castFailures = CastFailures();
    std::vector<std::int32_t> unpacked;
    std::string failure;
    if (SaveFileName.empty()) {
        Busy = false;
        ShowMessage("Error: The file could not be saved: it has no file name to be saved to.");
        return false;
    }
    if (IsMarkedReadOnly(SaveFileName)) {
        Busy = false;
        ShowMessage("Error: The file " + Quoted(SaveFileName)
            + " could not be saved (it is read-only: its permissions let no one write it). The file already "
              "there is unchanged.");
        return false;
    }
    // Only the file this program read or wrote last can have been changed behind its back; a file chosen
    // to be replaced in the save dialog was confirmed there.
    if (const auto now = StampOf(SaveFileName); now && LastSeenOnDisk && LastSeenOnDisk->Path == SaveFileName
        && *now != *LastSeenOnDisk
        && ShowMessage(ChangedOnDiskQuestion(SaveFileName), MsgButtons::YesNoDefaultNo, MsgIcon::Question)
            != MsgAnswer::Yes) {
        Busy = false;
        return false;
    }
    try {
        UpdateFileHeader(true);
        for (std::int32_t i = 0; i <= RecordsUBound(); ++i) {
            const auto& record = Records[static_cast<std::size_t>(i)];
            if (record.Packed || record.Key.empty())
                continue;
            unpacked.push_back(i);
            PackRecord(i, true);
        }

        auto order = WriteOrder();
        if (!order) {
            ShowMessage("Warning: The format template has no \"@FILESEQUENCE\" group, so the records of "
                + Quoted(SaveFileName) + " were written in the order they are held.");
            // The header goes first all the same: a file that does not begin with it cannot be read.
            order.emplace();
            const auto header = FirstHeaderIndex();
            if (header >= 0)
                order->push_back(header);
            for (std::int32_t i = 0; i <= RecordsUBound(); ++i) {
                if (i != header && !Records[static_cast<std::size_t>(i)].Key.empty())
                    order->push_back(i);
            }
        }

        StagedFile out(SaveFileName);
        auto result = out.Create();
        for (auto i = order->begin(); result.Error == 0 && i != order->end(); ++i) {
            WriteRecord(*i, out, frmWaiting);
            result = out.Result();
        }
        if (result.Error == 0)
            result = out.Finish();
        if (result.Error == 0 && BackupOriginal)
            failure = MakeBackup(out.Target());
        if (result.Error == 0 && failure.empty())
            result = out.Commit();
        if (result.Error != 0)
            failure = DescribeFailure(result, out.Target());
    } catch (const std::exception& error) {
        failure = error.what();
    }

    // Records that were unpacked before the save are unpacked again, with their subrecords.
    for (const auto i : unpacked) {
        auto& record = Records[static_cast<std::size_t>(i)];
        if (record.Packed && record.SubRecords) {
            record.Data = ByteBlock::ZeroByte();
            record.Packed = false;
        }
    }
    Busy = false;
    if (!failure.empty()) {
        if (failure.back() == '.')
            failure.pop_back();
        // A failed save never touches the target; only a file that is there can be said to be unchanged.
        std::error_code ignored;
        ShowMessage("Error: The file " + Quoted(SaveFileName) + " could not be saved (" + failure + ")."
            + (std::filesystem::is_regular_file(SaveFileName, ignored)
                    ? " The file already there is unchanged."
                    : ""));
        return false;
    }
    LastSeenOnDisk = StampOf(SaveFileName);
    return true;
}

} // namespace sorlent
