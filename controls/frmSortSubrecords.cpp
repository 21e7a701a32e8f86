/*
 * Lets the user reorder the subrecords of one record. FillGrid unpacks the record, decodes each
 * subrecord for a short preview and adds one row per subrecord. The first cell of each row carries
 * two numbers: the row's sort position (OrderRole) and the subrecord's stored 1-based position
 * (SubrecordNumberRole). It then packs the record again. A move swaps the OrderRole values of two
 * neighbouring rows and sorts the model by that role. OK builds a new collection in row order from
 * the stored numbers, writes it into the record and packs it.
 */
#include "controls/frmSortSubrecords.h"

#include "app/ApplicationState.h"
#include "app/DialogParts.h"
#include "app/HandlerGuard.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "controls/RecordDialogParts.h"
#include "controls/SubrecordPreview.h"
#include "engine/esfile.h"
#include "model/esSubRecords.h"
#include "workspace/ShellWorkspace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace sorlent {

namespace {

// The grid's columns. The type column's cell holds both roles and is the column the model sorts
// on.
enum Column
{
    TypeColumn,
    DataColumn,
};

// Cells are read-only in the model as well as in the view, so only the move buttons change the
// rows.
QStandardItem* ReadOnlyItem(const QString& text)
{
    auto* cell = new QStandardItem(text);
    cell->setEditable(false);
    return cell;
}

} // namespace

