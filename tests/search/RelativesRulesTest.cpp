/*
 * Checks the rules behind the relatives dialog of a delete, cut or copy. They cover each action's
 * name and colour, each operation's settings, which actions each grid offers and how a cell cycles
 * through them. They also cover how an action for all rows is chosen, and the caption, heading and
 * row texts. The tests build no file or window; values outside the known actions or operations
 * throw esError.
 */
#include "search/RelativesRules.h"

#include "model/esError.h"
#include "workspace/esRelatives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Names = std::vector<std::string>;

// The names of a list's actions, in the order the list holds them.
Names NamesOf(const ActionList& list)
{
    Names names;
    for (const auto action : list)
        names.emplace_back(ActionName(action));
    return names;
}

/// The names a grid's action cell shows when clicked again and again, from "No Action" until it is back.
Names Cycle(const ActionList& list)
{
    Names names { ActionName(EditNone) };
    // Follows NextAction from EditNone until it returns EditNone, so it ends only if the list's
    // cycle wraps back there.
    for (auto action = NextAction(list, EditNone); action != EditNone; action = NextAction(list, action))
        names.emplace_back(ActionName(action));
    return names;
}

TEST(RelativesRules, everyActionHasANameAndAColourAndNothingElseHas)
{
    const struct
    {
        std::int32_t Action;
        const char* Name;
        std::uint32_t Colour;
    } cases[] = {
        { EditNone, "No Action", 0x404040 },
        { EditDelete, "Delete", 0x0000FF },
        { EditCut, "Cut", 0x800080 },
        { EditCopy, "Copy", 0xFF0000 },
        { EditClear, "Clear", 0x808000 },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        EXPECT_STREQ(ActionName(each.Action), each.Name);
        EXPECT_EQ(ActionColour(each.Action), each.Colour);
    }
    // Values just outside the five actions throw for both the name and the colour.
    for (const std::int32_t outside : { -2, 4 }) {
        EXPECT_THROW((void)ActionName(outside), esError) << outside;
        EXPECT_THROW((void)ActionColour(outside), esError) << outside;
    }
}

TEST(RelativesRules, eachOperationSetsUpItsScanClipAndFetchButtons)
{
    const struct
    {
        std::int32_t Operation;
        const char* Word;
        eesRelativeType Direction;
        const char* Clip;
        bool FetchAncestors;
        bool FetchDescendents;
        Names FirstCaptions; ///< of the action-for-all buttons 0, 1 and 2
    } cases[] = {
        { EditDelete, "Delete", esrDescendent, "fileDELR.avi", true, false, { "Delete", "Cut", "Cut" } },
        { EditCut, "Cut", esrBoth, "filemove.avi", false, false, { "Cut", "No Action", "Clear" } },
        { EditCopy, "Copy", esrAncestor, "filecopy.avi", false, true, { "Copy", "No Action", "Delete" } },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Word);
        const auto& operation = OperationFor(each.Operation);
        EXPECT_STREQ(operation.Word, each.Word);
        EXPECT_EQ(operation.RecurseType, each.Direction);
        EXPECT_EQ(operation.Operation, each.Operation);
        EXPECT_STREQ(operation.ResultsClip, each.Clip);
        EXPECT_EQ(operation.FetchAncestors, each.FetchAncestors);
        EXPECT_EQ(operation.FetchDescendents, each.FetchDescendents);
        const auto op = static_cast<EditAction>(each.Operation);
        // Button 0 wants the operation itself; buttons 1 and 2 want one past the grid's default,
        // which ActionForAll turns into that action or the next one the grid's list holds.
        const Names captions = {
            ActionName(ActionForAll(GridActions(RelativesGrid::Selected, op), each.Operation)),
            ActionName(
                ActionForAll(GridActions(RelativesGrid::Ancestors, op), operation.AncestorsDefault + 1)),
            ActionName(
                ActionForAll(GridActions(RelativesGrid::Descendents, op), operation.DescendantsDefault + 1)),
        };
        EXPECT_EQ(captions, each.FirstCaptions);
    }
    // Neither value is an operation, so both throw.
    for (const std::int32_t other : { -1, 3 })
        EXPECT_THROW((void)OperationFor(other), esError) << other;
}

TEST(RelativesRules, eachGridOffersItsActionsAndCyclesThroughThem)
{
    const struct
    {
        const char* Name;
        RelativesGrid Grid;
        EditAction Operation;
        Names List;
        Names Cycle;
    } cases[] = {
        { "selected", RelativesGrid::Selected, EditDelete, { "No Action", "Delete", "Cut", "Copy" },
            { "No Action", "Delete", "Cut", "Copy" } },
        { "ancestors", RelativesGrid::Ancestors, EditCopy, { "No Action", "Cut", "Copy" },
            { "No Action", "Cut", "Copy" } },
        { "descendants of a delete", RelativesGrid::Descendents, EditDelete,
            { "No Action", "Delete", "Cut", "Clear" }, { "No Action", "Delete", "Cut", "Clear" } },
        { "descendants of a cut", RelativesGrid::Descendents, EditCut,
            { "No Action", "Delete", "Cut", "Clear" }, { "No Action", "Delete", "Cut", "Clear" } },
        // "Copy" comes last in the list, yet takes its place by value in the cycle.
        { "descendants of a copy", RelativesGrid::Descendents, EditCopy,
            { "No Action", "Delete", "Cut", "Clear", "Copy" },
            { "No Action", "Delete", "Cut", "Copy", "Clear" } },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        // Every list opens with No Action; the cycle then follows the actions' values, not the
        // list's order.
        const auto list = GridActions(each.Grid, each.Operation);
        EXPECT_EQ(NamesOf(list), each.List);
        EXPECT_EQ(Cycle(list), each.Cycle);
    }
    // A value the list does not hold moves on to the next one it does.
    const auto ancestors = GridActions(RelativesGrid::Ancestors, EditDelete);
    EXPECT_EQ(NextAction(ancestors, EditDelete), EditCut);
    // Clear lies past the largest action the ancestors list holds, so the next one is EditNone,
    // closing the cycle.
    EXPECT_EQ(NextAction(ancestors, EditClear), EditNone);
}

