/*
 * A modal dialog that offers, after record IDs were edited, to carry the new IDs into the records
 * that still refer to the old ones. Pressing Scan calls the workspace's ChangeIDReferences with a
 * string-value callback object, and each string it passes back becomes one row of the grid.
 * Meanwhile a timer shows the workspace's current step. While that call runs, guard_ holds the
 * dialog open: done and closeEvent defer any close until it returns. The dialog is then unloaded
 * once, either through done or through the destructor, and the shared entry list is emptied.
 */
#include "search/frmScanReferences.h"

#include "app/ApplicationState.h"
#include "app/BgrColour.h"
#include "app/ClipPlayer.h"
#include "app/DoubleClickGuard.h"
#include "app/GridHeadingStyle.h"
#include "app/HandlerGuard.h"
#include "app/HeadingButton.h"
#include "app/ProgressStrip.h"
#include "app/ShellText.h"
#include "engine/esfile.h"
#include "workspace/ShellWorkspace.h"
#include "workspace/esCallbackStringValue.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sorlent {

namespace {

/// The explanation shown before the scan: three paragraphs, each part beginning with a space.
constexpr const char* Explanation
    = " You have changed an ID value or values for one or more records."
      " These values are used in other records to refer to the records you changed.\n\n"
      " It is highly recommended that you allow the system to search for any other records that refer to the "
      "records you have edited and make appropriate changes so that referential integrity is maintained.\n\n"
      " Scan for descendants (referring records) and change the references?";

constexpr const char* ScanCaption = "  Scan References";
constexpr const char* OKCaption = "&OK ";
constexpr const char* ScanStartText = "Beginning scan of descendants...";
constexpr const char* HeadingPrefix = "Scan References: ";
constexpr const char* MultipleRecords = "Multiple Records";
constexpr const char* ClipName = "findfile.avi";

/// The text area turns grey when the scan starts.
constexpr std::uint32_t ScanningBackColour = 0xC0C0C0;

// At 50 ms the step text and the bar are refreshed about twenty times a second while the scan
// runs.
constexpr int ProgressIntervalMs = 50;

} // namespace

