#include "config/StagedFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace sorlent {

namespace {

constexpr std::size_t BufferSize = std::size_t { 1 } << 20;
std::atomic<unsigned> temporaryCounter { 0 };

/// What joins a target's name and the writing process in a staged file's name.
constexpr std::string_view StagedMark = ".sorlent-";

/// The most bytes of a target's name that a staged file's name holds: with the dot, the mark and two
/// numbers of up to ten digits each, the staged name stays within the 255 bytes a file name may have, so a
/// target whose own name is that long can still be written.
constexpr std::size_t StagedTargetNameBytes = 255 - 1 - StagedMark.size() - 10 - 1 - 10;

/// The part of a target's name that names its staged files.
std::string_view StagedTargetName(std::string_view targetName)
{
    return targetName.substr(0, StagedTargetNameBytes);
}

/// The name of a staged file of `targetName` without its counter: ".NAME.sorlent-PID-".
std::string StagedNameStem(const std::string& targetName, ::pid_t pid)
{
    return "." + std::string(StagedTargetName(targetName)) + std::string(StagedMark) + std::to_string(pid)
        + "-";
}

/// Where a symbolic link leads, link after link, up to the file that is no link (which need not exist).
/// Nothing, with the reason in `error`, for a loop of links or a link that cannot be read.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path, std::error_code& error)
{
    // As many links as the system itself follows before it calls the chain a loop.
    constexpr int MostLinks = 40;
    for (int followed = 0; followed <= MostLinks; ++followed) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            error.clear();
            return path;
        }
        const auto next = std::filesystem::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return std::nullopt;
}

/// A staged file's name taken apart: the target's name and the process that wrote it.
struct StagedName
{
    std::string_view TargetName;
    ::pid_t Pid = 0;
};

bool AllDigits(std::string_view text)
{
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

/// ".NAME.sorlent-PID-N" with a non-empty NAME and numbers PID and N; nothing for any other name.
std::optional<StagedName> ReadStagedName(std::string_view name)
{
    const auto mark = name.rfind(StagedMark);
    if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2)
        return std::nullopt;
    StagedName staged { name.substr(1, mark - 1) };
    const auto numbers = name.substr(mark + StagedMark.size());
    const auto read = std::from_chars(numbers.data(), numbers.data() + numbers.size(), staged.Pid);
    const auto counter = numbers.substr(static_cast<std::size_t>(read.ptr - numbers.data()));
    if (read.ec != std::errc() || staged.Pid <= 0 || !counter.starts_with('-')
        || !AllDigits(counter.substr(1)))
        return std::nullopt;
    return staged;
}

/// True only when no process of that number exists; a process of another user exists too (EPERM).
bool ProcessIsGone(::pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

/// Removes the stale staged files in `folder`: of the target named `targetName`, or of every target.
void RemoveStale(const std::filesystem::path& folder, std::optional<std::string_view> targetName)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    for (const auto end = std::filesystem::directory_iterator(); !error && entries != end;
         entries.increment(error)) {
        const auto name = entries->path().filename().string();
        const auto staged = ReadStagedName(name);
        if (!staged || (targetName && staged->TargetName != StagedTargetName(*targetName))
            || !ProcessIsGone(staged->Pid))
            continue;
        std::error_code ignored;
        if (entries->is_regular_file(ignored) && !entries->is_symlink(ignored))
            std::filesystem::remove(entries->path(), ignored);
    }
}

/// Writes all of `bytes`; 0 or the system's error number.
int WriteAll(int fd, const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const auto written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace

StagedFile::StagedFile(const std::filesystem::path& target)
    : target_(target)
{
    // A link is kept and the file it leads to is written, also when that file does not exist yet. A loop
    // of links leads nowhere: the write is refused rather than the link replaced by a file.
    std::error_code error;
    if (const auto resolved = FollowLinks(target_, error))
        target_ = *resolved;
    else
        Fail(error.value(), "follow the link");
}

StagedFile::~StagedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool StagedFile::Fail(int error, const char* step)
{
    if (result_.Error == 0)
        result_ = { error, step };
    return false;
}

SafeWriteResult StagedFile::Create()
{
    if (result_.Error != 0)
        return result_;
    struct stat existing
    { };
    const bool targetExists = ::stat(target_.c_str(), &existing) == 0;
    if (targetExists && S_ISDIR(existing.st_mode)) {
        Fail(EISDIR, "replace");
        return result_;
    }
    RemoveStaleStagedFiles(target_);
    const auto folder = target_.parent_path();
    const auto stem = StagedNameStem(target_.filename().string(), ::getpid());
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        auto candidate = folder / (stem + std::to_string(temporaryCounter++));
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            temporary_ = std::move(candidate);
        else if (errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        Fail(errno == 0 ? EEXIST : errno, "create");
        return result_;
    }
    if (targetExists)
        (void)::fchmod(fd_, existing.st_mode & 07777);
    buffer_.reserve(BufferSize);
    return result_;
}

bool StagedFile::Flush()
{
    if (buffer_.empty())
        return true;
    const int error = WriteAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    return error == 0 || Fail(error, "write");
}

bool StagedFile::Write(std::span<const std::uint8_t> bytes)
{
    if (result_.Error != 0)
        return false;
    if (fd_ < 0)
        return Fail(EBADF, "write");
    if (buffer_.size() + bytes.size() > BufferSize && !Flush())
        return false;
    if (bytes.size() >= BufferSize) {
        const int error = WriteAll(fd_, bytes.data(), bytes.size());
        return error == 0 || Fail(error, "write");
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return true;
}

SafeWriteResult StagedFile::Finish()
{
    if (result_.Error != 0)
        return result_;
    if (fd_ < 0) {
        Fail(EBADF, "write");
        return result_;
    }
    if (!Flush())
        return result_;
    if (::fsync(fd_) != 0) {
        Fail(errno, "flush");
        return result_;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        Fail(errno, "close");
    return result_;
}

SafeWriteResult StagedFile::Commit()
{
    if (result_.Error != 0)
        return result_;
    if (fd_ >= 0 || temporary_.empty()) {
        Fail(EBADF, "replace");
        return result_;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Fail(errno, "replace");
        return result_;
    }
    committed_ = true;
    return result_;
}

void RemoveStaleStagedFiles(const std::filesystem::path& target)
{
    const auto name = target.filename().string();
    if (!name.empty())
        RemoveStale(target.parent_path(), name);
}

void RemoveStaleStagedFilesIn(const std::filesystem::path& folder)
{
    RemoveStale(folder, std::nullopt);
}

} // namespace sorlent
