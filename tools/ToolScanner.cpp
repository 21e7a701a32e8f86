/*
 * Finds installed third-party tools by walking folders and matching file names against wildcard
 * signatures, then records each hit as an entry of the "Tools" group in the settings.
 * ReadToolSignatures turns a signatures config into ToolSignature records, and ToolScanRoots picks
 * the starting folders. ToolScanner compiles one case-insensitive pattern per signature, and
 * ScanFolder drives a depth-first Walk that stays on the root's device and hands each folder's
 * sorted file names to Match. The settings object is shared and written during the scan, and Match
 * checks it for every signature, so a title added by an earlier hit blocks later ones. The
 * progress callback runs before each folder and can stop the whole walk.
 */
#include "tools/ToolScanner.h"

#include "config/Config.h"
#include "platform/Environment.h"
#include "platform/WinePrefix.h"
#include "tools/ToolList.h"
#include "tools/ToolsMenuPlan.h"

#include <QStorageInfo>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

/// The device of `path` itself (a link is not followed), or nothing when it cannot be read.
std::optional<unsigned long long> DeviceOf(const fs::path& path)
{
    // Zero-initialised so that no field is left indeterminate before lstat fills it.
    struct stat info
    { };
    // lstat rather than stat: for a symbolic link this reads the device of the link itself, not of
    // its target.
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    // Widened to unsigned long long so that callers compare devices without depending on the width
    // of dev_t.
    return static_cast<unsigned long long>(info.st_dev);
}

// Any name starting with "." counts as hidden, including "." and ".."; an empty name does not.
bool IsDotName(const std::string& name)
{
    return !name.empty() && name.front() == '.';
}

} // namespace

// Groups are visited in the order Groups() yields them, and the result keeps that order, so the
// scanner tries signatures in file order.
std::vector<ToolSignature> ReadToolSignatures(const Config& signatures)
{
    std::vector<ToolSignature> found;
    for (const auto& group : signatures.Groups()) {
        const auto filename = signatures.FindVar(group->Name, "Filename");
        // A signature with no file name to look for could match nothing useful, so it is dropped
        // rather than given an empty pattern.
        if (!filename || filename->Value.empty())
            continue;
        const auto category = signatures.FindVar(group->Name, "Category");
        std::string categoryName = category ? category->Value1() : std::string();
        // The fallback guarantees every signature has a category; a hit from it lands at the
        // menu's top level.
        if (categoryName.empty())
            categoryName = std::string(RootCategory);
        // The group name becomes the title, which Match later uses as the entry name in "Tools".
        found.push_back({ .Title = group->Name, .Filename = filename->Value, .Category = categoryName });
    }
    return found;
}

bool IsScannableFileSystem(std::string_view type)
{
    static constexpr std::array<std::string_view, 44> Unscanned = {
        // pseudo file systems of the kernel and the desktop
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs",
        "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl", "binfmt_misc", "autofs", "efivarfs",
        "nsfs", "rpc_pipefs", "selinuxfs", "fuse.portal", "fuse.gvfsd-fuse", "fuse.lxcfs",
        // memory
        "tmpfs", "ramfs",
        // network
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "fuse.sshfs", "fuse.rclone", "ceph", "glusterfs", "afs",
        // disk images
        "squashfs", "fuse.squashfuse", "fuse.snapfuse", "fuse.appimagefuse", "erofs",
        // optical discs
        "iso9660", "udf"
    };
    // Matching is exact and case-sensitive. For example, "ext4" is not in the list and gives true,
    // "tmpfs" gives false, and an empty (unknown) type also gives false.
    return !type.empty() && std::find(Unscanned.begin(), Unscanned.end(), type) == Unscanned.end();
}

std::vector<fs::path> ToolScanRoots(const Environment& environment)
{
    std::vector<fs::path> roots;
    std::error_code error;
    // The error_code overload keeps a missing prefix from throwing. drive_c is added only when it
    // is a directory, and it always comes before the volumes.
    const auto wineDriveC = WinePrefixFolder(environment) / "drive_c";
    if (fs::is_directory(wineDriveC, error))
        roots.push_back(wineDriveC);
    std::vector<fs::path> volumes;
    for (const auto& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady()
            && IsScannableFileSystem(volume.fileSystemType().toStdString()))
            volumes.emplace_back(volume.rootPath().toStdString());
    }
    // Sorting puts equal root paths side by side so that unique can drop repeats. Only the volumes
    // are deduplicated, so drive_c is never removed or reordered.
    std::sort(volumes.begin(), volumes.end());
    volumes.erase(std::unique(volumes.begin(), volumes.end()), volumes.end());
    roots.insert(roots.end(), volumes.begin(), volumes.end());
    return roots;
}

