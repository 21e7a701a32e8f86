#pragma once

#include <string_view>

namespace sorlent {

/// The version text that follows the program's title in the main window's caption and on the splash
/// window.
inline constexpr std::string_view ProgramVersionText = "0.91 beta";

} // namespace sorlent
