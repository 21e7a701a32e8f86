#pragma once

#include "config/Config.h"
#include "config/LeadingNumber.h"
#include "model/esTypes.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The words of the format template "ESTemplate.ini" and the small readers the engine and the windows
/// use on them. Names and type keywords compare without regard to case; the constants give the spelling
/// the template uses. No template content lives here: the template is data shipped with the program.
namespace sorlent {

/// The special groups: names that begin with "@". The searches skip them when they walk layout groups.
namespace TemplateGroup {
/// Reference rules: one variable REC "." SUB "." PROP per field holding another record's ID; its value
/// lists the record types, separated by commas, whose IDs the field may hold.
inline constexpr std::string_view TextLookup = "@TEXTLOOKUP";
/// One variable REC "." SUB "." PROP per field holding a file name; value folder "," filter.
inline constexpr std::string_view FileLookup = "@FILELOOKUP";
/// One variable REC "." SUB "." PROP per text field shown as book text; Value1 is the background picture.
inline constexpr std::string_view Html = "@HTML";
/// The order in which record types are written: its variables' names, in order.
inline constexpr std::string_view FileSequence = "@FILESEQUENCE";
} // namespace TemplateGroup

/// A variable name inside "@FILESEQUENCE" (exact case) standing for every record type the group does not
/// name.
inline constexpr std::string_view NoSequence = "NOSEQUENCE";

/// Entries of a record-type group REC.
namespace RecordTypeEntry {
/// Variable: pairs SUB ":" PROP separated by commas, the fields that make up the record's ID.
inline constexpr std::string_view PropID = "PropID";
/// Variable: SUB "," PROP, the field that describes the record.
inline constexpr std::string_view PropDesc = "PropDesc";
/// Instruction, presence only: numeric ID parts as 8 hexadecimal digits, joined without separator.
inline constexpr std::string_view HexID = "HexID";
/// Instruction: parent record type "," display name of the parent type.
inline constexpr std::string_view FollowsParent = "FollowsParent";
/// Instruction: the child record type that follows records of this type.
inline constexpr std::string_view PrecedesChildren = "PrecedesChildren";
/// Instruction, presence only: a file holds at most one record of this type.
inline constexpr std::string_view Unique = "Unique";
/// Instruction, presence only: the record type is left out of the record tree.
inline constexpr std::string_view Hidden = "Hidden";
} // namespace RecordTypeEntry

/// Entries of a layout group REC "." SUB (besides its field variables).
namespace LayoutEntry {
/// Instruction: the group type (Value1) of the subrecord group this subrecord opens.
inline constexpr std::string_view StartGroup = "StartGroup";
/// Instruction: a number, the requirement level (see RequirementLevel).
inline constexpr std::string_view Requirement = "Requirement";
/// Instruction, presence only: a record holds at most one subrecord of this type.
inline constexpr std::string_view Unique = "Unique";
/// Instruction, presence only: a required subrecord's reference to a removed record is cleared instead.
inline constexpr std::string_view AllowNull = "AllowNull";
} // namespace LayoutEntry

/// The StartGroup value (upper case) that stands for the record's main group, group 0.
inline constexpr std::string_view MainRecordGroupType = "MAINRECORD";

/// Values of the "Requirement" instruction.
enum RequirementLevel : std::int32_t
{
    RequirementOptional = 0,
    RequirementInGroup = 1, ///< required within its subrecord group
    RequirementInRecord = 2, ///< required in every record of the type, created with the record
};

/// Type keywords of a field variable (the first part of its value, compared in upper case).
namespace TypeKeyword {
inline constexpr std::string_view String = "STRING";
inline constexpr std::string_view StringList = "STRINGLIST";
inline constexpr std::string_view Short = "SHORT";
inline constexpr std::string_view Long = "LONG";
inline constexpr std::string_view Long64 = "LONG64";
inline constexpr std::string_view Single = "SINGLE";
inline constexpr std::string_view Double = "DOUBLE";
inline constexpr std::string_view Flagrow = "FLAGROW";
inline constexpr std::string_view Byte = "BYTE";
} // namespace TypeKeyword

/// What a type keyword makes of a field.
struct FieldKind
{
    esPropTypes DataType = esptByte;
    bool StringList = false; ///< "STRINGLIST": a string field with StringList set
};

/// The kind a type keyword stands for, compared in upper case ("long" reads as "LONG"); nothing for a
/// word that is not a keyword. Spaces are not trimmed: the caller passes Value1 as it is.
[[nodiscard]] std::optional<FieldKind> ReadTypeKeyword(std::string_view word);

/// The most bytes a field can span: all of a subrecord's data. A subrecord's size is a signed 32-bit
/// count, and the signed 32-bit size of its record also counts the subrecord's 8-byte header.
inline constexpr std::int32_t LargestFieldWidth = std::numeric_limits<std::int32_t>::max() - 8;

/// One field variable of a layout group, read: its name, its type word in upper case and its width.
struct FieldLayout
{
    std::string Name; ///< the variable's name: the property key and caption
    std::string TypeWord; ///< Value1 in upper case
    std::int32_t Width = 0; ///< the leading number of Value2, rounded half to even; 0 when absent

