/*
 * Checks the edit-command states of every combination of the five selection flags against a table
 * of expected rules. Selection builds each of the 32 combinations from the bits of an integer.
 * Final turns a CommandState into one enabled value per name, prefixing toolbar buttons with their
 * toolbar. Captions does the same for captions. The first test compares EditCommandsState with
 * every table row and its captions. The second checks that EditingButtonsState sets a caption-free
 * subset of the same commands, each agreeing with the full state.
 */
#include "editor/tree/CommandState.h"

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
    // Menu names stand alone; toolbar buttons are written "toolbar/name" to match the keys Final
    // builds.
    std::vector<std::string> Commands;
    // The parameters are the flags in the order R, A, S, C, D; each rule ignores the ones it does
    // not use.
    std::function<bool(bool R, bool A, bool S, bool C, bool D)> Enabled;
};

// Each command appears in exactly one row, so the number of names covered equals the number of
// commands EditCommandsState may set.
const std::vector<Row>& StateTable()
{
    // Built once on first use and shared by both tests through the returned reference.
    static const std::vector<Row> table {
        { { "mnuEdit", "mnuInsert", "mnuTools", "mnuFileNew", "mnuFileOpen", "mnuFileChangeType",
              "mnuSupportFiles", "mnuFileIndexManager", "mnuEditFind", "mnuEditFindAll", "mnuEditMarkAll",
              "mnuFileSaveAs", "mnuFileStatistics", "mnuFileDump", "mnuInsertRecord",
              "tbInsert/InsertRecord" },
            [](bool, bool, bool, bool, bool) { return true; } },
        { { "mnuFileClose", "mnuFileIndex" }, [](bool, bool, bool, bool C, bool) { return !C; } },
        { { "mnuFileSave" }, [](bool, bool, bool S, bool C, bool) { return !C && !S; } },
        { { "mnuFileEnableEdit" }, [](bool, bool, bool S, bool C, bool) { return S && !C; } },
        { { "mnuEditEditMarked", "mnuEditUnmark" }, [](bool, bool A, bool, bool, bool) { return A; } },
        { { "mnuEditDelete", "tbClipboard/Delete" },
            [](bool R, bool A, bool S, bool, bool D) { return (A || R) && D && !S; } },
        { { "mnuEditCut", "tbClipboard/Cut" },
            [](bool R, bool A, bool S, bool C, bool) { return (A || R) && !S && !C; } },
        { { "mnuEditCopy", "tbClipboard/Copy" },
            [](bool R, bool A, bool, bool C, bool) { return (A || R) && !C; } },
        { { "mnuEditPaste", "mnuEditPasteAdd", "tbClipboard/PasteReplace", "tbClipboard/PasteMerge" },
            [](bool, bool, bool S, bool C, bool) { return !S && !C; } },
        { { "mnuEditPasteSubrecords", "tbClipboard/PasteInto" },
            [](bool R, bool, bool S, bool C, bool) { return R && !S && !C; } },
        { { "mnuInsertSubRecord", "tbInsert/InsertSubrecord", "mnuEditFindRefs", "mnuEditSortSubrecords",
              "mnuEditRawData" },
            [](bool R, bool, bool, bool, bool) { return R; } },
    };
    return table;
}

/// The final state of every command a state sets, later settings overriding earlier ones.
std::map<std::string, bool> Final(const CommandState& state)
{
    std::map<std::string, bool> commands;
    for (const CommandEnabled& command : state.Enabled) {
        // An empty ToolBar marks a menu item, so "mnuEditCut" stays as is while the Cut button
        // becomes "tbClipboard/Cut".
        const std::string name = command.ToolBar.empty()
            ? std::string(command.Name)
            : std::string(command.ToolBar) + "/" + std::string(command.Name);
        // Assigning rather than inserting lets a later entry for the same name replace an earlier
        // one.
        commands[name] = command.Enabled;
    }
    return commands;
}

std::map<std::string, std::string> Captions(const CommandState& state)
{
    std::map<std::string, std::string> captions;
    for (const CommandCaption& caption : state.Captions)
        captions[std::string(caption.Name)] = caption.Caption;
    return captions;
}

