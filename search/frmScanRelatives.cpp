#include "search/frmScanRelatives.h"

#include "app/ApplicationState.h"
#include "app/ClipPlayer.h"
#include "app/HandlerGuard.h"
#include "app/ProgressStrip.h"
#include "app/ShellText.h"
#include "platform/YieldHook.h"
#include "search/frmScanRelatives_parts.h"
#include "workspace/ShellWorkspace.h"
#include "workspace/esRelatives.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace sorlent {

namespace scan_relatives {

int EntryColumn(RelativesGrid grid)
{
    return grid == RelativesGrid::Selected ? 2 : 3;
}

int Index(RelativesGrid grid)
{
    return static_cast<int>(grid);
}

} // namespace scan_relatives

using namespace scan_relatives;

frmScanRelatives::~frmScanRelatives()
{
    // A wizard taken away with its owner, without being closed, is unloaded all the same.
    Form_Unload();
}

// ---- pages and buttons ----------------------------------------------------------------------------------

void frmScanRelatives::ShowBusyPage()
{
    lblback1->show();
    lblBack2->show();
    cmdSkip->show();
    // Skip takes the focus before the results' controls go, so that a screen reader hears it alone and not
    // each control the focus would pass as they go one by one.
    cmdSkip->setFocus(Qt::OtherFocusReason);
    Tab1->hide();
    cmdPrevious->hide();
    cmdNext->hide();
    cmdFinish->hide();
}

void frmScanRelatives::ShowResultsPage()
{
    lblback1->hide();
    lblBack2->hide();
    cmdSkip->hide();
    Tab1->show();
    cmdPrevious->show();
    cmdNext->show();
    cmdFinish->show();
    UpdateStepButtons();
    UpdateFinishButton();
    // The focus left with the busy page's Skip; without this it would stay on Cancel, where Space, meant
    // for the grid, cancels.
    QTableWidget* shown = Grid(static_cast<RelativesGrid>(Tab1->currentIndex()));
    if (shown->rowCount() > 0)
        shown->setFocus(Qt::OtherFocusReason);
    else
        Tab1->setFocus(Qt::OtherFocusReason);
}

bool frmScanRelatives::eventFilter(QObject* watched, QEvent* event)
{
    auto* grid = qobject_cast<QTableWidget*>(watched);
    if (event->type() == QEvent::FocusIn && grid && !grid->currentIndex().isValid() && grid->rowCount() > 0) {
        // The action cell, where Space works: the hidden key cell the view would start on would be read
        // out by screen readers, a file path and an internal key. Not earlier, when the grid is filled: a
        // table view tells screen readers of a new current cell as a move of the focus even without the
        // focus, and they would hear a cell of a tab not shown.
        grid->setCurrentCell(0, ActionColumn);
    }
    return QDialog::eventFilter(watched, event);
}

void frmScanRelatives::UpdateStepButtons()
{
    const int tab = Tab1->currentIndex();
    cmdPrevious->setEnabled(tab > 0);
    cmdNext->setEnabled(tab < RelativesGridCount - 1);
}

void frmScanRelatives::UpdateFinishButton()
{
    // Entries a failed fill left out would still be acted on: the operation waits for a full listing.
    const bool complete
        = std::none_of(fillFailed_.begin(), fillFailed_.end(), [](bool failed) { return failed; });
    cmdFinish->setEnabled(complete);
}

void frmScanRelatives::PlayClip(const char* clip)
{
    anim1->Open(state_.ProgramFolder, clip);
    anim1->Play();
}

void frmScanRelatives::cmdSkip_Click()
{
    Skipped = true;
    state_.Files->CancelProcess(lifetime_.Watch());
}

void frmScanRelatives::cmdCancel_Click()
{
    Cancelled = true;
    state_.Files->CancelProcess(lifetime_.Watch());
}

void frmScanRelatives::cmdFinish_Click()
{
    if (unloaded_)
        return;
    hide();
    {
        const auto running = guard_.Run();
        try {
            state_.Files->ProcessRelatives(
                {}, dynamic_cast<ProgressCallback*>(parentWidget()), state_.Options.ReplaceClipboard);
        } catch (const std::exception& failure) {
            ReportHandlerFailure(failure);
        }
    }
    done(QDialog::Accepted);
}

// ---- progress and closing -------------------------------------------------------------------------------

void frmScanRelatives::Waiting(std::int32_t Percent, const std::string& Action)
{
    if (reportTurn_ && !reportTurn_->Due())
        return;
    Progress1->Waiting(Percent);
    lblInfo2->setText(ShellText(Action));
    lblInfo2->repaint();
    YieldToEventLoop();
}

void frmScanRelatives::DoneWaiting()
{
    Progress1->DoneWaiting();
}

void frmScanRelatives::CallbackCancel()
{
    if (Cancelled && !unloaded_)
        done(QDialog::Rejected);
}

void frmScanRelatives::reject()
{
    RunHandler([this] { cmdCancel_Click(); });
}

void frmScanRelatives::closeEvent(QCloseEvent* event)
{
    // The close box while a scan or a fill runs: it is stopped and the wizard closes once it has returned.
    if (guard_.Running()) {
        if (!guard_.ClosePending())
            guard_.DeferClose(QDialog::Rejected);
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmScanRelatives::done(int result)
{
    if (guard_.Running()) {
        // Asking again would be answered at once when no scan runs, and come back here.
        if (!guard_.ClosePending())
            guard_.DeferClose(result);
        return;
    }
    Form_Unload();
    QDialog::done(result);
}

void frmScanRelatives::Form_Unload() noexcept
{
    if (unloaded_)
        return;
    unloaded_ = true;
    Cancelled = true;
    IgnoringFailure([this] { state_.Files->CancelProcess(lifetime_.Watch()); });
    ResultsShown = false;
    IgnoringFailure([this] { state_.Files->Relatives().clear(); });
    anim1->Stop();
}

QTableWidget* frmScanRelatives::Grid(RelativesGrid grid) const
{
    return sggRelatives[Index(grid)];
}

QPushButton* frmScanRelatives::FetchButton(RelativesGrid grid) const
{
    return cmdFetch[Index(grid)];
}

QPushButton* frmScanRelatives::ActionAllButton(RelativesGrid grid) const
{
    return cmdActionAll[Index(grid)];
}

void ShowScanRelatives(ApplicationState& state, EditAction Operation, bool MarkedEntries,
    const std::string& FileKey, const std::string& RecordKey, const std::string& SubRecordKey,
    const std::string& RecordType, QWidget* owner)
{
    state.DlgFileKey = FileKey;
    state.DlgRecordKey = RecordKey;
    state.DlgSubrecordKey = SubRecordKey;
    state.DlgExtraText = RecordType;
    state.DlgMarkedMode = MarkedEntries;
    state.DlgEditAction = Operation;
    frmScanRelatives dialog(state, owner);
    dialog.exec();
}

} // namespace sorlent
