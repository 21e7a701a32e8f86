#pragma once

#include "engine/DataFileFormat.h"
#include "model/ByteBlock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace sorlent {

class FastFile;

/// Reads the records of a data file one after another through its FastFile, in large blocks rather than
/// two reads per record. Every record header is checked against the bytes the file has left before its
/// body is read, so a damaged size is described instead of causing a huge allocation or a read past the
/// end; a record is handed out only when its type is a record type and its subrecords fill it exactly, so
/// that a size that shrank or grew inside the file stops the reading at that record.
///
/// A body handed out as a ByteBlock is a part of the reader's buffer, not a copy: with a block size of at
/// least the file's size the buffer is the image of the whole file, read at once, and every body is a part
/// of it. A buffer that blocks still share is never written again; the reader goes on in a new one.
class RecordReader
{
public:
    enum class Status
    {
        Record, ///< a whole record was read
        End, ///< the file has no byte left
        Damaged, ///< the bytes left hold no whole record; the reading cannot go on
    };

    /// `file` is open for reading at position 1 and is used by this reader alone while it lives.
    explicit RecordReader(FastFile& file, std::size_t blockSize = DefaultBlockSize);

    /// Reads the next record's header into `header` and its Size body bytes into `body`. When the result
    /// is Damaged, `damage` says what is wrong (after "the record ", e.g. "declares 500 bytes, but only 20
    /// follow its header") and nothing more can be read.
    [[nodiscard]] Status Next(RecordHeader& header, ByteBlock& body, std::string& damage);
    /// As above, the body copied.
    [[nodiscard]] Status Next(RecordHeader& header, Bytes& body, std::string& damage);

    /// The 1-based position in the file of the next byte not yet handed out.
    [[nodiscard]] std::int64_t Position() const noexcept;

    static constexpr std::size_t DefaultBlockSize = std::size_t { 1 } << 20;

private:
    /// Makes `count` bytes available from pos_ on; False when the file has fewer left or a read failed.
    [[nodiscard]] bool Ensure(std::size_t count);
    [[nodiscard]] std::int64_t FileBytesLeft() const noexcept;

    FastFile& file_;
    std::size_t blockSize_;
    /// Bytes read from the file, the first filled_ of them valid; shared with the bodies handed out.
    SharedByteBuffer buffer_ = SharedByteBuffer::Make(Bytes());
    std::size_t filled_ = 0;
    std::size_t pos_ = 0; ///< the next byte of buffer_ to hand out
};

} // namespace sorlent
