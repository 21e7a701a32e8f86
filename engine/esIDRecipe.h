#pragma once

#include "config/TemplateVocabulary.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class Config;
class esSubrecordSequence;
struct esRecArrayCatIndexEntries;

/// How the records of one category get their ID: the category's ID parts, each with the template field it
/// reads, looked up once so that computing an ID touches the template no more.
///
/// The rule, the same for a packed and an unpacked record:
/// - An interior cell (a "CELL" record whose second subrecord's first data byte has bit 0 set) is named by
///   its first ID part alone.
/// - Each part comes from the first subrecord of its type (exact case) that gives it any text, and the
///   subrecords are read only until every part has its text:
///   one field among several is read at its offset in the template layout by its type word ("BYTE",
///   "SHORT" and "LONG" as numbers, "LONG" as 8 hexadecimal digits with "HexID", anything else as the
///   text of its width or of the rest of the subrecord); a subrecord's only field is its whole data as
///   text, or, for 4 bytes and less, the number its type word says.
/// - Each part is cut before its first zero character and loses its trailing spaces, as a decoded text
///   field does; the parts that are not empty are joined with ", " (without separator with "HexID").
///   "PlayerSaveGame00000000" reads "PlayerSaveGame".
/// Bytes that are not there (a field past its subrecord's end, a subrecord past the record's end) show
/// the cast-failure message once per ID; a number then reads 0 and a text reads empty.
class esIDRecipe
{
public:
    /// The recipe of `category`'s records, from its ID parts and HexID and the layout groups of
    /// `formatTemplate` (none: no part has a field).
    esIDRecipe(const esRecArrayCatIndexEntries& category, const Config* formatTemplate);

    /// The ID of a record of type `recordType` whose subrecords `subrecords` gives.
    [[nodiscard]] std::string ComputeID(esSubrecordSequence& subrecords, std::string_view recordType) const;

private:
    struct Part
    {
        std::string SubID; ///< the subrecord type that holds the part
        bool MultiPropID = false; ///< the field is one among several of its subrecord
        bool HasField = false; ///< the layout group names the part's property
        FieldLayout Field; ///< that property's type word and width
        std::string FieldName; ///< that property's name, for messages
        std::int64_t Offset = 0; ///< its offset in the subrecord's data: the widths of the fields before it
    };

    class CastReport;

    [[nodiscard]] bool IsInteriorCell(esSubrecordSequence& subrecords, CastReport& report) const;
    [[nodiscard]] std::string ReadPart(
        const Part& part, std::span<const std::uint8_t> data, CastReport& report) const;
    [[nodiscard]] std::string ReadField(
        const Part& part, std::span<const std::uint8_t> data, std::int64_t offset, CastReport& report) const;

    std::vector<Part> parts_;
    bool hexID_ = false;
};

} // namespace sorlent
