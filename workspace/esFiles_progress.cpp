/*
 * Records cancel requests and thins out progress reports. While a BusyScope marks work as running,
 * a cancel is only noted; RaiseCallbackCancel later delivers it once to the window, if that window
 * still exists.
 */
#include "workspace/esFiles.h"

namespace sorlent {

void esFiles::CancelProcess(std::weak_ptr<ProgressCallback> frmCallback)
{
    cancelRequested_ = true;
    CancelCallback = std::move(frmCallback);
    // While busy, the request waits for the running work to call RaiseCallbackCancel.
    if (!busy_)
        RaiseCallbackCancel();
}

void esFiles::RaiseCallbackCancel()
{
    if (!cancelRequested_)
        return;
    cancelRequested_ = false;
    if (const auto window = CancelCallback.lock())
        window->CallbackCancel();
}

void esFiles::ThrottledWaiting(
    ProgressCallback* frmCallback, std::int32_t Percent, const std::string& Action, std::int32_t Interval)
{
    if (!frmCallback)
        return;
    // With Interval 100, the window hears every 101st call.
    if (++WaitingCallCount > Interval) {
        // The count starts again before the window runs, so a window that fails leaves no stale count.
        WaitingCallCount = 0;
        frmCallback->Waiting(Percent, Action);
    }
}

esFiles::BusyScope::BusyScope(esFiles& files) noexcept
    : files_(files)
{
    files_.cancelRequested_ = false;
    files_.busy_ = true;
}

esFiles::BusyScope::~BusyScope()
{
    files_.busy_ = false;
}

} // namespace sorlent
