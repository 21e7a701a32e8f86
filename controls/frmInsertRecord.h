#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace sorlent {

class ApplicationState;
class TypeChoiceList;

/// The dialog "Insert New Record": lists the record types of the format template, in template order, each
/// with its picture, the first one selected. OK with a type selected leaves it in DlgRecordKey and closes;
/// a double click on a type does the same. Cancel and Escape close without a choice.
class frmInsertRecord final : public QDialog
{
    Q_OBJECT

public:
    explicit frmInsertRecord(ApplicationState& state, QWidget* owner = nullptr);

    /// Leaves the selected type in DlgRecordKey and closes; does nothing while no type is selected.
    void cmdOK_Click();

private:
    void FillRecordTypes();

    ApplicationState& state_;

    QLabel* Label1 = nullptr;
    TypeChoiceList* lstRecord = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the record-type dialog modally over `owner`. DlgRecordKey is emptied first and holds the result
/// afterwards: the chosen record type, or nothing when the dialog was closed without a choice.
[[nodiscard]] std::optional<std::string> ShowInsertRecord(ApplicationState& state, QWidget* owner);

} // namespace sorlent
