#include "config/SafeWrite.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorlent {

namespace {

std::atomic<unsigned> temporaryCounter { 0 };

/// Closes the descriptor and removes the temporary file unless the write was completed.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!kept && !path.empty())
            ::unlink(path.c_str());
    }

    int fd = -1;
    std::filesystem::path path;
    bool kept = false;
};

/// Creates a new file beside `target` that no other writer uses.
int CreateTemporary(const std::filesystem::path& target, TemporaryFile& temporary)
{
    const auto folder = target.parent_path();
    const auto stem = "." + target.filename().string() + ".sorlent-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = folder / (stem + std::to_string(temporaryCounter++));
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporary.fd = fd;
            temporary.path = std::move(candidate);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace

SafeWriteResult WriteFileSafely(const std::filesystem::path& target, std::string_view bytes)
{
    std::filesystem::path destination = target;
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(destination, error))) {
        const auto resolved = std::filesystem::canonical(destination, error);
        if (!error)
            destination = resolved;
    }

    struct stat existing
    { };
    const bool targetExists = ::stat(destination.c_str(), &existing) == 0;
    if (targetExists && S_ISDIR(existing.st_mode))
        return { EISDIR, "replace" };

    TemporaryFile temporary;
    if (const int failure = CreateTemporary(destination, temporary))
        return { failure, "create" };
    if (targetExists)
        (void)::fchmod(temporary.fd, existing.st_mode & 07777);
    if (const int failure = WriteAll(temporary.fd, bytes))
        return { failure, "write" };
    if (::fsync(temporary.fd) != 0)
        return { errno, "flush" };
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (::close(fd) != 0)
        return { errno, "close" };
    if (::rename(temporary.path.c_str(), destination.c_str()) != 0)
        return { errno, "replace" };
    temporary.kept = true;
    return {};
}

} // namespace sorlent
