#pragma once

#include "platform/ProgressCallback.h"

#include <cstdint>
#include <string>

namespace sorlent {

/// The progress of one copy of marked entries (or of the tagging of relatives before one), counted over
/// the whole operation. The count starts at 50;
/// each counted item adds 1, and when the count then exceeds 50 the window is told the item's text with
/// the percent -1 (indeterminate) and the count starts again from 0. So the first item is always reported
/// and after it every 51st. Without a window nothing is counted or reported.
class CopyProgress
{
public:
    explicit CopyProgress(ProgressCallback* window) noexcept
        : window_(window)
    { }

    /// Counts one item. `text` makes the item's text and is called only when the item is reported, so
    /// the many items that are not reported cost no text.
    template <class MakeText> void Count(MakeText&& text)
    {
        if (!window_)
            return;
        if (++counter_ > ReportInterval) {
            counter_ = 0;
            window_->Waiting(-1, std::string(text()));
        }
    }

    [[nodiscard]] ProgressCallback* Window() const noexcept { return window_; }

private:
    static constexpr std::int32_t ReportInterval = 50;

    ProgressCallback* window_;
    std::int32_t counter_ = ReportInterval;
};

} // namespace sorlent
