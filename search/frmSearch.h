#pragma once

#include "app/DialogRunGuard.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace sorlent {

class Config;
class FindTarget;
class ProgressCallback;
class SearchCriteriaPanel;
class StatusTextCallback;

/// The "Find" dialog: the user sets a search text, a record type, a subrecord type and three options, and
/// each press of " Find Next" hands them to the editor window (`FindTarget`), which steps to the next hit
/// and selects it. The dialog does no searching of its own and stays open between presses.
///
/// During a press the inputs are disabled and "&Cancel" stays live: "&Cancel" and Esc ask the running step
/// to stop and close the dialog at once; the close box only closes it, and the step runs on and may still
/// select its hit. Either way the dialog object lives until the step has returned. Closing puts the main
/// window's status text and progress bar back to rest.
class frmSearch final : public QDialog
{
    Q_OBJECT

public:
    /// A fresh dialog owned by `owner`: empty text, no type chosen, options unchecked, " Find Next"
    /// disabled. `formatTemplate` fills the type lists (none: empty lists); `progress` and `statusText` are
    /// the main window's (none: no calls).
    frmSearch(const Config* formatTemplate, FindTarget& target, ProgressCallback* progress,
        StatusTextCallback* statusText, QWidget* owner = nullptr);
    ~frmSearch() override;

    /// Closes the dialog, unless a step runs: then the dialog is hidden at once and closes when the step
    /// has returned.
    void done(int result) override;
    /// Esc: the "&Cancel" button's work.
    void reject() override;

protected:
    /// The close box: closes without asking a running step to stop.
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdFind_Click();
    void cmdCancel_Click();
    void EnableFindButton();
    /// The six inputs and " Find Next".
    void SetInputsEnabled(bool enabled);
    /// The main window's status text, then its progress bar, back to rest; once.
    void Form_Unload() noexcept;

    FindTarget& target_;
    ProgressCallback* progress_;
    StatusTextCallback* statusText_;
    bool unloaded_ = false;
    DialogRunGuard guard_;

    SearchCriteriaPanel* criteria_ = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblTip = nullptr;
};

/// Shows a fresh Find dialog modally over `owner`, whose presses go to `target`, and returns when it has
/// closed.
void ShowFind(const Config* formatTemplate, FindTarget& target, ProgressCallback* progress,
    StatusTextCallback* statusText, QWidget* owner);

} // namespace sorlent
