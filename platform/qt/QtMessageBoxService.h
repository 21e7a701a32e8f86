#pragma once

#include "platform/MessageBoxService.h"

namespace sorlent {

/// The message boxes of the windows: a modal QMessageBox over the active window, with the program's title
/// when the caller gives no caption. The first button is the default one (Enter); Escape and the close
/// box choose the last (OK, Cancel or No), the answer that changes nothing. The text is shown as plain
/// text, never as markup; it is taken as UTF-8, or as windows-1252 when it is no valid UTF-8.
class QtMessageBoxService final : public MessageBoxService
{
public:
    MsgAnswer Show(
        std::string_view text, MsgButtons buttons, MsgIcon icon, std::string_view caption) override;
};

} // namespace sorlent
