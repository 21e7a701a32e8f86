#include "model/ByteBlock.h"

#include <gtest/gtest.h>

#include <memory>

namespace sorlent {
namespace {

Bytes Numbered(std::size_t count)
{
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

// Parts share their buffer; writing through one gives it bytes of its own, so that neither the whole nor
// another part sees the change, and a part keeps its bytes after every other block of the buffer is gone.
TEST(ByteBlock, writingThroughAPartLeavesTheBlocksThatShareItsBufferAlone)
{
    auto whole = std::make_unique<ByteBlock>(Numbered(16));
    auto part = whole->Part(4, 8);
    const auto other = whole->Part(4, 8);
    ASSERT_TRUE(part.SharesBufferWith(*whole));
    EXPECT_EQ(part.data(), whole->data() + 4);

    part.MutableData()[0] = 99;
    EXPECT_FALSE(part.SharesBufferWith(*whole));
    EXPECT_EQ((*whole)[4], 4);
    EXPECT_EQ(other[0], 4);
    EXPECT_EQ(part[0], 99);
    EXPECT_EQ(part[7], 11);

    whole.reset();
    EXPECT_EQ(other, (Bytes { 4, 5, 6, 7, 8, 9, 10, 11 }));
}

// The only user of a buffer that covers all of it writes in place; once a copy shares the buffer, a write
// copies first. Blocks made from bytes, joined parts and grown parts keep to the buffer's bounds.
TEST(ByteBlock, onlyTheSoleUserOfAWholeBufferWritesInPlace)
{
    ByteBlock block(Numbered(8));
    const auto* before = block.data();
    block.MutableData()[1] = 50;
    EXPECT_EQ(block.data(), before);

    auto copy = block;
    copy.MutableData()[1] = 60;
    EXPECT_NE(copy.data(), block.data());
    EXPECT_EQ(block[1], 50);
    EXPECT_EQ(copy[1], 60);

    const auto front = block.Part(0, 3);
    const auto back = block.Part(3, 5);
    ASSERT_TRUE(front.IsFollowedBy(back));
    EXPECT_EQ(front.JoinedWith(back), block);
    EXPECT_FALSE(back.WithBytesAfter(1).has_value());
    EXPECT_EQ(back.WithBytesBefore(3).value(), block);
    EXPECT_FALSE(front.WithBytesBefore(1).has_value());
}

TEST(ByteBlock, placeholdersShareOneZeroByteAndEmptyBlocksHoldNoBuffer)
{
    const auto a = ByteBlock::ZeroByte();
    const auto b = ByteBlock::ZeroByte();
    EXPECT_TRUE(a.SharesBufferWith(b));
    EXPECT_EQ(a, (Bytes { 0 }));
    EXPECT_EQ(ByteBlock(Bytes()).Buffer(), nullptr);
    EXPECT_EQ(ByteBlock().data(), nullptr);
}

} // namespace
} // namespace sorlent