TEST(RelativesRules, theActionForAllIsTheWantedOneOrTheNextTheGridHolds)
{
    // For a delete the ancestors grid holds No Action, Cut and Copy, but neither Delete nor Clear.
    const auto ancestors = GridActions(RelativesGrid::Ancestors, EditDelete);
    const struct
    {
        std::int32_t Wanted;
        EditAction Offered;
    } cases[] = {
        { EditNone, EditNone },
        { EditDelete, EditCut }, // not in the list
        { EditCopy, EditCopy },
        { EditClear, EditNone }, // past the largest: back to the smallest
        { 9, EditNone },
        { -7, EditNone },
    };
    // Wanted values beyond any action, such as 9 or -7, yield EditNone without throwing.
    for (const auto& each : cases)
        EXPECT_EQ(ActionForAll(ancestors, each.Wanted), each.Offered) << each.Wanted;
}

TEST(RelativesRules, theCaptionAndHeadingNameTheOperationAndItsSubject)
{
    const auto& cut = OperationFor(EditCut);
    const auto& copy = OperationFor(EditCopy);
    // The flag picks Marked Entries over Selected Entry; the safe-editing note is added either
    // way.
    EXPECT_EQ(RelativesCaption(cut, true), "Cut Marked Entries (Safe Editing Enabled)");
    EXPECT_EQ(RelativesCaption(copy, false), "Copy Selected Entry (Safe Editing Enabled)");

    const struct
    {
        const char* Name;
        RelativesSubject Subject;
        const char* Heading;
    } cases[] = {
        { "marked", { true, false, "SPEL", "", "" }, "Cut Marked Entries" },
        { "a record type", { false, true, "SPEL", "", "" }, "Cut Record Type SPEL" },
        { "a whole record", { false, false, "NPC_", "fargoth", "" },
            "Cut Record NPC_ fargoth / Subrecord ALL" },
        { "a subrecord", { false, false, "NPC_", "fargoth", "NPCS" },
            "Cut Record NPC_ fargoth / Subrecord NPCS" },
    };
    // A marked subject wins over all else, then a whole record type, then the record with its
    // subrecord, or ALL when none is named.
    for (const auto& each : cases)
        EXPECT_EQ(RelativesHeading(cut, each.Subject), each.Heading) << each.Name;
}

TEST(RelativesRules, rowTextsNameEachEntryAndWhereItWasReachedFrom)
{
    esRelative selected;
    selected.Key = "Test.esp.NPC_3.NPCS1";
    selected.RecordKey = "NPC_3";
    selected.SubRecordKey = "NPCS1";
    selected.SubrecordType = "NPCS";
    // After the relative come its own name, the related subrecord and the related record's name.
    const auto root = RowTexts(RelativesGrid::Selected, selected, "fargoth", "", "");
    EXPECT_EQ(root.Key, "Test.esp.NPC_3.NPCS1");
    // The Selected grid takes the subrecord's type from its key.
    EXPECT_EQ(root.Entry, "NPC_/NPCS (fargoth)");
    // The Selected grid shows no generation and no related entry.
    EXPECT_EQ(root.Generation, "");
    EXPECT_EQ(root.Related, "");

    selected.SubRecordKey.clear();
    selected.SubrecordType.clear();
    // With no subrecord key the entry reads ALL.
    EXPECT_EQ(RowTexts(RelativesGrid::Selected, selected, "fargoth", "", "").Entry, "NPC_/ALL (fargoth)");

    esRelative found;
    found.Key = "Test.esp.NPC_5";
    found.RecordKey = "NPC_5";
    found.Generation = 2;
    found.RelatedRecordKey = "NPC_3";
    found.RelatedSubRecordKey = "AI_E";
    const auto descendant = RowTexts(RelativesGrid::Descendents, found, "guard", "AI_E", "fargoth");
    EXPECT_EQ(descendant.Generation, "2");
    // The entry text keeps the blank its composition leaves at its end.
    EXPECT_EQ(descendant.Entry, "NPC_/ALL (guard) ");
    // The related subrecord comes from the argument: the Ancestors call below passes none and gets
    // ALL, although RelatedSubRecordKey still holds AI_E.
    EXPECT_EQ(descendant.Related, "NPC_/AI_E (fargoth)");
    EXPECT_EQ(
        RowTexts(RelativesGrid::Ancestors, found, "guard", "", "fargoth").Related, "NPC_/ALL (fargoth)");
}

} // namespace
} // namespace sorlent::test
