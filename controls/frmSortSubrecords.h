#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace sorlent {

class ApplicationState;
class esfile;

/// The dialog "Sort Subrecords": lists the subrecords of the record DlgRecordKey of the open file
/// DlgFileKey, one row each with its type and a short look at its data, and lets the user move the current
/// row up and down. OK writes the subrecords back in the order shown, the same subrecord objects with
/// their keys, packs the record and marks the file changed when the order differs. Cancel and Escape write
/// nothing. The record is packed whenever the dialog is not reading or writing it.
class frmSortSubrecords final : public QDialog
{
    Q_OBJECT

public:
    /// Where a row of the grid keeps its sort position and the subrecord's stored position (1-based), on
    /// its first cell.
    static constexpr int OrderRole = Qt::UserRole + 1;
    static constexpr int SubrecordNumberRole = Qt::UserRole + 2;

    /// Reads the record and fills the grid; a file or record key that names nothing, or a damaged record,
    /// raises esError.
    explicit frmSortSubrecords(ApplicationState& state, QWidget* owner = nullptr);
    ~frmSortSubrecords() override;

    /// "Move Subrecord Up" and "Move Subrecord Down": the current row changes places with the row above or
    /// below it; nothing on the first or the last row or without a current row.
    void cmdUp_Click();
    void cmdDown_Click();
    /// "Reset Sort Order": the grid is filled again from the record, in its stored order.
    void CommandButton1_Click();
    /// Writes the order shown into the record and closes.
    void cmdOK_Click();

private:
    void FillGrid();
    void MoveCurrentRow(int step);

    std::shared_ptr<esfile> file_;
    std::string recordKey_;

    QLabel* lblRecord = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QTableView* sggSubs = nullptr;
    QStandardItemModel* rows_ = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* CommandButton1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the sort dialog for the record `RecordKey` of the open file `FileKey` modally over `owner`; the
/// keys are left in DlgFileKey and DlgRecordKey. A file or record key that names nothing, or a damaged
/// record, raises esError before the dialog shows.
void ShowSortSubrecords(
    ApplicationState& state, const std::string& FileKey, const std::string& RecordKey, QWidget* owner);

} // namespace sorlent
