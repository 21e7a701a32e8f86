#include "workspace/esRelatives.h"

#include "model/esError.h"
#include "platform/YieldHook.h"
#include "support/KeysOf.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

const std::string FileKey = "/home/modder/Data Files/my.mod.v2.esp";

using test::KeysOf;

TEST(esRelatives, aRecordAndASubrecordRelativeOfOneRecordAreTwoEntries)
{
    esRelatives relatives;
    const auto record = relatives.Add("fargoth", FileKey, "NPC_12", "");
    const auto subrecord = relatives.Add("fargoth", FileKey, "NPC_12", "NAME");
    EXPECT_EQ(record->Key, FileKey + ".NPC_12");
    EXPECT_EQ(subrecord->Key, FileKey + ".NPC_12.NAME");
    EXPECT_EQ(relatives.RecordCount, 1);
    EXPECT_EQ(relatives.Subrecordcount, 1);
    EXPECT_EQ(relatives.Count(), 2);
    // IsNewRelative of the workspace asks exactly this.
    EXPECT_TRUE(relatives.Exists(FileKey + ".npc_12"));
    EXPECT_FALSE(relatives.Exists(FileKey + ".NPC_13"));
}

TEST(esRelatives, addStoresTheThreeKeysButNotTheId)
{
    esRelatives relatives;
    EXPECT_FALSE(relatives.RecordsAdded);
    const auto relative = relatives.Add("fargoth", FileKey, "NPC_12", "FNAM");
    EXPECT_EQ(relative->FileKey, FileKey);
    EXPECT_EQ(relative->RecordKey, "NPC_12");
    EXPECT_EQ(relative->SubRecordKey, "FNAM");
    EXPECT_TRUE(relative->ID.empty());
    EXPECT_EQ(relative->Action, EditNone);
    EXPECT_EQ(relative->Generation, 0);
    EXPECT_TRUE(relatives.RecordsAdded);
    ASSERT_TRUE(relatives.esRelIDIndex->Exists("FARGOTH"));
    EXPECT_EQ(relatives.esRelIDIndex->Item("fargoth")->IndexNumber, 1);
}

TEST(esRelatives, aKeyAlreadyListedIsAnErrorAndChangesNothing)
{
    esRelatives relatives;
    relatives.Add("a", FileKey, "NPC_12", "");
    relatives.RecordsAdded = false;
    try {
        relatives.Add("b", FileKey, "npc_12", "");
        FAIL() << "no error";
    } catch (const esError& error) {
        EXPECT_EQ(error.Number, esErrorNumber::DuplicateKey);
    }
    EXPECT_EQ(relatives.Count(), 1);
    EXPECT_EQ(relatives.RecordCount, 1);
    EXPECT_FALSE(relatives.RecordsAdded);
    EXPECT_FALSE(relatives.esRelIDIndex->Exists("b"));
}

TEST(esRelatives, theIdIndexHoldsThePositionOfTheRelativeAddedLast)
{
    esRelatives relatives;
    relatives.Add("shared", FileKey, "MISC1", "")->ID = "shared";
    relatives.Add("other", FileKey, "MISC2", "")->ID = "other";
    relatives.Add("shared", FileKey, "MISC3", "")->ID = "shared";
    EXPECT_EQ(relatives.esRelIDIndex->Count(), 2);
    EXPECT_EQ(relatives.esRelIDIndex->Item("shared")->IndexNumber, 3);
    // The scan's look-up: the ID's entry, then the relative at its position.
    EXPECT_EQ(relatives.Item(relatives.esRelIDIndex->Item("shared")->IndexNumber)->RecordKey, "MISC3");

    // Removing either relative with the ID drops the ID's entry.
    relatives.Remove(FileKey + ".MISC1");
    EXPECT_FALSE(relatives.esRelIDIndex->Exists("shared"));
    // Positions held for later relatives are not renumbered.
    EXPECT_EQ(relatives.esRelIDIndex->Item("other")->IndexNumber, 2);
    EXPECT_EQ(KeysOf(relatives), (std::vector<std::string> { FileKey + ".MISC2", FileKey + ".MISC3" }));
}

