/*
 * Implements the ID look-up dialog on top of IdLookup, which supplies the offered record types,
 * the rows for a type and the row of the current value; LookupGridModel shows those rows in a
 * read-only table with single-row selection. ShowLookup checks that the property is a lookup,
 * seeds the Dlg keys and DlgValue, then runs the dialog, whose constructor ends in Form_Load to
 * build the type list and fill the grid. Picking a type refills the grid. OK copies the current
 * row's ID into DlgValue and reject empties it, so ShowLookup can return DlgValue in both cases.
 */
#include "controls/frmLookup.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/RecordTypeIcons.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "controls/DialogButton.h"
#include "controls/LookupGridModel.h"
#include "controls/OwnerWindow.h"
#include "engine/PropertyValueCast.h"
#include "engine/esfile.h"
#include "workspace/ShellWorkspace.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace sorlent {

namespace {

// Shown only when the first filling finds no row for the value.
constexpr const char* NotFoundNote
    = "The look up value was not found. This may be a support file entry (an entry in a master file or "
      "plugin that this plugin refers to). Select File/Support Files if you wish to load these files.";

// Sizes in twips: the dialog's client area, the grid's columns, the note and the chooser.
constexpr int ClientWidth = 5715;
constexpr int ClientHeight = 6435;
constexpr int HeadingColumnWidth = 330;
constexpr int IdColumnWidth = 2295;
constexpr int FileColumnWidth = 1200;
constexpr int NoteHeight = 660;
constexpr int ChooserWidth = 1890;

} // namespace

