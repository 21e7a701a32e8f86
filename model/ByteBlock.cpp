/*
 * Implements the reference-counted byte buffers and the blocks that view parts of them. A
 * SharedByteBuffer keeps its share count inside the ByteBuffer it points at: Make starts it at 1,
 * and Release frees the buffer when the last share goes. A ByteBlock holds one share plus a 32-bit
 * offset and size. Cutting, growing and joining blocks change only those numbers, while
 * MutableData, assign and resize first move the block into a buffer of its own.
 */
#include "model/ByteBlock.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace sorlent {

// The memory from new[] is not cleared, and a zero size leaves data() null.
ByteBuffer::ByteBuffer(std::size_t size)
    : data_(size > 0 ? new std::uint8_t[size] : nullptr)
    , size_(size)
{ }

ByteBuffer::~ByteBuffer()
{
    // A buffer made from Bytes points into its own vector, which frees itself.
    if (data_ != bytes_.data())
        delete[] data_;
}

SharedByteBuffer SharedByteBuffer::Make(Bytes bytes)
{
    SharedByteBuffer share;
    share.buffer_ = new ByteBuffer(std::move(bytes));
    share.buffer_->uses_.store(1, std::memory_order_relaxed);
    return share;
}

SharedByteBuffer SharedByteBuffer::Make(std::size_t size)
{
    SharedByteBuffer share;
    share.buffer_ = new ByteBuffer(size);
    share.buffer_->uses_.store(1, std::memory_order_relaxed);
    return share;
}

void SharedByteBuffer::Release() noexcept
{
    // fetch_sub returns the count before the drop, so 1 means this was the last share.
    if (buffer_ && buffer_->uses_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete buffer_;
    buffer_ = nullptr;
}

ByteBlock::ByteBlock(Bytes bytes)
{
    if (bytes.empty())
        return;
    // Offsets and sizes are 32-bit, so a larger vector would wrap them.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A block of bytes holds at most 4 GiB");
    size_ = static_cast<std::uint32_t>(bytes.size());
    buffer_ = SharedByteBuffer::Make(std::move(bytes));
}

ByteBlock::ByteBlock(SharedByteBuffer buffer, std::size_t offset, std::size_t size) noexcept
    : buffer_(std::move(buffer))
    , offset_(buffer_ ? static_cast<std::uint32_t>(offset) : 0)
    , size_(buffer_ ? static_cast<std::uint32_t>(size) : 0)
{ }

ByteBlock ByteBlock::ZeroByte()
{
    static const ByteBlock zero(Bytes(1, 0));
    return zero;
}

ByteBlock ByteBlock::Part(std::size_t offset, std::size_t size) const noexcept
{
    ByteBlock part;
    // An offset equal to the size gives an empty part that still shares the buffer; for example, a
    // 10-byte block at offset 4 cut with Part(6, 100) becomes offset 10, size 4.
    if (offset > size_ || !buffer_)
        return part;
    part.buffer_ = buffer_;
    part.offset_ = offset_ + static_cast<std::uint32_t>(offset);
    part.size_ = static_cast<std::uint32_t>(std::min<std::size_t>(size, size_ - offset));
    return part;
}

std::optional<ByteBlock> ByteBlock::WithBytesBefore(std::size_t count) const noexcept
{
    // For example, offset_ 3 allows a count of at most 3, which gives offset 0.
    if (!buffer_ || offset_ < count)
        return std::nullopt;
    ByteBlock grown = *this;
    grown.offset_ -= static_cast<std::uint32_t>(count);
    grown.size_ += static_cast<std::uint32_t>(count);
    return grown;
}

std::optional<ByteBlock> ByteBlock::WithBytesAfter(std::size_t count) const noexcept
{
    if (!buffer_ || buffer_->size() - (std::size_t { offset_ } + size_) < count)
        return std::nullopt;
    ByteBlock grown = *this;
    grown.size_ += static_cast<std::uint32_t>(count);
    return grown;
}

bool ByteBlock::IsFollowedBy(const ByteBlock& next) const noexcept
{
    return SharesBufferWith(next) && end() == next.begin();
}

ByteBlock ByteBlock::JoinedWith(const ByteBlock& next) const noexcept
{
    ByteBlock joined = *this;
    // Only the size grows, so `next` must truly follow this block.
    joined.size_ += next.size_;
    return joined;
}

std::uint8_t* ByteBlock::MutableData()
{
    // A part, or one of several shares, is copied before writing; an empty block gets no buffer,
    // so null is returned.
    if (!buffer_ || buffer_.use_count() != 1 || offset_ != 0 || size_ != buffer_->size())
        *this = ByteBlock(Bytes(begin(), end()));
    return buffer_ ? buffer_->Writable().data() : nullptr;
}

void ByteBlock::assign(std::size_t count, std::uint8_t value)
{
    *this = ByteBlock(Bytes(count, value));
}

void ByteBlock::resize(std::size_t count)
{
    // Shrinking keeps the shared buffer; the cut bytes stay in it unseen.
    if (count <= size_) {
        size_ = static_cast<std::uint32_t>(count);
        return;
    }
    Bytes grown(begin(), end());
    grown.resize(count, 0);
    *this = ByteBlock(std::move(grown));
}

bool operator==(const ByteBlock& a, const ByteBlock& b) noexcept
{
    return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

bool operator==(const ByteBlock& a, const Bytes& b) noexcept
{
    return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

} // namespace sorlent
