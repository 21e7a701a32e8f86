#include "model/ByteBlock.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace sorlent {

ByteBlock::ByteBlock(Bytes bytes)
{
    if (bytes.empty())
        return;
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A block of bytes holds at most 4 GiB");
    size_ = static_cast<std::uint32_t>(bytes.size());
    buffer_ = std::make_shared<ByteBuffer>(std::move(bytes));
}

ByteBlock::ByteBlock(std::shared_ptr<ByteBuffer> buffer, std::size_t offset, std::size_t size) noexcept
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
    if (offset > size_ || !buffer_)
        return part;
    part.buffer_ = buffer_;
    part.offset_ = offset_ + static_cast<std::uint32_t>(offset);
    part.size_ = static_cast<std::uint32_t>(std::min<std::size_t>(size, size_ - offset));
    return part;
}

std::optional<ByteBlock> ByteBlock::WithBytesBefore(std::size_t count) const noexcept
{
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
    joined.size_ += next.size_;
    return joined;
}

std::uint8_t* ByteBlock::MutableData()
{
    if (!buffer_ || buffer_.use_count() != 1 || offset_ != 0 || size_ != buffer_->size())
        *this = ByteBlock(Bytes(begin(), end()));
    return buffer_ ? buffer_->Owned().data() : nullptr;
}

void ByteBlock::assign(std::size_t count, std::uint8_t value)
{
    *this = ByteBlock(Bytes(count, value));
}

void ByteBlock::resize(std::size_t count)
{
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