frmLookup::frmLookup(
    ApplicationState& state, ProgressCallback* frmMain, StatusTextCallback* statusText, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , state_(state)
    , lookup_(state, frmMain, statusText)
{
    setObjectName(QStringLiteral("frmLookup"));
    setWindowTitle(QStringLiteral("Look up ID"));

    Label1 = new QLabel(QStringLiteral("Record Type"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setAccessibleName(QStringLiteral("Record Type"));
    cmbType->setFixedWidth(Twips(ChooserWidth));
    Label1->setBuddy(cmbType);

    grid_ = new LookupGridModel(this);
    sggLookup = new QTableView(this);
    sggLookup->setObjectName(QStringLiteral("sggLookup"));
    sggLookup->setAccessibleName(QStringLiteral("IDs"));
    sggLookup->setModel(grid_);
    sggLookup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sggLookup->setSelectionBehavior(QAbstractItemView::SelectRows);
    sggLookup->setSelectionMode(QAbstractItemView::SingleSelection);
    sggLookup->setTabKeyNavigation(false);
    sggLookup->verticalHeader()->setFixedWidth(Twips(HeadingColumnWidth));
    // Row height follows the font: its height plus 4 pixels.
    sggLookup->verticalHeader()->setDefaultSectionSize(sggLookup->fontMetrics().height() + 4);
    sggLookup->horizontalHeader()->resizeSection(LookupGridModel::IdColumn, Twips(IdColumnWidth));
    sggLookup->horizontalHeader()->setStretchLastSection(true);
    // This minimum applies to every column, so no column can be dragged narrower than half the
    // file column's design width.
    sggLookup->horizontalHeader()->setMinimumSectionSize(Twips(FileColumnWidth) / 2);

    Label2 = new QLabel(QString::fromLatin1(NotFoundNote), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAutoFillBackground(true);
    QPalette notePalette = Label2->palette();
    // Fixed background and black text so the note looks the same whatever the palette.
    notePalette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    notePalette.setColor(QPalette::WindowText, Qt::black);
    Label2->setPalette(notePalette);
    // At least its design height, taller where the font needs more lines.
    Label2->setMargin(2);
    Label2->setMinimumHeight(Twips(NoteHeight));
    Label2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Hidden until the first PopulateLookupGrid decides whether it shows.
    Label2->hide();

    cmdOK = DialogButton("cmdOK", QStringLiteral("OK "), this);
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdOK->setDefault(true);
    cmdCancel = DialogButton("cmdCancel", QStringLiteral("&Cancel"), this);

    auto* chooserRow = new QHBoxLayout;
    chooserRow->addStretch();
    chooserRow->addWidget(Label1);
    chooserRow->addWidget(cmbType);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(chooserRow);
    layout->addWidget(sggLookup, 1);
    layout->addWidget(Label2);
    layout->addLayout(buttons);
    setFixedSize(Twips(ClientWidth), Twips(ClientHeight));
    // Tab order runs chooser, grid, OK, Cancel.
    setTabOrder(cmbType, sggLookup);
    setTabOrder(sggLookup, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(
        cmbType, &QComboBox::activated, this, [this](int item) { RunHandler([&] { cmbType_Click(item); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // A double click on a data cell acts as OK; the row headings are not data cells.
    connect(sggLookup, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            RunHandler([this] { cmdOK_Click(); });
    });

    Form_Load();
}

void frmLookup::Form_Load()
{
    // Reset here so the filling below is the one that decides the note.
    firstFill_ = true;
    // Must run before OfferedTypes and SelectedType are read below.
    lookup_.BuildLookupList();
    const auto& icons = RecordTypeIcons::Shared();
    for (const auto& type : lookup_.OfferedTypes())
        cmbType->addItem(icons.Icon(type), ShellText(type), KeyBytes(type));
    // findData returns -1 when the selected type is not offered, which leaves the chooser with no
    // current item; the grid is still filled for that type.
    cmbType->setCurrentIndex(cmbType->findData(KeyBytes(lookup_.SelectedType())));
    PopulateLookupGrid(lookup_.SelectedType());
}

void frmLookup::cmbType_Click(int item)
{
    PopulateLookupGrid(KeyText(cmbType->itemData(item).toByteArray()));
}

void frmLookup::PopulateLookupGrid(const std::string& recordType)
{
    // The grid is hidden while it is filled: the progress reports let it paint otherwise.
    sggLookup->hide();
    // The model is emptied first so it holds no rows of the previous type while IdLookup fills.
    grid_->SetRows({});
    lookup_.PopulateLookupGrid(recordType);
    grid_->SetRows(lookup_.Rows());
    // Empty when the value has no row among the new rows.
    const auto valueRow = lookup_.ValueRow();
    if (valueRow) {
        const auto current = grid_->index(static_cast<int>(*valueRow), LookupGridModel::IdColumn);
        sggLookup->setCurrentIndex(current);
        // The value's row is made current in the ID column and scrolled to the middle of the view.
        sggLookup->scrollTo(current, QAbstractItemView::PositionAtCenter);
    }
    // Only the first filling decides whether the note shows; choosing another type keeps it as it is.
    if (firstFill_) {
        // For example, if the first filling finds no row, the note appears and stays even when a
        // later type does find one.
        Label2->setVisible(!valueRow);
        firstFill_ = false;
    }
    sggLookup->show();
}

void frmLookup::cmdOK_Click()
{
    const QModelIndex current = sggLookup->currentIndex();
    // With no current row the dialog stays open.
    if (!current.isValid())
        return;
    // The ID is taken from the current row, whichever column of it was clicked.
    state_.DlgValue = grid_->ID(current.row());
    accept();
}

void frmLookup::cmdCancel_Click()
{
    // Goes through reject so Cancel also empties DlgValue.
    reject();
}

void frmLookup::reject()
{
    // Escape also ends in reject, so both ways leave DlgValue empty before the dialog closes.
    state_.DlgValue.clear();
    QDialog::reject();
}

std::string ShowLookup(ApplicationState& state, const std::string& FileKey, const std::string& RecordKey,
    const std::string& SubrecordKey, const std::string& PropertyKey, const std::string& CurrentValue,
    QWidget* owner)
{
    const auto file = state.Files->Item(FileKey);
    const auto subrecord = FindSubRecord(file->RecordView(RecordKey), SubrecordKey);
    // Returns before any Dlg field is set, so those keep their earlier values.
    if (!subrecord || !subrecord->HasProperties())
        return {};
    const auto property = subrecord->Properties()->Item(PropertyKey);
    if (!property || !property->Lookup)
        return {};

    state.DlgFileKey = FileKey;
    state.DlgRecordKey = RecordKey;
    state.DlgSubrecordKey = SubrecordKey;
    // The key stored is the found property's own key.
    state.DlgPropertyKey = property->Key;
    state.DlgValue
        = CurrentValue.empty() ? ValueAsText(property->Data).value_or(std::string()) : CurrentValue;

    frmLookup dialog(
        state, OwnerWindowAs<ProgressCallback>(owner), OwnerWindowAs<StatusTextCallback>(owner), owner);
    dialog.exec();
    // After OK this is the chosen ID; after Cancel or Escape it is empty.
    return state.DlgValue;
}

} // namespace sorlent
