#pragma once

#include <string_view>

namespace sorlent {

/// Picture keys of the record-type pictures beyond the record types themselves: subrecords by requirement
/// level (0, 1, 2) and record types without a picture of their own. The tree and the record dialogs use
/// the same keys.
inline constexpr std::string_view SubRecordImage = "SubRecord";
inline constexpr std::string_view SubRecordRequiredGroupImage = "SubRecordRequiredGroup";
inline constexpr std::string_view SubRecordRequiredRecordImage = "SubRecordRequiredRecord";
inline constexpr std::string_view UnknownImage = "Unknown";

} // namespace sorlent
