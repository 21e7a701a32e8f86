#pragma once

#include "platform/LargePages.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace sorlent {

/// Hands out index entries made many at a time in one block, so that a load of a large file makes a few
/// large blocks rather than one small allocation per record. An entry is shared like one made alone: the
/// block lives as long as any of its entries does, whether or not the slab does.
template <class T> class EntrySlab
{
public:
    /// Makes room for `count` more entries in one block.
    void Reserve(std::size_t count)
    {
        if (size_ - used_ >= count)
            return;
        block_ = std::make_shared<T[]>(count);
        AdviseLargePages(block_.get(), count * sizeof(T));
        size_ = count;
        used_ = 0;
    }

    /// A fresh entry, default-made.
    [[nodiscard]] std::shared_ptr<T> Next()
    {
        if (used_ == size_)
            Reserve(std::clamp(size_ * 2, SmallestBlock, LargestGrowth));
        return std::shared_ptr<T>(block_, &block_[used_++]);
    }

    /// Lets go of the block: entries handed out stay valid; the next ones come from a new block.
    void Release() noexcept
    {
        block_.reset();
        size_ = used_ = 0;
    }

private:
    static constexpr std::size_t SmallestBlock = 256;
    static constexpr std::size_t LargestGrowth = 65536;
    std::shared_ptr<T[]> block_;
    std::size_t size_ = 0;
    std::size_t used_ = 0;
};

} // namespace sorlent
