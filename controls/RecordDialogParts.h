#pragma once

#include <QListWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QDialog;
class QGroupBox;
class QHBoxLayout;
class QIcon;
class QLabel;
class QPushButton;

namespace sorlent {

/// The frame "Parent Record" of the record dialogs: the record type's picture (`picRecordType`, empty for
/// a type without one) beside a label `labelName` reading the record type, a blank and the record's ID.
[[nodiscard]] QGroupBox* MakeParentRecordFrame(
    QWidget* parent, const char* labelName, std::string_view recordType, std::string_view recordId);

/// The buttons `cmdOK` "OK" (the default button) and `cmdCancel` "&Cancel" at the right of a row. Cancel,
/// like Escape, rejects the dialog.
struct OkCancelRow
{
    QHBoxLayout* Row = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
[[nodiscard]] OkCancelRow MakeOkCancelRow(QDialog& dialog);

/// The list of an insertion dialog: one item per type, key and text the type, each with its picture, in
/// the order given. After filling, the first item is selected. A double click on an item emits Chosen, which
/// the dialogs take as OK.
class TypeChoiceList final : public QListWidget
{
    Q_OBJECT

public:
    TypeChoiceList(const char* name, QWidget* parent);

    /// Replaces the items with `types`, each shown with `picture(type)` (an empty icon shows none), and
    /// selects the first.
    void Fill(const std::vector<std::string>& types, const std::function<QIcon(const std::string&)>& picture);
    /// The type of the selected item; nothing while no item is selected.
    [[nodiscard]] std::optional<std::string> SelectedType() const;

signals:
    void Chosen();
};

} // namespace sorlent