frmSortSubrecords::frmSortSubrecords(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , file_(state.Files->Item(state.DlgFileKey))
    , recordKey_(state.DlgRecordKey)
{
    setObjectName(QStringLiteral("frmSortSubrecords"));
    setWindowTitle(QStringLiteral("Sort Subrecords"));

    // The frame shows the first four characters of the record key with the record's ID. A key
    // shorter than four characters is shown whole.
    Frame1
        = MakeParentRecordFrame(this, "lblRecord", recordKey_.substr(0, 4), file_->RecordView(recordKey_).ID);
    // The frame made the label under the name passed to it; the label is fetched back here by that
    // name.
    lblRecord = Frame1->findChild<QLabel*>(QStringLiteral("lblRecord"));
    Label1 = Note("Label1",
        "This form allows you to sort the subrecords in the selected record. Subrecord sequence is usually "
        "critical in Morrowind files.",
        this);
    Label2 = Note("Label2",
        "This facility is provided so that you can ensure subrecords are in the correct order after you have "
        "inserted new subrecords into a record.",
        this);

    rows_ = new QStandardItemModel(0, 2, this);
    rows_->setHorizontalHeaderLabels({ QStringLiteral("Subrecord Type"), QStringLiteral("Data") });
    // sort() orders rows by their OrderRole numbers, not by the text shown.
    rows_->setSortRole(OrderRole);
    sggSubs = new QTableView(this);
    sggSubs->setObjectName(QStringLiteral("sggSubs"));
    sggSubs->setAccessibleName(QStringLiteral("Subrecords"));
    // Tab moves on to the dialog's buttons; the arrow keys move within the grid.
    sggSubs->setTabKeyNavigation(false);
    sggSubs->setModel(rows_);
    sggSubs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sggSubs->setSelectionBehavior(QAbstractItemView::SelectRows);
    sggSubs->setSelectionMode(QAbstractItemView::SingleSelection);
    sggSubs->setWordWrap(false);
    sggSubs->verticalHeader()->hide();
    sggSubs->horizontalHeader()->setMinimumSectionSize(Twips(1005));
    sggSubs->horizontalHeader()->setSectionResizeMode(TypeColumn, QHeaderView::ResizeToContents);
    sggSubs->horizontalHeader()->setStretchLastSection(true);

    cmdUp = Command("cmdUp", "Move Subrecord Up", this);
    cmdUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    cmdUp->setToolTip(QStringLiteral("Move Subrecord Up (Ctrl+Up)"));
    cmdDown = Command("cmdDown", "Move Subrecord Down", this);
    cmdDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    cmdDown->setToolTip(QStringLiteral("Move Subrecord Down (Ctrl+Down)"));
    CommandButton1 = Command("CommandButton1", "Reset Sort Order", this);
    // The buttons act on the grid's current row: they keep the focus in the grid.
    for (QPushButton* button : { cmdUp, cmdDown, CommandButton1 })
        button->setAutoDefault(false);
    auto* moves = new QVBoxLayout;
    moves->addWidget(cmdUp);
    moves->addWidget(cmdDown);
    moves->addSpacing(12);
    moves->addWidget(CommandButton1);
    moves->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(sggSubs, 1);
    middle->addLayout(moves);

    const OkCancelRow buttons = MakeOkCancelRow(*this);
    cmdOK = buttons.cmdOK;
    cmdCancel = buttons.cmdCancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons.Row);
    resize(560, 460);

    // A double click on a button is two clicks: each moves the subrecord one place.
    connect(cmdUp, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdUp_Click(); }); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdDown_Click(); }); });
    connect(CommandButton1, &QPushButton::clicked, this,
        [this] { RunHandler([this] { CommandButton1_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });

    // The grid is filled only once the model, view and buttons exist. The focus goes to the grid
    // so that the arrow keys work at once.
    FillGrid();
    sggSubs->setFocus();
}

frmSortSubrecords::~frmSortSubrecords() = default;

void frmSortSubrecords::FillGrid()
{
    // Clears the old rows, so that Reset rebuilds the grid from nothing.
    rows_->removeRows(0, rows_->rowCount());
    // The subrecords are read from the unpacked record.
    if (file_->RecordView(recordKey_).Packed)
        file_->UnPackRecord(recordKey_, false);
    const auto subrecords = file_->Record(recordKey_).SubRecords;
    // A record without a subrecord collection gives an empty grid.
    const std::int32_t count = subrecords ? subrecords->Count() : 0;
    // Positions are 1-based, as Item takes them.
    for (std::int32_t position = 1; position <= count; ++position) {
        const auto subrecord = subrecords->Item(position);
        (void)file_->UnpackSubRecord(recordKey_, subrecord->Key);
        // A subrecord that could not be decoded stays packed and shows no data.
        const std::string preview
            = subrecord->Packed() ? std::string() : SubrecordDataPreview(*subrecord->Properties());
        auto* type = ReadOnlyItem(ShellText(SubrecordTypeText(*subrecord)));
        // Both roles start at the stored position. OrderRole changes with every move;
        // SubrecordNumberRole never does, so OK can find the subrecord again.
        type->setData(position, OrderRole);
        type->setData(position, SubrecordNumberRole);
        rows_->appendRow({ type, ReadOnlyItem(ShellText(preview)) });
    }
    // The record is packed again once it has been read.
    file_->PackRecord(recordKey_, false);
    // Rows were appended in stored order, so this sort leaves them in place.
    rows_->sort(TypeColumn);
    // The first row becomes current so that the move buttons work at once; an empty grid has no
    // current row.
    if (rows_->rowCount() > 0)
        sggSubs->setCurrentIndex(rows_->index(0, TypeColumn));
}

void frmSortSubrecords::MoveCurrentRow(int step)
{
    const QModelIndex current = sggSubs->currentIndex();
    if (!current.isValid())
        return;
    const int other = current.row() + step;
    // Moving up from the first row gives -1 and moving down from the last gives rowCount(): both
    // are refused.
    if (other < 0 || other >= rows_->rowCount())
        return;
    // Swaps the two rows' sort positions. For example, if the current row 2 has order 3 and row 1
    // has order 2, they become 2 and 3, and the sort puts the moving subrecord above the other.
    QStandardItem* moving = rows_->item(current.row(), TypeColumn);
    QStandardItem* passed = rows_->item(other, TypeColumn);
    const QVariant order = moving->data(OrderRole);
    moving->setData(passed->data(OrderRole), OrderRole);
    passed->setData(order, OrderRole);
    // Sorting keeps the current row on the subrecord that moved.
    rows_->sort(TypeColumn);
}

void frmSortSubrecords::cmdUp_Click()
{
    MoveCurrentRow(-1);
}

void frmSortSubrecords::cmdDown_Click()
{
    MoveCurrentRow(+1);
}

// Refills from the record, which OK alone writes, so every move made so far is dropped.
void frmSortSubrecords::CommandButton1_Click()
{
    FillGrid();
}

void frmSortSubrecords::cmdOK_Click()
{
    // The stored subrecords are taken from the unpacked record.
    if (file_->RecordView(recordKey_).Packed)
        file_->UnPackRecord(recordKey_, false);
    const auto stored = file_->Record(recordKey_).SubRecords;
    auto sorted = std::make_shared<esSubRecords>();
    bool reordered = false;
    for (int row = 0; row < rows_->rowCount(); ++row) {
        const int number = rows_->item(row, TypeColumn)->data(SubrecordNumberRole).toInt();
        // True once any row's stored number differs from its place. Rows numbered 1, 3, 2 give
        // true at the second row; 1, 2, 3 leaves the file unmarked.
        reordered = reordered || number != row + 1;
        // The same subrecord object, under its own key.
        sorted->AddExisting(stored->Item(number));
    }
    // The record's collection is replaced before packing. With no rows, the record gets an empty
    // collection.
    file_->SetSubrecords(recordKey_, sorted);
    file_->PackRecord(recordKey_, false);
    // The new order must not be lost at close without the question to save it.
    if (reordered)
        file_->MarkChanged();
    accept();
}

// The constructor reads the keys from the state, so they must be stored before it runs.
void ShowSortSubrecords(
    ApplicationState& state, const std::string& FileKey, const std::string& RecordKey, QWidget* owner)
{
    state.DlgFileKey = FileKey;
    state.DlgRecordKey = RecordKey;
    frmSortSubrecords dialog(state, owner);
    dialog.exec();
}

} // namespace sorlent
