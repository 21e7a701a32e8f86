/*
 * Builds the "Find All Instances" dialog from a criteria panel, three buttons and a grid backed by
 * an InstanceRowModel, and routes every user action through RunHandler. " Find All" disables the
 * inputs, clears the grid and runs an InstanceSearch over the current file or every open file
 * inside `guard_.Run()`. The search reports back through the InstanceSearchSink members (AddRow,
 * ShowSearchProgress, SearchPulse, EndSearchProgress) and polls `CancelSearch_`, which Cancel,
 * Esc, the close box and the guard's callback set. "Go to reference" reads the selected row's
 * hidden key columns and hands them to the current editor window. Form_Unload rests the main
 * window once, from `done` or from the destructor.
 */
#include "search/frmSearchAll.h"

#include "app/ApplicationState.h"
#include "app/BgrColour.h"
#include "app/CellKeys.h"
#include "app/EditorPage.h"
#include "app/HandlerGuard.h"
#include "app/Twips.h"
#include "engine/esfile.h"
#include "platform/ProgressCallback.h"
#include "platform/StatusTextCallback.h"
#include "search/InstanceRowModel.h"
#include "search/MainWindowRest.h"
#include "search/SearchCriteriaPanel.h"
#include "workspace/ShellWorkspace.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace sorlent {

namespace {

constexpr const char* Caption = "Find All Instances ";
constexpr const char* FindAllCaption = " Find All";
constexpr const char* TipText = "Specifying a record and/or subrecord type will result in a faster search.";

/// The tip's box is light yellow.
constexpr std::uint32_t TipBackColour = 0xC0FFFF;

/// Room beside a column caption for the heading's frame and margins, in pixels.
constexpr int CaptionPadding = 16;

// The starting size in pixels; the grid takes all extra height, as it is added with stretch 1.
constexpr int DialogWidth = 760;
constexpr int DialogHeight = 520;

} // namespace

// The guard's callback only sets `CancelSearch_`, the flag the search polls through CancelSearch()
// and the file loop in cmdFind_Click checks.
frmSearchAll::frmSearchAll(ApplicationState& state, ProgressCallback* progress,
    StatusTextCallback* statusText, QWidget* owner, SearchProgressPacer pacer)
    : QDialog(owner)
    , state_(state)
    , progress_(progress)
    , statusText_(statusText)
    , guard_(*this, [this] { CancelSearch_ = true; })
    , pacer_(std::move(pacer))
{
    setObjectName(QStringLiteral("frmSearchAll"));
    setWindowTitle(QString::fromLatin1(Caption));

    criteria_ = new SearchCriteriaPanel(state_.FormatTemplate.get(), this);
    cmdFind = new QPushButton(QString::fromLatin1(FindAllCaption), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    cmdGoto = new QPushButton(QStringLiteral("Go to reference"), this);
    cmdGoto->setObjectName(QStringLiteral("cmdGoto"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    // Without auto-fill the palette's Window colour would not be painted, and the box would not
    // show yellow.
    Label4->setAutoFillBackground(true);
    QPalette yellow = Label4->palette();
    yellow.setColor(QPalette::Window, BgrColour(TipBackColour));
    Label4->setPalette(yellow);
    lblTip = new QLabel(QString::fromLatin1(TipText), Label4);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setWordWrap(true);
    lblTip->setFont(QFont(QStringLiteral("Arial"), 8));
    (new QVBoxLayout(Label4))->addWidget(lblTip);

    sggRef = new QTableView(this);
    sggRef->setObjectName(QStringLiteral("sggRef"));
    sggRef->setAccessibleName(QStringLiteral("Instances found"));
    // Tab moves on to the dialog's buttons; the arrow keys move within the grid.
    sggRef->setTabKeyNavigation(false);
    // The model is a child of the view, so it is deleted with it.
    rows_ = new InstanceRowModel(sggRef);
    sggRef->setModel(rows_);
    sggRef->setSelectionBehavior(QAbstractItemView::SelectRows);
    sggRef->setSelectionMode(QAbstractItemView::SingleSelection);
    sggRef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sggRef->setIconSize(QSize(16, 16));
    sggRef->setWordWrap(false);
    sggRef->verticalHeader()->hide();
    // One text line plus 4 pixels per row.
    sggRef->verticalHeader()->setDefaultSectionSize(sggRef->fontMetrics().height() + 4);
    sggRef->horizontalHeader()->setStretchLastSection(true);
    // The designed widths, widened where a caption would not fit.
    for (int column = 0; column < InstanceRowModel::ColumnCount; ++column)
        sggRef->setColumnWidth(column,
            std::max(Twips(InstanceRowModel::WidthTwips(column)),
                sggRef->horizontalHeader()->fontMetrics().horizontalAdvance(
                    QString::fromLatin1(InstanceRowModel::Caption(column)))
                    + CaptionPadding));
    // The key columns stay in the model for ReadSelectedRow; the Filename column is shown again by
    // cmdFind_Click for a search of all files.
    for (int column : { InstanceRowModel::RecordKey, InstanceRowModel::SubrecordKey,
             InstanceRowModel::Filename, InstanceRowModel::FilePath })
        sggRef->setColumnHidden(column, true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdGoto);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* upper = new QHBoxLayout;
    // The criteria take three parts of the row's width to the tip's two; the buttons keep their
    // own width.
    upper->addWidget(criteria_, 3);
    upper->addWidget(Label4, 2);
    upper->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(sggRef, 1);
    resize(DialogWidth, DialogHeight);

    setTabOrder(criteria_->LastInput(), cmdFind);
    setTabOrder(cmdFind, cmdGoto);
    setTabOrder(cmdGoto, cmdCancel);
    setTabOrder(cmdCancel, sggRef);

    connect(criteria_, &SearchCriteriaPanel::Changed, this, [this] { EnableFindButton(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdFind_Click(); }); });
    connect(cmdGoto, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdGoto_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdCancel_Click(); }); });
    // A double click acts like "Go to reference" on the clicked row, which is the current row by
    // then.
    connect(sggRef, &QTableView::doubleClicked, this, [this] { RunHandler([this] { cmdGoto_Click(); }); });
    // Enter on a row goes to its record, as a double click does, rather than searching anew.
    ActOnCellKeys(*sggRef, { Qt::Key_Return, Qt::Key_Enter }, [this](const QModelIndex&) {
        RunHandler([this] { cmdGoto_Click(); });
        return true;
    });

    // The load: the file the editor window shows is the one searched without "Find In Loaded Files".
    if (state_.Files && state_.Files->Exists(state_.CurrentFileKey))
        CurrentFile = state_.Files->Item(state_.CurrentFileKey);
    // " Find All" waits for criteria (EnableFindButton) and "Go to reference" for a search.
    cmdFind->setEnabled(false);
    cmdGoto->setEnabled(false);
    criteria_->FirstInput()->setFocus();
}

