#pragma once

#include "config/Config.h"

#include <string_view>

namespace sorlent {

/// True when `path` names the format template: it ends with "ESTemplate.ini" in any case. Saving such a
/// file in the configuration editor applies MarkIdRequirements.
[[nodiscard]] bool IsFormatTemplatePath(std::string_view path) noexcept;

/// The format template's fix-up before it is written: for every record-type group (a name that does not
/// begin with "@" and holds no space) whose variables hold "PropID", the subrecord that holds the record's
/// ID (the PropID value before its first ":") is marked as required in every record: the group
/// REC "." SUB gets the instruction "Requirement" with the value "2", and is appended when it does not
/// exist. A group with an empty name is skipped.
void MarkIdRequirements(Config& config);

} // namespace sorlent
