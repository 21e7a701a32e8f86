/*
 * Creates the debug window: a separate top-level window owned by `owner`, holding one plain-text
 * box with teal text on black. The constructor sizes it in twips and places its outer frame near
 * the owner's bottom right corner, kept on the owner's screen by KeptOnScreen. closeEvent clears
 * DebugMode before the base class closes it.
 */
#include "shell/frmDebug.h"

#include "app/ApplicationState.h"
#include "app/Twips.h"
#include "app/WindowsOnScreen.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace sorlent {

namespace {
constexpr int OffsetFromOwnerCorner = Twips(3200);
}

frmDebug::frmDebug(ApplicationState& state, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , state_(state)
{
    setObjectName(QStringLiteral("frmDebug"));
    setWindowTitle(QStringLiteral("Debug Window"));
    // Closing therefore destroys the window, so closeEvent is the last point where state_ is
    // touched.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setAccessibleName(QStringLiteral("Diagnostic text"));
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = text->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0, 128, 128));
    text->setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);

    resize(Twips(4665), Twips(3750));
    if (owner) {
        const QRect frame = owner->frameGeometry();
        // Near the owner's bottom right corner, but never off the screen, where a small or a maximised
        // owner would put it.
        const QPoint corner(frame.x() + frame.width() - OffsetFromOwnerCorner,
            frame.y() + frame.height() - OffsetFromOwnerCorner);
        // The window manager draws this window's frame as it draws the owner's.
        const QRect client = owner->geometry();
        // The owner's frame minus its client area gives the decoration on each side, for example
        // the title bar's height at the top.
        const QMargins decoration(client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom());
        // The outer size this window takes on screen once the same decoration is added to its
        // client size.
        const QSize outer = size().grownBy(decoration);
        // move() places a top-level window by its frame, which matches the outer rectangle that
        // was clamped.
        move(KeptOnScreen(QRect(corner, outer), owner->screen()->availableGeometry()));
    }
}

void frmDebug::closeEvent(QCloseEvent* event)
{
    // Cleared before the base handler, which closes and, through WA_DeleteOnClose, deletes the
    // window.
    state_.DebugMode = false;
    QWidget::closeEvent(event);
}

} // namespace sorlent
