/*
 * Shows the tool categories in a table view over a ToolCategoryTableModel, which works on the
 * dialog's own ToolCategoryList, so every edit, move, add and delete changes only that working
 * copy. The list is read from the settings when the dialog opens. The model reports a refused name
 * and an added row through queued signals. OK is the only path that writes the list back, stores
 * the settings and saves the settings file; Cancel rejects without touching them.
 */
#include "tools/frmToolCats.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/Twips.h"
#include "config/ConfigErrorText.h"
#include "config/Settings.h"
#include "platform/MessageBoxService.h"
#include "tools/ToolCategoryTableModel.h"
#include "tools/ToolDialogButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace sorlent {

frmToolCats::frmToolCats(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
    , list_(state.ToolCategoryNextOrder)
{
    setObjectName(QStringLiteral("frmToolCats"));
    setWindowTitle(QStringLiteral("Manage Tool Categories"));

    // The model is made after list_ and works on it, so list_ must outlive it; the dialog owns the
    // model as its parent.
    rows_ = new ToolCategoryTableModel(list_, this);
    sggCats = new QTableView(this);
    sggCats->setObjectName(QStringLiteral("sggCats"));
    sggCats->setAccessibleName(QStringLiteral("Tool categories"));
    sggCats->setModel(rows_);
    sggCats->setSelectionBehavior(QAbstractItemView::SelectRows);
    sggCats->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit of the current name, which is why Delete is caught
    // in eventFilter before the view sees it.
    sggCats->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // With Tab navigation off, Tab leaves the grid and follows the tab order set below instead of
    // walking cells.
    sggCats->setTabKeyNavigation(false);
    sggCats->setWordWrap(false);
    sggCats->verticalHeader()->hide();
    sggCats->horizontalHeader()->setMinimumSectionSize(Twips(1800));
    sggCats->horizontalHeader()->setStretchLastSection(true);
    sggCats->installEventFilter(this);

    Label1 = new QLabel(
        QStringLiteral("Use the blank bottom row to add a category. Press delete to delete a category."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    cmdUp = ToolDialogButton("cmdUp", "Move Up", QStyle::SP_ArrowUp, this);
    cmdDown = ToolDialogButton("cmdDown", "Move Down", QStyle::SP_ArrowDown, this);
    // The moves act on the grid's current row: Enter there must not press them.
    cmdUp->setAutoDefault(false);
    cmdDown->setAutoDefault(false);
    cmdOK = ToolDialogButton("cmdOK", "OK ", QStyle::SP_DialogOkButton, this);
    cmdOK->setDefault(true);
    cmdCancel = ToolDialogButton("cmdCancel", "Cancel", QStyle::SP_CustomBase, this);

    auto* moves = new QVBoxLayout;
    moves->addWidget(cmdUp);
    moves->addWidget(cmdDown);
    moves->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(sggCats, 1);
    middle->addLayout(moves);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(cmdOK);
    closing->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(middle, 1);
    layout->addLayout(closing);
    setTabOrder(sggCats, cmdUp);
    setTabOrder(cmdUp, cmdDown);
    setTabOrder(cmdDown, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    resize(360, 340);

    connect(cmdUp, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdUp_Click(); }); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdDown_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The refusal is shown once the grid has closed its editor, not from inside its commit.
    connect(
        rows_, &ToolCategoryTableModel::NameRefused, this, &frmToolCats::RefuseName, Qt::QueuedConnection);
    // The row the model reports is made current only after the insertion has finished, so the view
    // already has that row.
    connect(rows_, &ToolCategoryTableModel::RowAdded, this, &frmToolCats::MakeCurrent, Qt::QueuedConnection);

    // Loading before the focus is set lets the grid receive focus with row 0 already current.
    LoadToolCategories();
    sggCats->setFocus();
}

frmToolCats::~frmToolCats() = default;

void frmToolCats::LoadToolCategories()
{
    list_.LoadToolCategories(*state_.AppSettings);
    rows_->Reload();
    // MakeCurrent's range check makes this do nothing when there are no rows.
    MakeCurrent(0);
}

int frmToolCats::CurrentRow() const
{
    const QModelIndex current = sggCats->currentIndex();
    // With no current row, -1 is handed on to the model's move and delete calls.
    return current.isValid() ? current.row() : -1;
}

void frmToolCats::MakeCurrent(int row)
{
    // A row outside 0 to rowCount()-1 leaves the current row as it is; for example, 0 in an empty
    // grid changes nothing.
    if (row >= 0 && row < rows_->rowCount())
        sggCats->setCurrentIndex(rows_->index(row, 0));
}

void frmToolCats::RefuseName(const QString& name)
{
    ShowMessage("The category name \"" + name.toStdString()
            + "\" cannot be used: a category name cannot contain \",\" or \"=\".",
        MsgButtons::OK, MsgIcon::Warning);
}

void frmToolCats::cmdUp_Click()
{
    // The row MoveUp returns is made current, so the selection stays with the moved category and
    // further clicks keep moving it.
    MakeCurrent(rows_->MoveUp(CurrentRow()));
}

void frmToolCats::cmdDown_Click()
{
    MakeCurrent(rows_->MoveDown(CurrentRow()));
}

void frmToolCats::DeleteCurrentRow()
{
    (void)rows_->DeleteRow(CurrentRow());
}

void frmToolCats::cmdOK_Click()
{
    // The list is stored into the in-memory settings before the file is written, so a failed write
    // still leaves the changes in memory.
    list_.Store(*state_.AppSettings);
    if (const auto status = SaveSettingsFile(*state_.AppSettings); status != ConfigStatus::Ok)
        ShowMessage(ConfigErrorText(
                        "The settings could not be saved.", SettingsSaveReport(*state_.AppSettings, status)),
            MsgButtons::OK, MsgIcon::Critical);
    // The dialog is accepted even after a failed save, so the caller sees Accepted once the
    // categories are stored.
    accept();
}

bool frmToolCats::eventFilter(QObject* watched, QEvent* event)
{
    // While a name is edited the keys go to its editor, so a Delete that reaches the grid deletes a row.
    if (watched == sggCats && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RunHandler([this] { DeleteCurrentRow(); });
        // Returning true consumes the key, so the view neither deletes the row twice nor starts an
        // editor for it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int ShowToolCats(ApplicationState& state, QWidget* owner)
{
    // exec() returns QDialog::Accepted only through cmdOK_Click; Cancel, Esc and the close box
    // give Rejected.
    frmToolCats dialog(state, owner);
    return dialog.exec();
}

} // namespace sorlent
