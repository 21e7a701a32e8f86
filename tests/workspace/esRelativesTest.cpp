/*
 * Tests of esRelatives as each test expects it to behave. The list's keys are formed from a file
 * key, a record key and an optional subrecord key, and the list keeps separate record and
 * subrecord counters. It also keeps an ID index (esRelIDIndex) that maps an ID to a 1-based list
 * position. The tests check how keys are formed and found in any letter case, errors that leave
 * the list unchanged, and how the counters and the index follow Add, Remove, clear and
 * RemoveWhere. RemoveWhere is checked against removal one relative at a time, on a forty-entry
 * list from FillList, by comparing whole states from StateOf.
 */
#include "workspace/esRelatives.h"

#include "model/TextCompare.h"
#include "model/esError.h"
#include "platform/YieldHook.h"
#include "support/KeysOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace sorlent {
namespace {

// The file key itself holds dots and a space; relative keys append "." and the record key (and
// subrecord key) to it.
const std::string FileKey = "/home/modder/Data Files/my.mod.v2.esp";

using test::KeysOf;

// The record entry has an empty subrecord key and counts as a record. The NAME entry counts as a
// subrecord. Exists compares keys case-insensitively.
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

// The first argument goes only into the ID index, under position 1 and in any letter case. ID is
// left empty for the caller to set, as the later tests do, and Add sets RecordsAdded.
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

// The second key differs only in letter case, so it is the same key.
TEST(esRelatives, aKeyAlreadyListedIsAnErrorAndChangesNothing)
{
    esRelatives relatives;
    relatives.Add("a", FileKey, "NPC_12", "");
    // The flag is reset so that the check below shows the failing Add does not set it.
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

// After the adds, "shared" maps to position 3, not 1, because the index keeps the position of the
// last relative added under an ID.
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

// Removing position 2, the NAME subrecord, lowers only Subrecordcount. The RecordCount set by hand
// to 0 below stays at 0 when a record goes, instead of reaching -1.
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

// "NPC_1" alone does not find the relative keyed FileKey + ".NPC_1".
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

// clear resets the counters and the ID index along with the list, but RecordsAdded stays set.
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
    // The index is a replaceable shared pointer, and Add writes into whichever index is assigned.
    relatives.esRelIDIndex = nullptr;
    EXPECT_EQ(relatives.esRelIDIndex->Count(), 0); // a new empty one on the next read
}

/// What a relatives list holds besides its order: the counters and the ID index, entry by entry.
struct ListState
{
    // Keys of the list in order.
    std::vector<std::string> Keys;
    std::int32_t RecordCount = 0;
    std::int32_t Subrecordcount = 0;
    // ID index entries as key and position, in the index's own order.
    std::vector<std::pair<std::string, std::int32_t>> Ids;
    // The defaulted comparison lets EXPECT_EQ compare all four members at once.
    bool operator==(const ListState&) const = default;
};

ListState StateOf(esRelatives& relatives)
{
    ListState state { KeysOf(relatives), relatives.RecordCount, relatives.Subrecordcount, {} };
    for (const auto& entry : *relatives.esRelIDIndex)
        state.Ids.emplace_back(entry->Key, entry->IndexNumber);
    return state;
}

/// Forty relatives, enough for the list's look-up table: records and their subrecords, with IDs that
/// several records share and that differ in letter case.
void FillList(esRelatives& relatives)
{
    // Twenty records, each with a record entry and an RNAM entry. IDs repeat: i=0 and i=15 give
    // "Shared0", i=5 gives "npc0". Each RNAM entry uses the upper-cased ID, such as "SHARED0", so
    // one ID arrives in two spellings.
    for (int i = 0; i < 20; ++i) {
        const auto id = (i % 3 == 0 ? "Shared" : "npc") + std::to_string(i % 5);
        const auto recordKey = "NPC_" + std::to_string(i);
        relatives.Add(id, FileKey, recordKey, "")->ID = id;
        relatives.Add(ToUpperAscii(id), FileKey, recordKey, "RNAM")->ID = ToUpperAscii(id);
    }
}

// The bulk removal leaves the list, its counters and its ID index exactly as removing each doomed relative
// in turn does, whichever relatives go.
TEST(esRelatives, removeWhereLeavesWhatRemovingEachInTurnLeaves)
{
    // Each case names the relatives that go by a predicate over one relative.
    const struct
    {
        const char* Name;
        std::function<bool(const esRelative&)> Goes;
    } cases[] = {
        { "the subrecords", [](const esRelative& r) { return !r.SubRecordKey.empty(); } },
        { "the first record",
            [](const esRelative& r) { return r.RecordKey == "NPC_0" && r.SubRecordKey.empty(); } },
        { "every record of a shared ID",
            [](const esRelative& r) { return ToUpperAscii(r.ID) == "SHARED0"; } },
        { "all", [](const esRelative&) { return true; } },
        { "none", [](const esRelative&) { return false; } },
        { "counters already at 0", [](const esRelative& r) { return r.RecordKey.back() == '7'; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        esRelatives inTurn;
        esRelatives atOnce;
        FillList(inTurn);
        FillList(atOnce);
        // This case removes NPC_7 and NPC_17 with their RNAM entries: two records and two
        // subrecords, from counters of 0 and 1. Both counters must end at 0, not below.
        if (std::string_view(c.Name) == "counters already at 0") {
            inTurn.RecordCount = atOnce.RecordCount = 0;
            inTurn.Subrecordcount = atOnce.Subrecordcount = 1;
        }
        std::vector<std::string> doomed;
        // Keys are collected first, so the list is not changed while it is being iterated.
        for (const auto& relative : inTurn) {
            if (c.Goes(*relative))
                doomed.push_back(relative->Key);
        }
        for (const auto& key : doomed)
            inTurn.Remove(ToLowerAscii(key));

        EXPECT_EQ(atOnce.RemoveWhere(c.Goes), static_cast<std::int32_t>(doomed.size()));
        EXPECT_EQ(StateOf(atOnce), StateOf(inTurn));
        // Each remaining relative must be found by its upper-cased key as the same entry as at its
        // position, so the key look-up stays in step with the new positions.
        for (std::int32_t position = 1; position <= atOnce.Count(); ++position) {
            const auto& key = atOnce.Item(position)->Key;
            ASSERT_EQ(atOnce.Item(ToUpperAscii(key)), atOnce.Item(position)) << key;
        }
        for (const auto& key : doomed)
            EXPECT_FALSE(atOnce.Exists(key)) << key;
    }
}

// The judge fails on its 30th call after approving 29 relatives, yet the state must equal the one
// before, so none of those 29 may have been removed.
TEST(esRelatives, aFailingJudgeInRemoveWhereChangesNothing)
{
    esRelatives relatives;
    FillList(relatives);
    const auto before = StateOf(relatives);
    int judged = 0;
    EXPECT_THROW(relatives.RemoveWhere([&](const esRelative&) {
        if (++judged == 30)
            throw esError(esErrorNumber::KeyNotFound, "judge failed");
        return true;
    }),
        esError);
    EXPECT_EQ(StateOf(relatives), before);
}

// Adding an ID already held, in any letter case, returns the same entry, keeps its first spelling
// and moves its position. Removing a missing ID or position is ignored, while Item of a missing ID
// throws.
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

// The hook's callback counts yields, and creating, filling and destroying a list must make none.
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
