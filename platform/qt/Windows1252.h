#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace sorlent {

/// One-byte text of the data files (windows-1252) as a QString. Every byte value has a character.
[[nodiscard]] QString FromWindows1252(std::string_view bytes);

/// A QString as windows-1252 bytes. A character the code page lacks becomes "?", as a Windows program
/// writes it.
[[nodiscard]] std::string ToWindows1252(const QString& text);

} // namespace sorlent