frmSearchAll::~frmSearchAll()
{
    // A dialog taken away with its owner, without being closed, is unloaded all the same.
    Form_Unload();
}

// Every activation, including the return from the editor window, runs Form_Activate before the
// usual handling.
bool frmSearchAll::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        RunHandler([this] { Form_Activate(); });
    return QDialog::event(event);
}

void frmSearchAll::Form_Activate()
{
    // During a search the flag must keep any stop request, so nothing is reset.
    if (guard_.Running())
        return;
    // Clears a stale stop request, which would otherwise make the next " Find All" close the
    // dialog instead of searching.
    CancelSearch_ = false;
    if (rows_->rowCount() == 0)
        cmdGoto->setEnabled(false);
}

void frmSearchAll::EnableFindButton()
{
    // While a search runs the button stays disabled whatever the criteria; cmdFind_Click calls
    // this again afterwards.
    if (!guard_.Running())
        cmdFind->setEnabled(criteria_->HasCriteria());
}

void frmSearchAll::SetSearchControlsEnabled(bool enabled)
{
    // Cancel is left out so that it stays live during a search.
    criteria_->SetInputsEnabled(enabled);
    cmdFind->setEnabled(enabled);
    cmdGoto->setEnabled(enabled);
    sggRef->setEnabled(enabled);
}

void frmSearchAll::cmdFind_Click()
{
    // A stop request still pending closes the dialog rather than starting a search.
    if (CancelSearch_) {
        done(QDialog::Rejected);
        return;
    }
    // Enter on the default button moves no focus, so the choosers' texts are normalised here as well.
    criteria_->NormaliseChoosers();
    if (!criteria_->HasCriteria())
        return;
    // A QPointer, because the search yields to the event loop and the widget could be deleted
    // meanwhile; it then reads null.
    const QPointer<QWidget> focused = focusWidget();
    SetSearchControlsEnabled(false);
    // Rows of the previous search go first; AddRow only appends.
    rows_->Clear();
    {
        // The search yields to the event loop through the progress display; a close asked for meanwhile
        // stops it and waits for it to return.
        const auto running = guard_.Run();
        state_.Files->BuildTextLookupList(progress_);
        InstanceSearch search(*state_.FormatTemplate,
            { criteria_->RecordType(), criteria_->SubRecordType(), criteria_->Text(), criteria_->MatchCase(),
                criteria_->WholePhrase() },
            state_.Files->LeaveRecordsUnpacked(), *this);
        // The Filename column is shown only when rows can come from several files.
        const bool allFiles = criteria_->FindInFiles();
        sggRef->setColumnHidden(InstanceRowModel::Filename, !allFiles);
        if (allFiles) {
            // Every open file in the workspace's order, the clipboard file included.
            for (std::int32_t position = 1; position <= state_.Files->Count() && !CancelSearch_; ++position)
                search.SearchFile(*state_.Files->Item(position));
        } else if (CurrentFile) {
            search.SearchFile(*CurrentFile);
        }
        // A closed dialog's controls are left alone.
        if (guard_.ClosePending() || CancelSearch_)
            return;
        // Rows the search added since the last progress report reach the grid before the controls
        // come back.
        rows_->Flush();
        SetSearchControlsEnabled(true);
        // SetSearchControlsEnabled(true) enabled " Find All" unconditionally; this recomputes it
        // from the criteria.
        EnableFindButton();
        // The focus goes back where the search began, so that Enter searches again rather than cancels.
        if (focused && focused->isEnabled())
            focused->setFocus();
    }
}

