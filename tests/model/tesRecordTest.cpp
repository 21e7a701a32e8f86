/*
 * Checks that a tesRecord copy gets its own key and data bytes but shares the subrecord, child
 * record and header collections through their shared pointers. Also checks that a new record
 * starts empty.
 */
#include "model/tesRecord.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(tesRecord, copySharesTheCollectionsButNotTheValues)
{
    tesRecord stored;
    stored.Key = "NPC_3";
    stored.Data = { 1, 2, 3 };
    stored.SubRecords = std::make_shared<esSubRecords>();
    stored.ChildRecords = std::make_shared<esChildRecordIndex>();
    stored.SubRecHeaders = std::make_shared<esSubRecHeaders>();

    tesRecord copy = stored;
    // Changing the copy's bytes through MutableData leaves the stored bytes alone, while additions
    // to the shared collections show up in the stored record too.
    copy.Data.MutableData()[0] = 9;
    copy.Key = "NPC_4";
    copy.SubRecords->Add("NAME");
    copy.ChildRecords->Add("INFO7");
    copy.SubRecHeaders->Add("FNAM");

    EXPECT_EQ(stored.Data, (Bytes { 1, 2, 3 }));
    EXPECT_EQ(stored.Key, "NPC_3");
    EXPECT_TRUE(stored.SubRecords->Exists("NAME"));
    EXPECT_TRUE(stored.ChildRecords->Exists("INFO7"));
    EXPECT_TRUE(stored.SubRecHeaders->Exists("FNAM"));
}

TEST(tesRecord, newRecordIsEmpty)
{
    tesRecord record;
    EXPECT_EQ(record.Copy, 0);
    EXPECT_FALSE(record.Packed);
    EXPECT_EQ(record.SubRecords, nullptr);
    EXPECT_EQ(record.CopyModifier, aieCancelCopy);
}

} // namespace
} // namespace sorlent
