#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sorlent {

class ShellWorkspace;
class esfile;

/// The key and the title of the clipboard file the workspace starts with.
inline constexpr std::string_view ClipboardKey = "<Clipboard>";
inline constexpr std::string_view ClipboardTitle = "Clipboard";

/// The key of a clipboard file added after the first one became an ordinary file: "<Clipboard" followed
/// by the smallest whole number from 1 (no leading zeros) that is not a key yet (`KeyExists` answers for
/// the workspace), and ">".
[[nodiscard]] std::string NextClipboardKey(const std::function<bool(std::string_view)>& KeyExists);

/// Adds an empty clipboard file under `key` to `files`: titled "Clipboard" and marked as a clipboard file.
/// Returns none, adding nothing, when the key is open already.
std::shared_ptr<esfile> AddClipboardFile(ShellWorkspace& files, std::string_view key);

} // namespace sorlent
