#include "engine/RecordReader.h"

#include "engine/FastFile.h"
#include "platform/LargePages.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace sorlent {

namespace {

/// A buffer of `size` bytes, not yet written.
SharedByteBuffer NewBuffer(std::size_t size)
{
    auto buffer = SharedByteBuffer::Make(size);
    // For the image of a large file the page faults of filling it cost more than the read.
    AdviseLargePages(buffer->data(), size);
    return buffer;
}

} // namespace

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
    // block when the file has that much. The buffer is kept from read to read, unless bodies handed out
    // still use it: then the reading goes on in a new one.
    const auto wanted = std::max(count - held, std::min(blockSize_, left));
    const auto* from = buffer_->data();
    if (buffer_.use_count() > 1 || buffer_->size() < held + wanted) {
        auto fresh = NewBuffer(held + wanted);
        std::copy(from + pos_, from + filled_, fresh->Writable().begin());
        buffer_ = std::move(fresh);
    } else {
        std::copy(from + pos_, from + filled_, buffer_->Writable().begin());
    }
    pos_ = 0;
    filled_ = held;
    if (!file_.ReadExactlyInto(buffer_->Writable().subspan(held, wanted)))
        return false;
    filled_ += wanted;
    return true;
}

RecordReader::Status RecordReader::Next(RecordHeader& header, Bytes& body, std::string& damage)
{
    ByteBlock block;
    const auto status = Next(header, block, damage);
    if (status == Status::Record)
        body.assign(block.begin(), block.end());
    return status;
}

RecordReader::Status RecordReader::Next(RecordHeader& header, ByteBlock& body, std::string& damage)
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
    header = *RecordHeader::Read(std::span(buffer_->data() + pos_, RecordHeaderSize));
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
    body = ByteBlock(buffer_, pos_ + RecordHeaderSize, size);
    pos_ += RecordHeaderSize + size;
    return Status::Record;
}

} // namespace sorlent
