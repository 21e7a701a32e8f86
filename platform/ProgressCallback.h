#pragma once

#include <cstdint>
#include <string>

namespace sorlent {

/// The window a long operation reports its progress to. An operation given no callback makes no calls.
class ProgressCallback
{
public:
    virtual ~ProgressCallback() = default;

    /// 0 to 100 sets the bar; a negative percent steps an indeterminate bar; above 100 shows 100.
    /// A non-empty `Action` is the text of the current step.
    virtual void Waiting(std::int32_t Percent, const std::string& Action) = 0;
    /// The operation has ended.
    virtual void DoneWaiting() = 0;
    /// A cancel request of this window has taken effect. Only windows that ask to cancel act on it.
    virtual void CallbackCancel() { }
};

} // namespace sorlent
