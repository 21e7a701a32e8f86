#pragma once

#include <exception>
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

/// Runs an action only when the scope ends by an exception, which then goes on to the caller: the way code
/// undoes or reports a step that failed halfway, where the way out without a failure does more. The action
/// must not throw.
template <class Action> class AtScopeFailure
{
public:
    explicit AtScopeFailure(Action action)
        : action_(std::move(action))
        , failuresBefore_(std::uncaught_exceptions())
    { }
    ~AtScopeFailure()
    {
        if (std::uncaught_exceptions() > failuresBefore_)
            action_();
    }
    AtScopeFailure(const AtScopeFailure&) = delete;
    AtScopeFailure& operator=(const AtScopeFailure&) = delete;

private:
    Action action_;
    int failuresBefore_;
};

} // namespace sorlent
