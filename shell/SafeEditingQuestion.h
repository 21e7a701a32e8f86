#pragma once

#include <string>
#include <string_view>

namespace sorlent {

/// The question asked before safe editing is turned off. The Edit menu's item words its second sentence
/// a little differently from the tool-bar button and the Options dialog (`menuWording`).
[[nodiscard]] inline std::string SafeEditingOffQuestion(bool menuWording)
{
    constexpr std::string_view explained
        = "Safe editing ensures that the editor scans for dependencies when you delete, cut or copy.";
    constexpr std::string_view withoutMenu
        = "Without safe editing it is possible to delete entries that other "
          "entries rely on and copy entries without the entries they rely on.";
    constexpr std::string_view withoutButton = "Without safe editing it is possible to delete entries that "
                                               "other entries rely on and copy entries without the entries "
                                               "that they rely on.";
    return std::string(explained) + std::string(menuWording ? withoutMenu : withoutButton)
        + "\n\nAre you sure you want to TURN OFF safe editing?";
}

} // namespace sorlent
