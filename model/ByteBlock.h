#pragma once

#include "model/Bytes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace sorlent {

/// The memory that byte blocks are parts of: a run of bytes shared by the blocks cut from it. It counts its
/// own users (SharedByteBuffer), so that a block that shares it costs one pointer rather than two.
class ByteBuffer final
{
public:
    explicit ByteBuffer(Bytes bytes) noexcept
        : bytes_(std::move(bytes))
        , data_(bytes_.data())
        , size_(bytes_.size())
    { }
    /// `size` bytes whose values are left to the writer: a file's image is read straight into them, and
    /// clearing them first would be one more pass over a large block of fresh memory.
    explicit ByteBuffer(std::size_t size);
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ~ByteBuffer();

    [[nodiscard]] const std::uint8_t* data() const noexcept { return data_; }
    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    /// The bytes, for writing by the buffer's only user.
    [[nodiscard]] std::span<std::uint8_t> Writable() noexcept { return { data_, size_ }; }

private:
    friend class SharedByteBuffer;
    Bytes bytes_; ///< the bytes of a buffer made from Bytes; empty for one made by size
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::atomic<std::size_t> uses_ { 0 };
};

/// A share of a ByteBuffer: the buffer goes with its last share.
class SharedByteBuffer
{
public:
    SharedByteBuffer() noexcept = default;
    /// A new buffer holding `bytes`, with this share its only user.
    [[nodiscard]] static SharedByteBuffer Make(Bytes bytes);
    /// A new buffer of `size` bytes not yet written, with this share its only user.
    [[nodiscard]] static SharedByteBuffer Make(std::size_t size);

    SharedByteBuffer(const SharedByteBuffer& other) noexcept
        : buffer_(other.buffer_)
    {
        Hold();
    }
    SharedByteBuffer(SharedByteBuffer&& other) noexcept
        : buffer_(std::exchange(other.buffer_, nullptr))
    { }
    SharedByteBuffer& operator=(const SharedByteBuffer& other) noexcept
    {
        SharedByteBuffer copy(other);
        std::swap(buffer_, copy.buffer_);
        return *this;
    }
    SharedByteBuffer& operator=(SharedByteBuffer&& other) noexcept
    {
        SharedByteBuffer taken(std::move(other));
        std::swap(buffer_, taken.buffer_);
        return *this;
    }
    ~SharedByteBuffer() { Release(); }

    [[nodiscard]] ByteBuffer* get() const noexcept { return buffer_; }
    [[nodiscard]] ByteBuffer* operator->() const noexcept { return buffer_; }
    explicit operator bool() const noexcept { return buffer_ != nullptr; }
    /// How many shares the buffer has; 0 for none.
    [[nodiscard]] std::size_t use_count() const noexcept
    {
        return buffer_ ? buffer_->uses_.load(std::memory_order_acquire) : 0;
    }
    friend bool operator==(const SharedByteBuffer& a, const SharedByteBuffer& b) noexcept
    {
        return a.buffer_ == b.buffer_;
    }

private:
    ByteBuffer* buffer_ = nullptr;

    void Hold() const noexcept
    {
        if (buffer_)
            buffer_->uses_.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() noexcept;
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
    ByteBlock(SharedByteBuffer buffer, std::size_t offset, std::size_t size) noexcept;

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
    // A share that counts in the buffer, and an offset and a size of 32 bits rather than a pointer and a
    // size: 16 bytes, since a file unpacked whole holds millions of blocks. A buffer holds at most 4 GiB (a
    // data file's offsets are 32-bit numbers).
    SharedByteBuffer buffer_;
    std::uint32_t offset_ = 0;
    std::uint32_t size_ = 0;
};

} // namespace sorlent
