#include "engine/RecordReader.h"

#include "engine/FastFile.h"

#include <algorithm>
#include <span>

namespace sorlent {

RecordReader::RecordReader(FastFile& file, std::size_t blockSize)
    : file_(file)
    , blockSize_(std::max<std::size_t>(blockSize, RecordHeaderSize))
{ }

std::int64_t RecordReader::FileBytesLeft() const noexcept
{
    return std::max<std::int64_t>(std::int64_t { file_.Size() } - file_.pos() + 1, 0);
}

std::int64_t RecordReader::Position() const noexcept
{
    return std::int64_t { file_.pos() } - static_cast<std::int64_t>(filled_ - pos_);
}

bool RecordReader::Ensure(std::size_t count)
{
    const auto held = filled_ - pos_;
    if (held >= count)
        return true;
    const auto left = static_cast<std::size_t>(FileBytesLeft());
    if (held + left < count)
        return false;
    // The bytes not handed out move to the front; one read brings at least what is missing, and a whole
    // block when the file has that much. The buffer is kept from read to read.
    const auto wanted = std::max(count - held, std::min(blockSize_, left));
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
        buffer_.begin() + static_cast<std::ptrdiff_t>(filled_), buffer_.begin());
    pos_ = 0;
    filled_ = held;
    if (buffer_.size() < held + wanted)
        buffer_.resize(held + wanted);
    if (!file_.ReadExactlyInto(std::span(buffer_).subspan(held, wanted)))
        return false;
    filled_ += wanted;
    return true;
}

RecordReader::Status RecordReader::Next(RecordHeader& header, Bytes& body, std::string& damage)
{
    const auto remaining = std::int64_t { static_cast<std::int64_t>(filled_ - pos_) } + FileBytesLeft();
    if (remaining == 0)
        return Status::End;
    if (remaining < RecordHeaderSize) {
        damage = "is cut off: only " + std::to_string(remaining)
            + " bytes are left, too few for a record header";
        return Status::Damaged;
    }
    if (!Ensure(RecordHeaderSize)) {
        damage = "could not be read";
        return Status::Damaged;
    }
    header = *RecordHeader::Read(std::span(buffer_).subspan(pos_, RecordHeaderSize));
    const auto bodyBytes = remaining - RecordHeaderSize;
    if (header.Size < 0) {
        damage = "of type '" + header.RecordType + "' declares the size " + std::to_string(header.Size);
        return Status::Damaged;
    }
    if (header.Size > bodyBytes) {
        damage = "of type '" + header.RecordType + "' declares " + std::to_string(header.Size)
            + " bytes, but only " + std::to_string(bodyBytes) + " follow its header";
        return Status::Damaged;
    }
    const auto size = static_cast<std::size_t>(header.Size);
    if (!Ensure(RecordHeaderSize + size)) {
        damage = "of type '" + header.RecordType + "' could not be read";
        return Status::Damaged;
    }
    const auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(pos_ + RecordHeaderSize);
    body.assign(first, first + static_cast<std::ptrdiff_t>(size));
    pos_ += RecordHeaderSize + size;
    return Status::Record;
}

} // namespace sorlent
