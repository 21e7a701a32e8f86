#pragma once

#include "model/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace sorlent {

/// The memory that byte blocks are parts of: a run of bytes shared by the blocks cut from it.
class ByteBuffer final
{
public:
    explicit ByteBuffer(Bytes bytes) noexcept
        : bytes_(std::move(bytes))
    { }
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    [[nodiscard]] const std::uint8_t* data() const noexcept { return bytes_.data(); }
    [[nodiscard]] std::size_t size() const noexcept { return bytes_.size(); }
    /// The bytes, for writing by the buffer's only user.
    [[nodiscard]] Bytes& Owned() noexcept { return bytes_; }

private:
    Bytes bytes_;
};

/// Bytes that may be a part of a larger buffer shared with other blocks: a record's body inside the image
/// of the file it was read from, a subrecord's data inside that body, a field's bytes inside that. Making
/// a part copies nothing and allocates nothing; the buffer lives as long as any block of it does, so a
/// block stays valid after the file it came from is closed.
///
/// A block behaves as a value: writing through MutableData gives it bytes of its own first unless it is
/// the buffer's only user, so no other block ever sees the change. Assigning Bytes makes a block that owns
/// them.
class ByteBlock
{
public:
    using value_type = std::uint8_t;
    using size_type = std::size_t;
    using const_iterator = const std::uint8_t*;
    using iterator = const_iterator;

    ByteBlock() noexcept = default;
    ByteBlock(Bytes bytes);
    ByteBlock(std::initializer_list<std::uint8_t> bytes)
        : ByteBlock(Bytes(bytes))
    { }
    /// `size` bytes of `buffer` from `offset` on; the caller has checked that the buffer holds them.
    ByteBlock(std::shared_ptr<ByteBuffer> buffer, std::size_t offset, std::size_t size) noexcept;

    /// `size` bytes of this block from `offset` on, sharing its buffer; cut to what the block holds.
    [[nodiscard]] ByteBlock Part(std::size_t offset, std::size_t size) const noexcept;
    /// This block with the `count` bytes in front of it in its buffer; nothing when the buffer has fewer
    /// there.
    [[nodiscard]] std::optional<ByteBlock> WithBytesBefore(std::size_t count) const noexcept;
    /// This block with the `count` bytes after it in its buffer; nothing when the buffer has fewer there.
    [[nodiscard]] std::optional<ByteBlock> WithBytesAfter(std::size_t count) const noexcept;
    /// True when `next` continues this block in the same buffer, so that both together are one part of it.
    [[nodiscard]] bool IsFollowedBy(const ByteBlock& next) const noexcept;
    /// This block and `next`, which must follow it (IsFollowedBy), as one block.
    [[nodiscard]] ByteBlock JoinedWith(const ByteBlock& next) const noexcept;
    /// The buffer the block is a part of; none for an empty block.
    [[nodiscard]] const ByteBuffer* Buffer() const noexcept { return buffer_.get(); }
    /// True when both are parts of one buffer.
    [[nodiscard]] bool SharesBufferWith(const ByteBlock& other) const noexcept
    {
        return buffer_ && buffer_ == other.buffer_;
    }

    [[nodiscard]] const std::uint8_t* data() const noexcept
    {
        return buffer_ ? buffer_->data() + offset_ : nullptr;
    }
    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
    [[nodiscard]] const_iterator begin() const noexcept { return data(); }
    [[nodiscard]] const_iterator end() const noexcept { return data() + size_; }
    [[nodiscard]] std::uint8_t operator[](std::size_t i) const noexcept { return data()[i]; }
    [[nodiscard]] std::span<const std::uint8_t> span() const noexcept { return { data(), size_ }; }
    operator std::span<const std::uint8_t>() const noexcept { return span(); }
    /// One zero byte: the placeholder a record or subrecord holds while its content is elsewhere. Every
    /// placeholder shares one buffer.
    [[nodiscard]] static ByteBlock ZeroByte();

    /// A copy of the bytes.
    operator Bytes() const { return Bytes(begin(), end()); }

    /// The bytes for writing: copied first into a buffer of the block's own unless it is its buffer's only
    /// user and covers it all.
    [[nodiscard]] std::uint8_t* MutableData();
    /// Makes the block `count` bytes of `value`, in a buffer of its own.
    void assign(std::size_t count, std::uint8_t value);
    /// Makes the block a copy of the bytes from `first` to `last`, in a buffer of its own.
    template <class Iterator> void assign(Iterator first, Iterator last)
    {
        *this = ByteBlock(Bytes(first, last));
    }
    /// Cuts the block to its first `count` bytes, or adds zero bytes up to `count` (in a buffer of its own).
    void resize(std::size_t count);

    friend bool operator==(const ByteBlock& a, const ByteBlock& b) noexcept;
    friend bool operator==(const ByteBlock& a, const Bytes& b) noexcept;

private:
    // An offset and a size of 32 bits rather than a pointer and a size: a file unpacked whole holds millions
    // of blocks. A buffer holds at most 4 GiB (a data file's offsets are 32-bit numbers).
    std::shared_ptr<ByteBuffer> buffer_;
    std::uint32_t offset_ = 0;
    std::uint32_t size_ = 0;
};

} // namespace sorlent
