// The editor window's layout: the tree and the form's pane beside it, the splitter between them, and the
// events of its parts (their keys, the pane's painting, the splitter's drag).
#include "editor/tree/frmLowLevelEdit.h"

#include "app/HandlerGuard.h"
#include "app/Twips.h"
#include "editor/tree/RecordTreeView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace sorlent {

namespace {

/// The wait label's designed size, cut to the tree when the tree is smaller.
constexpr int PleaseWaitWidth = 3390;
constexpr int PleaseWaitHeight = 1275;

} // namespace

void frmLowLevelEdit::ResizeMe()
{
    if (QWidget* area = parentWidget())
        setGeometry(QRect(QPoint(0, 0), area->size()));
}

// ---- layout -------------------------------------------------------------------------------------------

int frmLowLevelEdit::ClientWidth() const
{
    return width() * TwipsPerPixel;
}

int frmLowLevelEdit::ClientHeight() const
{
    return height() * TwipsPerPixel;
}

void frmLowLevelEdit::Place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(Twips(left), Twips(top), std::max(Twips(width), 0), std::max(Twips(height), 0));
}

void frmLowLevelEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmLowLevelEdit::Form_Resize()
{
    if (ClientWidth() <= 30 || ClientHeight() <= 590 || window()->isMinimized())
        return;
    ResizeTreePane();
    ResizeEditPane();
    Place(DragImage_, splitterLeft_, 0, SplitterWidth, ClientHeight());
}

void frmLowLevelEdit::ResizeTreePane()
{
    constexpr int treeLeft = 15;
    constexpr int treeTop = 15;
    const int treeWidth = splitterLeft_;
    const int treeHeight = ClientHeight() - 15;
    Place(Tree1_, treeLeft, treeTop, treeWidth, treeHeight);
    Place(lblTreeBack_, treeLeft, treeTop, treeWidth, treeHeight);
    Place(lblPleaseWait_, treeLeft + 30, treeTop + 30, std::min(PleaseWaitWidth, treeWidth - 60),
        std::min(PleaseWaitHeight, treeHeight - 30));
}

void frmLowLevelEdit::ResizeEditPane()
{
    // The pane reaches from the splitter's right edge to 30 twips before the right edge, from 30 twips
    // below the top to 15 twips above the bottom; the form lays itself out inside.
    const int left = splitterLeft_ + SplitterWidth;
    Place(picEdit_, left, 30, ClientWidth() - 30 - left, ClientHeight() - 15 - 30);
    form_->ResizeEditPane();
}

void frmLowLevelEdit::SplitterDragOver(const QWidget* Source, double X)
{
    if (!Source || Source->objectName() != QLatin1String("DragImage") || X <= MinimumSplitterLeft)
        return;
    splitterLeft_ = static_cast<int>(X);
    Place(DragImage_, splitterLeft_, 0, SplitterWidth, ClientHeight());
    ResizeTreePane();
    ResizeEditPane();
}

// ---- events -------------------------------------------------------------------------------------------

bool frmLowLevelEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != DragImage_) {
        const auto* keys = static_cast<QKeyEvent*>(event);
        Form_KeyDown(keys->key());
        bool consumed = false;
        if (watched == Tree1_)
            RunHandler([&] { consumed = Tree1_KeyDown(keys->key(), keys->modifiers()); });
        if (consumed)
            return true;
    } else if (watched == Tree1_ && event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // The menu key has shown the menu already (Tree1_KeyDown); the system's echo of it shows nothing.
        return true;
    } else if (watched == picEdit_ && event->type() == QEvent::Paint) {
        QPainter painter(picEdit_);
        // The background picture stands at the pane's top left, unscaled, behind the form's controls.
        if (!editPicture_.isNull())
            painter.drawPixmap(0, 0, editPicture_);
        if (picEdit_->hasFocus()) {
            // Drawn inside the pane's free border, which the form never covers.
            const int half = FocusFrameWidth / 2;
            painter.setPen(QPen(picEdit_->palette().color(QPalette::Highlight), FocusFrameWidth));
            painter.drawRect(picEdit_->rect().adjusted(half, half, -half - 1, -half - 1));
        }
    } else if (watched == picEdit_
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        picEdit_->update();
    } else if (watched == DragImage_ && event->type() == QEvent::Paint) {
        // The grip the style gives a splitter's handle, so that the border between the panes shows it
        // moves.
        QPainter painter(DragImage_);
        QStyleOption grip;
        grip.initFrom(DragImage_);
        grip.state |= QStyle::State_Horizontal;
        DragImage_->style()->drawControl(QStyle::CE_Splitter, &grip, &painter, DragImage_);
    } else if (watched == DragImage_ && event->type() == QEvent::MouseButtonPress) {
        // Taken, so the moves that follow come to the splitter while the button is held.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (watched == DragImage_ && event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            const QPoint inWindow = DragImage_->mapTo(this, mouse->position().toPoint());
            SplitterDragOver(DragImage_, inWindow.x() * TwipsPerPixel);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmLowLevelEdit::Form_KeyDown(int keyCode)
{
    if (keyCode == Qt::Key_Escape && BuildingNodes)
        BuildingNodes = false;
}

} // namespace sorlent
