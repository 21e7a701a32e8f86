#pragma once

#include "platform/MessageBoxService.h"

#include <string_view>

namespace sorlent::bench {

/// Messages are counted, not shown: a benchmark must not stop for them.
class SilentMessages final : public MessageBoxService
{
public:
    MsgAnswer Show(std::string_view, MsgButtons, MsgIcon, std::string_view) override
    {
        ++Count;
        return MsgAnswer::OK;
    }
    int Count = 0;
};

} // namespace sorlent::bench