// Bit 1 is the selection, 2 the marks, 4 the support file, 8 the clipboard and 16 deleting, so 10
// (8 + 2) means marked records in the clipboard file.
SelectionState Selection(int combination)
{
    SelectionState selection;
    selection.RecordSelected = combination & 1;
    selection.Marked = combination & 2;
    selection.Support = combination & 4;
    selection.Clipboard = combination & 8;
    selection.EnableDelete = combination & 16;
    // The type and ID appear in the find-references and sort captions whenever a record is
    // selected.
    selection.RecordType = "NPC_";
    selection.RecordID = "fargoth";
    return selection;
}

TEST(CommandState, everyCombinationGivesTheTablesStatesAndCaptions)
{
    // 32 is 2 to the power of the five flags, so every combination is tried once.
    for (int combination = 0; combination < 32; ++combination) {
        const SelectionState selection = Selection(combination);
        const bool R = selection.RecordSelected;
        const bool A = selection.Marked;
        const auto commands = Final(EditCommandsState(selection));
        const std::string where = "R=" + std::to_string(R) + " A=" + std::to_string(A)
            + " S=" + std::to_string(selection.Support) + " C=" + std::to_string(selection.Clipboard)
            + " D=" + std::to_string(selection.EnableDelete);

        // Counts the table's names so the size check below can catch any command set outside the
        // table.
        std::size_t covered = 0;
        for (const Row& row : StateTable()) {
            const bool expected
                = row.Enabled(R, A, selection.Support, selection.Clipboard, selection.EnableDelete);
            for (const std::string& name : row.Commands) {
                // ASSERT ends the test on the first missing name, so the at() call below never
                // throws.
                ASSERT_TRUE(commands.contains(name)) << name << " " << where;
                EXPECT_EQ(commands.at(name), expected) << name << " " << where;
                ++covered;
            }
        }
        EXPECT_EQ(commands.size(), covered) << "no command is set beyond the table, " << where;

        const auto captions = Captions(EditCommandsState(selection));
        EXPECT_EQ(captions.at("mnuEditDelete"), A ? "&Delete Marked" : "&Delete") << where;
        EXPECT_EQ(captions.at("mnuEditCut"), A ? "C&ut Marked" : "C&ut") << where;
        EXPECT_EQ(captions.at("mnuEditCopy"), A ? "&Copy Marked" : "&Copy") << where;
        // The Edit Marked caption is set only while there are marks, and the host keeps an earlier
        // caption when none is set.
        EXPECT_EQ(captions.contains("mnuEditEditMarked"), A) << "its caption stays once set, " << where;
        if (A) {
            EXPECT_EQ(captions.at("mnuEditEditMarked"), "&Edit Selected");
        }
        EXPECT_EQ(captions.at("mnuEditFindRefs"),
            R ? "Browse references for NPC_ fargoth" : "Browse Record References")
            << where;
        EXPECT_EQ(captions.at("mnuEditSortSubrecords"),
            R ? "Sort subrecords of NPC_ fargoth" : "Sort Record Subrecords")
            << where;
    }
}

TEST(CommandState, theSelectionAloneSetsOnlyTheCommandsThatFollowItWithoutCaptions)
{
    for (int combination = 0; combination < 32; ++combination) {
        // The full state serves as the reference for each command the editing buttons set.
        const auto all = Final(EditCommandsState(Selection(combination)));
        const CommandState editing = EditingButtonsState(Selection(combination));
        EXPECT_TRUE(editing.Captions.empty());
        // Only names the editing state sets are checked, so it may leave out commands but never
        // contradict the full state.
        for (const auto& [name, enabled] : Final(editing))
            EXPECT_EQ(enabled, all.at(name)) << name << " in combination " << combination;
        // File and insert commands do not depend on the selection, so the editing state must leave
        // them alone.
        for (const char* fileCommand : { "mnuFileSave", "mnuFileClose", "mnuInsertRecord", "mnuEdit" })
            EXPECT_FALSE(Final(editing).contains(fileCommand)) << fileCommand;
    }
}

} // namespace
} // namespace sorlent::test