frmScanReferences::frmScanReferences(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
    , guard_(*this, [this] { cmdCancel_Click(); })
{
    setObjectName(QStringLiteral("frmScanReferences"));
    setWindowTitle(QStringLiteral("Scan References"));

    // The heading names the record: a long ID is cut at the window's edge instead of widening it.
    cmdRecordHeading = new HeadingButton("cmdRecordHeading", this);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    anim1 = new ClipPlayer(frame);
    anim1->setObjectName(QStringLiteral("anim1"));

    lblBack2 = new QLabel(frame);
    lblBack2->setObjectName(QStringLiteral("lblBack2"));
    // The grey set on lblBack2 when the scan starts is painted only because it fills its own
    // background; lblProgress sits inside it, so the grey shows behind the text.
    lblBack2->setAutoFillBackground(true);
    lblProgress = new QLabel(lblBack2);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setWordWrap(true);
    lblProgress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblProgress->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(lblBack2))->addWidget(lblProgress);

    lblInfo2 = new QLabel(QStringLiteral("Beginning recursive search..."), frame);
    lblInfo2->setObjectName(QStringLiteral("lblInfo2"));

    auto* picProgress = new QWidget(frame);
    picProgress->setObjectName(QStringLiteral("PicProgress"));
    Progress1 = new ProgressStrip(picProgress);
    Progress1->setObjectName(QStringLiteral("Progress1"));
    Progress1->setAccessibleName(QStringLiteral("Scan progress"));
    auto* progressLayout = new QVBoxLayout(picProgress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(Progress1);

    // There is one column, filled row by row by cbsv_StringValue during the scan; the grid stays
    // hidden until ShowDone.
    sggRelatives = new QTableWidget(0, 1, frame);
    sggRelatives->setObjectName(QStringLiteral("sggRelatives"));
    sggRelatives->setAccessibleName(QStringLiteral("Changed references"));
    // Tab moves on to the dialog's buttons; the arrow keys move within the grid.
    sggRelatives->setTabKeyNavigation(false);
    sggRelatives->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sggRelatives->setSelectionBehavior(QAbstractItemView::SelectRows);
    sggRelatives->horizontalHeader()->hide();
    sggRelatives->horizontalHeader()->setStretchLastSection(true);
    sggRelatives->verticalHeader()->setStyleSheet(GridHeadingStyle());
    sggRelatives->hide();

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(anim1, 0, Qt::AlignTop);
    textRow->addWidget(lblBack2, 1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(textRow, 1);
    frameLayout->addWidget(sggRelatives, 2);
    frameLayout->addWidget(lblInfo2);
    frameLayout->addWidget(picProgress);

    cmdScan = new QPushButton(QString::fromLatin1(ScanCaption), this);
    cmdScan->setObjectName(QStringLiteral("cmdScan"));
    cmdScan->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // The first press of a double click on Scan would otherwise be followed by a press of "OK ".
    DoubleClickGuard::Install(*cmdScan);
    DoubleClickGuard::Install(*cmdCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdScan);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdRecordHeading);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    // The order is Scan, then Cancel, then the grid.
    setTabOrder(cmdScan, cmdCancel);
    setTabOrder(cmdCancel, sggRelatives);
    resize(560, 400);

    // The timer is started by cmdScan_Click and stopped by ShowDone and Form_Unload.
    TimerProgress = new QTimer(this);
    TimerProgress->setObjectName(QStringLiteral("TimerProgress"));
    TimerProgress->setInterval(ProgressIntervalMs);
    connect(TimerProgress, &QTimer::timeout, this, [this] { RunHandler([this] { TimerProgress_Timer(); }); });
    connect(cmdScan, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdScan_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdCancel_Click(); }); });

    // This runs last because it sets the texts of widgets made above.
    Form_Load();
}

frmScanReferences::~frmScanReferences()
{
    // A dialog taken away with its owner, without being closed, is unloaded all the same.
    Form_Unload();
}

void frmScanReferences::Form_Load()
{
    // This object is handed to ChangeIDReferences and forwards each string to cbsv_StringValue;
    // Form_Unload resets it, so no row arrives after unloading.
    cbsv_ = std::make_unique<esCallbackStringValue>();
    cbsv_->StringValue = [this](std::string& text) { cbsv_StringValue(text); };
    lblProgress->setText(QString::fromLatin1(Explanation));
    anim1->Open(state_.ProgramFolder, ClipName);
    cmdRecordHeading->setText(QString::fromLatin1(HeadingPrefix) + HeadingName());
}

QString frmScanReferences::HeadingName() const
{
    // Only a single entry is named: it gives the ID of item 1 of the current file's record. Any
    // other count, zero included, reads "Scan References: Multiple Records".
    const auto& list = *state_.SharedEntryList;
    if (list.Count() != 1)
        return QString::fromLatin1(MultipleRecords);
    const auto file = state_.Files->Item(state_.CurrentFileKey);
    return ShellText(file->RecordView(list.Item(1)->Key).ID);
}

void frmScanReferences::cmdScan_Click()
{
    // Once the scan has run, the button is "OK " and closes the dialog.
    if (!cmdCancel->isEnabled()) {
        done(QDialog::Accepted);
        return;
    }
    // Disabling the button keeps a second press from starting a second rename while the first one
    // runs.
    cmdScan->setEnabled(false);
    QPalette grey = lblBack2->palette();
    grey.setColor(QPalette::Window, BgrColour(ScanningBackColour));
    lblBack2->setPalette(grey);
    lblProgress->setAlignment(Qt::AlignCenter);
    lblProgress->setText(QString::fromLatin1(ScanStartText));
    TimerProgress->start();

    // The rename yields to the event loop: the timer ticks, the rows arrive and Cancel is pressed
    // meanwhile, while the guard keeps the dialog open until it has returned.
    const auto running = guard_.Run();
    state_.Files->ChangeIDReferences(state_.CurrentFileKey, *state_.SharedEntryList, false, cbsv_.get());
    // This also runs after a cancel, so the changes made before it stay listed.
    ShowDone();
}

