#pragma once

#include "engine/FieldCodec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sorlent {

/// A layout group of the format template, REC "." SUB, as packing and decoding use it: read once,
/// so that unpacking a record builds no template names and parses no values per subrecord.
struct SubrecordLayout
{
    /// One field variable of the group, in file order.
    struct Field
    {
        std::string Name; ///< the property key and caption
        /// How the field is read and written; none for a type word that is no field kind (such a
        /// variable makes no property and reads nothing).
        const FieldCodec* Codec = nullptr;
        std::int32_t Width = 0; ///< the width from the value, rounded
        bool Lookup = false; ///< named in "@TEXTLOOKUP" as REC "." SUB "." Name
        bool LookupFile = false; ///< named in "@FILELOOKUP" likewise
    };

    bool Exists = false; ///< the template has the group
    /// The group's "StartGroup" type as written; nothing without the instruction.
    std::optional<std::string> StartGroup;
    std::int32_t RequirementLevel = 0; ///< the group's "Requirement", 0 without it
    std::vector<Field> Fields;
};

} // namespace sorlent
