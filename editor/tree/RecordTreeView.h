#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>

namespace sorlent {

/// The view of the editor window's tree `Tree1`. It reports a node click only for a click of the left
/// button on a node itself: a click on a node's check box only ticks it (the model then raises NodeCheck),
/// a click on the expansion mark only expands or collapses, and a selection made with the keys runs no
/// click. The right button changes no selection and is reported as MouseUp, for the context menu.
class RecordTreeView final : public QTreeView
{
    Q_OBJECT

public:
    explicit RecordTreeView(QWidget* parent = nullptr);

    /// Hot tracking: the node under the mouse pointer is highlighted.
    void SetHotTracking(bool on);
    [[nodiscard]] bool HotTracking() const noexcept { return hotTracking_; }

signals:
    /// The user clicked the node at `index` with the left button.
    void NodeClick(const QModelIndex& index);
    /// A mouse button was released over the tree.
    void MouseUp(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    /// While the tree is hidden for a moment (nodes are added or the tree is rebuilt) it keeps the focus:
    /// no other control takes it, and a screen reader hears no trip away and back.
    bool focusNextPrevChild(bool next) override;

private:
    /// The node whose check box lies at `position`; invalid for any other place.
    [[nodiscard]] QModelIndex CheckBoxAt(const QPoint& position) const;
    /// The node whose text or picture lies at `position` (not its check box or expansion mark).
    [[nodiscard]] QModelIndex NodeAt(const QPoint& position) const;

    QPersistentModelIndex pressedNode_;
    QPersistentModelIndex pressedCheckBox_;
    bool hotTracking_ = false;
};

} // namespace sorlent