void frmScanReferences::ShowDone()
{
    sggRelatives->show();
    cmdScan->setText(QString::fromLatin1(OKCaption));
    cmdScan->setEnabled(true);
    // The picture stands right of the caption.
    cmdScan->setIcon(
        QIcon::fromTheme(QStringLiteral("dialog-ok"), style()->standardIcon(QStyle::SP_DialogOkButton)));
    cmdScan->setLayoutDirection(Qt::RightToLeft);
    // A disabled Cancel is the sign cmdScan_Click reads as "done", which turns the next press into
    // OK.
    cmdCancel->setEnabled(false);
    TimerProgress->stop();
    DoneWaiting();
}

void frmScanReferences::cmdCancel_Click()
{
    // CallbackCancel closes the dialog only when this is set.
    Cancelled = true;
    state_.Files->CancelProcess(lifetime_.Watch());
}

void frmScanReferences::reject()
{
    // Nothing here closes the dialog. It closes when the workspace answers the cancel request
    // through CallbackCancel, which then calls done.
    RunHandler([this] { cmdCancel_Click(); });
}

void frmScanReferences::closeEvent(QCloseEvent* event)
{
    // The close box while the rename runs: it is stopped and the dialog closes once it has returned.
    if (guard_.DeferClose(QDialog::Rejected)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmScanReferences::CallbackCancel()
{
    // This check on unloaded_ keeps a late acknowledgement from closing a dialog that has already
    // unloaded.
    if (Cancelled && !unloaded_)
        done(QDialog::Rejected);
}

void frmScanReferences::done(int result)
{
    // When the close is deferred, the guard takes the result and nothing is unloaded yet.
    if (guard_.DeferClose(result))
        return;
    // The unload comes before QDialog::done, so SharedEntryList is already empty when exec returns
    // to ShowScanReferences.
    Form_Unload();
    QDialog::done(result);
}

void frmScanReferences::Form_Unload() noexcept
{
    // Both done and the destructor call this, so only the first call does the work.
    if (unloaded_)
        return;
    unloaded_ = true;
    Cancelled = true;
    // The function is noexcept and also runs from the destructor, so a failing cancel request is
    // ignored rather than thrown.
    IgnoringFailure([this] { state_.Files->CancelProcess(lifetime_.Watch()); });
    cbsv_.reset();
    TimerProgress->stop();
    // The list is cleared only when the state holds one.
    if (state_.SharedEntryList.IsHeld())
        state_.SharedEntryList->clear();
}

void frmScanReferences::TimerProgress_Timer()
{
    // A negative percent steps the bar instead of setting it, because the rename gives no
    // percentage here.
    Waiting(-1, {});
    lblProgress->setText(ShellText(state_.Files->ProgAction()));
}

void frmScanReferences::cbsv_StringValue(const std::string& text)
{
    // The whole text is one cell, commas and all.
    const int row = sggRelatives->rowCount();
    sggRelatives->insertRow(row);
    sggRelatives->setItem(row, 0, new QTableWidgetItem(ShellText(text)));
}

void frmScanReferences::Waiting(std::int32_t Percent, const std::string&)
{
    // The step text is ignored here, because the timer already shows ProgAction.
    Progress1->Waiting(Percent);
}

void frmScanReferences::DoneWaiting()
{
    Progress1->DoneWaiting();
}

void ShowScanReferences(ApplicationState& state, QWidget* owner)
{
    // The dialog lives on the stack, so if it goes away without done having run, its destructor
    // still unloads it.
    frmScanReferences dialog(state, owner);
    dialog.exec();
}

} // namespace sorlent
