#pragma once

#include <cstdint>

namespace sorlent {

/// The kind of value a typed property holds.
enum esPropTypes : std::int32_t
{
    esptString = 0,
    esptShort = 1,
    esptLong = 2,
    esptLong64 = 3,
    esptSingle = 4,
    esptDouble = 5,
    esptByte = 6,
    esptFlagrow = 7,
};

/// The action an edit command or a dependency-wizard row applies to an entry. EditNone is the only
/// negative value: tables indexed by an action add 1.
enum EditAction : std::int32_t
{
    EditNone = -1,
    EditDelete = 0,
    EditCut = 1,
    EditCopy = 2,
    EditClear = 3,
};

/// How clipboard records are merged into a selected record.
enum PasteMergeTypes : std::int32_t
{
    SameRecordType = 0,
    AllRecordTypes = 1,
};

/// What a copy does when its target already exists. One byte: every record and subrecord holds one.
enum ActionIfExists : std::uint8_t
{
    aieCancelCopy = 0,
    aieReplace = 1,
};

/// The direction of a dependency scan and the kind of a found relative.
enum eesRelativeType : std::int32_t
{
    esrAncestor = 0,
    esrDescendent = 1,
    esrBoth = 2,
    esrRoot = 3,
};

} // namespace sorlent
