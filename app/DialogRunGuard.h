#pragma once

#include <QPointer>

#include <functional>

class QDialog;

namespace sorlent {

/// Keeps a dialog open while one of its handlers runs engine work that yields to the event loop. A close
/// request that arrives meanwhile (the close box, Esc, Cancel, a call back of the engine) must not close
/// the dialog under the running handler: the guard asks the engine to cancel, remembers the request (and
/// hides the dialog at once where the dialog closes at once), and closes the dialog with the requested
/// result when the work has returned. So the dialog is never closed, and never deleted, inside the handler
/// that runs the work, and the work never outlives the window it reports to.
class DialogRunGuard
{
public:
    /// `askCancel` asks the running engine work to stop at its next check.
    DialogRunGuard(QDialog& dialog, std::function<void()> askCancel);
    DialogRunGuard(const DialogRunGuard&) = delete;
    DialogRunGuard& operator=(const DialogRunGuard&) = delete;

    /// Marks the engine work as running for as long as it lives. When the outermost hold ends, a close
    /// remembered meanwhile is carried out: the dialog's done() with the remembered result.
    class Hold
    {
    public:
        explicit Hold(DialogRunGuard& guard) noexcept;
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        DialogRunGuard& guard_;
    };

    /// Holds the guard while the work runs: `auto running = guard.Run();`.
    [[nodiscard]] Hold Run() noexcept { return Hold(*this); }

    /// Engine work runs inside a handler of the dialog.
    [[nodiscard]] bool Running() const noexcept { return depth_ > 0; }
    /// A close was requested while the work ran and waits for it to return.
    [[nodiscard]] bool ClosePending() const noexcept { return closePending_; }

    /// A request to close the dialog with `result`. While no work runs it returns False, and the caller
    /// closes as usual. While work runs it asks the engine to cancel, remembers the request, hides the
    /// dialog at once when `hideNow`, and returns True: the caller must leave the dialog open.
    bool DeferClose(int result, bool hideNow = false);

private:
    void Finished();

    QPointer<QDialog> dialog_;
    std::function<void()> askCancel_;
    int depth_ = 0;
    bool closePending_ = false;
    int result_ = 0;
};

} // namespace sorlent
