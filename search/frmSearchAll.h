#pragma once

#include "app/DialogRunGuard.h"
#include "search/InstanceSearch.h"
#include "search/SearchProgressPacer.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QTableView;

namespace sorlent {

class ApplicationState;
class InstanceRowModel;
class ProgressCallback;
class SearchCriteriaPanel;
class StatusTextCallback;
class esfile;

/// "Find All Instances ": lists in one grid every record, subrecord or string field of the current file,
/// or of every open file, that matches a record type, a subrecord type and/or a text, and takes the editor
/// window to any of them ("Go to reference", or a double click on a row) while the dialog stays open.
///
/// A search runs inside the " Find All" handler with every input disabled; its progress goes through the
/// main window, whose progress display lets the user's Cancel and Esc through. Cancel, Esc and the close
/// box close the dialog at once, also during a search: it is hidden at once and closed when the search has
/// returned, and the search stops at its next check without another row. Closing puts the main window's
/// status text and progress bar back to rest.
class frmSearchAll final : public QDialog, private InstanceSearchSink
{
    Q_OBJECT

public:
    /// A fresh dialog owned by `owner` for the state's current file: no criteria, options unchecked, an
    /// empty grid, " Find All" and "Go to reference" disabled. `progress` and `statusText` are the main
    /// window's (none: no calls).
    frmSearchAll(ApplicationState& state, ProgressCallback* progress, StatusTextCallback* statusText,
        QWidget* owner = nullptr, SearchProgressPacer pacer = SearchProgressPacer());
    ~frmSearchAll() override;

    /// Closes the dialog, unless a search runs: then the dialog is hidden at once, the search is asked to
    /// stop, and the dialog closes when the search has returned.
    void done(int result) override;
    /// Esc: the Cancel button's work.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    /// The close box: the Cancel button's work.
    void closeEvent(QCloseEvent* event) override;

private:
    // ---- what the search reports --------------------------------------------------------------------
    [[nodiscard]] bool CancelSearch() const override { return CancelSearch_; }
    void AddRow(InstanceRow row) override;
    void ShowSearchProgress(const std::string& Text) override;
    void SearchPulse() override;
    void EndSearchProgress() override;

    void Form_Activate();
    void cmdFind_Click();
    void cmdGoto_Click();
    void cmdCancel_Click();
    void ReadSelectedRow();
    void EnableFindButton();
    /// The criteria, the three buttons but Cancel, and the grid.
    void SetSearchControlsEnabled(bool enabled);
    /// Shows `Text` through the main window, whose display passes the user's input through, and the rows
    /// found so far.
    void ShowProgress(const std::string& Text);
    /// The main window's status text, then its progress bar, back to rest; once.
    void Form_Unload() noexcept;

    ApplicationState& state_;
    ProgressCallback* progress_;
    StatusTextCallback* statusText_;
    DialogRunGuard guard_;
    SearchProgressPacer pacer_;
    /// The file the editor window showed when the dialog loaded; searched without "Find In Loaded Files".
    std::shared_ptr<esfile> CurrentFile;
    bool CancelSearch_ = false;
    bool unloaded_ = false;
    std::string GotoCatKey;
    std::string GotoRecordKey;
    std::string GotoSubRecordKey;
    std::string GotoFileKey;

    SearchCriteriaPanel* criteria_ = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdGoto = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblTip = nullptr;
    QTableView* sggRef = nullptr;
    InstanceRowModel* rows_ = nullptr;
};

/// Shows a fresh Find All Instances dialog modally over `owner` for the state's current file and returns
/// when it has closed.
void ShowFindAll(
    ApplicationState& state, ProgressCallback* progress, StatusTextCallback* statusText, QWidget* owner);

} // namespace sorlent
