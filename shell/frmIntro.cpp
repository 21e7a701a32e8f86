/*
 * Shows the splash window: a fixed-size borderless top-most window whose picture fills it, with
 * the version drawn over its lower right, deleted when it closes. The window closes on the
 * single-shot timer after ShowMs, on a mouse release over the picture caught by the event filter,
 * or on Return, Enter or Escape.
 */
#include "shell/frmIntro.h"

#include "app/ShellText.h"
#include "app/Twips.h"
#include "shell/ProgramCaption.h"
#include "shell/ProgramPictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace sorlent {

frmIntro::frmIntro(QWidget* owner)
    // Kept above the main window, which is shown after the splash while the program starts.
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmIntro"));
    // Each way of closing also frees the window, so the owner need not keep or delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Strong focus lets the window take the keyboard, so keyPressEvent sees Return, Enter and
    // Escape.
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(Twips(6000), Twips(4785));

    imgIntro_ = new QLabel(this);
    imgIntro_->setObjectName(QStringLiteral("imgIntro"));
    imgIntro_->setPixmap(SplashPicture(width(), height()));
    imgIntro_->setGeometry(0, 0, width(), height());
    imgIntro_->setAccessibleName(QStringLiteral("Sorlent"));
    // The filter is on the picture only, so a click on the version label, which lies above it,
    // does not close the window.
    imgIntro_->installEventFilter(this);

    lblVersion_ = new QLabel(ShellText(ProgramVersionText), this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setFont(QFont(QStringLiteral("Arial")));
    lblVersion_->setStyleSheet(QStringLiteral("color: white;"));
    lblVersion_->setGeometry(Twips(5175), Twips(4485), Twips(735), Twips(240));

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(ShowMs);
    connect(Timer1_, &QTimer::timeout, this, &frmIntro::Timer1_Timer);
    Timer1_->start();
}

void frmIntro::Timer1_Timer()
{
    close();
}

bool frmIntro::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release closes; returning true consumes it so the picture sees no more of it.
    if (watched == imgIntro_ && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmIntro::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace sorlent
