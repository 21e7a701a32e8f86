/*
 * A byte editor built from a row of three buttons above a grid view. The view shows a
 * ByteGridModel built over the control's own buffer bytes_. SetByteArray and Undo change the
 * buffer and call ShowBytes; ShowBytes reloads the model with loading_ set, so cursor moves during
 * the reload go unreported, then reapplies the expand and headings state. Bytes stored by the
 * model come out as ByteChanged. A cursor move comes out as RowChange, the row's top in the
 * control's coordinates, followed by RowColChange, the byte offset.
 */
#include "controls/hxByteControl.h"

#include "app/DoubleClickGuard.h"
#include "controls/ByteGridModel.h"
#include "controls/ByteGridView.h"
#include "platform/ScopedFlag.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sorlent {

namespace {

// Each toggle swaps between the two captions of its pair.
const QString ExpandCaption = QStringLiteral("Expand");
const QString ContractCaption = QStringLiteral("Contract");
const QString ShowHeadingsCaption = QStringLiteral("Show Headings");
const QString HideHeadingsCaption = QStringLiteral("Hide Headings");
const QString UndoCaption = QStringLiteral("Undo Changes to Byte Field");

QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter pressed in the grid does not press these buttons.
    button->setAutoDefault(false);
    DoubleClickGuard::Install(*button);
    return button;
}

} // namespace

hxByteControl::hxByteControl(QWidget* parent)
    : QWidget(parent)
{
    model_ = new ByteGridModel(bytes_, this);
    grid_ = new ByteGridView(*model_, this);
    grid_->setObjectName(QStringLiteral("sggByte"));
    grid_->setAccessibleName(QStringLiteral("Bytes"));
    // The focus given to the control goes to its bytes, where the user sees and hears it, not to the
    // unnamed box around them.
    setFocusProxy(grid_);

    expandButton_ = MakeButton(QStringLiteral("cmdExpand"), ExpandCaption, this);
    headingsButton_ = MakeButton(QStringLiteral("cmdHeadings"), ShowHeadingsCaption, this);
    auto* undoButton = MakeButton(QStringLiteral("cmdUndo"), UndoCaption, this);
    connect(expandButton_, &QPushButton::clicked, this, &hxByteControl::ToggleExpand);
    connect(headingsButton_, &QPushButton::clicked, this, &hxByteControl::ToggleHeadings);
    connect(undoButton, &QPushButton::clicked, this, &hxByteControl::Undo);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    // The undo button keeps its width; the two toggles share the rest.
    buttons->addWidget(expandButton_, 1);
    buttons->addWidget(headingsButton_, 1);
    buttons->addWidget(undoButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(grid_);
    // The control's size comes from adjustSize in DoExpandAndHeadings, not from the layout it sits
    // in.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Tab runs as the control reads: the buttons, then the grid, which Tab leaves again.
    setTabOrder(expandButton_, headingsButton_);
    setTabOrder(headingsButton_, undoButton);
    setTabOrder(undoButton, grid_);
    // Tab leaves the grid instead of moving between its cells.
    grid_->setTabKeyNavigation(false);

    // An edit stored by the model is passed on unchanged.
    connect(model_, &ByteGridModel::ByteStored, this, &hxByteControl::ByteChanged);
    connect(grid_, &ByteGridView::CursorMoved, this, &hxByteControl::ReportCursor);
    // Applies the initial state to the empty buffer: collapsed to one row, headings hidden.
    ShowBytes();
}

hxByteControl::~hxByteControl() = default;

void hxByteControl::SetByteArray(Bytes bytes)
{
    bytes_.Load(std::move(bytes));
    ShowBytes();
}

void hxByteControl::Undo()
{
    bytes_.Undo();
    ShowBytes();
    // UndoAll is emitted after the grid shows the restored bytes, so a listener can copy them
    // back.
    emit UndoAll();
}

void hxByteControl::ShowBytes()
{
    // loading_ stays set until ShowBytes returns; ReportCursor ignores cursor moves made while the
    // model reloads.
    const ScopedFlag loading(loading_);
    model_->Reload();
    // Expanding only helps when the bytes need more than one row. Exactly BytesPerRow bytes leave
    // the button disabled.
    expandButton_->setEnabled(bytes_.Size() > ByteGridGeometry::BytesPerRow);
    DoExpandAndHeadings();
}

void hxByteControl::ToggleExpand()
{
    expanded_ = !expanded_;
    expandButton_->setText(expanded_ ? ContractCaption : ExpandCaption);
    DoExpandAndHeadings();
    // Expand is emitted after the control has resized, so the owner can refit around it.
    emit Expand();
}

void hxByteControl::ToggleHeadings()
{
    headingsShown_ = !headingsShown_;
    headingsButton_->setText(headingsShown_ ? HideHeadingsCaption : ShowHeadingsCaption);
    DoExpandAndHeadings();
    emit Expand();
}

void hxByteControl::DoExpandAndHeadings()
{
    grid_->SetHeadingsShown(headingsShown_);
    // Collapsed shows one row and expanded shows every row. A positive maxRowsShown_ caps the
    // count: for example, 40 rows with a cap of 16 shows 16.
    int rows = expanded_ ? bytes_.RowCount() : 1;
    if (maxRowsShown_ > 0)
        rows = std::min(rows, maxRowsShown_);
    grid_->SetRowsShown(rows);
    // updateGeometry tells the layouts that the size hint changed; adjustSize resizes the control
    // now.
    updateGeometry();
    adjustSize();
}

void hxByteControl::ReportCursor(const QModelIndex& current)
{
    if (loading_ || !current.isValid())
        return;
    const auto offset = model_->OffsetOf(current);
    // A cell that OffsetOf maps to no byte is not reported.
    if (!offset)
        return;
    // The cell's top is mapped from the grid's viewport into the control, the coordinates in which
    // RowChange is given.
    const QRect cell = grid_->visualRect(current);
    emit RowChange(grid_->viewport()->mapTo(this, cell.topLeft()).y());
    emit RowColChange(static_cast<int>(*offset));
}

void hxByteControl::SetMaxRowsShown(int rows)
{
    // A negative count is treated as 0, which means no cap.
    maxRowsShown_ = std::max(rows, 0);
    DoExpandAndHeadings();
}

int hxByteControl::RowHeight() const
{
    // Every row has the header's default height.
    return grid_->verticalHeader()->defaultSectionSize();
}

bool hxByteControl::Enabled() const
{
    return grid_->isEnabled();
}

// Only the grid is enabled or disabled; the three buttons are left as they are.
void hxByteControl::SetEnabled(bool enabled)
{
    grid_->setEnabled(enabled);
}

QColor hxByteControl::BackColor() const
{
    return model_->BackColor();
}

void hxByteControl::SetBackColor(const QColor& colour)
{
    model_->SetBackColor(colour);
}

bool hxByteControl::AllowEdit() const
{
    return model_->AllowEdit();
}

void hxByteControl::SetAllowEdit(bool allow)
{
    model_->SetAllowEdit(allow);
}

} // namespace sorlent
