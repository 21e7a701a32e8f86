#pragma once

#include "app/ApplicationState.h"

namespace sorlent {

/// Holds one lock of the main window for its lifetime: DisableMainForm when made, EnableMainForm when
/// it goes, also when an error leaves the scope, so the window never stays disabled by accident.
class MainFormLockGuard
{
public:
    explicit MainFormLockGuard(ApplicationState& state)
        : state_(state)
    {
        state_.DisableMainForm();
    }
    ~MainFormLockGuard() { state_.EnableMainForm(); }
    MainFormLockGuard(const MainFormLockGuard&) = delete;
    MainFormLockGuard& operator=(const MainFormLockGuard&) = delete;

private:
    ApplicationState& state_;
};

} // namespace sorlent
