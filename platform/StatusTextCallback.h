#pragma once

namespace sorlent {

/// The window whose status bar a finished operation puts back to its resting text: the main window,
/// which shows the save name of its current file there. The ID-index readers call it when they end, after
/// their last progress report. An operation given no callback makes no call.
class StatusTextCallback
{
public:
    virtual ~StatusTextCallback() = default;

    /// Puts the resting text back into the status bar.
    virtual void SetStatusText() = 0;
};

} // namespace sorlent
