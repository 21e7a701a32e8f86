#pragma once

#include <string_view>

namespace sorlent {

/// The configuration files in the program folder.
inline constexpr std::string_view FormatTemplateFileName = "ESTemplate.ini";
/// The shipped default copy of the format template.
inline constexpr std::string_view FormatTemplateDefaultFileName = "ESTemplate.def";
/// The tool signatures, only read (by the tools manager).
inline constexpr std::string_view SignaturesFileName = "Signatures.ini";
/// The folder below the program folder that the text dumps of data files are written to.
inline constexpr std::string_view DumpsFolderName = "Dumps";

} // namespace sorlent
