#pragma once

#include "app/FlatProgressBar.h"
#include "app/ProgressStepper.h"

#include <cstdint>

namespace sorlent {

/// The progress bar of a window that serves as a ProgressCallback: a bar from 0 to 100 without a text,
/// moved by the window's Waiting and DoneWaiting through ProgressStepper's rules and repainted at once, so
/// the step is seen even while long work holds the one thread.
class ProgressStrip final : public FlatProgressBar
{
    Q_OBJECT

public:
    explicit ProgressStrip(QWidget* parent = nullptr);

    /// One `Waiting` report: 0 to 100 sets the bar, above 100 shows 100, a negative percent steps it by one
    /// (from 100 it first goes back to 0). The bar is repainted.
    void Waiting(std::int32_t Percent);
    /// `DoneWaiting`: the bar is shown full, then empty, each repainted.
    void DoneWaiting();

private:
    ProgressStepper stepper_;
};

} // namespace sorlent
