#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QGroupBox;
class QPushButton;

namespace sorlent {

class ApplicationState;
class TypeChoiceList;

/// The dialog "Insert New Subrecord into Record": names the record DlgRecordKey of the open file DlgFileKey
/// (its type's picture, its type and its ID) and lists the subrecord types the format template describes
/// for its record type, in template order, the first one selected. OK with a type selected leaves it in
/// DlgSubrecordKey and closes; a double click on a type does the same. Cancel and Escape close without a
/// choice.
class frmInsertSubrecord final : public QDialog
{
    Q_OBJECT

public:
    /// Reads the record; a file or record key that names nothing raises esError.
    explicit frmInsertSubrecord(ApplicationState& state, QWidget* owner = nullptr);

    /// Leaves the selected type in DlgSubrecordKey and closes; does nothing while no type is selected.
    void cmdOK_Click();

private:
    void FillSubrecordTypes();

    ApplicationState& state_;
    /// The record type of the record that receives the subrecord.
    std::string ParentRecordType;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    TypeChoiceList* lstSubrecord = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the subrecord-type dialog for the record `RecordKey` of the open file `FileKey` modally over
/// `owner`. The keys are left in DlgFileKey and DlgRecordKey; DlgSubrecordKey is emptied first and holds
/// the result afterwards: the chosen subrecord type, or nothing when the dialog was closed without a
/// choice. A file or record key that names nothing raises esError.
[[nodiscard]] std::optional<std::string> ShowInsertSubrecord(
    ApplicationState& state, const std::string& FileKey, const std::string& RecordKey, QWidget* owner);

} // namespace sorlent
