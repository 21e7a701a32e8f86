/*
 * Runs the reference browser window. The constructor builds the controls and sends each button
 * through RunHandler. Form_Load holds the editor window and the main window's commands, then lists
 * the references. BrowseReferences reads the record named by the state's DlgFileKey, DlgRecordKey
 * and DlgExtraText, runs a ReferenceLister whose stop predicate reads stopListing_, and
 * ShowListing fills a two-level model of group header rows with data rows below them. Go to, Back
 * and Forward move the editor window, and may rewrite those state fields and list again; all of
 * them share guard_ and are refused while a listing runs. Closing goes through done and then
 * Form_Unload, which releases the holds once.
 */
#include "search/frmReferences.h"

#include "app/ApplicationState.h"
#include "app/BgrColour.h"
#include "app/EditorPage.h"
#include "app/GridHeadingStyle.h"
#include "app/HandlerGuard.h"
#include "app/RecordTypeIcons.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "engine/esfile.h"
#include "platform/AtScopeEnd.h"
#include "search/ReferenceBrowserHost.h"
#include "search/ReferenceLister.h"
#include "workspace/ShellWorkspace.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <iterator>

namespace sorlent {

namespace {

// DesignCaption titles the window until the first listing; each listing sets the title to
// ListingCaption followed by "type ID".
constexpr const char* DesignCaption = "References to";
constexpr const char* ListingCaption = "Browsing References for ";
constexpr const char* AncestorsGroup = "Ancestors";
constexpr const char* DescendantsGroup = "Descendants";
constexpr const char* BackKey = "Back";
constexpr const char* ForwardKey = "Forward";

/// The browser's list of record-type pictures, in order: a picture's position in it (from 1) is what the
/// grid's Icon column holds. The last six are kept for their positions; the browser shows none of them.
constexpr std::array<std::string_view, 61> PictureKeys = { "ACTI", "SSCR", "SPLM", "NPCC", "CREC", "SNDG",
    "REGN", "ALCH", "DIAL", "APPA", "ARMO", "BSGN", "NPC_", "BODY", "CONT", "CNTC", "BOOK", "CLAS", "CREA",
    "CLOT", "DOOR", "ENCH", "FACT", "GMST", "GLOB", "INFO", "LAND", "LTEX", "INGR", "LEVI", "LIGH", "LEVC",
    "LOCK", "MGEF", "CELL", "MISC", "TES3", "PGRD", "PROB", "RACE", "REPA", "SCPT", "SOUN", "SKIL", "SPEL",
    "STAT", "WEAP", "STLN", "QUES", "FMAP", "JOUR", "REFR", "PCDT", "GAME", "KLST", "SubRecordRequiredRecord",
    "SubRecord", "SubRecordRequiredGroup", "Unknown", "Ancestor", "Descendant" };

/// The group-header style "GroupHeader": MS Sans Serif, 8 points, bold, white on &HB08065.
constexpr std::uint32_t GroupBackColour = 0xB08065;
constexpr std::uint32_t GroupForeColour = 0xFFFFFF;
/// The column-heading style "Heading": Arial, 8 points, white on &H95654F.
constexpr std::uint32_t HeadingBackColour = 0x95654F;
constexpr std::uint32_t HeadingForeColour = 0xFFFFFF;

// Both the fixed size of picRecordType and the pixmap drawn into it use this side in pixels, so
// the picture fills the label.
constexpr int PictureSize = 32;

// WidthTwips is converted by Twips() when the grid is set up, and again in ShowListing, where it
// is the least width. A column with Shown false is hidden, but its cells still carry the keys that
// ReadSelectedRow reads.
struct ColumnSpec
{
    const char* Caption;
    int WidthTwips;
    bool Shown;
};

/// The grid's columns in the order of frmReferences::Column.
constexpr std::array<ColumnSpec, frmReferences::ColumnCount> Columns = { {
    { "Icon", 495, true },
    { "Record Type", 795, true },
    { "Record ID", 2400, true },
    { "Referring Subrecord", 1305, true },
    { "Referring Property", 1005, true },
    { "Recordkey", 1200, false },
    { "Type", 495, false },
    { "Subrecord Key", 1200, false },
} };

// Every caption, label and cell text below passes through this one conversion from std::string to
// QString.
QString Text(std::string_view text)
{
    return ShellText(text);
}

/// One read-only cell holding `text`.
QStandardItem* Cell(std::string_view text)
{
    // The grid also sets NoEditTriggers, so a cell cannot be edited either way.
    auto* item = new QStandardItem(Text(text));
    item->setEditable(false);
    return item;
}

/// The cells of one data row of group `group`; the Icon cell holds 0 until the grid is filled.
QList<QStandardItem*> DataRow(const ReferenceRow& row, std::string_view group)
{
    QList<QStandardItem*> cells;
    // The Icon cell has empty text and user data 0. ShowListing replaces the 0 with the picture
    // position for known types, and a row of an unknown type keeps it.
    auto* icon = Cell({});
    icon->setData(0, Qt::UserRole);
    // The cells must follow the order of frmReferences::Column. colType receives the group name,
    // so each data row carries its group, e.g. "Descendants".
    cells << icon << Cell(row.RecordType) << Cell(row.RecordID) << Cell(row.SubRecordType)
          << Cell(row.Property) << Cell(row.RecordKey) << Cell(group) << Cell(row.SubrecordKey);
    return cells;
}

/// A group's header row: "[" the group "]" across the row, in the style "GroupHeader".
QStandardItem* GroupRow(std::string_view group)
{
    // For the group "Ancestors" the header text is "[Ancestors]". The header item is the parent,
    // and ShowListing appends the group's data rows to it as children.
    auto* header = Cell("[" + std::string(group) + "]");
    header->setData(QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold), Qt::FontRole);
    header->setData(BgrColour(GroupBackColour), Qt::BackgroundRole);
    header->setData(BgrColour(GroupForeColour), Qt::ForegroundRole);
    header->setSelectable(true);
    return header;
}

} // namespace