    /// False for a width that no subrecord can hold (above LargestFieldWidth). Such a field is refused: it
    /// is neither read nor made, and no field after it can be found by its offset.
    [[nodiscard]] bool WidthFits() const noexcept { return Width <= LargestFieldWidth; }
};

[[nodiscard]] FieldLayout ReadFieldLayout(const Variable& field);

// ---- group names -----------------------------------------------------------------------------------

/// A record-type group has a name of exactly 4 characters; only such groups are offered as record types.
[[nodiscard]] constexpr bool IsRecordTypeGroupName(std::string_view groupName) noexcept
{
    return groupName.size() == 4;
}

/// Special groups begin with "@".
[[nodiscard]] constexpr bool IsSpecialGroupName(std::string_view groupName) noexcept
{
    return !groupName.empty() && groupName.front() == '@';
}

/// The layout group of a subrecord: REC "." SUB.
[[nodiscard]] std::string LayoutGroupName(std::string_view recordType, std::string_view subrecordType);

/// The name of a field's entry in "@TEXTLOOKUP", "@FILELOOKUP" and "@HTML": REC "." SUB "." PROP.
[[nodiscard]] std::string FieldEntryName(
    std::string_view recordType, std::string_view subrecordType, std::string_view propertyName);

// ---- the variant layout names ----------------------------------------------------------------------

inline constexpr std::string_view NpcRecordType = "NPC_";
inline constexpr std::string_view CellRecordType = "CELL";
inline constexpr std::string_view DialogueRecordType = "DIAL";
/// "NPDT" of 12 bytes in an "NPC_" record.
inline constexpr std::string_view NpcShortDataVariant = "NPDT_12";
/// "DATA" of 24 bytes in a "CELL" record.
inline constexpr std::string_view CellLongDataVariant = "DATA_24";
/// "NAME" of a "CELL" record that is not its first subrecord (its header not at offset 0).
inline constexpr std::string_view CellNextNameVariant = "NAME_NEXT";
/// "DATA" of 4 bytes in a "DIAL" record: the topic type as the 32-bit number saved games write. Its own
/// layout keeps the one-byte form plug-ins use, and that a new topic gets, apart from it.
inline constexpr std::string_view DialogueWideDataVariant = "DATA_4";

/// The variant name that replaces `subrecordType` in the template group name, tried in a fixed order
/// (record type first, then subrecord type and condition); empty when none applies. Types compare
/// without regard to case. `offset` is the position of the subrecord's header in the record's data.
[[nodiscard]] std::string_view VariantSubrecordName(std::string_view recordType,
    std::string_view subrecordType, std::int32_t size, std::int32_t offset) noexcept;

/// `subrecordType` as the template names it: the variant name when one applies, else the type unchanged.
[[nodiscard]] std::string TemplateSubrecordName(
    std::string_view recordType, std::string_view subrecordType, std::int32_t size, std::int32_t offset);

// ---- values ----------------------------------------------------------------------------------------

/// Every comma-separated part of a value, in order, untrimmed ("a,,b" gives a, empty, b; "" gives one
/// empty part).
[[nodiscard]] std::vector<std::string> SplitAtCommas(std::string_view value);

/// One part of a "PropID" value: the subrecord type before the colon and the property name after it.
struct IdPart
{
    std::string SubID;
    std::string PropID;
};

/// The parts of a "PropID" value that hold exactly one colon, in order; other parts are skipped.
[[nodiscard]] std::vector<IdPart> ReadPropIDParts(std::string_view value);

/// The requirement level of a layout group: the leading number of its "Requirement" instruction rounded
/// half to even ("2x" reads 2, "x" reads 0), or 0 when the group or the instruction is missing.
[[nodiscard]] std::int32_t ReadRequirementLevel(const Config& formatTemplate, std::string_view layoutGroup);

/// The group type of a layout group's "StartGroup" instruction (its Value1 as written), or nothing when
/// the group or the instruction is missing.
[[nodiscard]] std::optional<std::string> ReadStartGroupType(
    const Config& formatTemplate, std::string_view layoutGroup);

/// True when a StartGroup type stands for the record's main group ("MAINRECORD" in any case).
[[nodiscard]] bool IsMainRecordGroupType(std::string_view groupType) noexcept;

} // namespace sorlent
