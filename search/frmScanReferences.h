#pragma once

#include "app/DialogRunGuard.h"
#include "platform/ProgressCallback.h"
#include "workspace/WindowLifetime.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace sorlent {

class ApplicationState;
class ClipPlayer;
class ProgressStrip;
class esCallbackStringValue;

/// The dialog "Scan References", offered after an edit changed record IDs: it explains that other records
/// may still hold the old IDs and, on request, carries the new IDs of the records listed in
/// SharedEntryList into the fields of the shown file that still hold the old ones, listing every field it
/// changed, one row each.
///
/// Offered: "  Scan References" runs the rename; Cancel, Esc and the close box close the dialog without
/// a change. Scanning: the rename runs inside the scan's click handler and yields to the event loop; a
/// timer shows its step; Cancel and Esc stop it, the changes made so far stay and are listed; the close
/// box stops it too and closes the dialog once it has returned. Done: the button reads "OK " and closes
/// the dialog. However it closes, SharedEntryList is emptied.
class frmScanReferences final : public QDialog, public ProgressCallback
{
    Q_OBJECT

public:
    /// Loads the dialog, owned by `owner`, for the records listed in the state's SharedEntryList of the
    /// file CurrentFileKey.
    frmScanReferences(ApplicationState& state, QWidget* owner = nullptr);
    ~frmScanReferences() override;

    /// The bar only (0 to 100, above 100 as 100, a negative percent steps it); `Action` is not shown.
    void Waiting(std::int32_t Percent, const std::string& Action) override;
    /// The bar passes 100 and returns to 0.
    void DoneWaiting() override;
    /// The workspace acknowledges a cancel request: a dialog that asked to cancel closes.
    void CallbackCancel() override;

    /// Closes the dialog, unless the rename runs: then it is stopped and the dialog closes when it has
    /// returned.
    void done(int result) override;
    /// Esc and the close box: the Cancel button's work.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void cmdScan_Click();
    void cmdCancel_Click();
    void TimerProgress_Timer();
    void cbsv_StringValue(const std::string& text);
    /// The rename has returned: the list is shown and the scan button becomes "OK ".
    void ShowDone();
    /// Stops any rename, drops the callback object and the timer, and empties SharedEntryList; once.
    void Form_Unload() noexcept;
    [[nodiscard]] QString HeadingName() const;

    ApplicationState& state_;
    std::unique_ptr<esCallbackStringValue> cbsv_;
    /// Set by Cancel, Esc and the unload; a cancel acknowledged then closes the dialog.
    bool Cancelled = false;
    bool unloaded_ = false;
    WindowLifetime lifetime_ { *this };
    DialogRunGuard guard_;

    QPushButton* cmdRecordHeading = nullptr;
    QLabel* lblBack2 = nullptr;
    QLabel* lblProgress = nullptr;
    QLabel* lblInfo2 = nullptr;
    ClipPlayer* anim1 = nullptr;
    ProgressStrip* Progress1 = nullptr;
    QTableWidget* sggRelatives = nullptr;
    QTimer* TimerProgress = nullptr;
    QPushButton* cmdScan = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the Scan References dialog modally over `owner` and returns when it has closed.
void ShowScanReferences(ApplicationState& state, QWidget* owner);

} // namespace sorlent
