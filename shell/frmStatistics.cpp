/*
 * Builds a modeless dialog of figures for the file that is current when it is constructed, and
 * never updates them afterwards. The constructor places captions, boxed value labels and two grids
 * at fixed twip coordinates, then keeps a shared pointer to the current file and fills every label
 * and both grids from it once. ShowStatistics brings back a dialog the owner already holds as a
 * direct child, or creates one. Because the dialog deletes itself on close, closing it also
 * releases the file it holds.
 */
#include "shell/frmStatistics.h"

#include "app/ApplicationState.h"
#include "app/BgrColour.h"
#include "app/DoubleClickGuard.h"
#include "app/GridHeadingStyle.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "engine/esfile.h"
#include "workspace/ShellWorkspace.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace sorlent {

namespace {

// Layout in twips, converted by Twips at each use. Captions end at 165 + 1395 = 1560, leaving a
// gap of 30 before the values at 1590. The values end at 1590 + 4320 = 5910, inside the dialog's
// width of 6090.
constexpr int CaptionLeft = 165;
constexpr int CaptionWidth = 1395;
constexpr int ValueLeft = 1590;
constexpr int ValueWidth = 4320;
constexpr int RowHeight = 270;
constexpr int GridHeight = 2535;

/// A count with the locale's digit grouping and no decimals.
QString Grouped(qint64 value)
{
    return QLocale().toString(value);
}

} // namespace

frmStatistics::frmStatistics(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(QStringLiteral("Statistics"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(Twips(6090), Twips(7200));

    // Caption tops step by 300 (165, 465, 765, 1065), so rows 270 high leave gaps of 30. The
    // second grid starts at 3930, which is 30 below the first grid's end at 1365 + 2535 = 3900.
    AddCaption(QStringLiteral(" Filename"), 165, RowHeight);
    AddCaption(QStringLiteral(" File Type"), 465, RowHeight);
    AddCaption(QStringLiteral(" File Size"), 765, RowHeight);
    AddCaption(QStringLiteral(" Total Records"), 1065, RowHeight);
    AddCaption(QStringLiteral(" Record Types"), 1365, GridHeight);
    AddCaption(QStringLiteral(" Dependencies"), 3930, GridHeight);
    lblFileName_ = AddValue("lblFileName", 165);
    lblFileType_ = AddValue("lblFileType", 465);
    lblFileSize_ = AddValue("lblFileSize", 765);
    lblTotalRecords_ = AddValue("lblTotalRecords", 1065);
    // The second grid has one column, so its second width, 0, is never read. Its only column
    // stretches to the grid's width instead.
    AddGrid(0, 1365, { QStringLiteral("Type"), QStringLiteral("Record Count") }, { 855, 600 });
    AddGrid(1, 3930, { QStringLiteral("Filename") }, { 855, 0 });

    cmdOK_ = new QPushButton(QStringLiteral("OK "), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(Twips(4080), Twips(6630), Twips(1830), Twips(405));
    cmdOK_->setDefault(true);
    DoubleClickGuard::Install(*cmdOK_);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    // The snapshot: the file current now, kept until the dialog goes.
    file_ = state.Files->Item(state.CurrentFileKey);
    lblFileName_->setText(QStringLiteral(" ") + ShellText(file_->FileTitle));
    lblFileSize_->setText(QStringLiteral(" %1 bytes").arg(Grouped(file_->FileSize)));
    lblFileType_->setText(FileTypeText(file_->FileType()));
    // Widened to qint64 before adding one, so a RecordCount at the int maximum cannot overflow. A
    // RecordCount of 41 shows " 42".
    lblTotalRecords_->setText(QStringLiteral(" ") + Grouped(static_cast<qint64>(file_->RecordCount) + 1));
    GetCatStatistics();
    GetSupportFiles();
}

frmStatistics::~frmStatistics() = default;

frmStatistics* frmStatistics::ShowStatistics(ApplicationState& state, QWidget* owner)
{
    // Only direct children of `owner` are searched, and with no owner a new dialog is always made.
    // A closed dialog has already deleted itself, so it is never found again.
    auto* dialog = owner ? owner->findChild<frmStatistics*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!dialog)
        dialog = new frmStatistics(state, owner);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

// Any value other than the three named constants gets the "Indeterminate" text.
QString frmStatistics::FileTypeText(int fileType)
{
    switch (fileType) {
    case esfile::FileTypeMaster:
        return QStringLiteral(" Master file");
    case esfile::FileTypePlugin:
        return QStringLiteral(" Plugin file");
    case esfile::FileTypeSavedGame:
        return QStringLiteral(" Saved game file");
    default:
        return QStringLiteral(" Indeterminate (no header information)");
    }
}

void frmStatistics::GetCatStatistics()
{
    // sggStats_[0] is set by AddGrid(0, …), so this must run after the constructor has made the
    // grids. Clearing the rows first lets a second call refill the grid without duplicating rows.
    QTableWidget* grid = sggStats_[0];
    grid->setRowCount(0);
    for (const auto& category : *file_->esRecArrayCatIndex) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        grid->setItem(row, 0, new QTableWidgetItem(ShellText(category->Key)));
        grid->setItem(row, 1, new QTableWidgetItem(QString::number(category->esRecArrayCatEntries->Count())));
    }
    // A current cell is set only when there are rows; an empty grid keeps none.
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}

void frmStatistics::GetSupportFiles()
{
    QTableWidget* grid = sggStats_[1];
    grid->setRowCount(0);
    for (const auto& master : *file_->esMasterFiles) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        grid->setItem(row, 0, new QTableWidgetItem(ShellText(master->Key)));
    }
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}

QLabel* frmStatistics::AddCaption(const QString& caption, int top, int height)
{
    auto* label = new QLabel(caption, this);
    label->setFont(QFont(QStringLiteral("Arial"), 8));
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, BgrColour(GridHeadingBackColour));
    colours.setColor(QPalette::WindowText, BgrColour(GridHeadingForeColour));
    label->setPalette(colours);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(Twips(CaptionLeft), Twips(top), Twips(CaptionWidth), Twips(height));
    return label;
}

