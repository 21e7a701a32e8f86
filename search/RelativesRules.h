#pragma once

#include "model/esTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

struct esRelative;

/// The three tabs of the Related Records wizard, each with its grid, in tab order.
enum class RelativesGrid : int
{
    Selected = 0,
    Ancestors = 1,
    Descendents = 2,
};

inline constexpr int RelativesGridCount = 3;

/// The name an action shows in the wizard ("No Action", "Delete", "Cut", "Copy", "Clear"). An action
/// outside EditNone..EditClear raises esError.
[[nodiscard]] const char* ActionName(std::int32_t action);
/// The text colour of an action, as &HBBGGRR. An action outside EditNone..EditClear raises esError.
[[nodiscard]] std::uint32_t ActionColour(std::int32_t action);

/// The actions a grid can show, in the order of its value list. The Descendents grid offers "Copy", last,
/// only for a copy.
using ActionList = std::vector<EditAction>;
[[nodiscard]] ActionList GridActions(RelativesGrid grid, EditAction operation);

/// The action after `current` when an entry's action cell is clicked: the next larger value of the list,
/// after its largest its smallest.
[[nodiscard]] EditAction NextAction(const ActionList& list, std::int32_t current);

/// The action an action-for-all button offers when asked for `wanted`: `wanted` itself when the list holds
/// it, else the next larger value of the list, after its largest its smallest.
[[nodiscard]] EditAction ActionForAll(const ActionList& list, std::int32_t wanted);

/// What an operation (delete, cut or copy) makes of the wizard.
struct RelativesOperation
{
    EditAction Operation = EditDelete;
    const char* Word = ""; ///< "Delete", "Cut" or "Copy"
    eesRelativeType RecurseType = esrDescendent; ///< the first scan's direction
    const char* ResultsClip = ""; ///< the animation of the results page
    /// Only for the first captions of the action-for-all buttons: the engine proposes each entry's action.
    EditAction AncestorsDefault = EditNone;
    EditAction DescendantsDefault = EditNone;
    /// The Fetch buttons the results page offers: the direction the first scan left out.
    bool FetchAncestors = false;
    bool FetchDescendents = false;
};

/// The set-up of the operation `DlgEditAction` names (0 Delete, 1 Cut, 2 Copy); any other value raises
/// esError.
[[nodiscard]] const RelativesOperation& OperationFor(std::int32_t operation);

/// The window caption: the operation's word, " Marked Entries" or " Selected Entry", and
/// " (Safe Editing Enabled)".
[[nodiscard]] std::string RelativesCaption(const RelativesOperation& operation, bool marked);

/// What the heading names: the file's marked entries, a whole record type, or one record and, when
/// SubRecordType is not empty, one subrecord of it.
struct RelativesSubject
{
    bool Marked = false;
    bool WholeType = false; ///< no record key was given: every record of RecordType
    std::string RecordType;
    std::string ID;
    std::string SubRecordType; ///< empty for the whole record
};

/// The heading above the pages, e.g. "Delete Record SPEL fireball / Subrecord ALL".
[[nodiscard]] std::string RelativesHeading(
    const RelativesOperation& operation, const RelativesSubject& subject);

/// The texts of one grid row. Generation and Related are empty in the Selected grid.
struct RelativeRowTexts
{
    std::string Key;
    std::string Generation;
    std::string Entry;
    std::string Related;
};

/// An entry's record and subrecord: the record type (the record key's first four characters), "/", the
/// subrecord type or "ALL" for a whole record, and the ID in brackets: "NPC_/NPCS (fargoth)".
[[nodiscard]] std::string EntryText(
    std::string_view recordKey, std::string_view subRecordType, std::string_view id);

/// The row of `relative` in `grid`. `id` is its record's ID; `relatedSubRecordType` and `relatedId` name the
/// entry it was reached from. The Selected grid names the subrecord by its key's first four characters;
/// the other grids by SubrecordType, their entry text ending in a blank.
[[nodiscard]] RelativeRowTexts RowTexts(RelativesGrid grid, const esRelative& relative, std::string_view id,
    std::string_view relatedSubRecordType, std::string_view relatedId);

/// The grid a relative is listed in, by its RelativeType; none for a kind no grid shows.
[[nodiscard]] std::optional<RelativesGrid> GridOf(const esRelative& relative);

} // namespace sorlent
