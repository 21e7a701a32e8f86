#include "editor/tree/RecordTreeView.h"

#include <QMouseEvent>

namespace sorlent {

RecordTreeView::RecordTreeView(QWidget* parent)
    : QTreeView(parent)
{ }

void RecordTreeView::SetHotTracking(bool on)
{
    hotTracking_ = on;
    setMouseTracking(on);
    viewport()->setAttribute(Qt::WA_Hover, on);
    viewport()->update();
}

QModelIndex RecordTreeView::CheckBoxAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || !(index.flags() & Qt::ItemIsUserCheckable))
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    return box.contains(position) ? index : QModelIndex();
}

QModelIndex RecordTreeView::NodeAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    // Left of the node's own rectangle lie the indentation and the expansion mark.
    if (!index.isValid() || position.x() < visualRect(index).left() || CheckBoxAt(position).isValid())
        return {};
    return index;
}

void RecordTreeView::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    pressedNode_ = QPersistentModelIndex();
    pressedCheckBox_ = QPersistentModelIndex();
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        pressedCheckBox_ = CheckBoxAt(position);
        if (pressedCheckBox_.isValid()) {
            // A tick selects nothing: the press waits for its release.
            event->accept();
            return;
        }
        pressedNode_ = NodeAt(position);
    }
    QTreeView::mousePressEvent(event);
}

void RecordTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton && pressedCheckBox_.isValid()) {
        const QModelIndex box = CheckBoxAt(position);
        const QPersistentModelIndex pressed = pressedCheckBox_;
        pressedCheckBox_ = QPersistentModelIndex();
        event->accept();
        if (box.isValid() && box == pressed) {
            const bool checked = box.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
            model()->setData(box, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        emit MouseUp(Qt::LeftButton);
        return;
    }
    if (event->button() == Qt::RightButton) {
        event->accept();
        emit MouseUp(Qt::RightButton);
        return;
    }

    const QPersistentModelIndex pressed = pressedNode_;
    pressedNode_ = QPersistentModelIndex();
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex released = NodeAt(position);
    // The click's work may rebuild the whole tree, so it runs after the view is done with the event.
    if (event->button() == Qt::LeftButton && released.isValid() && released == pressed)
        emit NodeClick(released);
    emit MouseUp(event->button());
}

void RecordTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a check box ticks it twice, as two clicks would; it expands nothing.
    if (event->button() == Qt::LeftButton && CheckBoxAt(event->position().toPoint()).isValid()) {
        mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

bool RecordTreeView::focusNextPrevChild(bool next)
{
    // Hiding a control that has the focus asks it to pass the focus on; Tab only comes to a shown tree.
    if (isHidden())
        return true;
    return QTreeView::focusNextPrevChild(next);
}

} // namespace sorlent
