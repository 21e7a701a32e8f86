/*
 * Fixed tables and text rules of the Related Records wizard: the action names and colours, the
 * actions each grid offers, how a clicked cell or an action-for-all button moves through them,
 * each operation's set-up, and the caption, heading and row texts. Action values index the name
 * and colour tables shifted by one. Operation values index the operation table directly.
 */
#include "search/RelativesRules.h"

#include "model/esError.h"
#include "workspace/esRelatives.h"

#include <algorithm>
#include <array>

namespace sorlent {

namespace {

/// Names and colours of the actions, indexed by action + 1.
constexpr std::array<const char*, 5> ActionNames = { "No Action", "Delete", "Cut", "Copy", "Clear" };
constexpr std::array<std::uint32_t, 5> ActionColours = {
    0x404040, // dark grey
    0x0000FF, // red
    0x800080, // purple
    0xFF0000, // blue
    0x808000, // teal
};

// Checking the range first keeps the table index in bounds; the shift by one puts EditNone in slot
// 0, "No Action".
std::size_t ActionIndex(std::int32_t action)
{
    if (action < EditNone || action > EditClear)
        throw esError(esErrorNumber::OutOfRange, "There is no action " + std::to_string(action) + ".");
    return static_cast<std::size_t>(action + 1);
}

bool Holds(const ActionList& list, std::int32_t action)
{
    return std::find(list.begin(), list.end(), action) != list.end();
}

/// The first four characters of a key: a record key's record type, a subrecord key's subrecord type.
std::string_view TypeOf(std::string_view key)
{
    return key.substr(0, 4);
}

// Indexed by operation value, so the rows must keep the order Delete, Cut, Copy. A delete scans
// descendants, a copy ancestors and a cut both; each offers to fetch the direction its scan left
// out.
const std::array<RelativesOperation, 3> Operations = { {
    { EditDelete, "Delete", esrDescendent, "fileDELR.avi", EditNone, EditDelete, true, false },
    { EditCut, "Cut", esrBoth, "filemove.avi", EditCopy, EditCut, false, false },
    { EditCopy, "Copy", esrAncestor, "filecopy.avi", EditCopy, EditNone, false, true },
} };

} // namespace

const char* ActionName(std::int32_t action)
{
    return ActionNames[ActionIndex(action)];
}

std::uint32_t ActionColour(std::int32_t action)
{
    return ActionColours[ActionIndex(action)];
}

ActionList GridActions(RelativesGrid grid, EditAction operation)
{
    switch (grid) {
    case RelativesGrid::Selected:
        return { EditNone, EditDelete, EditCut, EditCopy };
    case RelativesGrid::Ancestors:
        return { EditNone, EditCut, EditCopy };
    case RelativesGrid::Descendents:
        break;
    }
    // The Descendents grid, reached by falling out of the switch, can also clear an entry. Copy is
    // appended last only for a copy operation, so it comes after Clear.
    ActionList list { EditNone, EditDelete, EditCut, EditClear };
    if (operation == EditCopy)
        list.push_back(EditCopy);
    return list;
}

EditAction NextAction(const ActionList& list, std::int32_t current)
{
    // Steps by value rather than by list position, wrapping from the largest to the smallest and
    // skipping values the list lacks. Example with {None, Cut, Copy}: from Copy the step passes
    // the largest and wraps to None; from None it skips Delete and stops at Cut.
    const auto [smallest, largest] = std::minmax_element(list.begin(), list.end());
    std::int32_t next = current;
    do {
        next = next + 1 > *largest ? *smallest : next + 1;
    } while (!Holds(list, next));
    return static_cast<EditAction>(next);
}

EditAction ActionForAll(const ActionList& list, std::int32_t wanted)
{
    const auto [smallest, largest] = std::minmax_element(list.begin(), list.end());
    // Starting no lower than one below the smallest bounds the scan for a very small `wanted`.
    // Example with {None, Cut, Copy}: wanted Delete is not held, so the scan moves up to Cut;
    // wanted Clear lies past Copy, so it wraps to None.
    std::int32_t action = std::max<std::int32_t>(wanted, *smallest - 1);
    for (;;) {
        if (action > *largest)
            action = *smallest;
        if (Holds(list, action))
            return static_cast<EditAction>(action);
        ++action;
    }
}

const RelativesOperation& OperationFor(std::int32_t operation)
{
    if (operation < EditDelete || operation > EditCopy)
        throw esError(esErrorNumber::InvalidArgument,
            "The operation " + std::to_string(operation) + " is not a delete, cut or copy.");
    return Operations[static_cast<std::size_t>(operation)];
}

std::string RelativesCaption(const RelativesOperation& operation, bool marked)
{
    return std::string(operation.Word) + (marked ? " Marked Entries" : " Selected Entry")
        + " (Safe Editing Enabled)";
}

std::string RelativesHeading(const RelativesOperation& operation, const RelativesSubject& subject)
{
    std::string heading = operation.Word;
    // Marked takes precedence over WholeType. Only a single record names its subrecord, and "ALL"
    // stands in when none is given.
    if (subject.Marked)
        return heading + " Marked Entries";
    if (subject.WholeType)
        return heading + " Record Type " + subject.RecordType;
    heading += " Record " + subject.RecordType + " " + subject.ID + " / Subrecord ";
    return heading + (subject.SubRecordType.empty() ? std::string("ALL") : subject.SubRecordType);
}

std::string EntryText(std::string_view recordKey, std::string_view subRecordType, std::string_view id)
{
    std::string text(TypeOf(recordKey));
    text += '/';
    text += subRecordType.empty() ? std::string_view("ALL") : subRecordType;
    text += " (";
    text += id;
    text += ')';
    return text;
}

RelativeRowTexts RowTexts(RelativesGrid grid, const esRelative& relative, std::string_view id,
    std::string_view relatedSubRecordType, std::string_view relatedId)
{
    RelativeRowTexts row;
    row.Key = relative.Key;
    if (grid == RelativesGrid::Selected) {
        row.Entry = EntryText(relative.RecordKey, TypeOf(relative.SubRecordKey), id);
        return row;
    }
    row.Generation = std::to_string(relative.Generation);
    // The trailing blank belongs to the Entry text itself.
    row.Entry = EntryText(relative.RecordKey, relative.SubrecordType, id) + " ";
    row.Related = EntryText(relative.RelatedRecordKey, relatedSubRecordType, relatedId);
    return row;
}

std::optional<RelativesGrid> GridOf(const esRelative& relative)
{
    // esrBoth, the direction a cut's first scan takes, has no grid, so it yields none.
    switch (relative.RelativeType) {
    case esrRoot:
        return RelativesGrid::Selected;
    case esrAncestor:
        return RelativesGrid::Ancestors;
    case esrDescendent:
        return RelativesGrid::Descendents;
    case esrBoth:
        break;
    }
    return std::nullopt;
}

} // namespace sorlent
