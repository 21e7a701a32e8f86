#include "config/StagedFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sorlent {

namespace {

constexpr std::size_t BufferSize = std::size_t { 1 } << 20;
std::atomic<unsigned> temporaryCounter { 0 };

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
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(target_, error))) {
        const auto resolved = std::filesystem::weakly_canonical(target_, error);
        if (!error)
            target_ = resolved;
    }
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
    struct stat existing
    { };
    const bool targetExists = ::stat(target_.c_str(), &existing) == 0;
    if (targetExists && S_ISDIR(existing.st_mode)) {
        Fail(EISDIR, "replace");
        return result_;
    }
    const auto folder = target_.parent_path();
    const auto stem = "." + target_.filename().string() + ".sorlent-" + std::to_string(::getpid()) + "-";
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

} // namespace sorlent
