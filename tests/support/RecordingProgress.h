#pragma once

#include "platform/ProgressCallback.h"

#include <string>
#include <vector>

namespace sorlent::test {

/// A progress window for tests: records every call in order.
class RecordingProgress : public ProgressCallback
{
public:
    struct Call
    {
        std::int32_t Percent;
        std::string Action;
    };

    void Waiting(std::int32_t Percent, const std::string& Action) override
    {
        Calls.push_back({ Percent, Action });
    }
    void DoneWaiting() override { ++DoneCount; }
    void CallbackCancel() override { ++CancelCount; }

    std::vector<Call> Calls;
    int DoneCount = 0;
    int CancelCount = 0;
};

} // namespace sorlent::test
