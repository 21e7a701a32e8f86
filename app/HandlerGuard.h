#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace sorlent {

/// The message that reports a failure that reached an event handler: "Error: " and the failure's text.
[[nodiscard]] std::string HandlerErrorText(const std::exception& failure);

/// Shows the failure of an event handler in a message box.
void ReportHandlerFailure(const std::exception& failure) noexcept;

/// Runs an event handler so that no exception leaves it: a failure is shown in a message box and the
/// handler ends there. Returns False when the handler failed.
template <class Handler> bool RunHandler(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& failure) {
        ReportHandlerFailure(failure);
    } catch (...) {
        ReportHandlerFailure(std::runtime_error("An unknown failure occurred."));
    }
    return false;
}

/// Runs a step whose failure is of no consequence (the progress display or the status text after the
/// work is done): any exception is dropped.
template <class Step> void IgnoringFailure(Step&& step) noexcept
{
    try {
        std::forward<Step>(step)();
    } catch (...) {
        // The step only brings the display up to date; the work it follows is complete either way.
    }
}

} // namespace sorlent