void frmSearchAll::AddRow(InstanceRow row)
{
    // After a stop request rows are dropped, so a stopped search adds nothing more.
    if (!CancelSearch_)
        rows_->Add(std::move(row));
}

void frmSearchAll::ShowSearchProgress(const std::string& Text)
{
    // The pacer decides which steps reach the screen; SearchPulse does the same for pulses, with
    // no text.
    if (pacer_.Step())
        ShowProgress(Text);
}

void frmSearchAll::SearchPulse()
{
    if (pacer_.Pulse())
        ShowProgress({});
}

void frmSearchAll::ShowProgress(const std::string& Text)
{
    // After a stop request nothing is repainted or shown.
    if (CancelSearch_)
        return;
    // Flushing and repainting here let the rows found so far appear while the search is still
    // running.
    rows_->Flush();
    sggRef->viewport()->update();
    update();
    if (progress_)
        progress_->Waiting(-1, Text);
}

void frmSearchAll::EndSearchProgress()
{
    IgnoringFailure([this] {
        rows_->Flush();
        if (rows_->rowCount() > 0)
            sggRef->setCurrentIndex(rows_->index(0, InstanceRowModel::RecordType));
        if (progress_)
            progress_->DoneWaiting();
    });
}

void frmSearchAll::ReadSelectedRow()
{
    // Cleared first, so that no valid row leaves GotoCatKey empty, which cmdGoto_Click takes as
    // nothing selected.
    GotoCatKey.clear();
    GotoRecordKey.clear();
    GotoSubRecordKey.clear();
    const QModelIndex current = sggRef->currentIndex();
    if (!current.isValid() || current.row() >= rows_->rowCount())
        return;
    // The keys come from the hidden columns of the model's row, not from the visible cells.
    const InstanceRow& row = rows_->Row(current.row());
    GotoCatKey = row.RecordType;
    GotoRecordKey = row.RecordKey;
    GotoSubRecordKey = row.SubrecordKey;
    GotoFileKey = row.FilePath;
}

void frmSearchAll::cmdGoto_Click()
{
    ReadSelectedRow();
    if (GotoCatKey.empty())
        return;
    // The dialog is disabled while the editor window moves, so no second press or key reaches it
    // meanwhile. With no editor window nothing moves.
    setEnabled(false);
    if (auto* editor = state_.CurrentEditorForm)
        (void)editor->GotoRecord(
            GotoCatKey, GotoRecordKey, GotoFileKey, GotoSubRecordKey, true, false, false);
    // The main window is put back to rest, then the dialog takes the focus back to its grid so the
    // arrow keys and Enter go on working there.
    RestMainWindow(statusText_, progress_);
    setEnabled(true);
    activateWindow();
    sggRef->setFocus();
}

void frmSearchAll::cmdCancel_Click()
{
    // The flag is set before `done`, so a running search stops at its next check even though the
    // close is deferred.
    CancelSearch_ = true;
    done(QDialog::Rejected);
}

void frmSearchAll::reject()
{
    RunHandler([this] { cmdCancel_Click(); });
}

void frmSearchAll::closeEvent(QCloseEvent* event)
{
    // Ignored so that Qt does not close the window itself; `done` does the closing, deferring it
    // during a search.
    event->ignore();
    RunHandler([this] { cmdCancel_Click(); });
}

void frmSearchAll::done(int result)
{
    // While a search runs, DeferClose takes over and the dialog is neither unloaded nor closed
    // here.
    if (guard_.DeferClose(result, true))
        return;
    Form_Unload();
    QDialog::done(result);
}

void frmSearchAll::Form_Unload() noexcept
{
    // `done` and the destructor both call this; the flag makes the second call do nothing.
    if (unloaded_)
        return;
    unloaded_ = true;
    RestMainWindow(statusText_, progress_);
}

void ShowFindAll(
    ApplicationState& state, ProgressCallback* progress, StatusTextCallback* statusText, QWidget* owner)
{
    // The dialog lives on the stack, so it is destroyed when exec returns; its destructor's
    // Form_Unload then does nothing, since `done` already ran it.
    frmSearchAll dialog(state, progress, statusText, owner);
    dialog.exec();
}

} // namespace sorlent
