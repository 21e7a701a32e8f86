/*
 * Turns facts about the editor's state into CommandState values: lists of (command, enabled) pairs
 * and (command, caption) pairs. CommandStatesFor dispatches on the kind of fact. A shown selection
 * goes through EditingButtonsState, EditCommandsState or PopupMenuState, which derive each item
 * from the selection's flags. The other facts yield a few pairs, taken from the fact or set to
 * fixed values. Each state lists only the commands its fact concerns, in the order they are
 * written here.
 */
#include "app/CommandState.h"

#include <span>

namespace sorlent {

namespace {

/// Appends commands in the order they are set, so the lists read as the state table.
class StateWriter
{
public:
    // Keeps a reference to the state it fills, so that state must outlive the writer. The chained
    // calls use a temporary writer within one statement.
    explicit StateWriter(CommandState& state)
        : state_(state)
    { }

    StateWriter& Enable(CommandId command, bool enabled)
    {
        state_.Enabled.push_back({ command, enabled });
        return *this;
    }
    StateWriter& Caption(CommandId command, std::string caption)
    {
        state_.Captions.push_back({ command, std::move(caption) });
        return *this;
    }

private:
    CommandState& state_;
};

/// The state that sets each of `commands` to `enabled`.
CommandState AllSetTo(std::span<const CommandId> commands, bool enabled)
{
    // Every command in the span gets the same flag, in the span's order; the captions stay empty.
    CommandState state;
    for (const CommandId command : commands)
        state.Enabled.push_back({ command, enabled });
    return state;
}

/// The commands that need a file shown in the editor window, withdrawn as it unloads.
constexpr CommandId CommandsNeedingAFile[] = { CommandId::mnuFileClose, CommandId::mnuFileSave,
    CommandId::mnuFileSaveAs, CommandId::mnuFileStatistics, CommandId::mnuFileDump,
    CommandId::mnuFileChangeType, CommandId::mnuEditEditMarked, CommandId::mnuEditUnmark,
    CommandId::mnuEditDelete, CommandId::mnuEditCut, CommandId::mnuEditCopy, CommandId::mnuEditPaste,
    CommandId::mnuEditPasteAdd, CommandId::mnuEditPasteSubrecords, CommandId::mnuEditFind,
    CommandId::mnuEditFindAll, CommandId::mnuInsertRecord, CommandId::mnuInsertSubRecord };

/// The commands only the editor window can carry out, withdrawn while the Credits page shows.
constexpr CommandId CommandsOfTheEditor[] = { CommandId::mnuEdit, CommandId::mnuInsert, CommandId::mnuTools,
    CommandId::mnuFileNew, CommandId::mnuFileOpen, CommandId::mnuFileClose, CommandId::mnuFileSave,
    CommandId::mnuFileSaveAs, CommandId::mnuFileStatistics, CommandId::mnuSupportFiles,
    CommandId::mnuFileEnableEdit, CommandId::mnuFileIndex, CommandId::mnuFileIndexManager,
    CommandId::mnuFileDump, CommandId::mnuFileChangeType };

/// The commands offered once a file is open.
constexpr CommandId CommandsOfAnOpenFile[] = { CommandId::mnuFileSave, CommandId::mnuFileStatistics,
    CommandId::mnuFileDump, CommandId::mnuFileSaveAs };

/// The menus the reference browser holds while it runs.
constexpr CommandId MenusTheBrowserHolds[] = { CommandId::mnuFile, CommandId::mnuEdit, CommandId::mnuInsert };

/// Calls the one of `rows` that takes the fact's kind.
template <class... Rows> struct StateRows : Rows...
{
    using Rows::operator()...;
};

} // namespace

CommandState CommandStatesFor(const CommandFact& fact)
{
    using enum CommandId;
    // std::visit needs one lambda for every kind of fact, each returning CommandState. A new kind
    // of CommandFact therefore does not compile until a row for it is added here.
    return std::visit(
        StateRows {
            [](const SelectionShown& shown) {
                switch (shown.Scope) {
                case SelectionScope::EditCommands:
                    return EditCommandsState(shown.Selection);
                case SelectionScope::PopupMenu:
                    return PopupMenuState(shown.Selection);
                case SelectionScope::EditingButtons:
                    // EditingButtons breaks out of the switch so that the function returns on
                    // every path. Any other value that reaches the end also gets the
                    // editing-buttons state.
                    break;
                }
                return EditingButtonsState(shown.Selection);
            },
            [](const HistoryMoved& history) {
                // Both history buttons follow the history's own flags.
                return CommandState { { { Back, history.CanGoBack }, { Forward, history.CanGoForward } },
                    {} };
            },
            [](const HistoryGone&) {
                // Only Back is withdrawn; Forward is not listed and keeps whatever it had.
                return CommandState { { { Back, false } }, {} };
            },
            [](const CategorySelected& category) {
                return CommandState { { { UpLevel, category.Expanded } }, {} };
            },
            [](const RecordNodeOpened&) {
                // Opening a record node allows going up a level and inserting a subrecord into
                // that record.
                return CommandState { { { UpLevel, true }, { mnuInsertSubRecord, true } }, {} };
            },
            [](const NoRecordOpen&) {
                return CommandState { { { mnuInsertSubRecord, false } }, {} };
            },
            [](const EditorLoaded&) {
                // A loaded editor allows inserting records and turns on the Enable Delete item.
                return CommandState { { { mnuInsertRecord, true }, { mnuEditEnableDelete, true } }, {} };
            },
            [](const EditorUnloading&) { return AllSetTo(CommandsNeedingAFile, false); },
            [](const FileShown& shown) {
                // Making the file editable is offered exactly when the shown file is a support
                // file.
                return CommandState { { { mnuFileEnableEdit, shown.Support } }, {} };
            },
            [](const FileOpened&) { return AllSetTo(CommandsOfAnOpenFile, true); },
            [](const ClosableFileOpen& file) {
                return CommandState { { { mnuFileClose, file.Open } }, {} };
            },
            [](const MenusHeld& menus) { return AllSetTo(MenusTheBrowserHolds, !menus.Held); },
            [](const CreditsShown&) { return AllSetTo(CommandsOfTheEditor, false); },
        },
        fact);
}

CommandState EditingButtonsState(const SelectionState& selection)
{
    const bool R = selection.RecordSelected;
    const bool A = selection.Marked;
    const bool S = selection.Support;
    const bool C = selection.Clipboard;
    const bool D = selection.EnableDelete;
    // Delete, cut and copy act on the marks when there are any, else on the selected record.
    const bool target = A || R;
    // Pasting is refused into a support file and into the clipboard file itself.
    const bool pasteHere = !S && !C;

    CommandState state;
    // Worked case: a record selected in an ordinary file, with no marks and deleting enabled,
    // gives target true. Delete, Cut, Copy, Paste, Paste Add and Paste Subrecords are then on,
    // while Unmark and Edit Marked are off. The same selection in the clipboard file turns off
    // Cut, Copy and all three pastes. In a support file it turns off Delete, Cut and the pastes,
    // leaving Copy.
    StateWriter(state)
        .Enable(CommandId::mnuEditMarkAll, true)
        .Enable(CommandId::mnuEditUnmark, A)
        .Enable(CommandId::mnuEditEditMarked, A)
        .Enable(CommandId::mnuEditDelete, target && D && !S)
        .Enable(CommandId::mnuEditCut, target && !C && !S)
        .Enable(CommandId::mnuEditCopy, target && !C)
        .Enable(CommandId::mnuEditPaste, pasteHere)
        .Enable(CommandId::mnuEditPasteAdd, pasteHere)
        .Enable(CommandId::mnuEditPasteSubrecords, R && pasteHere)
        .Enable(CommandId::mnuInsertSubRecord, R)
        .Enable(CommandId::mnuEditFindRefs, R)
        .Enable(CommandId::mnuEditSortSubrecords, R)
        .Enable(CommandId::mnuEditRawData, R);
    return state;
}

std::vector<CommandCaption> RecordCommandCaptions(const SelectionState& selection)
{
    // Without a selected record the captions are generic. With one they name it as RecordType, a
    // space and RecordID: type ABCD with ID Foo gives "Browse references for ABCD Foo".
    if (!selection.RecordSelected)
        return { { CommandId::mnuEditFindRefs, "Browse Record References" },
            { CommandId::mnuEditSortSubrecords, "Sort Record Subrecords" } };
    const std::string record = selection.RecordType + " " + selection.RecordID;
    return { { CommandId::mnuEditFindRefs, "Browse references for " + record },
        { CommandId::mnuEditSortSubrecords, "Sort subrecords of " + record } };
}

CommandState EditCommandsState(const SelectionState& selection)
{
    const bool A = selection.Marked;
    const bool S = selection.Support;
    const bool C = selection.Clipboard;

    CommandState state;
    StateWriter writer(state);
    // These items are enabled for every selection; several of them are ones that EditorUnloading
    // or CreditsShown set disabled.
    for (const CommandId always :
        { CommandId::mnuEdit, CommandId::mnuInsert, CommandId::mnuTools, CommandId::mnuFileNew,
            CommandId::mnuFileOpen, CommandId::mnuFileChangeType, CommandId::mnuSupportFiles,
            CommandId::mnuFileIndexManager, CommandId::mnuEditFindAll, CommandId::mnuFileSaveAs,
            CommandId::mnuFileStatistics, CommandId::mnuFileDump, CommandId::mnuEditFind })
        writer.Enable(always, true);
    // The clipboard file is never saved or closed on its own; a support file is saved only once it was
    // made editable.
    writer.Enable(CommandId::mnuFileClose, !C)
        .Enable(CommandId::mnuFileIndex, !C)
        .Enable(CommandId::mnuFileSave, !C && !S)
        .Enable(CommandId::mnuFileEnableEdit, S && !C)
        .Enable(CommandId::mnuInsertRecord, true);

    // The editing-button pairs are appended after this function's own, so Delete, Cut, Copy and
    // the pastes follow the same rules here as on the buttons.
    const CommandState editing = EditingButtonsState(selection);
    state.Enabled.insert(state.Enabled.end(), editing.Enabled.begin(), editing.Enabled.end());

    // The record captions must be assigned before the writer appends the Copy, Cut and Delete
    // captions; assigning them afterwards would discard those three.
    state.Captions = RecordCommandCaptions(selection);
    // With marks the items say they act on the marked entries; the '&' marks the menu's access
    // letter.
    writer.Caption(CommandId::mnuEditCopy, A ? "&Copy Marked" : "&Copy")
        .Caption(CommandId::mnuEditCut, A ? "C&ut Marked" : "C&ut")
        .Caption(CommandId::mnuEditDelete, A ? "&Delete Marked" : "&Delete");
    // Once marks exist the item keeps this caption, also after they are gone.
    if (A)
        writer.Caption(CommandId::mnuEditEditMarked, "&Edit Selected");
    return state;
}

CommandState PopupMenuState(const SelectionState& selection)
{
    const bool R = selection.RecordSelected;
    const bool A = selection.Marked;

    CommandState state;
    // The items that act on the selected record ask for nothing else: not the deleting option, the kind of
    // file or the marks.
    StateWriter(state)
        .Enable(CommandId::mnuLLEditCopy, R)
        .Enable(CommandId::mnuLLEditCut, R)
        .Enable(CommandId::mnuLLEditDelete, R)
        .Enable(CommandId::mnuLLEditPasteSubrecords, R)
        .Enable(CommandId::mnuLLEditInsertSubrecord, R)
        .Enable(CommandId::mnuLLEditInsertRecord, true)
        .Enable(CommandId::mnuLLEditPasteReplace, true)
        .Enable(CommandId::mnuLLEditPasteMerge, true)
        .Enable(CommandId::mnuLLEditMarkAll, true)
        .Enable(CommandId::mnuLLFind, true)
        .Enable(CommandId::mnuLLEditEditMarked, A)
        .Enable(CommandId::mnuLLEditUnmark, A)
        .Enable(CommandId::mnuLLFindReferences, R)
        .Enable(CommandId::mnuLLSortSubrecords, R);
    // A selected record names itself in both captions, for example "Sort subrecords of ABCD Foo".
    // Without one, the items refer to the selected record in general terms.
    if (R) {
        const std::string record = selection.RecordType + " " + selection.RecordID;
        state.Captions = { { CommandId::mnuLLFindReferences, "Browse references for " + record },
            { CommandId::mnuLLSortSubrecords, "Sort subrecords of " + record } };
    } else {
        state.Captions = { { CommandId::mnuLLFindReferences, "Find references to selected record" },
            { CommandId::mnuLLSortSubrecords, "Sort subrecords of selected record" } };
    }
    return state;
}

} // namespace sorlent
