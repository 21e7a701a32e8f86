#pragma once

#include "app/CommandId.h"

#include <string>
#include <string_view>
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

} // namespace sorlent
