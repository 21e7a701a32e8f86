#pragma once

#include "platform/MessageBoxService.h"

namespace sorlent::fuzz {

/// Swallows every message while it is installed and answers with the first button (OK or Yes), so that a
/// fuzz target runs without printing and takes the path that goes on with the work.
class SilentMessageService final : public MessageBoxService
{
public:
    SilentMessageService()
        : installed_(*this)
    { }

    MsgAnswer Show(std::string_view, MsgButtons buttons, MsgIcon, std::string_view) override
    {
        return buttons == MsgButtons::OK || buttons == MsgButtons::OKCancel ? MsgAnswer::OK : MsgAnswer::Yes;
    }

private:
    ScopedMessageService installed_;
};

} // namespace sorlent::fuzz
