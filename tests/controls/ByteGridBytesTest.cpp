/*
 * Tests the byte grid's byte store and its cell geometry. ByteGridBytes loads a vector, shows its
 * first bytes in rows of ten, and takes edits through decimal, character and zero commits, each of
 * which reports an Outcome. Undo brings the shown bytes back to the loaded ones. ByteGridGeometry
 * maps an offset to one cell on the byte side and one on the character side, and back. Load cases
 * and decimal commits run as parameterised tables.
 */
#include "controls/ByteGridBytes.h"
#include "controls/ByteGridGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorlent::test {
namespace {

using Side = ByteGridGeometry::Side;
using Outcome = ByteCommit::Outcome;

// Byte i is i*7+3 cut to eight bits, for example 283 becomes 27 at index 40. Because 7 and 256
// share no factor, values repeat only every 256 bytes, so a wrong slice shows up.
std::vector<std::uint8_t> Counting(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// ---- Loading: rows, cells past the end, the cut at MaxBytes, undo --------------------------------------

struct LoadRow
{
    // Bytes passed to Load; Shown is the Size afterwards, and Rows and BytesInLastRow describe the
    // grid.
    std::size_t Given;
    std::int64_t Shown;
    int Rows;
    int BytesInLastRow;
};

class ByteGridLoad : public testing::TestWithParam<LoadRow>
{ };

TEST_P(ByteGridLoad, showsTheFirstBytesInRowsOfTenAndUndoesToThem)
{
    const LoadRow& row = GetParam();
    ByteGridBytes bytes;
    bytes.Load(Counting(row.Given));
    EXPECT_EQ(bytes.Size(), row.Shown);
    EXPECT_EQ(bytes.RowCount(), row.Rows);
    EXPECT_EQ(bytes.Loaded().size(), row.Given) << "the whole array is kept for undo";

    // The last row holds BytesInLastRow bytes; its other cells hold none and refuse edits.
    const std::int64_t lastRowStart = ByteGridGeometry::RowOffset(std::max(row.Rows - 1, 0));
    for (int i = 0; i < ByteGridGeometry::BytesPerRow; ++i) {
        const std::int64_t offset = lastRowStart + i;
        EXPECT_EQ(bytes.Holds(offset), i < row.BytesInLastRow) << "offset " << offset;
        // StoreZero stores only where Holds is true, so both follow the same cut.
        EXPECT_EQ(bytes.StoreZero(offset).Stored(), i < row.BytesInLastRow) << "offset " << offset;
    }

    bytes.Undo();
    const auto given = Counting(row.Given);
    // After Undo, Current holds only the first Shown bytes of what was loaded, not the whole kept
    // array.
    const std::vector<std::uint8_t> expected(given.begin(), given.begin() + row.Shown);
    EXPECT_EQ(bytes.Current(), expected);
}

// With 11 bytes there is one full row and a second row holding 1 byte. With 65537 bytes, 65536 are
// shown as 6553 full rows plus one row of 6, which makes 6554 rows.
INSTANTIATE_TEST_SUITE_P(Counts, ByteGridLoad,
    testing::Values(LoadRow { 0, 0, 0, 0 }, LoadRow { 1, 1, 1, 1 }, LoadRow { 10, 10, 1, 10 },
        LoadRow { 11, 11, 2, 1 }, LoadRow { 65537, 65536, 6554, 6 }));

TEST(ByteGridBytes, anEditChangesTheShownBytesOnlyUntilUndo)
{
    ByteGridBytes bytes;
    bytes.Load({ 1, 2, 3 });
    // The edit changes Current only; Loaded keeps the original bytes.
    ASSERT_TRUE(bytes.CommitDecimal(1, "200").Stored());
    EXPECT_EQ(bytes.Current(), (std::vector<std::uint8_t> { 1, 200, 3 }));
    EXPECT_EQ(bytes.Loaded(), (std::vector<std::uint8_t> { 1, 2, 3 }));
    bytes.Undo();
    EXPECT_EQ(bytes.Current(), (std::vector<std::uint8_t> { 1, 2, 3 }));
}

// ---- Commits ----------------------------------------------------------------------------------------------

struct DecimalRow
{
    // The text typed into the cell.
    const char* Typed;
    Outcome Result;
    std::uint8_t Stored; ///< the byte afterwards (it starts at 9)
};

class ByteGridDecimalCommit : public testing::TestWithParam<DecimalRow>
{ };

TEST_P(ByteGridDecimalCommit, storesTheValueCutTo255)
{
    const DecimalRow& row = GetParam();
    ByteGridBytes bytes;
    bytes.Load({ 9 });
    const ByteCommit commit = bytes.CommitDecimal(0, row.Typed);
    EXPECT_EQ(commit.Result, row.Result);
    // Value is compared only for a stored commit; otherwise only the byte left in place is
    // checked.
    if (commit.Stored()) {
        EXPECT_EQ(commit.Value, row.Stored);
    }
    EXPECT_EQ(bytes.Current()[0], row.Stored);
}

// Values above 255 are stored as 255, even past the int32 range, and leading zeros are accepted.
// Empty text gives Empty and keeps 9. A sign, a leading space or trailing letters give Refused.
INSTANTIATE_TEST_SUITE_P(Typed, ByteGridDecimalCommit,
    testing::Values(DecimalRow { "300", Outcome::Stored, 255 }, DecimalRow { "255", Outcome::Stored, 255 },
        DecimalRow { "0", Outcome::Stored, 0 }, DecimalRow { "007", Outcome::Stored, 7 },
        DecimalRow { "000", Outcome::Stored, 0 }, DecimalRow { "99999999999", Outcome::Stored, 255 },
        DecimalRow { "", Outcome::Empty, 9 }, DecimalRow { "7x", Outcome::Refused, 9 },
        DecimalRow { "-1", Outcome::Refused, 9 }, DecimalRow { " 7", Outcome::Refused, 9 }));

TEST(ByteGridBytes, aCharacterCommitStoresItsCodeAndEmptyTextStoresZero)
{
    ByteGridBytes bytes;
    bytes.Load({ 9, 9, 9 });
    // A character is stored as its code and empty text stores 0, while nullopt is refused and
    // leaves 9.
    EXPECT_EQ(bytes.CommitCharacter(0, "A").Value, 'A');
    EXPECT_EQ(bytes.CommitCharacter(1, "").Result, Outcome::Stored);
    EXPECT_EQ(bytes.CommitCharacter(2, std::nullopt).Result, Outcome::Refused) << "not in the code page";
    EXPECT_EQ(bytes.Current(), (std::vector<std::uint8_t> { 'A', 0, 9 }));
}

TEST(ByteGridBytes, nothingIsStoredAtOrPastTheEnd)
{
    ByteGridBytes bytes;
    bytes.Load({ 1, 2 });
    // -1, the size itself and offsets beyond it are refused by each kind of commit.
    for (const std::int64_t offset : { std::int64_t { -1 }, std::int64_t { 2 }, std::int64_t { 9 } }) {
        EXPECT_EQ(bytes.CommitDecimal(offset, "5").Result, Outcome::Refused) << offset;
        EXPECT_EQ(bytes.CommitCharacter(offset, "a").Result, Outcome::Refused) << offset;
        EXPECT_EQ(bytes.StoreZero(offset).Result, Outcome::Refused) << offset;
    }
    EXPECT_EQ(bytes.Current(), (std::vector<std::uint8_t> { 1, 2 }));
}

TEST(ByteGridBytes, aZeroByteShowsAsABlank)
{
    // Only zero is replaced, by a space; other codes, high ones included, show as they are.
    EXPECT_EQ(ByteGridBytes::ShownCode(0), ' ');
    EXPECT_EQ(ByteGridBytes::ShownCode(','), ',');
    EXPECT_EQ(ByteGridBytes::ShownCode(0x80), 0x80);
}

// ---- Cells and offsets ----------------------------------------------------------------------------------

TEST(ByteGridGeometry, everyOffsetMapsToOneCellPerSideAndBack)
{
    // The row is offset divided by ten, each side's cell maps back to the same offset, and
    // PartnerColumn swaps between the two sides.
    for (const std::int64_t offset : { 0, 9, 10, 19, 65535 }) {
        for (const Side side : { Side::Byte, Side::Character }) {
            const auto cell = ByteGridGeometry::CellOf(offset, side);
            EXPECT_EQ(cell.Row, offset / 10);
            EXPECT_EQ(ByteGridGeometry::SideOf(cell.Column), side);
            EXPECT_EQ(ByteGridGeometry::OffsetAt(cell), offset);
        }
        const auto byteCell = ByteGridGeometry::CellOf(offset, Side::Byte);
        const auto characterCell = ByteGridGeometry::CellOf(offset, Side::Character);
        EXPECT_EQ(ByteGridGeometry::PartnerColumn(byteCell.Column), characterCell.Column);
        EXPECT_EQ(ByteGridGeometry::PartnerColumn(characterCell.Column), byteCell.Column);
    }
    // The offset column holds no byte, so it has no offset and no partner.
    EXPECT_EQ(ByteGridGeometry::OffsetAt({ 3, ByteGridGeometry::OffsetColumn }), std::nullopt);
    EXPECT_EQ(ByteGridGeometry::PartnerColumn(ByteGridGeometry::OffsetColumn), std::nullopt);
}

} // namespace
} // namespace sorlent::test
