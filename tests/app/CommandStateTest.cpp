/*
 * Checks the command states and captions that EditCommandsState, EditingButtonsState and
 * PopupMenuState compute from a SelectionState, over all 32 combinations of its five flags.
 * StateTable holds the expected enabling rule for each group of edit commands, and Selection turns
 * a combination number into flags with a fixed record type and ID. Final and Captions collapse a
 * state's ordered lists into maps where the last setting of a command wins. The first test
 * compares every table row with the full state and checks that nothing outside the table is set.
 * The second checks that the editing buttons are a caption-free subset that agrees with it, and
 * the third checks the context menu.
 */
#include "app/CommandState.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace sorlent::test {
namespace {

/// One row of the state table: the commands it covers and when they are enabled, from the selection (R),
/// the marks (A), a support file (S), the clipboard file (C) and the deleting option (D).
struct Row
{
    // The commands that share one enabling rule. A command listed in two rows would make the count
    // of covered commands exceed the size of the state's map, and the first test would fail.
    std::vector<CommandId> Commands;
    // The expected enabled state as a function of the five flags, so that one row is checked
    // against all 32 combinations.
    std::function<bool(bool R, bool A, bool S, bool C, bool D)> Enabled;
};

const std::vector<Row>& StateTable()
{
    // Built once, on the first call. For example, with C set, close, index, save, cut, copy and
    // the three pastes are disabled whatever else holds. Delete needs a selection or marks, D on
    // and no support file.
    static const std::vector<Row> table {
        { { CommandId::mnuEdit, CommandId::mnuInsert, CommandId::mnuTools, CommandId::mnuFileNew,
              CommandId::mnuFileOpen, CommandId::mnuFileChangeType, CommandId::mnuSupportFiles,
              CommandId::mnuFileIndexManager, CommandId::mnuEditFind, CommandId::mnuEditFindAll,
              CommandId::mnuEditMarkAll, CommandId::mnuFileSaveAs, CommandId::mnuFileStatistics,
              CommandId::mnuFileDump, CommandId::mnuInsertRecord },
            [](bool, bool, bool, bool, bool) { return true; } },
        { { CommandId::mnuFileClose, CommandId::mnuFileIndex },
            [](bool, bool, bool, bool C, bool) { return !C; } },
        { { CommandId::mnuFileSave }, [](bool, bool, bool S, bool C, bool) { return !C && !S; } },
        { { CommandId::mnuFileEnableEdit }, [](bool, bool, bool S, bool C, bool) { return S && !C; } },
        { { CommandId::mnuEditEditMarked, CommandId::mnuEditUnmark },
            [](bool, bool A, bool, bool, bool) { return A; } },
        { { CommandId::mnuEditDelete },
            [](bool R, bool A, bool S, bool, bool D) { return (A || R) && D && !S; } },
        { { CommandId::mnuEditCut },
            [](bool R, bool A, bool S, bool C, bool) { return (A || R) && !S && !C; } },
        { { CommandId::mnuEditCopy }, [](bool R, bool A, bool, bool C, bool) { return (A || R) && !C; } },
        { { CommandId::mnuEditPaste, CommandId::mnuEditPasteAdd },
            [](bool, bool, bool S, bool C, bool) { return !S && !C; } },
        { { CommandId::mnuEditPasteSubrecords },
            [](bool R, bool, bool S, bool C, bool) { return R && !S && !C; } },
        { { CommandId::mnuInsertSubRecord, CommandId::mnuEditFindRefs, CommandId::mnuEditSortSubrecords,
              CommandId::mnuEditRawData },
            [](bool R, bool, bool, bool, bool) { return R; } },
    };
    return table;
}

/// The final state of every command a state sets, later settings overriding earlier ones.
std::map<CommandId, bool> Final(const CommandState& state)
{
    // Keyed by command, so a command set twice keeps its last value and the tests see the state's
    // effective outcome rather than the order of its entries.
    std::map<CommandId, bool> commands;
    for (const CommandEnabled& command : state.Enabled)
        commands[command.Command] = command.Enabled;
    return commands;
}

std::map<CommandId, std::string> Captions(const CommandState& state)
{
    // The same last-wins collapse for captions: a caption set and later overwritten is not seen.
    std::map<CommandId, std::string> captions;
    for (const CommandCaption& caption : state.Captions)
        captions[caption.Command] = caption.Caption;
    return captions;
}

SelectionState Selection(int combination)
{
    SelectionState selection;
    // Bit 0 is R, bit 1 A, bit 2 S, bit 3 C and bit 4 D. For example, combination 19 (binary
    // 10011) sets R, A and D and leaves S and C clear.
    selection.RecordSelected = combination & 1;
    selection.Marked = combination & 2;
    selection.Support = combination & 4;
    selection.Clipboard = combination & 8;
    selection.EnableDelete = combination & 16;
    // The record type and ID show up in the captions that name the selected record, as the
    // expected strings below spell out.
    selection.RecordType = "NPC_";
    selection.RecordID = "fargoth";
    return selection;
}

TEST(CommandState, everyCombinationGivesTheTablesStatesAndCaptions)
{
    // 32 is 2 to the fifth, so every combination of the five flags is tried.
    for (int combination = 0; combination < 32; ++combination) {
        const SelectionState selection = Selection(combination);
        const bool R = selection.RecordSelected;
        const bool A = selection.Marked;
        const auto commands = Final(EditCommandsState(selection));
        // Appended to each failure message so that it names the failing combination.
        const std::string where = "R=" + std::to_string(R) + " A=" + std::to_string(A)
            + " S=" + std::to_string(selection.Support) + " C=" + std::to_string(selection.Clipboard)
            + " D=" + std::to_string(selection.EnableDelete);

        // Counts the commands checked across all rows, for comparison with the map's size below.
        std::size_t covered = 0;
        for (const Row& row : StateTable()) {
            const bool expected
                = row.Enabled(R, A, selection.Support, selection.Clipboard, selection.EnableDelete);
            for (const CommandId command : row.Commands) {
                // ASSERT ends the test here for a missing command, so the at() on the next line
                // never throws.
                ASSERT_TRUE(commands.contains(command)) << CommandName(command) << " " << where;
                EXPECT_EQ(commands.at(command), expected) << CommandName(command) << " " << where;
                ++covered;
            }
        }
        // Every table command was found in the map, so equal sizes mean the state sets no command
        // beyond the table.
        EXPECT_EQ(commands.size(), covered) << "no command is set beyond the table, " << where;

        const auto captions = Captions(EditCommandsState(selection));
        // The delete, cut and copy captions switch on the marks alone, whatever the selection is.
        EXPECT_EQ(captions.at(CommandId::mnuEditDelete), A ? "&Delete Marked" : "&Delete") << where;
        EXPECT_EQ(captions.at(CommandId::mnuEditCut), A ? "C&ut Marked" : "C&ut") << where;
        EXPECT_EQ(captions.at(CommandId::mnuEditCopy), A ? "&Copy Marked" : "&Copy") << where;
        // The edit-marked caption is part of the state only when something is marked; with no
        // marks the state sets no caption for it at all.
        EXPECT_EQ(captions.contains(CommandId::mnuEditEditMarked), A)
            << "its caption stays once set, " << where;
        if (A) {
            EXPECT_EQ(captions.at(CommandId::mnuEditEditMarked), "&Edit Selected");
        }
        // The references and sort captions name the record only while one is selected; otherwise
        // they fall back to a generic wording.
        EXPECT_EQ(captions.at(CommandId::mnuEditFindRefs),
            R ? "Browse references for NPC_ fargoth" : "Browse Record References")
            << where;
        EXPECT_EQ(captions.at(CommandId::mnuEditSortSubrecords),
            R ? "Sort subrecords of NPC_ fargoth" : "Sort Record Subrecords")
            << where;
    }
}

TEST(CommandState, theSelectionAloneSetsOnlyTheCommandsThatFollowItWithoutCaptions)
{
    for (int combination = 0; combination < 32; ++combination) {
        // The full state for the same combination is the reference that the editing buttons must
        // agree with.
        const auto all = Final(EditCommandsState(Selection(combination)));
        const CommandState editing = EditingButtonsState(Selection(combination));
        EXPECT_TRUE(editing.Captions.empty());
        // Every command the editing state sets must end with the value it has in the full state.
        // EditingButtonsState can therefore only drop commands, never differ.
        for (const auto& [command, enabled] : Final(editing))
            EXPECT_EQ(enabled, all.at(command)) << CommandName(command) << " in combination " << combination;
        // File, insert and menu commands must be left out of the editing state entirely.
        for (const CommandId fileCommand : { CommandId::mnuFileSave, CommandId::mnuFileClose,
                 CommandId::mnuInsertRecord, CommandId::mnuEdit })
            EXPECT_FALSE(Final(editing).contains(fileCommand)) << CommandName(fileCommand);
    }
}

TEST(CommandState, theContextMenuFollowsTheSelectionAndTheMarksAloneAndNamesTheRecord)
{
    for (int combination = 0; combination < 32; ++combination) {
        const SelectionState selection = Selection(combination);
        const bool R = selection.RecordSelected;
        const bool A = selection.Marked;
        const CommandState state = PopupMenuState(selection);
        // The popup's expectations depend only on R and A, so S, C and D change nothing. Unlike
        // the edit menu, cut, copy and delete here follow the selection only and ignore the marks.
        const std::map<CommandId, bool> expected {
            { CommandId::mnuLLEditMarkAll, true },
            { CommandId::mnuLLEditEditMarked, A },
            { CommandId::mnuLLEditUnmark, A },
            { CommandId::mnuLLEditDelete, R },
            { CommandId::mnuLLEditCut, R },
            { CommandId::mnuLLEditCopy, R },
            { CommandId::mnuLLEditPasteReplace, true },
            { CommandId::mnuLLEditPasteMerge, true },
            { CommandId::mnuLLEditPasteSubrecords, R },
            { CommandId::mnuLLEditInsertRecord, true },
            { CommandId::mnuLLEditInsertSubrecord, R },
            { CommandId::mnuLLFind, true },
            { CommandId::mnuLLFindReferences, R },
            { CommandId::mnuLLSortSubrecords, R },
        };
        // Comparing whole maps also fails if the menu sets any command that is not listed.
        EXPECT_EQ(Final(state), expected) << "combination " << combination;
        // The popup's fallback captions differ in wording from the edit menu's, while the captions
        // that name a record are the same.
        const std::map<CommandId, std::string> captions {
            { CommandId::mnuLLFindReferences,
                R ? "Browse references for NPC_ fargoth" : "Find references to selected record" },
            { CommandId::mnuLLSortSubrecords,
                R ? "Sort subrecords of NPC_ fargoth" : "Sort subrecords of selected record" },
        };
        // Only these two captions may be set by the popup state.
        EXPECT_EQ(Captions(state), captions) << "combination " << combination;
    }
}

} // namespace
} // namespace sorlent::test
