#pragma once

#include "controls/IdLookup.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace sorlent {

class ApplicationState;
class LookupGridModel;

/// The dialog "Look up ID": picks the ID of a record for a reference field. The chooser `cmbType` offers
/// the record types of the field's rule, the grid `sggLookup` lists the IDs of the chosen type with the
/// file each comes from (see IdLookup), the row of the field's value current. When the first filling does
/// not find the value, the note `Label2` says so.
///
/// OK, or a double click on a row, leaves that row's ID in DlgValue; OK without a current row does
/// nothing. Cancel and Escape leave the empty text. The dialog has no close box and keeps its size.
class frmLookup final : public QDialog
{
    Q_OBJECT

public:
    /// Builds the type list and fills the grid for the selected type. `frmMain` receives the progress of
    /// the fillings and `statusText` the index readers' closing call; either may be absent.
    frmLookup(ApplicationState& state, ProgressCallback* frmMain, StatusTextCallback* statusText,
        QWidget* owner = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();
    /// Cancel, Escape: DlgValue becomes the empty text.
    void reject() override;

private:
    void Form_Load();
    void cmbType_Click(int item);
    /// Lists the rows of `recordType` and makes the value's row current.
    void PopulateLookupGrid(const std::string& recordType);

    ApplicationState& state_;
    IdLookup lookup_;
    /// True until the first filling has decided whether the note shows.
    bool firstFill_ = true;

    QLabel* Label1 = nullptr;
    QComboBox* cmbType = nullptr;
    QTableView* sggLookup = nullptr;
    LookupGridModel* grid_ = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the look-up dialog for the property `PropertyKey` of the subrecord `SubrecordKey` of the record
/// `RecordKey` in the open file `FileKey`, modally over `owner`, and returns the chosen ID; the empty text
/// when nothing was chosen. Only a property the record form shows as a reference (its Lookup flag set, the
/// record and subrecord unpacked) gets the dialog; for any other the result is empty at once. An empty
/// `CurrentValue` starts from the property's value. The owner's window, the main window, receives the
/// progress and the status-text call when it takes them. Fills DlgFileKey, DlgRecordKey,
/// DlgSubrecordKey, DlgPropertyKey and DlgValue.
[[nodiscard]] std::string ShowLookup(ApplicationState& state, const std::string& FileKey,
    const std::string& RecordKey, const std::string& SubrecordKey, const std::string& PropertyKey,
    const std::string& CurrentValue, QWidget* owner);

} // namespace sorlent
