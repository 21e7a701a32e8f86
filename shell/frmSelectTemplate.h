#pragma once

#include <QDialog>

#include <string>

class QListWidget;
class QPushButton;

namespace sorlent {

class ApplicationState;

/// The dialog that chooses the record template of a new file: one entry per file of the program folder's
/// "Templates" folder, shown by its name without the last four characters (its extension), the first one
/// selected. OK, Enter or a double-click on an entry leaves the chosen file name (with its extension) in
/// DlgFileKey; Cancel and Escape leave DlgFileKey empty. OK does nothing while no entry is selected.
class frmSelectTemplate final : public QDialog
{
    Q_OBJECT

public:
    frmSelectTemplate(ApplicationState& state, QWidget* owner = nullptr);

    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Lists the templates, sorted by name without regard to case.
    void FillTemplateList();

    ApplicationState& state_;
    bool filled_ = false;

    QListWidget* lstTemplate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the template dialog modally over `owner` and returns DlgFileKey: the chosen template's file name,
/// or empty text when none was chosen.
[[nodiscard]] std::string ShowSelectTemplate(ApplicationState& state, QWidget* owner);

} // namespace sorlent
