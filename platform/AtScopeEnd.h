#pragma once

#include <utility>

namespace sorlent {

/// Runs an action when the scope ends, also when it ends by an exception: the way code releases its busy
/// flags, locks and open readers on every exit path. The action must not throw.
template <class Action> class AtScopeEnd
{
public:
    explicit AtScopeEnd(Action action)
        : action_(std::move(action))
    { }
    ~AtScopeEnd() { action_(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    Action action_;
};

} // namespace sorlent