// The guard's callback only sets stopListing_, and the listing's stop predicate in
// BrowseReferences reads that flag at each check.
frmReferences::frmReferences(
    ApplicationState& state, std::shared_ptr<ReferenceBrowserHost> host, QWidget* owner)
    : QDialog(owner)
    , state_(state)
    , host_(std::move(host))
    , guard_(*this, [this] { stopListing_ = true; })
{
    setObjectName(QStringLiteral("frmReferences"));
    setWindowTitle(QString::fromLatin1(DesignCaption));
    setModal(false);

    Frame1 = new QGroupBox(QStringLiteral("Browsing references for record"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    picRecordType = new QLabel(Frame1);
    picRecordType->setObjectName(QStringLiteral("picRecordType"));
    picRecordType->setFixedSize(PictureSize, PictureSize);
    // "ARMO" is only the starting text; each listing overwrites it with the browsed type and ID.
    lblRecord = new QLabel(QStringLiteral("ARMO"), Frame1);
    lblRecord->setObjectName(QStringLiteral("lblRecord"));
    lblRecord->setTextFormat(Qt::PlainText);
    lblRecord->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont recordFont = lblRecord->font();
    recordFont.setBold(true);
    lblRecord->setFont(recordFont);
    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(picRecordType);
    frameLayout->addWidget(lblRecord, 1);

    Label1
        = new QLabel(QStringLiteral("Ancestors are records that properties of the current record refer to. "
                                    "Descendants are properties in other records that refer to the current "
                                    "record."),
            this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    sggRef = new QTreeView(this);
    sggRef->setObjectName(QStringLiteral("sggRef"));
    sggRef->setAccessibleName(QStringLiteral("References"));
    gridModel_ = new QStandardItemModel(0, ColumnCount, sggRef);
    sggRef->setModel(gridModel_);

    tbNav = new QToolBar(this);
    tbNav->setObjectName(QStringLiteral("tbNav"));
    tbNav->setToolButtonStyle(Qt::ToolButtonIconOnly);
    navBack_ = tbNav->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    navBack_->setObjectName(QString::fromLatin1(BackKey));
    navBack_->setShortcut(QKeySequence::Back);
    navForward_ = tbNav->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"));
    navForward_->setObjectName(QString::fromLatin1(ForwardKey));
    navForward_->setShortcut(QKeySequence::Forward);

    chkShowNewReferences = new QCheckBox(QStringLiteral(" Show references for new entry after browse"), this);
    chkShowNewReferences->setObjectName(QStringLiteral("chkShowNewReferences"));
    chkShowNewReferences->setChecked(true);

    cmdGoto = new QPushButton(
        style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Go to reference"), this);
    cmdGoto->setObjectName(QStringLiteral("cmdGoto"));
    // Go to stays disabled until a listing yields at least one data row, and OK until the first
    // listing has returned (see the AtScopeEnd in BrowseReferences).
    cmdGoto->setEnabled(false);
    cmdCancel
        = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setEnabled(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(tbNav);
    bottom->addWidget(chkShowNewReferences);
    bottom->addStretch();
    bottom->addWidget(cmdGoto);
    bottom->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(sggRef, 1);
    layout->addWidget(Label3);
    layout->addLayout(bottom);
    setTabOrder(sggRef, cmdGoto);
    setTabOrder(cmdGoto, cmdCancel);
    setTabOrder(cmdCancel, chkShowNewReferences);
    resize(640, 440);

    // This needs gridModel_ already set on sggRef, since it labels the model's header and sizes
    // the view's columns.
    SetUpReferenceGrid();

    // A double click on a header row reaches cmdGoto_Click too, but ReadSelectedRow then finds no
    // data row, so nothing happens.
    connect(cmdGoto, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdGoto_Click(); }); });
    connect(sggRef, &QTreeView::doubleClicked, this, [this] { RunHandler([this] { cmdGoto_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdCancel_Click(); }); });
    connect(navBack_, &QAction::triggered, this,
        [this] { RunHandler([this] { tbNav_ButtonClick(QString::fromLatin1(BackKey)); }); });
    connect(navForward_, &QAction::triggered, this,
        [this] { RunHandler([this] { tbNav_ButtonClick(QString::fromLatin1(ForwardKey)); }); });
}

frmReferences::~frmReferences() = default;

void frmReferences::SetUpReferenceGrid()
{
    QStringList captions;
    for (const ColumnSpec& column : Columns)
        captions << QString::fromLatin1(column.Caption);
    gridModel_->setHorizontalHeaderLabels(captions);
    sggRef->setRootIsDecorated(false);
    sggRef->setItemsExpandable(false);
    sggRef->setIndentation(0);
    sggRef->setUniformRowHeights(true);
    sggRef->setSelectionBehavior(QAbstractItemView::SelectRows);
    sggRef->setSelectionMode(QAbstractItemView::SingleSelection);
    sggRef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sggRef->setIconSize(QSize(16, 16));
    sggRef->header()->setStyleSheet(GridHeadingStyle(HeadingBackColour, HeadingForeColour));
    sggRef->header()->setStretchLastSection(true);
    for (int column = 0; column < ColumnCount; ++column) {
        sggRef->setColumnWidth(column, Twips(Columns.at(static_cast<std::size_t>(column)).WidthTwips));
        sggRef->setColumnHidden(column, !Columns.at(static_cast<std::size_t>(column)).Shown);
    }
}

void frmReferences::Form_Load()
{
    // The holds are taken before the listing, so the editor's tree cannot move while the
    // references are gathered.
    auto running = guard_.Run();
    LockEditorWindow();
    BrowseReferences();
    UpdateBrowserNavButtons();
}

void frmReferences::LockEditorWindow()
{
    if (EditorPage* editor = Editor())
        editor->HoldNavigation(true);
    DisableMainWindowCommands();
}

void frmReferences::BrowseReferences()
{
    auto running = guard_.Run();
    // The flag is reset first, so a stop asked for an earlier listing cannot end this one.
    stopListing_ = false;
    // Whatever the listing meets, the window can be closed with its OK button afterwards.
    const AtScopeEnd finish([this] { cmdCancel->setEnabled(true); });

    // refFileKey_ is kept apart from the state because the state's DlgFileKey can be rewritten
    // later. Go to opens rows in the file the list came from.
    RefFile = state_.Files->Item(state_.DlgFileKey);
    refFileKey_ = state_.DlgFileKey;
    const std::string& recordID = state_.DlgRecordKey;
    const std::string& recordType = state_.DlgExtraText;
    lblRecord->setText(Text(recordType + " " + recordID));
    // GetImageIndex counts from 1, hence picture - 1. For example, "ARMO" gives 11, which is
    // PictureKeys[10]. An unknown type (-1) leaves the previous pixmap in place.
    if (const int picture = GetImageIndex(recordType); picture > -1) {
        const QIcon icon
            = RecordTypeIcons::Shared().Icon(PictureKeys.at(static_cast<std::size_t>(picture - 1)));
        picRecordType->setPixmap(icon.pixmap(PictureSize, PictureSize));
    }
    gridModel_->removeRows(0, gridModel_->rowCount());
    setWindowTitle(Text(ListingCaption + recordType + " " + recordID));

    // Without a host there is no progress display. The lambda returns stopListing_ each time the
    // lister asks.
    ReferenceLister lister(*state_.Files, host_ ? host_->Progress() : nullptr);
    const ReferenceListing listing
        = lister.List(*RefFile, recordID, recordType, [this] { return stopListing_; });
    ShowListing(listing);
    // A header row exists only for a group with rows, so more than one grid row means at least one
    // data row can be opened.
    if (GridRowCount() > 1)
        cmdGoto->setEnabled(true);
}

void frmReferences::ShowListing(const ReferenceListing& listing)
{
    // Ancestors always come before Descendants. An empty group gets no header row, so no header
    // stands alone.
    const std::pair<const char*, const std::vector<ReferenceRow>*> groups[]
        = { { AncestorsGroup, &listing.Ancestors }, { DescendantsGroup, &listing.Descendants } };
    const RecordTypeIcons& pictures = RecordTypeIcons::Shared();
    for (const auto& [group, rows] : groups) {
        if (rows->empty())
            continue;
        QStandardItem* header = GroupRow(group);
        for (const ReferenceRow& row : *rows)
            header->appendRow(DataRow(row, group));
        gridModel_->appendRow(header);
        // The header spans the whole row, so its "[group]" text is not clipped to the narrow Icon
        // column.
        sggRef->setFirstColumnSpanned(gridModel_->rowCount() - 1, QModelIndex(), true);
    }
    // The items are not expandable by the user, so every group is expanded here once.
    sggRef->expandAll();
    // The designed widths are the least; a column widens to show its longest text.
    for (int column = 0; column < ColumnCount; ++column) {
        if (sggRef->isColumnHidden(column))
            continue;
        sggRef->resizeColumnToContents(column);
        const int designed = Twips(Columns.at(static_cast<std::size_t>(column)).WidthTwips);
        // Example: if the Record ID contents need fewer pixels than Twips(2400), the width stays
        // Twips(2400). If they need more, the column takes the content width.
        sggRef->setColumnWidth(column, std::max(designed, sggRef->columnWidth(column)));
    }

    // The Icon column: the position of the row's record-type picture, which it shows; 0 shows none.
    IgnoringFailure([&] {
        for (int group = 0; group < gridModel_->rowCount(); ++group) {
            QStandardItem* header = gridModel_->item(group);
            for (int row = 0; row < header->rowCount(); ++row) {
                // The type is read back from the cell text that DataRow wrote.
                const std::string recordType = header->child(row, colRecordType)->text().toStdString();
                const int picture = GetImageIndex(recordType);
                // This also skips the -1 of an unknown type, so such a row keeps user data 0 and
                // shows no icon.
                if (picture < 1)
                    continue;
                QStandardItem* icon = header->child(row, colRecordTypePic);
                icon->setData(picture, Qt::UserRole);
                icon->setIcon(pictures.Icon(PictureKeys.at(static_cast<std::size_t>(picture - 1))));
            }
        }
    });
    IgnoringFailure([&] {
        // The first data row of the first group becomes current, so Go to works without a click.
        if (gridModel_->rowCount() > 0 && gridModel_->item(0)->rowCount() > 0)
            sggRef->setCurrentIndex(gridModel_->index(0, colRecordTypePic, gridModel_->index(0, 0)));
    });
}

int frmReferences::GridRowCount() const
{
    // Header rows are counted along with their children. Example: 3 ancestors and 2 descendants
    // give 2 + 3 + 2 = 7.
    int rows = gridModel_->rowCount();
    for (int group = 0; group < gridModel_->rowCount(); ++group)
        rows += gridModel_->item(group)->rowCount();
    return rows;
}

int frmReferences::GetImageIndex(std::string_view recordType)
{
    // The comparison is exact and case-sensitive, so "armo" is not found and gives -1.
    const auto found = std::find(PictureKeys.begin(), PictureKeys.end(), recordType);
    return found == PictureKeys.end() ? -1 : static_cast<int>(std::distance(PictureKeys.begin(), found)) + 1;
}

void frmReferences::ReadSelectedRow()
{
    // The keys are cleared first, so with no selection or a header row current GotoCatKey stays
    // empty, which cmdGoto_Click checks.
    GotoCatKey.clear();
    GotoRecordKey.clear();
    const QModelIndex current = sggRef->currentIndex();
    // A data row lies below its group's header row; a header row has no parent.
    if (!current.isValid() || !current.parent().isValid())
        return;
    // siblingAtColumn reads hidden columns as well, which is how the record and subrecord keys are
    // reached.
    const auto cell
        = [&](Column column) { return current.siblingAtColumn(column).data().toString().toStdString(); };
    GotoCatKey = cell(colRecordType);
    GotoRecordKey = cell(colRecordKey);
    GotoSubRecordKey = cell(colSubrecordKey);
}

void frmReferences::cmdGoto_Click()
{
    // Go to is refused while a listing runs.
    if (guard_.Running())
        return;
    ReadSelectedRow();
    if (GotoCatKey.empty())
        return;
    auto running = guard_.Run();
    // The whole window is disabled while the editor moves. The AtScopeEnd enables it again and
    // reactivates it even if the move throws.
    setEnabled(false);
    const AtScopeEnd enable([this] {
        setEnabled(true);
        activateWindow();
    });

    // The row's keys belong to the file the list came from, wherever the editor window went since.
    if (EditorPage* editor = Editor())
        (void)editor->GotoRecord(
            GotoCatKey, GotoRecordKey, refFileKey_, GotoSubRecordKey, true, false, false);
    // The row holds the record key, but the state wants the record's ID, so the record is looked
    // up in RefFile before listing again.
    if (chkShowNewReferences->isChecked()) {
        state_.DlgFileKey = refFileKey_;
        state_.DlgRecordKey = RefFile->Record(GotoRecordKey).ID;
        state_.DlgExtraText = GotoCatKey;
        BrowseReferences();
    }
    // Moving the editor changes its history, so the buttons are recomputed and the main window's
    // commands are held again.
    UpdateBrowserNavButtons();
    DisableMainWindowCommands();
}

void frmReferences::tbNav_ButtonClick(const QString& key)
{
    // A step asked for while a listing runs is refused: the list would no longer match the editor window.
    if (guard_.Running())
        return;
    auto running = guard_.Run();
    // Without an editor page nothing steps and the buttons are left as they are.
    EditorPage* editor = Editor();
    if (!editor)
        return;
    {
        // The block re-enables the window before the buttons are updated. On an unknown key the
        // early return still runs the AtScopeEnd.
        setEnabled(false);
        const AtScopeEnd enable([this] { setEnabled(true); });
        if (key == QLatin1String(BackKey))
            editor->Back();
        else if (key == QLatin1String(ForwardKey))
            editor->Forward();
        else
            return;
    }
    UpdateBrowserNavButtons();
    // Moving the editor window enables the main window's menus and file buttons again.
    DisableMainWindowCommands();
    // If the step showed another page, the old editor pointer is no longer the shown one and
    // nothing more is read from it.
    if (Editor() != editor)
        return;
    // The editor's selection is read first, so the keys asked for next belong to the record the
    // step reached.
    editor->GetSelection();
    const std::string recordKey = editor->SelectedRecordKey();
    if (chkShowNewReferences->isChecked() && !recordKey.empty()) {
        // A history entry may lie in another open file, which the step has just made the shown one.
        state_.DlgFileKey = state_.CurrentFileKey;
        state_.DlgRecordKey = state_.Files->Item(state_.CurrentFileKey)->Record(recordKey).ID;
        state_.DlgExtraText = editor->SelectedCategoryKey();
        BrowseReferences();
    }
    activateWindow();
}

void frmReferences::UpdateBrowserNavButtons()
{
    IgnoringFailure([this] {
        const EditorPage* editor = Editor();
        // The marked view disables both buttons. Example: position 3 of 5 enables both; no editor
        // gives 0 and 0 and disables both.
        const bool markedView = RefFile && RefFile->ShowMarked();
        const std::int32_t position = editor ? editor->HistoryPosition() : 0;
        const std::int32_t count = editor ? editor->HistoryCount() : 0;
        navBack_->setEnabled(position > 1 && !markedView);
        navForward_->setEnabled(position < count && !markedView);
    });
}

void frmReferences::DisableMainWindowCommands()
{
    // Without a host nothing is held.
    if (host_)
        host_->HoldCommands(true);
}

void frmReferences::cmdCancel_Click()
{
    // accept() ends in done(Accepted), which takes the same path as the close box.
    accept();
}

void frmReferences::done(int result)
{
    // While a listing runs, the guard keeps the close for later and this call returns without
    // closing.
    if (guard_.DeferClose(result, true))
        return;
    // The holds are released before the dialog is hidden. deleteLater deletes the window after
    // this returns, which empties the QPointer in ShowReferences.
    Form_Unload();
    QDialog::done(result);
    deleteLater();
}

void frmReferences::closeEvent(QCloseEvent* event)
{
    // QDialog would let a window that is not shown yet close without running done().
    if (!unloaded_)
        done(QDialog::Rejected);
    if (unloaded_)
        event->accept();
    else
        event->ignore();
}

void frmReferences::Form_Unload() noexcept
{
    // Both done and closeEvent can reach this, so the flag keeps the steps from running twice.
    if (unloaded_)
        return;
    unloaded_ = true;
    // Each step runs in its own IgnoringFailure, so one failure cannot keep the later holds from
    // being released.
    IgnoringFailure([this] { RefFile.reset(); });
    IgnoringFailure([this] {
        if (EditorPage* editor = Editor())
            editor->SetNavButtons();
    });
    IgnoringFailure([this] {
        if (EditorPage* editor = Editor())
            editor->HoldNavigation(false);
    });
    IgnoringFailure([this] {
        if (host_)
            host_->HoldCommands(false);
    });
}

EditorPage* frmReferences::Editor() const
{
    // The page is read anew from the state on each call, so after a page change this gives the new
    // editor, or null.
    return state_.CurrentEditorForm;
}

frmReferences* ShowReferences(ApplicationState& state, const std::string& FileKey,
    const std::string& RecordID, const std::string& RecordType, std::shared_ptr<ReferenceBrowserHost> host,
    QWidget* owner)
{
    // The one browser; the guard empties itself when the window is deleted.
    static QPointer<frmReferences> browser;
    // These fields are written before the check, so they name the new record even when an open
    // browser is only brought forward and keeps its list.
    state.DlgFileKey = FileKey;
    state.DlgRecordKey = RecordID;
    state.DlgExtraText = RecordType;
    // An existing browser is reused only while it has not unloaded and has the same owner;
    // otherwise the static pointer is replaced by a new browser.
    if (browser && !browser->Unloaded() && browser->parentWidget() == owner) {
        // A browser that closes once its listing has returned is left to close.
        if (browser->Closing())
            return browser;
        browser->show();
        browser->raise();
        browser->activateWindow();
        return browser;
    }
    browser = new frmReferences(state, std::move(host), owner);
    // The load reports its own failure; the window shows whatever it listed and can be closed.
    RunHandler([] { browser->Form_Load(); });
    // A load that ended in closing leaves the window unloaded, so it is not shown and the caller
    // gets null.
    if (!browser || browser->Unloaded())
        return nullptr;
    browser->show();
    browser->raise();
    browser->activateWindow();
    return browser;
}

} // namespace sorlent
