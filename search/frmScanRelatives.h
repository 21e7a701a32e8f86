#pragma once

#include "app/DialogRunGuard.h"
#include "app/RefreshTurn.h"
#include "model/esTypes.h"
#include "platform/ProgressCallback.h"
#include "search/RelativesRules.h"
#include "workspace/WindowLifetime.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace sorlent {

class ApplicationState;
class ClipPlayer;
class ProgressStrip;
class RecordUnpacker;
struct esRelative;

/// The Related Records wizard, shown before a delete, cut or copy while safe editing is on. It asks the
/// workspace for the entries that depend on the selection (descendants) and those it needs (ancestors),
/// shows them with the selected entries on three tabs, one action each, lets the user change the action of
/// single ancestors and descendants and fetch a direction the first scan left out, and on "Complete
/// Operation" hands every decision to the workspace, which marks, copies and deletes.
///
/// The selection comes from the state's dialog arguments (DlgEditAction, DlgMarkedMode, DlgFileKey,
/// DlgRecordKey, DlgSubrecordKey, DlgExtraText). The scan starts when the wizard is first shown and runs
/// inside that handler, yielding to the event loop through Waiting: Skip stops it and shows what was found
/// with a warning; Cancel, Esc and the close box stop it and close the wizard once it has returned.
/// However the wizard closes, the relatives list is empty afterwards.
class frmScanRelatives final : public QDialog, public ProgressCallback
{
    Q_OBJECT

public:
    /// Loads the wizard, owned by `owner`. When the owner is a progress window (the main window) it hears
    /// the progress of carrying the actions out.
    explicit frmScanRelatives(ApplicationState& state, QWidget* owner = nullptr);
    ~frmScanRelatives() override;

    /// Moves the bar (0 to 100, above 100 as 100, a negative percent steps it), shows `Action` as the
    /// step and yields once: Skip, Cancel and the close box act there.
    void Waiting(std::int32_t Percent, const std::string& Action) override;
    /// The bar passes 100 and returns to 0.
    void DoneWaiting() override;
    /// The workspace acknowledges a cancel request: a wizard that asked to cancel closes.
    void CallbackCancel() override;

    /// Closes the wizard, unless a scan runs: then it is stopped and the wizard closes when it has
    /// returned.
    void done(int result) override;
    /// Esc and the close box: the Cancel button's work.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// A grid taking the focus with no current cell starts on its first row's action cell.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildBanner();
    void BuildTabs();
    QTableWidget* BuildGrid(RelativesGrid grid, QWidget* parent);
    void BuildButtons();

    void StartRelativesScan();
    /// Runs a scan of the selection in `direction`; a failure is reported and what was found stays listed.
    void Scan(eesRelativeType direction, EditAction action, bool clear, const std::string& recordType);
    /// The end of a scan: false when the wizard closes instead (a cancel was asked for).
    [[nodiscard]] bool ScanReturned();
    void ShowRelativesResults();
    void ShowSkippedWarning();
    /// Lists in a grid the relatives of its kind. A failure ends the fill with a message; the rows added
    /// stay, and Complete Operation is unavailable until the grid is filled in full.
    void FillRelativesGrid(RelativesGrid grid);
    void AddRow(RelativesGrid grid, int row, const esRelative& relative, RecordUnpacker& records);
    /// The action cell of a row shows `action`, in its colour.
    void ShowAction(RelativesGrid grid, int row, std::int32_t action);
    /// The button offers `action`, or the next action its grid's list holds.
    void SetActionAllButton(RelativesGrid grid, std::int32_t action);
    void ShowBusyPage();
    /// Shows the tabs, and gives the focus to the grid of the tab shown (its tab when it is empty).
    void ShowResultsPage();
    void UpdateStepButtons();
    void UpdateFinishButton();
    void PlayClip(const char* clip);

    void Grid_Click(RelativesGrid grid, int row, int column);
    void SetRowAction(RelativesGrid grid, int row, EditAction action);
    void cmdActionAll_Click(RelativesGrid grid);
    void cmdFetch_Click(RelativesGrid grid);
    void cmdSkip_Click();
    void cmdCancel_Click();
    void cmdFinish_Click();
    /// Stops any scan and empties the relatives list; once.
    void Form_Unload() noexcept;

    [[nodiscard]] QTableWidget* Grid(RelativesGrid grid) const;
    [[nodiscard]] QPushButton* FetchButton(RelativesGrid grid) const;
    [[nodiscard]] QPushButton* ActionAllButton(RelativesGrid grid) const;

    ApplicationState& state_;
    const RelativesOperation& operation_;
    /// Set by Cancel, Esc and closing; a cancel acknowledged then closes the wizard.
    bool Cancelled = false;
    /// Set by Skip; the warning stays until the wizard closes.
    bool Skipped = false;
    bool ResultsShown = false;
    std::string ResultsClip;
    bool started_ = false;
    bool unloaded_ = false;
    /// A grid whose last fill failed hides entries whose actions would still be carried out.
    std::array<bool, RelativesGridCount> fillFailed_ {};
    /// While a scan runs: when its reports next reach the window. A scan of a large file reports thousands
    /// of times; painting and handling events for each took most of its time.
    std::optional<RefreshTurn> reportTurn_;
    /// The actions each grid can show.
    std::array<ActionList, RelativesGridCount> lists_;
    /// The action each action-for-all button applies.
    std::array<EditAction, RelativesGridCount> actionAllTag_ { EditNone, EditNone, EditNone };
    WindowLifetime lifetime_ { *this };
    DialogRunGuard guard_;

    QPushButton* cmdRecordHeading = nullptr;
    QWidget* Frame1 = nullptr;
    ClipPlayer* anim1 = nullptr;
    ProgressStrip* Progress1 = nullptr;
    QWidget* lblback1 = nullptr;
    QWidget* lblBack2 = nullptr;
    QLabel* lblInfo1 = nullptr;
    QLabel* lblInfo2 = nullptr;
    QTabWidget* Tab1 = nullptr;
    std::array<QTableWidget*, RelativesGridCount> sggRelatives {};
    std::array<QPushButton*, RelativesGridCount> cmdActionAll {};
    std::array<QPushButton*, RelativesGridCount> cmdFetch {};
    QLabel* lblSelected = nullptr;
    QLabel* lblAncestors = nullptr;
    QLabel* lblDescendents = nullptr;
    QPushButton* cmdSkip = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdFinish = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the Related Records wizard modally over `owner` for a delete (0), cut (1) or copy (2) of the
/// record `RecordKey` of the file `FileKey` (its subrecord `SubRecordKey` when not empty; every record of
/// the type `RecordType` when `RecordKey` is empty; the file's marked entries with `MarkedEntries`), and
/// returns when it has closed: the operation has then been carried out or abandoned.
void ShowScanRelatives(ApplicationState& state, EditAction Operation, bool MarkedEntries,
    const std::string& FileKey, const std::string& RecordKey, const std::string& SubRecordKey,
    const std::string& RecordType, QWidget* owner);

} // namespace sorlent
