/*
 * Builds the "Unloading Objects..." window and keeps it moving while the workspace releases files.
 * A 10 ms timer copies the workspace's current step text into the label, yields to the event loop
 * and steps the bar. Waiting and DoneWaiting drive only the bar, so a caller's caption is ignored
 * and the text always comes from the timer. Closing stops the timer before finishing the bar, so
 * no later tick steps it again.
 */
#include "shell/frmUnload.h"

#include "app/ApplicationState.h"
#include "app/ProgressStrip.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "platform/YieldHook.h"
#include "workspace/ShellWorkspace.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>

namespace sorlent {

frmUnload::frmUnload(ApplicationState& state, QWidget* owner)
    : QWidget(owner, Qt::Dialog)
    , TerminateProgram([] { std::_Exit(EXIT_SUCCESS); })
    , state_(state)
    , lblAction_(new QLabel(this))
    , Progress1_(new ProgressStrip(this))
    , cmdKill_(new QPushButton(QStringLiteral("&Terminate Now"), this))
    , Timer1_(new QTimer(this))
{
    setObjectName(QStringLiteral("frmUnload"));
    setWindowTitle(QStringLiteral("Unloading Objects..."));

    lblAction_->setObjectName(QStringLiteral("lblAction"));
    lblAction_->setMinimumWidth(Twips(4500));
    Progress1_->setObjectName(QStringLiteral("Progress1"));
    cmdKill_->setObjectName(QStringLiteral("cmdKill"));
    connect(cmdKill_, &QPushButton::clicked, this, &frmUnload::cmdKill_Click);

    // Label1: the single border around the step text and the bar.
    auto* border = new QLabel(this);
    border->setObjectName(QStringLiteral("Label1"));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* inside = new QVBoxLayout(border);
    inside->addWidget(lblAction_);
    inside->addWidget(Progress1_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(border);
    layout->addWidget(cmdKill_, 0, Qt::AlignRight);

    // Form_Load
    lblAction_->clear();
    // Whether the kill button shows is decided once, when the window is built; a later change of
    // ShuttingDown does not show or hide it.
    cmdKill_->setVisible(state_.ShuttingDown);
    adjustSize();
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(10);
    connect(Timer1_, &QTimer::timeout, this, &frmUnload::Timer1_Timer);
    Timer1_->start();
}

frmUnload::~frmUnload() = default;

void frmUnload::Waiting(std::int32_t Progress, const std::string&)
{
    Progress1_->Waiting(Progress);
}

void frmUnload::DoneWaiting()
{
    Progress1_->DoneWaiting();
}

void frmUnload::closeEvent(QCloseEvent* event)
{
    Timer1_->stop();
    DoneWaiting();
    QWidget::closeEvent(event);
}

void frmUnload::Timer1_Timer()
{
    // With no workspace the label is cleared rather than reading through a null Files.
    lblAction_->setText(state_.Files ? ShellText(state_.Files->ProgAction()) : QString());
    YieldToEventLoop();
    Waiting(-1, {});
}

void frmUnload::cmdKill_Click()
{
    YieldToEventLoop();
    if (TerminateProgram)
        TerminateProgram();
}

} // namespace sorlent
