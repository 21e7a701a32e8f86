#include "shell/frmDebug.h"

#include "app/ApplicationState.h"
#include "app/Twips.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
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
    setAttribute(Qt::WA_DeleteOnClose);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Text1"));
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
        move(frame.x() + frame.width() - OffsetFromOwnerCorner,
            frame.y() + frame.height() - OffsetFromOwnerCorner);
    }
}

void frmDebug::closeEvent(QCloseEvent* event)
{
    state_.DebugMode = false;
    QWidget::closeEvent(event);
}

} // namespace sorlent
