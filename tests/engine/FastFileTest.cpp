/*
 * Pins FastFile's behaviour as a reader or writer of one file at a time, whose positions start at
 * 1. GetBytes returns the requested count plus one trailing zero element, advances the position,
 * and pads with zeros past the end. ReadExactly returns nothing and stays put when too few bytes
 * remain. Failures show as -1 from opening, a size of -1, empty reads, false from writes, or an
 * esError for lengths that cannot fit in the file.
 */
#include "engine/FastFile.h"

#include "model/esError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace sorlent {
namespace {

class FastFileTest : public ::testing::Test
{
protected:
    test::TempDir folder;
    // Each test starts with a fresh folder holding ten bytes valued 1 through 10.
    std::string tenBytes = folder.Write("ten.bin", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }).string();
};

TEST_F(FastFileTest, readsWithOneBasedPositionsAndAnExtraElement)
{
    FastFile file;
    ASSERT_GE(file.OpenFileRead(tenBytes), 0);
    EXPECT_EQ(file.pos(), 1);
    EXPECT_EQ(file.Size(), 10);

    EXPECT_EQ(file.GetBytes(4), (Bytes { 1, 2, 3, 4, 0 }));
    EXPECT_EQ(file.pos(), 5);
    EXPECT_FALSE(file.AtEOF());

    EXPECT_EQ(file.GetBytes(6), (Bytes { 5, 6, 7, 8, 9, 10, 0 }));
    // After reading all ten bytes, the position is Size + 1 = 11, and that counts as end of file.
    EXPECT_EQ(file.pos(), 11);
    EXPECT_TRUE(file.AtEOF());

    // Reading past the end still yields count + 1 elements, all zero.
    EXPECT_EQ(file.GetBytes(4), Bytes(5, 0));
    EXPECT_TRUE(file.AtEOF());
}

TEST_F(FastFileTest, seekMovesToAOneBasedPosition)
{
    FastFile file;
    ASSERT_GE(file.OpenFileRead(tenBytes), 0);
    // Position 3 is the third byte, whose value is 3. Even a zero-length read returns the single
    // extra zero element.
    file.SeekPos(3);
    EXPECT_EQ(file.GetBytes(1), (Bytes { 3, 0 }));
    EXPECT_EQ(file.GetBytes(0), Bytes { 0 });
}

TEST_F(FastFileTest, readExactlyRefusesShortReads)
{
    FastFile file;
    ASSERT_GE(file.OpenFileRead(tenBytes), 0);
    file.SeekPos(8);
    // From position 8 only bytes 8, 9 and 10 remain, so a request for 4 is refused.
    EXPECT_FALSE(file.ReadExactly(4).has_value());
    EXPECT_EQ(file.pos(), 8) << "a refused read does not move";
    EXPECT_EQ(file.ReadExactly(3), (Bytes { 8, 9, 10 }));
    EXPECT_TRUE(file.AtEOF());
}

TEST_F(FastFileTest, lengthsThatCannotBeInTheFileAreRefusedWithoutAllocating)
{
    FastFile file;
    ASSERT_GE(file.OpenFileRead(tenBytes), 0);
    // A negative length or one beyond the file's size throws, whereas ReadExactly refuses the same
    // length by returning nothing.
    EXPECT_THROW((void)file.GetBytes(-1), esError);
    EXPECT_THROW((void)file.GetBytes(0x7FFFFFFF), esError);
    EXPECT_FALSE(file.ReadExactly(0x7FFFFFFF).has_value());
}

TEST_F(FastFileTest, missingFileGivesMinusOneAndEmptyReads)
{
    FastFile file;
    EXPECT_EQ(file.OpenFileRead((folder / "missing.esp").string()), -1);
    EXPECT_EQ(file.Size(), -1);
    // Without an open file, reads come back empty, without the extra element.
    EXPECT_EQ(file.GetBytes(4), Bytes {});
    EXPECT_FALSE(file.WriteBytes({ 1 }));
}

TEST_F(FastFileTest, openingAgainClosesThePreviousFile)
{
    FastFile file;
    ASSERT_GE(file.OpenFileRead(tenBytes), 0);
    const auto other = folder.Write("other.bin", { 42 }).string();
    ASSERT_GE(file.OpenFileRead(other), 0);
    EXPECT_EQ(file.Size(), 1);
    EXPECT_EQ(file.GetBytes(1), (Bytes { 42, 0 }));
}

TEST_F(FastFileTest, writesTheWholeArrayAndReportsFailures)
{
    const auto target = (folder / "out.bin").string();
    {
        FastFile file;
        ASSERT_GE(file.OpenFileWrite(target), 0);
        EXPECT_EQ(file.Size(), 0);
        EXPECT_TRUE(file.WriteBytes({ 1, 2, 3 }));
        EXPECT_TRUE(file.WriteBytes({}));
        EXPECT_EQ(file.BytesMoved(), 0);
    }
    EXPECT_EQ(test::ReadWholeFile(target), (Bytes { 1, 2, 3 }));

    FastFile readOnly;
    ASSERT_GE(readOnly.OpenFileRead(target), 0);
    EXPECT_FALSE(readOnly.WriteBytes({ 9 })) << "a write to a file opened for reading fails";

    FastFile full;
    // The full device opens normally, and only the write reports failure.
    ASSERT_GE(full.OpenFileWrite("/dev/full"), 0);
    EXPECT_FALSE(full.WriteBytes(Bytes(10, 1))) << "a write to a full device fails";
}

TEST_F(FastFileTest, aFolderIsNotOpenedAsAFile)
{
    FastFile file;
    EXPECT_EQ(file.OpenFileRead(folder.Path().string()), -1);
}

TEST_F(FastFileTest, aNamedPipeIsRefusedAtOnceWithoutWaitingForAWriter)
{
    const auto pipe = folder / "pipe.esp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    FastFile file;
    // Opening a named pipe for reading would normally wait for a writer, so this must return -1
    // right away and leave nothing open.
    EXPECT_EQ(file.OpenFileRead(pipe.string()), -1);
    EXPECT_EQ(file.Size(), -1);
    EXPECT_FALSE(file.IsOpen());
}

} // namespace
} // namespace sorlent
