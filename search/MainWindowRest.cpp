/*
 * Each callback is checked for null on its own, and both run inside IgnoringFailure, so nothing
 * that either throws escapes this noexcept function.
 */
#include "search/MainWindowRest.h"

#include "app/HandlerGuard.h"
#include "platform/ProgressCallback.h"
#include "platform/StatusTextCallback.h"

namespace sorlent {

void RestMainWindow(StatusTextCallback* statusText, ProgressCallback* progress) noexcept
{
    IgnoringFailure([statusText, progress] {
        if (statusText)
            statusText->SetStatusText();
        if (progress)
            progress->DoneWaiting();
    });
}

} // namespace sorlent
