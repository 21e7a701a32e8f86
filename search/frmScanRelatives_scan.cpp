// The wizard's scan: the first search for the relatives when the window shows, the fetches of the
// Ancestors and Descendents tabs, and the results it leads to.
#include "search/frmScanRelatives.h"

#include "app/ApplicationState.h"
#include "app/BgrColour.h"
#include "app/ClipPlayer.h"
#include "app/HandlerGuard.h"
#include "app/ShellText.h"
#include "engine/esfile.h"
#include "platform/AtScopeEnd.h"
#include "platform/YieldHook.h"
#include "search/RecordUnpacker.h"
#include "search/frmScanRelatives_parts.h"
#include "workspace/ShellWorkspace.h"
#include "workspace/esRelatives.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace sorlent {

using namespace scan_relatives;

namespace {

// Written into lblInfo2 once the first scan returns without a cancel.
constexpr const char* FinishedText = "Finished";
// Shown centred in lblInfo1 while cmdFetch_Click searches the ancestors.
constexpr const char* FetchingAncestorsText
    = "The system is recursing through the ancestors of the selected entries.";
constexpr const char* FetchingDescendentsText
    = "The system is recursing through the descendents of the selected entries.";
// Replaces the Selected tab's explanation whenever Skipped is set, both after the first scan and
// after each fetch.
constexpr const char* SkippedWarning
    = "Warning: You have skipped checking of dependencies for the entries shown above. "
      "The dependency information is either incomplete or absent. "
      "If you continue, dependent or depended-on entries of the above entries "
      "might not be included. You can remedy this by cancelling, or clicking the 'Fetch' buttons on the "
      "'Ancestors' and 'Descendents' tabs.";
/// The warning's text colour: dark red.
constexpr std::uint32_t WarningColour = 0x000080;

// Opened from the program folder when the scan starts, and played again at the start of each
// fetch.
constexpr const char* SearchClip = "findfile.avi";

} // namespace

void frmScanRelatives::showEvent(QShowEvent* event)
{
    // The base class handles the show first; the start-once logic follows.
    QDialog::showEvent(event);
    if (started_)
        return;
    // The first show starts the scan, once the window is up. Later activations (a switch between
    // applications) must neither start it again nor forget a Cancel.
    started_ = true;
    Cancelled = false;
    // Centres the window on its screen's available area; with no screen the position is left as it
    // is.
    if (const auto* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Queued, so the scan starts only after the show event has been handled. A wizard unloaded in
    // the meantime starts nothing.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!unloaded_)
                RunHandler([this] { StartRelativesScan(); });
        },
        Qt::QueuedConnection);
}

void frmScanRelatives::StartRelativesScan()
{
    // The fills walk the relatives list, which closing empties: the wizard stays open until they are done.
    const auto running = guard_.Run();
    ShowBusyPage();
    repaint();
    // Yielding lets the busy page paint, and a close asked for during the yield ends the method
    // before any search.
    YieldToEventLoop();
    if (guard_.ClosePending())
        return;
    anim1->Open(state_.ProgramFolder, SearchClip);

    IgnoringFailure([this] {
        RelativesSubject subject;
        subject.Marked = state_.DlgMarkedMode;
        // An empty record key means the subject is a whole record type, taken from DlgExtraText.
        subject.WholeType = state_.DlgRecordKey.empty();
        subject.RecordType = state_.DlgExtraText;
        // Only a single unmarked record is looked up, for its type, ID and, when a subrecord key
        // is given, the subrecord's type.
        if (!subject.Marked && !subject.WholeType) {
            RecordUnpacker records(*state_.Files);
            const auto& record = state_.Files->Item(state_.DlgFileKey)->RecordView(state_.DlgRecordKey);
            subject.RecordType = record.RecordType;
            subject.ID = record.ID;
            if (!state_.DlgSubrecordKey.empty())
                subject.SubRecordType
                    = records.SubRecordType(state_.DlgFileKey, state_.DlgRecordKey, state_.DlgSubrecordKey);
            // The unpacker's records are packed again unless the files are set to leave them
            // unpacked.
            if (!state_.Files->LeaveRecordsUnpacked())
                records.PackAll();
        }
        cmdRecordHeading->setText(ShellText(RelativesHeading(operation_, subject)));
    });
    setWindowTitle(QString::fromLatin1(RelativesCaption(operation_, state_.DlgMarkedMode)));

    anim1->Play();
    YieldToEventLoop();
    repaint();
    // The first scan clears earlier results and follows the operation's own direction and action.
    Scan(operation_.RecurseType, operation_.Operation, true, state_.DlgExtraText);
    if (!ScanReturned())
        return;
    lblInfo2->setText(QString::fromLatin1(FinishedText));
    DoneWaiting();
    // Results are shown only if they have not been shown already.
    if (!ResultsShown)
        ShowRelativesResults();
}