TEST(esRelatives, removeLowersTheRightCounterButNeverBelowZero)
{
    esRelatives relatives;
    relatives.Add("a", FileKey, "NPC_1", "");
    relatives.Add("a", FileKey, "NPC_1", "NAME");
    relatives.Add("b", FileKey, "NPC_2", "");
    relatives.Remove(2);
    EXPECT_EQ(relatives.Subrecordcount, 0);
    EXPECT_EQ(relatives.RecordCount, 2);

    relatives.RecordCount = 0; // the scan writes the counters too
    relatives.Remove(FileKey + ".NPC_2");
    EXPECT_EQ(relatives.RecordCount, 0);
    EXPECT_EQ(KeysOf(relatives), (std::vector<std::string> { FileKey + ".NPC_1" }));
}

TEST(esRelatives, removeOrItemOfAMissingRelativeIsAnErrorAndChangesNothing)
{
    esRelatives relatives;
    relatives.Add("a", FileKey, "NPC_1", "");
    EXPECT_THROW(relatives.Remove(FileKey + ".NPC_2"), esError);
    EXPECT_THROW(relatives.Remove(2), esError);
    EXPECT_THROW((void)relatives.Item("NPC_1"), esError); // keys are compared whole
    EXPECT_EQ(relatives.Count(), 1);
    EXPECT_EQ(relatives.RecordCount, 1);
    EXPECT_TRUE(relatives.esRelIDIndex->Exists("a"));
}

TEST(esRelatives, clearEmptiesTheListAndItsIdIndexButKeepsRecordsAdded)
{
    esRelatives relatives;
    relatives.Add("a", FileKey, "NPC_1", "");
    relatives.Add("a", FileKey, "NPC_1", "NAME");
    relatives.clear();
    EXPECT_EQ(relatives.Count(), 0);
    EXPECT_EQ(relatives.RecordCount, 0);
    EXPECT_EQ(relatives.Subrecordcount, 0);
    EXPECT_EQ(relatives.esRelIDIndex->Count(), 0);
    EXPECT_TRUE(relatives.RecordsAdded);
}

TEST(esRelatives, theIdIndexCanBeReplaced)
{
    esRelatives relatives;
    auto index = std::make_shared<esRelIDIndex>();
    relatives.esRelIDIndex = index;
    relatives.Add("x", FileKey, "NPC_1", "");
    EXPECT_TRUE(index->Exists("x"));
    relatives.esRelIDIndex = nullptr;
    EXPECT_EQ(relatives.esRelIDIndex->Count(), 0); // a new empty one on the next read
}

TEST(esRelIDIndex, addOfAHeldIdMovesItsPositionAndRemoveOfAMissingIdIsIgnored)
{
    esRelIDIndex index;
    const auto first = index.Add("Iron", 1);
    EXPECT_EQ(index.Add("iron", 5), first);
    EXPECT_EQ(first->IndexNumber, 5);
    EXPECT_EQ(first->Key, "Iron");
    EXPECT_EQ(index.Count(), 1);
    EXPECT_NO_THROW(index.Remove("steel"));
    EXPECT_NO_THROW(index.Remove(2));
    EXPECT_THROW((void)index.Item("steel"), esError);
    index.Remove("IRON");
    EXPECT_EQ(index.Count(), 0);
}

TEST(esRelatives, releasingTheListDoesNotYieldToTheEventLoop)
{
    int yields = 0;
    ScopedYieldHook hook([&] { ++yields; });
    {
        esRelatives relatives;
        relatives.Add("a", FileKey, "NPC_1", "");
    }
    EXPECT_EQ(yields, 0);
}

} // namespace
} // namespace sorlent
