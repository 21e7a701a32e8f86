#pragma once

#include <QDialog>

#include <string>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace sorlent {

class ApplicationState;

/// The dialog "Select Parent <caption>": lists every record of the parent type DlgExtraText in the open
/// file DlgFileKey as "<record key> <ID>" with the type's picture, in the file's category order, the
/// present parent DlgRecordKey selected. OK, or a double click on an item, leaves the chosen record's key
/// in DlgRecordKey; OK without a selected item leaves the dialog open. Cancel, Escape and the close box
/// leave DlgRecordKey at the present parent.
class frmParentLookup final : public QDialog
{
    Q_OBJECT

public:
    explicit frmParentLookup(ApplicationState& state, QWidget* owner = nullptr);

    void cmdOK_Click();

private:
    void Form_Load();
    void ListParentRecords();

    ApplicationState& state_;

    QListWidget* lstParentRecords = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the parent dialog for the record `RecordKey` of the open file `FileKey` modally over `owner` and
/// returns the chosen parent's record key, or after a cancel the record's present parent (empty when it has
/// none). The parent type and the caption word come from the "FollowsParent" instruction of the record
/// type's template group; a record type without one has no parent to choose, and its present parent is
/// returned without a dialog. Afterwards the owner's window, the main window, puts back its status text
/// when it takes the call. Fills DlgFileKey, DlgRecordKey, DlgExtraText and DlgParentCaption.
[[nodiscard]] std::string ShowParentLookup(
    ApplicationState& state, const std::string& FileKey, const std::string& RecordKey, QWidget* owner);

} // namespace sorlent
