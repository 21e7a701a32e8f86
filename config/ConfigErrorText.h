#pragma once

#include "config/Config.h"

#include <string>
#include <string_view>

namespace sorlent {

/// The message that reports a configuration file that could not be read or written: "Error: ", `what`,
/// the reason, the file, and the line that ended the reading when there is one.
[[nodiscard]] std::string ConfigErrorText(std::string_view what, const ConfigReport& report);

} // namespace sorlent
