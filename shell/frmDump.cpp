/*
 * Builds the "Dump to Text" dialog for the file named by CurrentFileKey. Option frames choose how
 * records are written. OK passes the chosen options to the file's DumpAsWrittenText, with this
 * dialog receiving its Waiting and DoneWaiting reports, then lays a text view over the options to
 * show the result and where it was saved. guard_ ties closing to a running dump: done and
 * closeEvent both ask it whether to defer, and it is given a callback that cancels the file's
 * process. Controls are placed in twips at fixed positions, and the dialog is widened once if
 * captions need more room.
 */
#include "shell/frmDump.h"

#include "app/ApplicationState.h"
#include "app/DoubleClickGuard.h"
#include "app/HandlerGuard.h"
#include "app/KeyStatusBar.h"
#include "app/ProgressStrip.h"
#include "app/ShellText.h"
#include "app/TextLinesView.h"
#include "app/Twips.h"
#include "engine/esfile.h"
#include "platform/AtScopeEnd.h"
#include "platform/YieldHook.h"
#include "workspace/ShellWorkspace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace sorlent {

namespace {

// Converts each twips coordinate and gives the frame a vertical layout, which AddOption appends
// to.
QGroupBox* AddFrame(QWidget* parent, const char* name, const QString& title, const QRect& twips)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(Twips(twips.x()), Twips(twips.y()), Twips(twips.width()), Twips(twips.height()));
    new QVBoxLayout(frame);
    return frame;
}

// Serves both radio buttons and check boxes. The frame must come from AddFrame so that it has a
// layout.
template <class Button> Button* AddOption(QGroupBox* frame, const QString& name, const QString& caption)
{
    auto* button = new Button(caption, frame);
    button->setObjectName(name);
    frame->layout()->addWidget(button);
    return button;
}

} // namespace

