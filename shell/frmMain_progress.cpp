// frmMain: the progress display of long operations and the status text.

#include "shell/frmMain.h"

#include "app/ApplicationState.h"
#include "app/ShellText.h"
#include "engine/esfile.h"
#include "platform/YieldHook.h"
#include "workspace/ShellWorkspace.h"

#include <QLabel>
#include <QProgressBar>

namespace sorlent {

namespace {

/// While it lives, `widget` does not draw itself at once on a change; afterwards it is drawn with the
/// next round of the event loop, as after update().
class PaintingDeferred
{
public:
    explicit PaintingDeferred(QWidget& widget)
        : widget_(widget.updatesEnabled() ? &widget : nullptr)
    {
        if (widget_)
            widget_->setUpdatesEnabled(false);
    }
    ~PaintingDeferred()
    {
        if (widget_)
            widget_->setUpdatesEnabled(true);
    }
    PaintingDeferred(const PaintingDeferred&) = delete;
    PaintingDeferred& operator=(const PaintingDeferred&) = delete;

private:
    QWidget* widget_;
};

} // namespace

void frmMain::Waiting(std::int32_t Progress, const std::string& Caption)
{
    const bool starting = !progressBusy_;
    progressBusy_ = true;
    // Painting and handling events costs milliseconds; a load reports thousands of times, so the window
    // is brought up to date at most every refresh interval (and always on the first report).
    const bool refresh
        = starting || !lastProgressRefresh_.isValid() || lastProgressRefresh_.elapsed() >= ProgressRefreshMs;
    {
        // A progress bar draws itself at once whenever its value changes: here it only takes its new
        // value, which the next refresh draws.
        const PaintingDeferred deferred(*Progress1_);
        Progress1_->setValue(stepper_.Waiting(Progress));
    }
    if (!Caption.empty())
        statusText_->setText(ShellText(Caption));
    if (refresh) {
        Progress1_->repaint();
        YieldToEventLoop();
        lastProgressRefresh_.restart();
    }
}

void frmMain::DoneWaiting()
{
    progressBusy_ = false;
    Progress1_->setValue(ProgressStepper::Maximum);
    Progress1_->repaint();
    stepper_.DoneWaiting();
    Progress1_->setValue(stepper_.Value());
    Progress1_->repaint();
    // The step texts belong to the work that has ended: the status bar names the shown file again.
    if (state_.Files && state_.Files->Exists(state_.CurrentFileKey))
        SetStatusText();
    else
        statusText_->clear();
}

void frmMain::SetStatusText()
{
    if (state_.Files)
        statusText_->setText(ShellText(state_.Files->Item(state_.CurrentFileKey)->SaveFileName));
}

} // namespace sorlent
