#pragma once

#include "tools/ToolCategoryList.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace sorlent {

class ApplicationState;
class ToolCategoryTableModel;

/// The dialog "Manage Tool Categories": the categories of the Additional Tools menu in one grid column,
/// in menu order. A name is edited in place, a category is added in the blank bottom row and deleted with
/// the Delete key; "Move Up" and "Move Down" change the order. The "Root" category can be moved, but
/// neither given another name nor deleted. OK writes "ToolFolders" anew, carries the new names into the
/// tools' values and writes the settings file; Cancel, Esc and the close box change nothing.
class frmToolCats final : public QDialog
{
    Q_OBJECT

public:
    /// Loads the categories from the settings of `state`.
    explicit frmToolCats(ApplicationState& state, QWidget* owner = nullptr);
    ~frmToolCats() override;

    void cmdUp_Click();
    void cmdDown_Click();
    /// Stores the categories into the settings, writes the settings file and closes. A failed write is
    /// reported; the changes stay in memory and are written again at exit.
    void cmdOK_Click();
    /// The Delete key in the grid: deletes the current category unless it is the Root row.
    void DeleteCurrentRow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadToolCategories();
    /// The grid's current row, or -1 when there is none.
    [[nodiscard]] int CurrentRow() const;
    void MakeCurrent(int row);
    void RefuseName(const QString& name);

    ApplicationState& state_;
    ToolCategoryList list_;
    ToolCategoryTableModel* rows_ = nullptr;

    QTableView* sggCats = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the categories dialog modally over `owner` and returns when it has closed: QDialog::Accepted
/// after OK.
int ShowToolCats(ApplicationState& state, QWidget* owner);

} // namespace sorlent