QLabel* frmStatistics::AddValue(const char* name, int top)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    // Selectable, so a value can be copied out of the dialog, but it cannot be edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    label->setGeometry(Twips(ValueLeft), Twips(top), Twips(ValueWidth), Twips(RowHeight));
    return label;
}

QTableWidget* frmStatistics::AddGrid(
    int index, int top, const QStringList& columns, const std::array<int, 2>& widths)
{
    // The column count comes from the number of headings, so `columns` must not have more than two
    // entries, the size of `widths`.
    auto* grid = new QTableWidget(0, static_cast<int>(columns.size()), this);
    grid->setObjectName(QStringLiteral("sggStats%1").arg(index));
    grid->setAccessibleName(index == 0 ? QStringLiteral("Record Types") : QStringLiteral("Dependencies"));
    grid->setHorizontalHeaderLabels(columns);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab moves on to the dialog's next control; the arrow keys move within the grid.
    grid->setTabKeyNavigation(false);
    grid->setGeometry(Twips(ValueLeft), Twips(top), Twips(ValueWidth), Twips(GridHeight));
    grid->horizontalHeader()->setStyleSheet(GridHeadingStyle());
    grid->verticalHeader()->setStyleSheet(GridHeadingStyle());
    grid->verticalHeader()->setFixedWidth(Twips(330));
    grid->verticalHeader()->setDefaultSectionSize(Twips(RowHeight));
    // Only widths above zero are applied; any other column keeps the default width. The stretched
    // last section then takes up the rest of the grid.
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        if (widths[static_cast<std::size_t>(column)] > 0)
            grid->setColumnWidth(column, Twips(widths[static_cast<std::size_t>(column)]));
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    // `index` must be 0 or 1, the two slots of sggStats_ that the fill methods read.
    sggStats_[static_cast<std::size_t>(index)] = grid;
    return grid;
}

} // namespace sorlent
