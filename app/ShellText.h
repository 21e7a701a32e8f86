#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace sorlent {

/// Text of the core as a window shows it. File names, paths and keys are UTF-8 as the file system gives
/// them; text taken from data files is windows-1252. So valid UTF-8 is read as UTF-8 and anything else as
/// windows-1252, which never fails.
[[nodiscard]] QString ShellText(std::string_view text);

/// A key of the core held by a control as its exact bytes, and back.
[[nodiscard]] QByteArray KeyBytes(std::string_view key);
[[nodiscard]] std::string KeyText(const QByteArray& bytes);

} // namespace sorlent
