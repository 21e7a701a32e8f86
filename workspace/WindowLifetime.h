#pragma once

#include "platform/ProgressCallback.h"

#include <memory>

namespace sorlent {

/// Lets the workspace remember a window without owning it and without outliving it. A window that asks
/// the workspace to cancel holds one as a member and passes Watch() to esFiles::CancelProcess. When the
/// window is destroyed its WindowLifetime goes with it and every reference taken from it expires, so a
/// call back that comes after the window has gone finds no window instead of a destroyed one.
class WindowLifetime
{
public:
    explicit WindowLifetime(ProgressCallback& window)
        : window_(&window, [](ProgressCallback*) {})
    { }
    WindowLifetime(const WindowLifetime&) = delete;
    WindowLifetime& operator=(const WindowLifetime&) = delete;

    /// A reference to the window that expires when this object is destroyed.
    [[nodiscard]] std::weak_ptr<ProgressCallback> Watch() const noexcept { return window_; }

private:
    /// Points at the window without owning it: its deleter does nothing. It exists only for its weak
    /// references.
    std::shared_ptr<ProgressCallback> window_;
};

} // namespace sorlent
