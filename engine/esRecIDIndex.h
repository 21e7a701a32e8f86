#pragma once

#include "model/KeyedCollection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorlent {

/// One entry of a category's ID index.
struct esRecIDEntry
{
    /// The record's ID, which is also the entry's key in its index. (The collection template keeps
    /// every element's key in `Key`; `ID()` reads it under its own name.)
    std::string Key;
    std::string Description;
    std::string RecordType;
    std::int32_t IndexNumber = 0; ///< the record's position in the file's record array

    [[nodiscard]] const std::string& ID() const noexcept { return Key; }
};

/// The ID index of one category: record ID to array index, description and type. IDs compare
/// without regard to case. Add on a held ID returns no entry and changes nothing; Item of an ID not held
/// raises the not-found error.
class esRecIDIndex : public KeyedCollection<esRecIDEntry, OnDuplicate::ReturnNull>
{
public:
    /// Adds an entry under `ID`; none when the ID is already held, in any letter case.
    Pointer Add(std::string_view ID, std::int32_t IndexNumber, std::string_view Description,
        std::string_view RecordType);

    /// Replaces every apostrophe of `ID` with a tilde, in place.
    static void ValidID(std::string& ID);

    /// Moves the entry held under `OldID` to `NewID`, keeping its index, description and type. Nothing
    /// happens when `OldID` is not held. When `NewID` is held already (also when it equals `OldID` but for
    /// letter case, or entirely) the duplicate-key error is raised and the entry stays under `OldID`.
    void ChangeID(std::string_view OldID, std::string_view NewID);
};

} // namespace sorlent
