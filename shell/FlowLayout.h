#pragma once

#include <QLayout>
#include <QList>

namespace sorlent {

/// Items side by side at their preferred sizes along one line: a row (horizontal) or a column (vertical).
/// Without wrapping the line is cut off at the far edge; with wrapping the items continue on further
/// lines, rows below or columns beside. The last item can be kept at the far end of its line.
class FlowLayout final : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent, int margin, int gap);
    ~FlowLayout() override;

    void SetOrientation(Qt::Orientation orientation);
    [[nodiscard]] Qt::Orientation Orientation() const noexcept { return orientation_; }
    void SetWrap(bool wrap);
    [[nodiscard]] bool Wrap() const noexcept { return wrap_; }
    /// Places the last item at the far end of its line instead of after the one before it.
    void SetLastItemAtEnd(bool atEnd);

    /// Where the last item starts along the line, counted from the layout's start, when every item
    /// stands on one line; 0 without items.
    [[nodiscard]] int LastItemStartInOneLine() const;
    /// The extent across the lines (a height for rows, a width for columns), margins included, that the
    /// items need when each line may be `length` long.
    [[nodiscard]] int CrossExtentFor(int length) const;

    // QLayout
    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    /// Places the items in `rect` (only measures when `apply` is False); returns the cross extent used.
    int Arrange(const QRect& rect, bool apply) const;
    /// The size of one line of all items, or with `least` the least size the layout can take.
    [[nodiscard]] QSize Measure(bool least) const;
    [[nodiscard]] int Gap() const;
    [[nodiscard]] int Along(const QSize& size) const;
    [[nodiscard]] int Across(const QSize& size) const;

    QList<QLayoutItem*> items_;
    Qt::Orientation orientation_ = Qt::Horizontal;
    bool wrap_ = false;
    bool lastAtEnd_ = false;
};

} // namespace sorlent
