// The wizard's grids: the rows listed from the relatives found, and the actions chosen for them.
#include "search/frmScanRelatives.h"

#include "app/ApplicationState.h"
#include "app/BgrColour.h"
#include "app/HandlerGuard.h"
#include "app/ShellText.h"
#include "model/esError.h"
#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"
#include "platform/qt/NameChanges.h"
#include "search/RecordUnpacker.h"
#include "search/frmScanRelatives_parts.h"
#include "workspace/ShellWorkspace.h"
#include "workspace/esRelatives.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace sorlent {

using namespace scan_relatives;

namespace {

constexpr const char* PopulatingText = "Populating grids: ";

/// The message of a failure as the wizard reports it: the error's number, ": " and its text.
std::string NumberedErrorText(const std::exception& failure)
{
    const auto* error = dynamic_cast<const esError*>(&failure);
    return std::to_string(error ? static_cast<std::int32_t>(error->Number) : 0) + ": " + failure.what();
}

/// Holds back the signals of a table's model while its cells and row headings are filled, and then tells
/// its views once that all of them changed. A signal for each cell and heading made the views go over
/// every row each time.
class QuietCells
{
public:
    explicit QuietCells(QTableWidget& table)
        : table_(table)
        , blocked_(table.model())
    { }
    ~QuietCells()
    {
        blocked_.unblock();
        auto* model = table_.model();
        const int rows = model->rowCount();
        if (rows == 0)
            return;
        emit model->headerDataChanged(Qt::Vertical, 0, rows - 1);
        emit model->dataChanged(model->index(0, 0), model->index(rows - 1, model->columnCount() - 1));
    }
    /// Appends a row, which the views are told of at once.
    void AddRow()
    {
        blocked_.unblock();
        table_.insertRow(table_.rowCount());
        blocked_.reblock();
    }
    QuietCells(const QuietCells&) = delete;
    QuietCells& operator=(const QuietCells&) = delete;

private:
    QTableWidget& table_;
    QSignalBlocker blocked_;
};

/// An action cell shows `action`: its name, in its colour, and the value itself for the clicks.
void PaintAction(QTableWidgetItem& cell, std::int32_t action)
{
    cell.setText(QString::fromLatin1(ActionName(action)));
    cell.setData(Qt::UserRole, action);
    cell.setForeground(BgrColour(ActionColour(action)));
}

} // namespace

void frmScanRelatives::FillRelativesGrid(RelativesGrid grid)
{
    cmdSkip->hide();
    auto* table = Grid(grid);
    table->setRowCount(0);
    auto& failed = fillFailed_[Index(grid)];
    failed = false;
    int filled = 0;
    try {
        RecordUnpacker records(*state_.Files);
        auto& list = state_.Files->Relatives();
        std::int32_t rows = 0;
        for (const auto& relative : list)
            rows += GridOf(*relative) == grid ? 1 : 0;
        // The rows are made at once, and the table tells its views of the cells only once they are all
        // filled (the grid is hidden meanwhile): row by row, the table and its header went over every row
        // made so far for each new one, and a fetch of a hundred thousand entries took minutes.
        table->setRowCount(rows);
        QuietCells quiet(*table);
        // The entry in hand is shown, and events handled, as often as the scan's reports are.
        RefreshTurn refreshTurn;
        for (std::int32_t position = 1; position <= list.Count(); ++position) {
            const auto relative = list.Item(position);
            if (refreshTurn.Due()) {
                lblInfo2->setText(QString::fromLatin1(PopulatingText) + ShellText(relative->ID));
                YieldToEventLoop();
            }
            // A close asked for meanwhile waits for the fill; nobody will see the rest.
            if (guard_.ClosePending())
                break;
            records.Unpack(relative->FileKey, relative->RecordKey);
            if (GridOf(*relative) == grid) {
                // An entry listed while the fill yielded gets a row of its own.
                if (filled == table->rowCount())
                    quiet.AddRow();
                AddRow(grid, filled++, *relative, records);
            }
        }
        if (!state_.Files->LeaveRecordsUnpacked())
            records.PackAll();
    } catch (const std::exception& failure) {
        failed = true;
        if (!Cancelled)
            ShowMessage(NumberedErrorText(failure), MsgButtons::OK, MsgIcon::Critical);
    }
    // Rows left unfilled by a close or a failure go.
    table->setRowCount(filled);
    UpdateFinishButton();
}

void frmScanRelatives::AddRow(
    RelativesGrid grid, int row, const esRelative& relative, RecordUnpacker& records)
{
    const auto id = records.ID(relative.FileKey, relative.RecordKey);
    std::string relatedSubRecordType;
    std::string relatedId;
    if (grid != RelativesGrid::Selected) {
        if (!relative.RelatedSubRecordKey.empty())
            relatedSubRecordType = records.SubRecordType(
                relative.RelatedFileKey, relative.RelatedRecordKey, relative.RelatedSubRecordKey);
        relatedId = records.ID(relative.RelatedFileKey, relative.RelatedRecordKey);
    }
    const auto texts = RowTexts(grid, relative, id, relatedSubRecordType, relatedId);

    auto* table = Grid(grid);
    table->setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    auto* key = new QTableWidgetItem(ShellText(texts.Key));
    key->setData(Qt::UserRole, KeyBytes(texts.Key));
    table->setItem(row, KeyColumn, key);
    // The cell is complete before the table holds it: each change of a held cell is signalled.
    auto* action = new QTableWidgetItem;
    PaintAction(*action, relative.Action);
    table->setItem(row, ActionColumn, action);
    table->setItem(row, EntryColumn(grid), new QTableWidgetItem(ShellText(texts.Entry)));
    if (grid != RelativesGrid::Selected) {
        table->setItem(row, GenerationColumn, new QTableWidgetItem(QString::fromStdString(texts.Generation)));
        table->setItem(row, RelatedColumn, new QTableWidgetItem(ShellText(texts.Related)));
    }
}

void frmScanRelatives::ShowAction(RelativesGrid grid, int row, std::int32_t action)
{
    PaintAction(*Grid(grid)->item(row, ActionColumn), action);
    AnnounceNewName(*Grid(grid), row, ActionColumn);
}

void frmScanRelatives::SetRowAction(RelativesGrid grid, int row, EditAction action)
{
    const auto key = KeyText(Grid(grid)->item(row, KeyColumn)->data(Qt::UserRole).toByteArray());
    state_.Files->Relatives().Item(key)->Action = action;
    ShowAction(grid, row, action);
}

void frmScanRelatives::Grid_Click(RelativesGrid grid, int row, int column)
{
    // The Selected entries' actions follow the operation and are not changed one by one.
    if (grid == RelativesGrid::Selected || column != ActionColumn || row < 0 || row >= Grid(grid)->rowCount())
        return;
    const auto current = Grid(grid)->item(row, ActionColumn)->data(Qt::UserRole).toInt();
    SetRowAction(grid, row, NextAction(lists_[Index(grid)], current));
}

void frmScanRelatives::SetActionAllButton(RelativesGrid grid, std::int32_t action)
{
    IgnoringFailure([&] {
        const auto offered = ActionForAll(lists_[Index(grid)], action);
        ActionAllButton(grid)->setText(QString::fromLatin1(ActionName(offered)));
        actionAllTag_[Index(grid)] = offered;
    });
}

void frmScanRelatives::cmdActionAll_Click(RelativesGrid grid)
{
    const auto action = actionAllTag_[Index(grid)];
    for (int row = 0; row < Grid(grid)->rowCount(); ++row)
        SetRowAction(grid, row, action);
    SetActionAllButton(grid, action + 1);
}

} // namespace sorlent
