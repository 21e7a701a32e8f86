#include "search/frmSearch.h"

#include "app/FindTarget.h"
#include "app/HandlerGuard.h"
#include "platform/ProgressCallback.h"
#include "platform/StatusTextCallback.h"
#include "search/MainWindowRest.h"
#include "search/SearchCriteriaPanel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorlent {

namespace {

constexpr const char* Caption = "Find";
constexpr const char* FindNextCaption = " Find Next";
constexpr const char* TipText
    = "Specifying a record and/or subrecord type will result in a faster search. Specifying a record and/or "
      "subrecord type without search text will find the first instance of the specified type(s).";

/// The tip's width in pixels: it wraps to the dialog's fixed width.
constexpr int TipWidth = 360;

} // namespace

frmSearch::frmSearch(const Config* formatTemplate, FindTarget& target, ProgressCallback* progress,
    StatusTextCallback* statusText, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , target_(target)
    , progress_(progress)
    , statusText_(statusText)
    // Cancel asks the step to stop itself; the close box lets it run on. So the guard asks nothing.
    , guard_(*this, nullptr)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QString::fromLatin1(Caption));

    criteria_ = new SearchCriteriaPanel(formatTemplate, this);
    cmdFind = new QPushButton(QString::fromLatin1(FindNextCaption), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    lblTip = new QLabel(QString::fromLatin1(TipText), this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setWordWrap(true);
    lblTip->setFixedWidth(TipWidth);
    lblTip->setFont(QFont(QStringLiteral("Arial"), 8));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* upper = new QHBoxLayout;
    upper->addWidget(criteria_, 1);
    upper->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(lblTip);
    // A fixed border: the dialog keeps the size its controls need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(criteria_->LastInput(), cmdFind);
    setTabOrder(cmdFind, cmdCancel);

    connect(criteria_, &SearchCriteriaPanel::Changed, this, [this] { EnableFindButton(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdFind_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdCancel_Click(); }); });

    EnableFindButton();
    criteria_->FirstInput()->setFocus();
}

frmSearch::~frmSearch()
{
    // A dialog taken away with its owner, without being closed, is unloaded all the same.
    Form_Unload();
}

void frmSearch::EnableFindButton()
{
    cmdFind->setEnabled(criteria_->HasCriteria());
}

void frmSearch::SetInputsEnabled(bool enabled)
{
    criteria_->SetInputsEnabled(enabled);
    cmdFind->setEnabled(enabled);
}

void frmSearch::cmdFind_Click()
{
    // Enter on the default button moves no focus, so the choosers' texts are normalised here as well.
    criteria_->NormaliseChoosers();
    if (!criteria_->HasCriteria())
        return;
    const QPointer<QWidget> focused = focusWidget();
    SetInputsEnabled(false);
    {
        // The step yields to the event loop; a close asked for meanwhile waits for it to return.
        const auto running = guard_.Run();
        target_.FindCallback(criteria_->RecordType(), criteria_->SubRecordType(), criteria_->Text(),
            criteria_->MatchCase(), criteria_->WholePhrase(), criteria_->FindInFiles());
        if (guard_.ClosePending())
            return;
        SetInputsEnabled(true);
        EnableFindButton();
        if (focused && focused->isEnabled())
            focused->setFocus();
    }
}

void frmSearch::cmdCancel_Click()
{
    target_.FindCallbackCancel();
    done(QDialog::Rejected);
}

void frmSearch::reject()
{
    RunHandler([this] { cmdCancel_Click(); });
}

void frmSearch::closeEvent(QCloseEvent* event)
{
    event->ignore();
    done(QDialog::Rejected);
}

void frmSearch::done(int result)
{
    if (guard_.DeferClose(result, true))
        return;
    Form_Unload();
    QDialog::done(result);
}

void frmSearch::Form_Unload() noexcept
{
    if (unloaded_)
        return;
    unloaded_ = true;
    RestMainWindow(statusText_, progress_);
}

void ShowFind(const Config* formatTemplate, FindTarget& target, ProgressCallback* progress,
    StatusTextCallback* statusText, QWidget* owner)
{
    frmSearch dialog(formatTemplate, target, progress, statusText, owner);
    dialog.exec();
}

} // namespace sorlent
