/*
 * Wraps a POSIX file descriptor and keeps a 1-based position (pos_) beside the descriptor's own
 * offset. Reads advance pos_ by the bytes they moved, and SeekPos moves both at once. Open resets
 * pos_ and the end-of-file flag. OpenFileRead also records the size, which GetBytes, ReadExactly
 * and ReadExactlyInto use to bound a request before reading. Reads and writes loop over partial
 * transfers and retry when a signal interrupts them.
 */
#include "engine/FastFile.h"

#include "model/esError.h"
#include "platform/MessageBoxService.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace sorlent {

FastFile::~FastFile()
{
    CloseFile();
}

std::int32_t FastFile::Open(const std::string& fileName, int flags)
{
    CloseFile();
    // O_CLOEXEC keeps the descriptor out of child processes. The 0644 mode only matters when
    // O_CREAT makes a new file.
    handle_ = ::open(fileName.c_str(), flags | O_CLOEXEC, 0644);
    pos_ = 1;
    eof_ = false;
    return handle_;
}

std::int32_t FastFile::OpenFileRead(const std::string& FileName)
{
    // Opened without blocking: opening a named pipe for reading would otherwise wait for a writer that may
    // never come. Only a regular file is read; its reads never block, so the flag can stay.
    Open(FileName, O_RDONLY | O_NONBLOCK);
    struct stat status
    { };
    // Sizes and positions are 32-bit, so a larger file fails here rather than wrapping.
    if (handle_ < 0 || ::fstat(handle_, &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_size > std::numeric_limits<std::int32_t>::max()) {
        CloseFile();
        // With a size of -1, GetBytes skips its size bound, but with no handle it still returns an
        // empty array.
        size_ = -1;
        return -1;
    }
    size_ = static_cast<std::int32_t>(status.st_size);
    return handle_;
}

std::int32_t FastFile::OpenFileWrite(const std::string& FileName)
{
    Open(FileName, O_WRONLY | O_CREAT | O_TRUNC);
    size_ = 0;
    return handle_;
}

void FastFile::CloseFile() noexcept
{
    if (handle_ >= 0)
        ::close(handle_);
    handle_ = -1;
}

std::int64_t FastFile::ReadInto(std::uint8_t* buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const auto got = ::read(handle_, buffer + done, count - done);
        // A read interrupted by a signal is tried again rather than counted as a failure.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        // A return of zero is the end of the file. The shorter count read so far is returned.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

Bytes FastFile::GetBytes(std::int32_t NumberofBytes)
{
    if (NumberofBytes < 0 || (size_ >= 0 && NumberofBytes > size_))
        throw esError(esErrorNumber::InvalidArgument,
            "Cannot read " + std::to_string(NumberofBytes) + " bytes at position " + std::to_string(pos_)
                + " of a file of " + std::to_string(size_) + " bytes");
    // The check above bounds this allocation by the file size. The extra element is the trailing
    // zero that callers get.
    Bytes buffer(static_cast<std::size_t>(NumberofBytes) + 1, 0);
    if (handle_ < 0)
        return {};
    auto read = ReadInto(buffer.data(), static_cast<std::size_t>(NumberofBytes));
    if (read < 0) {
        ShowMessage("Warning: Error reading bytes from file at position " + std::to_string(pos_));
        buffer.assign(buffer.size(), 0);
        read = 0;
    }
    bytesMoved_ = read;
    pos_ += static_cast<std::int32_t>(read);
    // For example, with a size of 10 and pos 1, reading 10 bytes gives pos 11, which is past 10,
    // so the flag is set. A short read also sets it.
    eof_ = pos_ > size_ || read < NumberofBytes;
    return buffer;
}

std::optional<Bytes> FastFile::ReadExactly(std::size_t count)
{
    // With 1-based positions, a size of 10 at pos 4 leaves 7 bytes (4 through 10). A pos past the
    // size leaves 0.
    const auto remaining = size_ >= pos_ ? static_cast<std::size_t>(size_ - pos_ + 1) : 0;
    if (handle_ < 0 || count > remaining)
        return std::nullopt;
    Bytes buffer(count);
    if (!ReadExactlyInto(buffer))
        return std::nullopt;
    return buffer;
}

bool FastFile::ReadExactlyInto(std::span<std::uint8_t> buffer)
{
    const auto remaining = size_ >= pos_ ? static_cast<std::size_t>(size_ - pos_ + 1) : 0;
    if (handle_ < 0 || buffer.size() > remaining)
        return false;
    const auto read = ReadInto(buffer.data(), buffer.size());
    bytesMoved_ = std::max<std::int64_t>(read, 0);
    if (read != static_cast<std::int64_t>(buffer.size()))
        return false;
    pos_ += static_cast<std::int32_t>(buffer.size());
    eof_ = pos_ > size_;
    return true;
}

bool FastFile::WriteBytes(const Bytes& ByteArr)
{
    bytesMoved_ = 0;
    if (handle_ < 0)
        return ByteArr.empty();
    std::size_t done = 0;
    while (done < ByteArr.size()) {
        const auto written = ::write(handle_, ByteArr.data() + done, ByteArr.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        // A zero-byte write ends the loop, so it cannot spin forever.
        if (written <= 0)
            break;
        done += static_cast<std::size_t>(written);
    }
    bytesMoved_ = static_cast<std::int64_t>(done);
    return done == ByteArr.size();
}

void FastFile::SeekPos(std::int32_t newPos)
{
    if (handle_ >= 0)
        ::lseek(handle_, static_cast<off_t>(newPos) - 1, SEEK_SET);
    pos_ = newPos;
}

} // namespace sorlent
