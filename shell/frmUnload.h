#pragma once

#include "platform/ProgressCallback.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace sorlent {

class ApplicationState;
class ProgressStrip;

/// The progress window "Unloading Objects..." shown while open files or the whole workspace are
/// released. A timer shows the workspace's step text and steps the bar every 10 ms; while the program
/// shuts down, the button "&Terminate Now" ends it at once.
class frmUnload final : public QWidget, public ProgressCallback
{
    Q_OBJECT

public:
    /// Loads the window, owned by `owner`, modeless: the step text empty, the button shown only while
    /// the program shuts down, the timer running.
    frmUnload(ApplicationState& state, QWidget* owner);
    ~frmUnload() override;

    /// The bar only: 0 to 100 sets it, above 100 shows 100, a negative percent steps it (the step text
    /// comes from the timer).
    void Waiting(std::int32_t Progress, const std::string& Caption) override;
    /// The bar passes 100 and returns to 0.
    void DoneWaiting() override;

    /// How "&Terminate Now" ends the program: at once, without waiting for the release.
    std::function<void()> TerminateProgram;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1_Timer();
    void cmdKill_Click();

    ApplicationState& state_;
    QLabel* lblAction_;
    ProgressStrip* Progress1_;
    QPushButton* cmdKill_;
    QTimer* Timer1_;
};

} // namespace sorlent
