#pragma once

#include "model/Bytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sorlent {

/// Binary reading and writing of one file at a time, with a 1-based position and an end-of-file flag.
/// Each read or write is one request for the whole block; there is no buffering of its own.
class FastFile
{
public:
    FastFile() = default;
    ~FastFile();
    FastFile(const FastFile&) = delete;
    FastFile& operator=(const FastFile&) = delete;

    /// Opens an existing regular file for reading: Size is its size (-1 when the open failed), pos 1.
    /// Returns the handle, -1 on failure. Anything else (a folder, a named pipe, a device) fails at once,
    /// without waiting for a writer. A file already open is closed first.
    std::int32_t OpenFileRead(const std::string& FileName);
    /// Creates or truncates a file for writing: Size 0, pos 1. Returns the handle, -1 on failure.
    std::int32_t OpenFileWrite(const std::string& FileName);
    void CloseFile() noexcept;
    [[nodiscard]] bool IsOpen() const noexcept { return handle_ >= 0; }

    /// Reads the next `NumberofBytes` bytes and returns them followed by one extra 0 element; bytes the
    /// file does not have are zeros and set the end-of-file flag. No open file gives an empty array.
    /// A negative count, or one larger than the file, raises esError instead of allocating.
    [[nodiscard]] Bytes GetBytes(std::int32_t NumberofBytes);
    /// Reads exactly `count` bytes, or nothing when the file has fewer left or the read fails.
    [[nodiscard]] std::optional<Bytes> ReadExactly(std::size_t count);
    /// Reads exactly `buffer.size()` bytes into `buffer`, for readers that fill one buffer again and again.
    /// False, with pos unchanged, when the file has fewer left or the read fails.
    [[nodiscard]] bool ReadExactlyInto(std::span<std::uint8_t> buffer);

    /// Writes the whole array at the current position. False when the file is not open or the write
    /// failed or was short. pos and Size are not changed.
    [[nodiscard]] bool WriteBytes(const Bytes& ByteArr);

    /// Moves to the 1-based position `newPos`.
    void SeekPos(std::int32_t newPos);

    [[nodiscard]] std::int32_t pos() const noexcept { return pos_; }
    void setPos(std::int32_t value) noexcept { pos_ = value; }
    [[nodiscard]] std::int32_t Size() const noexcept { return size_; }
    void setSize(std::int32_t value) noexcept { size_ = value; }
    /// The last read reached or passed the end of the file. (Named so because EOF is a C macro.)
    [[nodiscard]] bool AtEOF() const noexcept { return eof_; }
    void setAtEOF(bool value) noexcept { eof_ = value; }
    /// The number of bytes the last read or write moved.
    [[nodiscard]] std::int64_t BytesMoved() const noexcept { return bytesMoved_; }

private:
    std::int32_t Open(const std::string& fileName, int flags);
    /// Reads up to `count` bytes into `buffer`; returns the number read, or -1 when the read failed.
    std::int64_t ReadInto(std::uint8_t* buffer, std::size_t count);

    int handle_ = -1;
    std::int32_t size_ = 0;
    std::int32_t pos_ = 1;
    bool eof_ = false;
    std::int64_t bytesMoved_ = 0;
};

} // namespace sorlent
