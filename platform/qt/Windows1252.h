#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

namespace sorlent {

/// One-byte text of the data files (windows-1252) as a QString. Every byte value has a character.
[[nodiscard]] QString FromWindows1252(std::string_view bytes);

/// A QString as windows-1252 bytes. A character the code page lacks becomes "?", as a Windows program
/// writes it.
[[nodiscard]] std::string ToWindows1252(const QString& text);

/// A QString as windows-1252 bytes; none when the code page lacks one of its characters (for input that
/// must be refused rather than changed).
[[nodiscard]] std::optional<std::string> ToWindows1252Checked(const QString& text);

/// The characters of `text` the code page lacks, each once, in the order they first come (a character
/// outside the basic plane is one entry); empty when the code page holds the whole text.
[[nodiscard]] QStringList CharactersNotInWindows1252(const QString& text);

/// The message that refuses a text the code page cannot hold whole, naming each character it lacks with
/// its code ("日 (U+65E5)"), so that an invisible one is named too.
[[nodiscard]] std::string Windows1252RefusalMessage(const QString& text);

} // namespace sorlent