frmDump::frmDump(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
    , file_(state.Files->Item(state.CurrentFileKey))
    , guard_(*this, [this] { file_->CancelProcess(); })
{
    setObjectName(QStringLiteral("frmDump"));
    setFixedSize(Twips(6690), Twips(7515));
    BuildControls();
    // The text view sits over the option frames and stays hidden until a dump has finished.
    txtText_->hide();
    setWindowTitle(QStringLiteral("Dump to Text - ") + ShellText(file_->FileTitle));
}

frmDump::~frmDump() = default;

void frmDump::BuildControls()
{
    QGroupBox* Frame1 = frames_[0]
        = AddFrame(this, "Frame1", QStringLiteral("Data Options"), { 225, 195, 6225, 1605 });
    const QString dumpAs[] = { QStringLiteral("Dump as record types with raw record data"),
        QStringLiteral("Dump as record types, subrecord types and raw subrecord data"),
        QStringLiteral("Dump as record types, subrecord types and interpreted subrecord data") };
    // The index of each button becomes DumpDataAs in ChosenOptions.
    for (int index = 0; index < 3; ++index) {
        QRadioButton* option
            = AddOption<QRadioButton>(Frame1, QStringLiteral("optDumpAs%1").arg(index), dumpAs[index]);
        optDumpAs_[static_cast<std::size_t>(index)] = option;
        connect(option, &QRadioButton::clicked, this,
            [this, index] { RunHandler([this, index] { optDumpAs_Click(index); }); });
    }
    // Index 2, interpreted subrecord data, is the default, and chkByteValues_ starts disabled to
    // match what optDumpAs_Click(2) would set.
    optDumpAs_[2]->setChecked(true);

    QGroupBox* Frame3 = frames_[1]
        = AddFrame(this, "Frame3", QStringLiteral("Format Options"), { 225, 1905, 6225, 1230 });
    OptFormat_[0] = AddOption<QRadioButton>(
        Frame3, QStringLiteral("OptFormat0"), QStringLiteral("Dump in tab-delimited tabular format"));
    OptFormat_[1] = AddOption<QRadioButton>(
        Frame3, QStringLiteral("OptFormat1"), QStringLiteral("Dump in indented vertical format"));
    OptFormat_[0]->setChecked(true);

    QGroupBox* Frame2 = frames_[2]
        = AddFrame(this, "Frame2", QStringLiteral("Miscellaneous Options"), { 225, 3285, 6225, 1725 });
    chkHeader_ = AddOption<QCheckBox>(
        Frame2, QStringLiteral("chkHeader0"), QStringLiteral("Dump header information"));
    chkByteValues_ = AddOption<QCheckBox>(
        Frame2, QStringLiteral("chkByteValues"), QStringLiteral("Dump raw data as byte values"));
    chkTrim_ = AddOption<QCheckBox>(Frame2, QStringLiteral("chkTrim"),
        QStringLiteral("Trim raw byte data for safe Spreadsheet import (trailing data will be lost)"));
    // Byte values apply only to the raw-data choices 0 and 1, and trimming applies only once byte
    // values are checked.
    chkByteValues_->setEnabled(false);
    chkTrim_->setEnabled(false);
    connect(
        chkByteValues_, &QCheckBox::clicked, this, [this] { RunHandler([this] { chkByteValues_Click(); }); });

    lblInfo_ = new QLabel(
        QStringLiteral(
            "This process may take several minutes for large files. Dumping raw data as byte values "
            "(without trimming) takes extremely long because each byte of data is written as a 3-digit "
            "number instead of the raw data being written as a string."),
        this);
    lblInfo_->setObjectName(QStringLiteral("lblInfo"));
    lblInfo_->setWordWrap(true);
    lblInfo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblInfo_->setStyleSheet(
        QStringLiteral("QLabel { background-color: rgb(255, 255, 192); color: black; border: 1px solid grey; "
                       "padding: 4px; }"));
    lblInfo_->setGeometry(Twips(225), Twips(5175), Twips(6210), Twips(1155));

    cmdOK_ = new QPushButton(
        style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral(" Dump to File"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(Twips(2700), Twips(6495), Twips(1830), Twips(435));
    cmdOK_->setDefault(true);
    DoubleClickGuard::Install(*cmdOK_);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });

    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(Twips(4635), Twips(6510), Twips(1830), Twips(420));
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    // A dump runs to a hundred thousand lines and more: the view lays out only those in sight.
    txtText_ = new TextLinesView(this);
    txtText_->setObjectName(QStringLiteral("txtText"));
    txtText_->setAccessibleName(QStringLiteral("Dumped text"));
    txtText_->setGeometry(Twips(210), Twips(210), Twips(6225), Twips(4830));

    // Runs after every widget it resizes exists, and before the status bar is placed, because that
    // uses the widened width().
    WidenForCaptions({ Frame1, Frame2, Frame3 });

    Progress1_ = new ProgressStrip(this);
    Progress1_->setObjectName(QStringLiteral("Progress1"));
    auto* status = new KeyStatusBar(QStringLiteral("StatusText"), this);
    status->setObjectName(QStringLiteral("Status1"));
    statusText_ = status->TextPanel();
    const int statusHeight = status->sizeHint().height();
    // The status bar fills the bottom edge, and the 6 px progress strip sits just above it.
    status->setGeometry(0, height() - statusHeight, width(), statusHeight);
    Progress1_->setGeometry(0, height() - statusHeight - 6, width(), 6);

    // Set explicitly because the controls are placed by geometry rather than by one layout.
    setTabOrder(optDumpAs_[0], optDumpAs_[1]);
    setTabOrder(optDumpAs_[1], optDumpAs_[2]);
    setTabOrder(optDumpAs_[2], OptFormat_[0]);
    setTabOrder(OptFormat_[0], OptFormat_[1]);
    setTabOrder(OptFormat_[1], chkHeader_);
    setTabOrder(chkHeader_, chkByteValues_);
    setTabOrder(chkByteValues_, chkTrim_);
    setTabOrder(chkTrim_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
}

void frmDump::WidenForCaptions(std::initializer_list<QWidget*> frames)
{
    // The largest shortfall of any frame. Example: a frame 415 px wide whose hint needs 440 gives
    // 25, so every frame, lblInfo_ and txtText_ grow by 25, the buttons shift right by 25 and the
    // fixed width grows by 25.
    int lacking = 0;
    for (const QWidget* frame : frames)
        lacking = std::max(lacking, frame->minimumSizeHint().width() - frame->width());
    if (lacking <= 0)
        return;
    for (QWidget* wide : frames)
        wide->resize(wide->width() + lacking, wide->height());
    for (QWidget* wide : std::initializer_list<QWidget*> { lblInfo_, txtText_ })
        wide->resize(wide->width() + lacking, wide->height());
    for (QWidget* button : std::initializer_list<QWidget*> { cmdOK_, cmdCancel_ })
        button->move(button->x() + lacking, button->y());
    setFixedSize(width() + lacking, height());
}

frmDump::DumpOptions frmDump::ChosenOptions() const
{
    DumpOptions options;
    // The options exclude one another, so at most one matches. With none checked, DumpDataAs keeps
    // its default.
    for (std::size_t index = 0; index < optDumpAs_.size(); ++index) {
        if (optDumpAs_[index]->isChecked())
            options.DumpDataAs = static_cast<std::int32_t>(index);
    }
    // True for tab-delimited output, false for the indented vertical format.
    options.FormatTab = OptFormat_[0]->isChecked();
    options.DumpHeaders = chkHeader_->isChecked();
    options.DumpBytes = chkByteValues_->isChecked();
    options.TrimData = chkTrim_->isChecked();
    return options;
}

void frmDump::optDumpAs_Click(int Index)
{
    // Allows byte values only for the two raw-data choices.
    chkByteValues_->setEnabled(Index != 2);
}

void frmDump::chkByteValues_Click()
{
    chkTrim_->setEnabled(chkByteValues_->isChecked());
}

void frmDump::cmdOK_Click()
{
    // Ignores a second OK while a dump is still running.
    if (guard_.Running())
        return;
    // Hidden for good. After a dump the dialog only shows the result, and Cancel becomes OK.
    cmdOK_->hide();
    const DumpOptions options = ChosenOptions();
    // Declared outside the block so its text and path outlive the guard's scope.
    esfile::WrittenDump dump;
    {
        // A close asked while the dump runs cancels it; the dialog closes when the dump has returned.
        const auto running = guard_.Run();
        // The dump yields once per line written: the window handles events and shows the reports as often
        // as the main window does, not thousands of times a second.
        const ScopedYieldFilter pacedYields([turn = RefreshTurn()]() mutable { return turn.Due(); });
        // Exists only during the dump. AtScopeEnd clears it on every exit, including the early
        // return and exceptions, so reports outside a dump are never held back.
        reportTurn_.emplace();
        const AtScopeEnd reportsPaced([this] { reportTurn_.reset(); });
        dump = file_->DumpAsWrittenText(options.DumpDataAs, options.FormatTab, options.DumpHeaders,
            options.DumpBytes, options.TrimData, this, state_.ProgramFolder);
        // Returns before showing anything, leaving the deferred close to finish the dialog.
        if (guard_.ClosePending())
            return;
    }
    // The text just written is shown as it is: the view converts only what it shows.
    txtText_->setCoreText(std::move(dump.Text));
    txtText_->show();
    txtText_->raise();
    setWindowTitle(
        QStringLiteral("Dumped Text - .../Dumps/") + ShellText(file_->FileTitle) + QStringLiteral(".txt"));
    lblInfo_->setText(QStringLiteral("The dumped text has been saved to \n") + ShellText(dump.Path));
    // Only the caption changes. The button still rejects the dialog.
    cmdCancel_->setText(QStringLiteral("&OK"));
    cmdCancel_->setFocus();
    // The options under the text are put away, so that Tab and Shift+Tab reach the text and not them; only
    // once OK has the focus, which would otherwise pass from option to option as each frame goes.
    for (QGroupBox* frame : frames_)
        frame->hide();
}

void frmDump::Waiting(std::int32_t Progress, const std::string& Caption)
{
    // A call with an empty caption keeps the last one, so reports that carry only progress leave
    // the status text as it was.
    if (!Caption.empty())
        caption_ = Caption;
    // Reports that are not yet due are dropped, but a new caption is still stored for the next
    // report that gets through.
    if (reportTurn_ && !reportTurn_->Due())
        return;
    Progress1_->Waiting(Progress);
    if (!caption_.empty())
        statusText_->setText(ShellText(caption_));
}

void frmDump::DoneWaiting()
{
    // Not paced, so the end of the wait always reaches the progress strip.
    Progress1_->DoneWaiting();
}

void frmDump::done(int result)
{
    // While the guard defers the close, nothing else happens now.
    if (guard_.DeferClose(result, true))
        return;
    // A dump that is not running clears the request when it starts, so this has no later effect.
    file_->CancelProcess();
    // Puts the option view back: the text is cleared and hidden and the frames are shown again.
    txtText_->clear();
    txtText_->hide();
    for (QGroupBox* frame : frames_)
        frame->show();
    QDialog::done(result);
}

void frmDump::closeEvent(QCloseEvent* event)
{
    // The close box goes through the same deferral as done, and ignoring the event keeps the
    // window open.
    if (guard_.DeferClose(QDialog::Rejected, true)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ShowDump(ApplicationState& state, QWidget* owner)
{
    // Built on the stack and run modally, so it is destroyed when exec returns.
    frmDump dialog(state, owner);
    dialog.exec();
}

} // namespace sorlent
