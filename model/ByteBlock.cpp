#include "model/ByteBlock.h"

#include <algorithm>
#include <cstring>

namespace sorlent {

ByteBlock::ByteBlock(Bytes bytes)
{
    if (bytes.empty())
        return;
    buffer_ = std::make_shared<Bytes>(std::move(bytes));
    first_ = buffer_->data();
    size_ = buffer_->size();
}

ByteBlock::ByteBlock(std::shared_ptr<Bytes> buffer, std::size_t offset, std::size_t size) noexcept
    : buffer_(std::move(buffer))
    , first_(buffer_ ? buffer_->data() + offset : nullptr)
    , size_(buffer_ ? size : 0)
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
    part.first_ = first_ + offset;
    part.size_ = std::min(size, size_ - offset);
    return part;
}

std::optional<ByteBlock> ByteBlock::WithBytesBefore(std::size_t count) const noexcept
{
    if (!buffer_ || static_cast<std::size_t>(first_ - buffer_->data()) < count)
        return std::nullopt;
    ByteBlock grown = *this;
    grown.first_ -= count;
    grown.size_ += count;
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
    if (!buffer_ || buffer_.use_count() != 1 || first_ != buffer_->data() || size_ != buffer_->size())
        *this = ByteBlock(Bytes(begin(), end()));
    return buffer_ ? buffer_->data() : nullptr;
}

void ByteBlock::assign(std::size_t count, std::uint8_t value)
{
    *this = ByteBlock(Bytes(count, value));
}

void ByteBlock::resize(std::size_t count)
{
    if (count <= size_) {
        size_ = count;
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
