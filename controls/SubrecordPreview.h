#pragma once

#include "model/esProperties.h"

#include <cstddef>
#include <string>

namespace sorlent {

class esSubRecord;

/// The type of a subrecord as the sort grid lists it: the first four characters of its SubRecordType,
/// after "(" group number ") " when it belongs to a subrecord group (GroupNumber above 0).
[[nodiscard]] std::string SubrecordTypeText(const esSubRecord& subrecord);

/// A short look at an unpacked subrecord's data, its properties in order: a value as text followed by a
/// blank; a byte array or bit field byte by byte as three digits and a blank, cut with "..." after the
/// twelfth byte. Once the text is longer than PreviewLength, no further property is added. Text is
/// windows-1252, as the data holds it.
[[nodiscard]] std::string SubrecordDataPreview(const esProperties& properties);

/// The length beyond which the preview takes no further property.
inline constexpr std::size_t PreviewLength = 45;
/// The bytes of one byte array that the preview shows before "...".
inline constexpr std::size_t PreviewBytes = 12;

} // namespace sorlent
