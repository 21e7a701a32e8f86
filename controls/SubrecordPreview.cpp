/*
 * Builds the sort grid's texts for a subrecord: its type, after a group prefix when it has one,
 * and a data preview that walks the properties in order until the text passes PreviewLength.
 */
#include "controls/SubrecordPreview.h"

#include "engine/FieldCodec.h"
#include "model/esSubRecord.h"

#include <cstdio>
#include <variant>

namespace sorlent {

namespace {

/// The bytes of a byte-array value, three digits and a blank each, "..." after the last one shown.
void AppendBytes(const Bytes& bytes, std::string& preview)
{
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        char digits[8];
        // "%03u " needs five characters and the terminator, within the eight-byte buffer; 7
        // becomes "007 ".
        std::snprintf(digits, sizeof digits, "%03u ", static_cast<unsigned>(bytes[at]));
        preview += digits;
        // Stops once PreviewBytes bytes are written, so an array of exactly 12 bytes still ends
        // with "...".
        if (at + 1 == PreviewBytes) {
            preview += "...";
            return;
        }
    }
}

} // namespace

std::string SubrecordTypeText(const esSubRecord& subrecord)
{
    std::string text;
    if (subrecord.GroupNumber > 0)
        text = "(" + std::to_string(subrecord.GroupNumber) + ") ";
    return text + subrecord.SubRecordType.substr(0, 4);
}

std::string SubrecordDataPreview(const esProperties& properties)
{
    std::string preview;
    for (const auto& property : properties) {
        if (property->DataType == esptByte || property->DataType == esptFlagrow) {
            // A byte or flag-row property whose data holds no byte array adds nothing.
            if (const auto* bytes = std::get_if<Bytes>(&property->Data))
                AppendBytes(*bytes, preview);
        } else {
            preview += ValueText(property->Data);
            preview += ' ';
        }
        // The check follows each property, so the last one added may carry the text well past
        // PreviewLength.
        if (preview.size() > PreviewLength)
            break;
    }
    return preview;
}

} // namespace sorlent
