#include "app/DialogRunGuard.h"

#include "app/HandlerGuard.h"

#include <QDialog>

#include <utility>

namespace sorlent {

DialogRunGuard::DialogRunGuard(QDialog& dialog, std::function<void()> askCancel)
    : dialog_(&dialog)
    , askCancel_(std::move(askCancel))
{ }

DialogRunGuard::Hold::Hold(DialogRunGuard& guard) noexcept
    : guard_(guard)
{
    ++guard_.depth_;
}

DialogRunGuard::Hold::~Hold()
{
    if (--guard_.depth_ == 0)
        guard_.Finished();
}

bool DialogRunGuard::DeferClose(int result, bool hideNow)
{
    if (!Running())
        return false;
    closePending_ = true;
    result_ = result;
    if (hideNow && dialog_)
        dialog_->hide();
    if (askCancel_)
        askCancel_();
    return true;
}

void DialogRunGuard::Finished()
{
    if (!closePending_)
        return;
    closePending_ = false;
    // The handler that ran the work is still on the stack, but the work has returned: closing now is
    // what a click on a closing button does.
    if (dialog_)
        RunHandler([this] { dialog_->done(result_); });
}

} // namespace sorlent
