/*
 * Shows ByteGridModel in a single-selection table whose column widths and row height come from the
 * font, so the size hints depend only on the number of rows. The delegate's AdvanceRequested
 * signal and the Backspace and Delete keys move the cursor through StepCursor(). Each change of
 * the current cell is passed to the model's SetCursor() before CursorMoved is emitted.
 */
#include "controls/ByteGridView.h"

#include "controls/ByteGridDelegate.h"
#include "controls/ByteGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace sorlent {

namespace {

using Geometry = ByteGridGeometry;

/// Room around a cell's text, in pixels.
constexpr int CellPadding = 8;

} // namespace

ByteGridView::ByteGridView(ByteGridModel& model, QWidget* parent)
    : QTableView(parent)
    , model_(model)
{
    setModel(&model);
    auto* delegate = new ByteGridDelegate(this);
    setItemDelegate(delegate);
    // A full entry in the editor moves the cursor one byte on along its own side.
    connect(delegate, &ByteGridDelegate::AdvanceRequested, this, [this] { StepCursor(1); });

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key opens an editor; the empty keyboardSearch override keeps typing from jumping between
    // cells.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
        | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    // The cursor cell is drawn like its partner: grey with black text.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, ByteGridModel::CursorBack);
    colours.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(colours);

    const QFontMetrics metrics(font());
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font height plus 4 pixels, fixed so that HintForRows can multiply by one row
    // height.
    verticalHeader()->setDefaultSectionSize(metrics.height() + CellPadding / 2);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    const int byteWidth = metrics.horizontalAdvance(QStringLiteral("000")) + CellPadding;
    const int characterWidth = metrics.horizontalAdvance(QStringLiteral("W")) + CellPadding;
    // Seven digits fit the model's zero-padded offset text; byte cells fit three digits and
    // character cells one wide letter.
    setColumnWidth(
        Geometry::OffsetColumn, metrics.horizontalAdvance(QStringLiteral("0000000")) + CellPadding);
    for (int i = 0; i < Geometry::BytesPerRow; ++i) {
        setColumnWidth(Geometry::FirstByteColumn + i, byteWidth);
        setColumnWidth(Geometry::FirstCharacterColumn + i, characterWidth);
    }
    // Headings start hidden, which also hides the offset column.
    SetHeadingsShown(false);
}

void ByteGridView::SetHeadingsShown(bool shown)
{
    horizontalHeader()->setVisible(shown);
    setColumnHidden(Geometry::OffsetColumn, !shown);
    updateGeometry();
}

void ByteGridView::SetRowsShown(int rows)
{
    // At least one row, so the size hint never shrinks to the frame alone.
    rowsShown_ = std::max(rows, 1);
    updateGeometry();
}

void ByteGridView::StepCursor(int steps)
{
    const QModelIndex current = currentIndex();
    const auto offset = model_.OffsetOf(current);
    if (!offset)
        return;
    // Example: from byte offset 9 (row 0, column 10), one step lands on offset 10, which is row 1,
    // column 1. A negative offset or a row past the table gives an invalid index, and the cursor
    // stays where it is.
    const QModelIndex target = model_.CellOf(*offset + steps, Geometry::SideOf(current.column()));
    if (target.isValid())
        setCurrentIndex(target);
}

QSize ByteGridView::HintForRows(int rows) const
{
    int width = 2 * frameWidth();
    for (int column = 0; column < Geometry::ColumnCount; ++column) {
        if (!isColumnHidden(column))
            width += columnWidth(column);
    }
    // The vertical scroll bar only adds width when the table has more rows than are shown.
    if (model_.rowCount() > rows)
        width += verticalScrollBar()->sizeHint().width();
    int height = 2 * frameWidth() + rows * verticalHeader()->defaultSectionSize();
    if (!horizontalHeader()->isHidden())
        height += horizontalHeader()->sizeHint().height();
    return { width, height };
}

QSize ByteGridView::sizeHint() const
{
    return HintForRows(rowsShown_);
}

QSize ByteGridView::minimumSizeHint() const
{
    return HintForRows(1);
}

void ByteGridView::keyPressEvent(QKeyEvent* event)
{
    const bool back = event->key() == Qt::Key_Backspace;
    // This applies only outside an editor and only without modifiers. The event is accepted even
    // when nothing is stored, so it does not reach the base class's key handling.
    if (state() != EditingState && (back || event->key() == Qt::Key_Delete)
        && event->modifiers() == Qt::NoModifier) {
        if (model_.StoreZero(currentIndex()))
            StepCursor(back ? -1 : 1);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ByteGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class runs first, then the model marks the new cursor pair, then listeners are
    // told.
    QTableView::currentChanged(current, previous);
    model_.SetCursor(current);
    emit CursorMoved(current);
}

} // namespace sorlent
