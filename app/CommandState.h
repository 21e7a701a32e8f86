#pragma once

#include "app/CommandId.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sorlent {

/// What the main window's editing commands depend on: the tree selection, the shown file and the
/// deleting option. The commands' states are computed from it afresh at every change; none is stored.
struct SelectionState
{
    bool RecordSelected = false; ///< a record node or one of its subrecord nodes is selected
    bool Marked = false; ///< the shown file has marked entries
    bool Support = false; ///< the shown file is a support file
    bool Clipboard = false; ///< the shown file is a clipboard file
    bool EnableDelete = false; ///< the option that allows deleting
    /// The selected record's type and ID, for the captions of the commands that name the record.
    std::string RecordType;
    std::string RecordID;
};

/// The enabled state of one command (its menu item and its tool-bar button alike).
struct CommandEnabled
{
    CommandId Command;
    bool Enabled = false;

    friend bool operator==(const CommandEnabled&, const CommandEnabled&) = default;
};

/// The caption of one menu item (windows-1252 text: it may hold a record ID).
struct CommandCaption
{
    CommandId Command;
    std::string Caption;

    friend bool operator==(const CommandCaption&, const CommandCaption&) = default;
};

/// States and captions to apply in order; a command not listed keeps what it has.
struct CommandState
{
    std::vector<CommandEnabled> Enabled;
    std::vector<CommandCaption> Captions;
};

/// The commands that follow the selection alone (after a tick or a change of selection): marking, delete,
/// cut, copy, the paste items, insert subrecord, references, sort and raw data, with the tool-bar buttons
/// of the same commands. No captions.
[[nodiscard]] CommandState EditingButtonsState(const SelectionState& selection);

/// Every command the editor window sets after a file switch or a form build: those of
/// EditingButtonsState, the menus, the file commands by the kind of file, insert record, and the captions
/// of delete, cut, copy, the marked view, references and sort.
[[nodiscard]] CommandState EditCommandsState(const SelectionState& selection);

/// The captions of the references and sort items: with a record selected they name the record ("Browse
/// references for " and "Sort subrecords of ", the type, a blank and the ID), else the general ones.
[[nodiscard]] std::vector<CommandCaption> RecordCommandCaptions(const SelectionState& selection);

/// The record tree's context menu, set each time it pops up: the items that act on the selected record
/// (copy, cut, delete, paste subrecords, insert subrecord, references, sort) follow the selection alone,
/// also on a support or clipboard file and with the deleting option off; the marked view and unmarking
/// follow the marks; insert record, the two pastes, mark all and find are always offered; find all is left
/// as it is. The references and sort items name the selected record, or else the selection in general.
[[nodiscard]] CommandState PopupMenuState(const SelectionState& selection);

/// Which commands follow a selection when the editor window reports it.
enum class SelectionScope
{
    EditingButtons, ///< after a tick or a change of selection: EditingButtonsState
    EditCommands, ///< after a file switch or a form build: EditCommandsState
    PopupMenu ///< as the record tree's context menu pops up: PopupMenuState
};

// What the windows report that decides which commands are offered. Each fact sets the commands of its row
// in CommandStatesFor; every other command keeps its state.

/// The editor window shows a selection.
struct SelectionShown
{
    SelectionState Selection;
    SelectionScope Scope = SelectionScope::EditingButtons;
};
/// The editor window's history after a step: whether Back and Forward have somewhere to go.
struct HistoryMoved
{
    bool CanGoBack = false;
    bool CanGoForward = false;
};
/// The history went with the editor window's file: Back has nowhere to go.
struct HistoryGone
{ };
/// A category node is selected: Up Level only collapses it, so it is offered while the node is expanded.
struct CategorySelected
{
    bool Expanded = false;
};
/// A record or subrecord node is open: Up Level and Insert Subrecord are offered.
struct RecordNodeOpened
{ };
/// No record is open to take a new subrecord: a node is being opened, or a category is selected.
struct NoRecordOpen
{ };
/// The editor window has loaded: Insert Record and the Enable Deleting option are offered.
struct EditorLoaded
{ };
/// The editor window unloads: the commands that need a shown file are withdrawn.
struct EditorUnloading
{ };
/// The editor window shows a file: Edit Support File is offered for a support file.
struct FileShown
{
    bool Support = false;
};
/// A file was read and opened: the commands that save or describe it are offered.
struct FileOpened
{ };
/// Whether a file is open that Close may close.
struct ClosableFileOpen
{
    bool Open = false;
};
/// The reference browser holds the main window's menus while it runs, or lets them go.
struct MenusHeld
{
    bool Held = false;
};
/// The Credits page shows: the commands only the editor window carries out are withdrawn.
struct CreditsShown
{ };

using CommandFact = std::variant<SelectionShown, HistoryMoved, HistoryGone, CategorySelected,
    RecordNodeOpened, NoRecordOpen, EditorLoaded, EditorUnloading, FileShown, FileOpened, ClosableFileOpen,
    MenusHeld, CreditsShown>;

/// The state table: the commands a fact sets, their states and captions, in the order they are set. A fact
/// of a new kind does not compile until it has its row here.
[[nodiscard]] CommandState CommandStatesFor(const CommandFact& fact);

} // namespace sorlent
