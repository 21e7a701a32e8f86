#pragma once

#include <string>

namespace sorlent {

class esfile;

/// The diagnostic text of the subrecord `subrecordKey` of the record `recordKey` of `file`, for debug mode:
/// the record's heading, the subrecord's heading, each property's caption and value, and the subrecord's
/// raw bytes, in the indented layout of a text dump with headers. A packed subrecord is unpacked for the
/// reading and packed again, which writes its unchanged bytes back; one that is unpacked already (the record
/// form may hold its fields) is only read, and has no raw bytes to show. Empty when the record is not
/// unpacked or holds no such subrecord.
[[nodiscard]] std::string SubrecordDiagnostic(
    esfile& file, const std::string& recordKey, const std::string& subrecordKey);

} // namespace sorlent
