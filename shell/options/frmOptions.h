#pragma once

#include <QDialog>

class QCheckBox;
class QFileDialog;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace sorlent {

class ApplicationState;

/// The Options dialog: the program's options on four tabs. OK sets every option from its control and
/// writes the settings; Cancel and Escape close without writing. Hot tracking, the record-type view and
/// the background picture change at once, also when the dialog is then cancelled. Turning safe editing off
/// asks first. Controls carry their names as object names (`chkSafeEditing`, `cmdOK`, `cdlg`, ...).
class frmOptions final : public QDialog
{
    Q_OBJECT

public:
    explicit frmOptions(ApplicationState& state, QWidget* owner = nullptr);

private:
    void Form_Load();
    void chkSafeEditing_Click(bool checked);
    void cmdBrowse_Click();
    void CommandButton1_Click();
    void cmdOK_Click();

    ApplicationState& state_;
    /// Set while the dialog sets its controls itself, so that no question is asked.
    bool loading_ = false;

    QTabWidget* tabOptions = nullptr;
    QCheckBox* chkEnableDelete = nullptr;
    QCheckBox* chkConfirmCut = nullptr;
    QCheckBox* chkConfirmDelete = nullptr;
    QCheckBox* chkReplaceClipboard = nullptr;
    QCheckBox* chkSafeCutBehaviour = nullptr;
    QCheckBox* chkSafeEditing = nullptr;
    QCheckBox* chkLeaveRecordsUnpacked = nullptr;
    QCheckBox* chkHotTracking = nullptr;
    QCheckBox* chkViewRecordType = nullptr;
    QLineEdit* txtbgImage = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* CommandButton1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QFileDialog* cdlg = nullptr;
};

/// Shows the Options dialog modally over `owner`; true when it was closed with OK. Either way the caller
/// then brings the windows and the workspace in line with the options (menu check marks, hot tracking,
/// background picture, the workspace's LeaveRecordsUnpacked and SafeCutBehaviour).
bool ShowOptionsDialog(ApplicationState& state, QWidget* owner);

} // namespace sorlent