ToolScanner::ToolScanner(Config& settings, std::vector<ToolSignature> signatures, Progress progress)
    : settings_(settings)
    , signatures_(std::move(signatures))
    , progress_(std::move(progress))
{
    // patterns_ is filled in the same order as signatures_, so index `at` in Match pairs each
    // signature with its own compiled pattern.
    for (const auto& signature : signatures_) {
        patterns_.push_back(QRegularExpression::fromWildcard(QString::fromStdString(signature.Filename),
            Qt::CaseInsensitive, QRegularExpression::DefaultWildcardConversion));
    }
}

bool ToolScanner::ScanFolder(const fs::path& root)
{
    // The root's device is read once; Walk enters only subfolders on that same device. An
    // unreadable root returns true (not cancelled), so the caller goes on to the next root.
    const auto device = DeviceOf(root);
    if (!device)
        return true;
    return Walk(root, *device);
}

bool ToolScanner::Walk(const fs::path& folder, unsigned long long device)
{
    // Progress is reported before the folder is read, so a cancel takes effect even when the
    // folder turns out to be unreadable.
    if (progress_ && !progress_(folder))
        return false;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return true; // an unreadable folder is passed over
    // If an increment fails, the loop breaks; the entries gathered so far are still sorted and
    // matched below.
    for (const auto end = fs::directory_iterator(); entries != end; entries.increment(error)) {
        if (error)
            break;
        const auto name = entries->path().filename().string();
        if (IsDotName(name))
            continue;
        std::error_code typeError;
        // symlink_status does not follow links, so a link to a folder is typed as a symlink and
        // never descended into.
        const auto type = entries->symlink_status(typeError).type();
        if (typeError)
            continue;
        if (type == fs::file_type::directory)
            folders.push_back(name);
        else if (entries->is_regular_file(typeError) && !typeError)
            files.push_back(name);
    }
    // Sorting makes the result deterministic: Match takes the alphabetically first matching name,
    // and subfolders are walked in name order.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    Match(folder, files);
    for (const auto& name : folders) {
        const auto child = folder / name;
        // An unreadable child gives no device, which never equals `device`, so it is skipped just
        // like another mount point.
        if (DeviceOf(child) != device)
            continue; // another mount point
        // A cancel anywhere below returns false all the way up, which ends the scan without
        // visiting the remaining folders.
        if (!Walk(child, device))
            return false;
    }
    return true;
}

void ToolScanner::Match(const fs::path& folder, const std::vector<std::string>& files)
{
    for (std::size_t at = 0; at < signatures_.size(); ++at) {
        const auto& signature = signatures_[at];
        // This skips titles that were already in "Tools" before the scan as well as titles added
        // by earlier hits in this scan, so only the first hit is stored.
        if (settings_.VarExists(ToolsGroupName, signature.Title))
            continue;
        const auto hit = std::find_if(files.begin(), files.end(), [&](const std::string& name) {
            return patterns_[at].match(QString::fromStdString(name)).hasMatch();
        });
        if (hit == files.end())
            continue;
        const auto file = folder / *hit;
        const auto path = file.string();
        // A comma in any field would shift the fields of the stored value.
        if (signature.Title.find(',') != std::string::npos || path.find(',') != std::string::npos)
            continue;
        // The stored flag means "is a document", so a program is written as "False". For example,
        // a hit at /t/Foo.exe for category Root stores "Root,/t/Foo.exe,False".
        const bool program = IsProgramName(signature.Filename) || IsProgramFile(file);
        // The group is created only when the first tool is about to be stored.
        if (!settings_.GroupExists(ToolsGroupName))
            (void)settings_.AddGroup(ToolsGroupName);
        (void)settings_.AddVar(ToolsGroupName, signature.Title,
            signature.Category + "," + path + "," + (program ? "False" : "True"));
    }
}

} // namespace sorlent
