// The wizard's grids: the rows listed from the relatives found, and the actions chosen for them.
#include "search/frmScanRelatives.h"

#include "app/ApplicationState.h"
#include "app/BgrColour.h"
#include "app/HandlerGuard.h"
#include "app/ShellText.h"
#include "model/esError.h"
#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"
#include "search/RecordUnpacker.h"
#include "search/frmScanRelatives_parts.h"
#include "workspace/ShellWorkspace.h"
#include "workspace/esRelatives.h"

#include <QLabel>
#include <QPushButton>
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

} // namespace

void frmScanRelatives::FillRelativesGrid(RelativesGrid grid)
{
    cmdSkip->hide();
    auto* table = Grid(grid);
    table->setRowCount(0);
    auto& failed = fillFailed_[Index(grid)];
    failed = false;
    try {
        RecordUnpacker records(*state_.Files);
        auto& list = state_.Files->Relatives();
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
            if (GridOf(*relative) == grid)
                AddRow(grid, *relative, records);
        }
        if (!state_.Files->LeaveRecordsUnpacked())
            records.PackAll();
    } catch (const std::exception& failure) {
        failed = true;
        if (!Cancelled)
            ShowMessage(NumberedErrorText(failure), MsgButtons::OK, MsgIcon::Critical);
    }
    UpdateFinishButton();
    // The first row's action cell, where Space works: the hidden key cell would be read out by screen
    // readers, a file path and an internal key.
    if (table->rowCount() > 0)
        table->setCurrentCell(0, ActionColumn);
}

void frmScanRelatives::AddRow(RelativesGrid grid, const esRelative& relative, RecordUnpacker& records)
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
    const int row = table->rowCount();
    table->insertRow(row);
    table->setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    auto* key = new QTableWidgetItem(ShellText(texts.Key));
    key->setData(Qt::UserRole, KeyBytes(texts.Key));
    table->setItem(row, KeyColumn, key);
    table->setItem(row, ActionColumn, new QTableWidgetItem);
    table->setItem(row, EntryColumn(grid), new QTableWidgetItem(ShellText(texts.Entry)));
    if (grid != RelativesGrid::Selected) {
        table->setItem(row, GenerationColumn, new QTableWidgetItem(QString::fromStdString(texts.Generation)));
        table->setItem(row, RelatedColumn, new QTableWidgetItem(ShellText(texts.Related)));
    }
    ShowAction(grid, row, relative.Action);
}

void frmScanRelatives::ShowAction(RelativesGrid grid, int row, std::int32_t action)
{
    auto* cell = Grid(grid)->item(row, ActionColumn);
    cell->setText(QString::fromLatin1(ActionName(action)));
    cell->setData(Qt::UserRole, action);
    cell->setForeground(BgrColour(ActionColour(action)));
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