void frmScanRelatives::Scan(
    eesRelativeType direction, EditAction action, bool clear, const std::string& recordType)
{
    // reportTurn_ exists only while the workspace searches; AtScopeEnd clears it on every exit,
    // including a throw.
    reportTurn_.emplace();
    const AtScopeEnd reportsPaced([this] { reportTurn_.reset(); });
    try {
        // The dialog itself is passed to the workspace as the receiver of the search's reports.
        state_.Files->RecurseRelatives(state_.DlgFileKey, state_.DlgRecordKey, state_.DlgSubrecordKey,
            direction, state_.DlgMarkedMode, action, clear, recordType, this);
    } catch (const std::exception& failure) {
        // What was found up to the failure stays listed and is shown.
        if (!Cancelled)
            ReportHandlerFailure(failure);
    }
}

// Returns true when the scan was not cancelled. On a cancel it closes the wizard, unless a close
// is already pending, and returns false.
bool frmScanRelatives::ScanReturned()
{
    if (!Cancelled)
        return true;
    // The wizard closes. The workspace acknowledged the cancel, which asked for that already, unless the
    // scan failed first.
    if (!guard_.ClosePending())
        done(QDialog::Rejected);
    return false;
}

void frmScanRelatives::ShowRelativesResults()
{
    ResultsShown = true;
    ResultsClip = operation_.ResultsClip;
    Tab1->setCurrentIndex(0);
    // After a skip both fetch buttons are enabled whatever the operation allows, so the user can
    // complete the check.
    if (Skipped) {
        ShowSkippedWarning();
        FetchButton(RelativesGrid::Ancestors)->setEnabled(true);
        FetchButton(RelativesGrid::Descendents)->setEnabled(true);
    } else {
        FetchButton(RelativesGrid::Ancestors)->setEnabled(operation_.FetchAncestors);
        FetchButton(RelativesGrid::Descendents)->setEnabled(operation_.FetchDescendents);
    }
    PlayClip(ResultsClip.c_str());
    for (const auto grid : AllGrids) {
        // Each fill is preceded by a check, and a pending close stops the filling before the next
        // grid.
        if (guard_.ClosePending())
            return;
        FillRelativesGrid(grid);
    }
    // The Selected tab shows the requested edit action itself; the other tabs show their defaults
    // from the operation.
    SetActionAllButton(RelativesGrid::Selected, state_.DlgEditAction);
    SetActionAllButton(RelativesGrid::Ancestors, operation_.AncestorsDefault + 1);
    SetActionAllButton(RelativesGrid::Descendents, operation_.DescendantsDefault + 1);
    ActionAllButton(RelativesGrid::Ancestors)->setEnabled(true);
    ActionAllButton(RelativesGrid::Descendents)->setEnabled(true);
    ShowResultsPage();
}

void frmScanRelatives::ShowSkippedWarning()
{
    lblSelected->setText(QString::fromLatin1(SkippedWarning));
    QPalette colours = lblSelected->palette();
    colours.setColor(QPalette::WindowText, BgrColour(WarningColour));
    lblSelected->setPalette(colours);
}

void frmScanRelatives::cmdFetch_Click(RelativesGrid grid)
{
    // The guard is held for the fetch, as for the first scan.
    const auto running = guard_.Run();
    PlayClip(SearchClip);
    ShowBusyPage();
    // The button is disabled before the search.
    FetchButton(grid)->setEnabled(false);
    lblInfo1->setAlignment(Qt::AlignCenter);
    lblInfo1->setText(QString::fromLatin1(
        grid == RelativesGrid::Ancestors ? FetchingAncestorsText : FetchingDescendentsText));
    // clear is false, so what earlier scans found stays; the fetch searches one direction with no
    // edit action.
    Scan(grid == RelativesGrid::Ancestors ? esrAncestor : esrDescendent, EditNone, false, {});
    if (!ScanReturned())
        return;
    // Only the fetched tab's grid is refilled, and the skipped warning is written again if it
    // applies.
    FillRelativesGrid(grid);
    if (Skipped)
        ShowSkippedWarning();
    ShowResultsPage();
    DoneWaiting();
    PlayClip(ResultsClip.c_str());
}

} // namespace sorlent
