#include "search/frmScanRelatives.h"

#include "app/ApplicationState.h"
#include "app/BgrColour.h"
#include "app/ClipPlayer.h"
#include "app/DoubleClickGuard.h"
#include "app/GridHeadingStyle.h"
#include "app/HandlerGuard.h"
#include "app/ProgressStrip.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "platform/MessageBoxService.h"
#include "platform/YieldHook.h"
#include "search/RecordUnpacker.h"
#include "workspace/ShellWorkspace.h"
#include "workspace/esRelatives.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorlent {

namespace {

constexpr const char* BusyExplanation
    = "The system is busy checking if there are other entries required by or dependent on the entries you "
      "selected for deletion, cutting or copying. You may skip this step if you wish but it is strongly "
      "recommended that you allow the process to complete. Safe Editing can be enabled or disabled on the "
      "toolbar or under Edit/Editing Options.";
constexpr const char* BeginningText = "Beginning recursive search...";
constexpr const char* FinishedText = "Finished";
constexpr const char* PopulatingText = "Populating grids: ";
constexpr const char* FetchingAncestorsText
    = "The system is recursing through the ancestors of the selected entries.";
constexpr const char* FetchingDescendentsText
    = "The system is recursing through the descendents of the selected entries.";

constexpr const char* SelectedText
    = "A delete, cut or copy operation was requested on the entries shown above. This wizard is appearing "
      "because safe editing mode is turned on. If you wish to delete, cut and copy without assistance, turn "
      "safe editing off in Tools/Options. It is strongly advised that you use safe editing as it is "
      "relatively easy to produce unusable files otherwise.";
constexpr const char* AncestorsText
    = "The entries shown above are entries that your selected entries refer to. If you wish to copy or cut "
      "the selected entry to another file, it probably won't work correctly unless the above entries are "
      "also copied. If you do not wish to copy a listed entry with your original selection, change the "
      "action to 'None' for that entry by clicking in the appropriate column.";
constexpr const char* DescendentsText
    = "The entries you selected are referred to by the entries listed above. If you cut or delete the "
      "selected entries the entries listed above will be missing information and will not work correctly. "
      "If you do not wish to delete or cut a listed entry with your original selection, change the action "
      "to 'None' for that entry by clicking in the appropriate column.";
constexpr const char* SkippedWarning
    = "Warning: You have skipped checking of dependencies for the entries shown above. "
      "The dependency information is either incomplete or absent. "
      "If you continue, dependent or depended-on entries of the above entries "
      "might not be included. You can remedy this by cancelling, or clicking the 'Fetch' buttons on the "
      "'Ancestors' and 'Descendents' tabs.";
/// The warning's text colour: dark red.
constexpr std::uint32_t WarningColour = 0x000080;

constexpr const char* SearchClip = "findfile.avi";

/// The columns of a grid. The Selected grid has no generation and no related entry.
constexpr int KeyColumn = 0;
constexpr int ActionColumn = 1;
constexpr int GenerationColumn = 2;
constexpr int RelatedColumn = 4;

int EntryColumn(RelativesGrid grid)
{
    return grid == RelativesGrid::Selected ? 2 : 3;
}

int Index(RelativesGrid grid)
{
    return static_cast<int>(grid);
}

constexpr std::array<RelativesGrid, RelativesGridCount> AllGrids
    = { RelativesGrid::Selected, RelativesGrid::Ancestors, RelativesGrid::Descendents };

/// A label whose text wraps inside a panel with a background of its own.
QLabel* PanelLabel(const char* name, const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QString NumberedName(const char* name, int index)
{
    return QString::fromLatin1(name) + QString::number(index);
}

/// The message of a failure as the wizard reports it: the error's number, ": " and its text.
std::string NumberedErrorText(const std::exception& failure)
{
    const auto* error = dynamic_cast<const esError*>(&failure);
    return std::to_string(error ? static_cast<std::int32_t>(error->Number) : 0) + ": " + failure.what();
}

} // namespace

frmScanRelatives::frmScanRelatives(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
    , operation_(OperationFor(state.DlgEditAction))
    , guard_(*this, [this] { cmdCancel_Click(); })
{
    setObjectName(QStringLiteral("frmScanRelatives"));
    setWindowTitle(QStringLiteral("Related Records"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    for (const auto grid : AllGrids)
        lists_[Index(grid)] = GridActions(grid, operation_.Operation);

    cmdRecordHeading = Button("cmdRecordHeading", {}, this);
    cmdRecordHeading->setFocusPolicy(Qt::NoFocus);
    QFont headingFont = cmdRecordHeading->font();
    headingFont.setBold(true);
    cmdRecordHeading->setFont(headingFont);

    BuildBanner();
    BuildTabs();
    BuildButtons();

    auto* pages = new QVBoxLayout;
    pages->addWidget(lblback1, 1);
    pages->addWidget(lblBack2);
    pages->addWidget(Tab1, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame1);
    middle->addLayout(pages, 1);

    auto* picProgress = new QWidget(this);
    picProgress->setObjectName(QStringLiteral("PicProgress"));
    Progress1 = new ProgressStrip(picProgress);
    Progress1->setObjectName(QStringLiteral("Progress1"));
    Progress1->setAccessibleName(QStringLiteral("Search progress"));
    auto* progressLayout = new QVBoxLayout(picProgress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(Progress1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSkip);
    buttons->addStretch();
    buttons->addWidget(cmdPrevious);
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdFinish);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdRecordHeading);
    layout->addLayout(middle, 1);
    layout->addWidget(picProgress);
    layout->addLayout(buttons);

    ShowBusyPage();
    setFixedSize(Twips(11400), Twips(7800));
}

frmScanRelatives::~frmScanRelatives()
{
    // A wizard taken away with its owner, without being closed, is unloaded all the same.
    Form_Unload();
}

void frmScanRelatives::BuildBanner()
{
    auto* banner = new QFrame(this);
    Frame1 = banner;
    banner->setObjectName(QStringLiteral("Frame1"));
    banner->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    banner->setAutoFillBackground(true);
    QPalette bannerColours = banner->palette();
    bannerColours.setColor(QPalette::Window, BgrColour(GridHeadingBackColour));
    banner->setPalette(bannerColours);
    anim1 = new ClipPlayer(banner);
    anim1->setObjectName(QStringLiteral("anim1"));
    auto* bannerLayout = new QVBoxLayout(banner);
    bannerLayout->addWidget(anim1, 0, Qt::AlignTop | Qt::AlignHCenter);
    bannerLayout->addStretch();
    banner->setFixedWidth(Twips(1800));

    lblback1 = new QFrame(this);
    lblback1->setObjectName(QStringLiteral("lblback1"));
    lblback1->setAutoFillBackground(true);
    lblInfo1 = PanelLabel("lblInfo1", BusyExplanation, lblback1);
    lblInfo1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (new QVBoxLayout(lblback1))->addWidget(lblInfo1);

    lblBack2 = new QFrame(this);
    lblBack2->setObjectName(QStringLiteral("lblBack2"));
    lblBack2->setAutoFillBackground(true);
    lblInfo2 = PanelLabel("lblInfo2", BeginningText, lblBack2);
    (new QVBoxLayout(lblBack2))->addWidget(lblInfo2);
}

void frmScanRelatives::BuildTabs()
{
    Tab1 = new QTabWidget(this);
    Tab1->setObjectName(QStringLiteral("Tab1"));
    const struct
    {
        const char* Caption;
        const char* Fetch;
        const char* LabelName;
        const char* LabelText;
        const char* GridName;
    } tabs[] = {
        { "  Selected Records", nullptr, "lblSelected", SelectedText, "Selected entries" },
        { "  Ancestors", "Fetch &Ancestors", "lblAncestors", AncestorsText, "Ancestors" },
        { "  Descendents  ", "Fetch &Descendents", "lblDescendents", DescendentsText, "Descendents" },
    };
    for (const auto grid : AllGrids) {
        const int i = Index(grid);
        const auto& tab = tabs[i];
        auto* page = new QWidget(Tab1);
        cmdActionAll[i] = new QPushButton(QStringLiteral("No Action"), page);
        cmdActionAll[i]->setObjectName(NumberedName("cmdActionAll", i));
        cmdActionAll[i]->setAccessibleName(QStringLiteral("Set every action of this tab"));
        cmdActionAll[i]->setFixedWidth(Twips(900));
        cmdActionAll[i]->setEnabled(false);
        cmdFetch[i] = new QPushButton(tab.Fetch ? QString::fromLatin1(tab.Fetch) : QString(), page);
        cmdFetch[i]->setObjectName(NumberedName("cmdFetch", i));
        cmdFetch[i]->setFixedWidth(Twips(7125));
        cmdFetch[i]->setEnabled(false);
        sggRelatives[i] = BuildGrid(grid, page);
        sggRelatives[i]->setAccessibleName(QString::fromLatin1(tab.GridName));
        auto* label = PanelLabel(tab.LabelName, tab.LabelText, page);

        auto* top = new QHBoxLayout;
        top->addWidget(cmdActionAll[i]);
        top->addWidget(cmdFetch[i]);
        top->addStretch();
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addLayout(top);
        pageLayout->addWidget(sggRelatives[i], 1);
        pageLayout->addWidget(label);
        Tab1->addTab(page, QString::fromLatin1(tab.Caption));

        connect(cmdActionAll[i], &QPushButton::clicked, this,
            [this, grid] { RunHandler([this, grid] { cmdActionAll_Click(grid); }); });
        connect(cmdFetch[i], &QPushButton::clicked, this,
            [this, grid] { RunHandler([this, grid] { cmdFetch_Click(grid); }); });
        connect(sggRelatives[i], &QTableWidget::cellClicked, this, [this, grid](int row, int column) {
            RunHandler([this, grid, row, column] { Grid_Click(grid, row, column); });
        });
    }
    // The Selected entries' actions follow the operation; only the other tabs offer action-for-all.
    cmdActionAll[Index(RelativesGrid::Selected)]->hide();
    cmdFetch[Index(RelativesGrid::Selected)]->hide();
    lblSelected = findChild<QLabel*>(QStringLiteral("lblSelected"));
    lblAncestors = findChild<QLabel*>(QStringLiteral("lblAncestors"));
    lblDescendents = findChild<QLabel*>(QStringLiteral("lblDescendents"));
    connect(Tab1, &QTabWidget::currentChanged, this, [this] { UpdateStepButtons(); });
}

QTableWidget* frmScanRelatives::BuildGrid(RelativesGrid grid, QWidget* parent)
{
    const bool selected = grid == RelativesGrid::Selected;
    auto* table = new QTableWidget(0, selected ? 3 : 5, parent);
    table->setObjectName(NumberedName("sggRelatives", Index(grid)));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setTabKeyNavigation(false);
    table->installEventFilter(this);

    QStringList captions = { QStringLiteral("Key"), QStringLiteral("Action") };
    if (!selected)
        captions << QStringLiteral("Gen.");
    captions << QStringLiteral("Record / Subrecord");
    if (!selected)
        captions << QString::fromLatin1(grid == RelativesGrid::Ancestors ? "Required by" : "Dependent on");
    table->setHorizontalHeaderLabels(captions);
    table->setColumnHidden(KeyColumn, true);
    table->setColumnWidth(KeyColumn, Twips(1200));
    table->setColumnWidth(ActionColumn, Twips(855));
    if (!selected) {
        table->setColumnWidth(GenerationColumn, Twips(495));
        table->setColumnWidth(RelatedColumn, Twips(1995));
    }
    table->setColumnWidth(EntryColumn(grid), Twips(selected ? 3495 : 3000));
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setStyleSheet(GridHeadingStyle());
    // The leading indicator column carries no data.
    table->verticalHeader()->setFixedWidth(Twips(330));
    table->verticalHeader()->setStyleSheet(GridHeadingStyle());
    return table;
}

void frmScanRelatives::BuildButtons()
{
    cmdSkip = Button("cmdSkip", QStringLiteral("&Skip"), this);
    cmdPrevious = Button("cmdPrevious", QStringLiteral("&Previous Step"), this);
    cmdNext = Button("cmdNext", QStringLiteral("&Next Step"), this);
    cmdFinish = Button("cmdFinish", QStringLiteral("&Complete Operation"), this);
    cmdCancel = Button("cmdCancel", QStringLiteral("Cancel"), this);
    cmdFinish->setDefault(true);
    for (auto* button : { cmdSkip, cmdPrevious, cmdNext, cmdFinish, cmdCancel })
        DoubleClickGuard::Install(*button);
    connect(cmdSkip, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdSkip_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdCancel_Click(); }); });
    connect(cmdFinish, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdFinish_Click(); }); });
    connect(cmdPrevious, &QPushButton::clicked, this,
        [this] { Tab1->setCurrentIndex(std::max(Tab1->currentIndex() - 1, 0)); });
    connect(cmdNext, &QPushButton::clicked, this,
        [this] { Tab1->setCurrentIndex(std::min(Tab1->currentIndex() + 1, RelativesGridCount - 1)); });
}

// ---- the scan -------------------------------------------------------------------------------------------

void frmScanRelatives::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started_)
        return;
    // The first show starts the scan, once the window is up. Later activations (a switch between
    // applications) must neither start it again nor forget a Cancel.
    started_ = true;
    Cancelled = false;
    if (const auto* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!unloaded_)
                RunHandler([this] { StartRelativesScan(); });
        },
        Qt::QueuedConnection);
}

void frmScanRelatives::StartRelativesScan()
{
    // The fills walk the relatives list, which closing empties: the wizard stays open until they are done.
    const auto running = guard_.Run();
    ShowBusyPage();
    repaint();
    YieldToEventLoop();
    if (guard_.ClosePending())
        return;
    anim1->Open(state_.ProgramFolder, SearchClip);

    IgnoringFailure([this] {
        RelativesSubject subject;
        subject.Marked = state_.DlgMarkedMode;
        subject.WholeType = state_.DlgRecordKey.empty();
        subject.RecordType = state_.DlgExtraText;
        if (!subject.Marked && !subject.WholeType) {
            RecordUnpacker records(*state_.Files);
            const auto& record = state_.Files->Item(state_.DlgFileKey)->RecordView(state_.DlgRecordKey);
            subject.RecordType = record.RecordType;
            subject.ID = record.ID;
            if (!state_.DlgSubrecordKey.empty())
                subject.SubRecordType
                    = records.SubRecordType(state_.DlgFileKey, state_.DlgRecordKey, state_.DlgSubrecordKey);
            if (!state_.Files->LeaveRecordsUnpacked())
                records.PackAll();
        }
        cmdRecordHeading->setText(ShellText(RelativesHeading(operation_, subject)));
    });
    setWindowTitle(QString::fromLatin1(RelativesCaption(operation_, state_.DlgMarkedMode)));

    anim1->Play();
    YieldToEventLoop();
    repaint();
    Scan(operation_.RecurseType, operation_.Operation, true, state_.DlgExtraText);
    if (!ScanReturned())
        return;
    lblInfo2->setText(QString::fromLatin1(FinishedText));
    DoneWaiting();
    if (!ResultsShown)
        ShowRelativesResults();
}

void frmScanRelatives::Scan(
    eesRelativeType direction, EditAction action, bool clear, const std::string& recordType)
{
    reportTurn_.emplace();
    const AtScopeEnd reportsPaced([this] { reportTurn_.reset(); });
    try {
        state_.Files->RecurseRelatives(state_.DlgFileKey, state_.DlgRecordKey, state_.DlgSubrecordKey,
            direction, state_.DlgMarkedMode, action, clear, recordType, this);
    } catch (const std::exception& failure) {
        // What was found up to the failure stays listed and is shown.
        if (!Cancelled)
            ReportHandlerFailure(failure);
    }
}

bool frmScanRelatives::ScanReturned()
{
    if (!Cancelled)
        return true;
    // The wizard closes. The workspace acknowledged the cancel, which asked for that already, unless the
    // scan failed first.
    if (!guard_.ClosePending())
        done(QDialog::Rejected);
    return false;
}

void frmScanRelatives::ShowRelativesResults()
{
    ResultsShown = true;
    ResultsClip = operation_.ResultsClip;
    Tab1->setCurrentIndex(0);
    if (Skipped) {
        ShowSkippedWarning();
        FetchButton(RelativesGrid::Ancestors)->setEnabled(true);
        FetchButton(RelativesGrid::Descendents)->setEnabled(true);
    } else {
        FetchButton(RelativesGrid::Ancestors)->setEnabled(operation_.FetchAncestors);
        FetchButton(RelativesGrid::Descendents)->setEnabled(operation_.FetchDescendents);
    }
    PlayClip(ResultsClip.c_str());
    for (const auto grid : AllGrids) {
        if (guard_.ClosePending())
            return;
        FillRelativesGrid(grid);
    }
    SetActionAllButton(RelativesGrid::Selected, state_.DlgEditAction);
    SetActionAllButton(RelativesGrid::Ancestors, operation_.AncestorsDefault + 1);
    SetActionAllButton(RelativesGrid::Descendents, operation_.DescendantsDefault + 1);
    ActionAllButton(RelativesGrid::Ancestors)->setEnabled(true);
    ActionAllButton(RelativesGrid::Descendents)->setEnabled(true);
    ShowResultsPage();
}

void frmScanRelatives::ShowSkippedWarning()
{
    lblSelected->setText(QString::fromLatin1(SkippedWarning));
    QPalette colours = lblSelected->palette();
    colours.setColor(QPalette::WindowText, BgrColour(WarningColour));
    lblSelected->setPalette(colours);
}

// ---- the grids ------------------------------------------------------------------------------------------

void frmScanRelatives::FillRelativesGrid(RelativesGrid grid)
{
    cmdSkip->hide();
    auto* table = Grid(grid);
    table->setRowCount(0);
    auto& failed = fillFailed_[Index(grid)];
    failed = false;
    try {
        RecordUnpacker records(*state_.Files);
        auto& list = state_.Files->Relatives();
        // The entry in hand is shown, and events handled, as often as the scan's reports are.
        RefreshTurn refreshTurn;
        for (std::int32_t position = 1; position <= list.Count(); ++position) {
            const auto relative = list.Item(position);
            if (refreshTurn.Due()) {
                lblInfo2->setText(QString::fromLatin1(PopulatingText) + ShellText(relative->ID));
                YieldToEventLoop();
            }
            // A close asked for meanwhile waits for the fill; nobody will see the rest.
            if (guard_.ClosePending())
                break;
            records.Unpack(relative->FileKey, relative->RecordKey);
            if (GridOf(*relative) == grid)
                AddRow(grid, *relative, records);
        }
        if (!state_.Files->LeaveRecordsUnpacked())
            records.PackAll();
    } catch (const std::exception& failure) {
        failed = true;
        if (!Cancelled)
            ShowMessage(NumberedErrorText(failure), MsgButtons::OK, MsgIcon::Critical);
    }
    UpdateFinishButton();
    if (table->rowCount() > 0)
        table->setCurrentCell(0, KeyColumn);
}

void frmScanRelatives::AddRow(RelativesGrid grid, const esRelative& relative, RecordUnpacker& records)
{
    const auto id = records.ID(relative.FileKey, relative.RecordKey);
    std::string relatedSubRecordType;
    std::string relatedId;
    if (grid != RelativesGrid::Selected) {
        if (!relative.RelatedSubRecordKey.empty())
            relatedSubRecordType = records.SubRecordType(
                relative.RelatedFileKey, relative.RelatedRecordKey, relative.RelatedSubRecordKey);
        relatedId = records.ID(relative.RelatedFileKey, relative.RelatedRecordKey);
    }
    const auto texts = RowTexts(grid, relative, id, relatedSubRecordType, relatedId);

    auto* table = Grid(grid);
    const int row = table->rowCount();
    table->insertRow(row);
    table->setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    auto* key = new QTableWidgetItem(ShellText(texts.Key));
    key->setData(Qt::UserRole, KeyBytes(texts.Key));
    table->setItem(row, KeyColumn, key);
    table->setItem(row, ActionColumn, new QTableWidgetItem);
    table->setItem(row, EntryColumn(grid), new QTableWidgetItem(ShellText(texts.Entry)));
    if (grid != RelativesGrid::Selected) {
        table->setItem(row, GenerationColumn, new QTableWidgetItem(QString::fromStdString(texts.Generation)));
        table->setItem(row, RelatedColumn, new QTableWidgetItem(ShellText(texts.Related)));
    }
    ShowAction(grid, row, relative.Action);
}

void frmScanRelatives::ShowAction(RelativesGrid grid, int row, std::int32_t action)
{
    auto* cell = Grid(grid)->item(row, ActionColumn);
    cell->setText(QString::fromLatin1(ActionName(action)));
    cell->setData(Qt::UserRole, action);
    cell->setForeground(BgrColour(ActionColour(action)));
}

void frmScanRelatives::SetRowAction(RelativesGrid grid, int row, EditAction action)
{
    const auto key = KeyText(Grid(grid)->item(row, KeyColumn)->data(Qt::UserRole).toByteArray());
    state_.Files->Relatives().Item(key)->Action = action;
    ShowAction(grid, row, action);
}

void frmScanRelatives::Grid_Click(RelativesGrid grid, int row, int column)
{
    // The Selected entries' actions follow the operation and are not changed one by one.
    if (grid == RelativesGrid::Selected || column != ActionColumn || row < 0 || row >= Grid(grid)->rowCount())
        return;
    const auto current = Grid(grid)->item(row, ActionColumn)->data(Qt::UserRole).toInt();
    SetRowAction(grid, row, NextAction(lists_[Index(grid)], current));
}

bool frmScanRelatives::eventFilter(QObject* watched, QEvent* event)
{
    // Space on an action cell cycles it as a click does, for the keyboard.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        for (const auto grid : AllGrids) {
            auto* table = Grid(grid);
            if (watched == table && table->currentColumn() == ActionColumn) {
                RunHandler([&] { Grid_Click(grid, table->currentRow(), table->currentColumn()); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmScanRelatives::SetActionAllButton(RelativesGrid grid, std::int32_t action)
{
    IgnoringFailure([&] {
        const auto offered = ActionForAll(lists_[Index(grid)], action);
        ActionAllButton(grid)->setText(QString::fromLatin1(ActionName(offered)));
        actionAllTag_[Index(grid)] = offered;
    });
}

void frmScanRelatives::cmdActionAll_Click(RelativesGrid grid)
{
    const auto action = actionAllTag_[Index(grid)];
    for (int row = 0; row < Grid(grid)->rowCount(); ++row)
        SetRowAction(grid, row, action);
    SetActionAllButton(grid, action + 1);
}

// ---- pages and buttons ----------------------------------------------------------------------------------

void frmScanRelatives::ShowBusyPage()
{
    Tab1->hide();
    cmdPrevious->hide();
    cmdNext->hide();
    cmdFinish->hide();
    lblback1->show();
    lblBack2->show();
    cmdSkip->show();
}

void frmScanRelatives::ShowResultsPage()
{
    lblback1->hide();
    lblBack2->hide();
    cmdSkip->hide();
    Tab1->show();
    cmdPrevious->show();
    cmdNext->show();
    cmdFinish->show();
    UpdateStepButtons();
    UpdateFinishButton();
}

void frmScanRelatives::UpdateStepButtons()
{
    const int tab = Tab1->currentIndex();
    cmdPrevious->setEnabled(tab > 0);
    cmdNext->setEnabled(tab < RelativesGridCount - 1);
}

void frmScanRelatives::UpdateFinishButton()
{
    // Entries a failed fill left out would still be acted on: the operation waits for a full listing.
    const bool complete
        = std::none_of(fillFailed_.begin(), fillFailed_.end(), [](bool failed) { return failed; });
    cmdFinish->setEnabled(complete);
}

void frmScanRelatives::PlayClip(const char* clip)
{
    anim1->Open(state_.ProgramFolder, clip);
    anim1->Play();
}

void frmScanRelatives::cmdFetch_Click(RelativesGrid grid)
{
    const auto running = guard_.Run();
    PlayClip(SearchClip);
    FetchButton(grid)->setEnabled(false);
    ShowBusyPage();
    lblInfo1->setAlignment(Qt::AlignCenter);
    lblInfo1->setText(QString::fromLatin1(
        grid == RelativesGrid::Ancestors ? FetchingAncestorsText : FetchingDescendentsText));
    Scan(grid == RelativesGrid::Ancestors ? esrAncestor : esrDescendent, EditNone, false, {});
    if (!ScanReturned())
        return;
    FillRelativesGrid(grid);
    if (Skipped)
        ShowSkippedWarning();
    ShowResultsPage();
    DoneWaiting();
    PlayClip(ResultsClip.c_str());
}

void frmScanRelatives::cmdSkip_Click()
{
    Skipped = true;
    state_.Files->CancelProcess(lifetime_.Watch());
}

void frmScanRelatives::cmdCancel_Click()
{
    Cancelled = true;
    state_.Files->CancelProcess(lifetime_.Watch());
}

void frmScanRelatives::cmdFinish_Click()
{
    if (unloaded_)
        return;
    hide();
    {
        const auto running = guard_.Run();
        try {
            state_.Files->ProcessRelatives(
                {}, dynamic_cast<ProgressCallback*>(parentWidget()), state_.Options.ReplaceClipboard);
        } catch (const std::exception& failure) {
            ReportHandlerFailure(failure);
        }
    }
    done(QDialog::Accepted);
}

// ---- progress and closing -------------------------------------------------------------------------------

void frmScanRelatives::Waiting(std::int32_t Percent, const std::string& Action)
{
    if (reportTurn_ && !reportTurn_->Due())
        return;
    Progress1->Waiting(Percent);
    lblInfo2->setText(ShellText(Action));
    lblInfo2->repaint();
    YieldToEventLoop();
}

void frmScanRelatives::DoneWaiting()
{
    Progress1->DoneWaiting();
}

void frmScanRelatives::CallbackCancel()
{
    if (Cancelled && !unloaded_)
        done(QDialog::Rejected);
}

void frmScanRelatives::reject()
{
    RunHandler([this] { cmdCancel_Click(); });
}

void frmScanRelatives::closeEvent(QCloseEvent* event)
{
    // The close box while a scan or a fill runs: it is stopped and the wizard closes once it has returned.
    if (guard_.Running()) {
        if (!guard_.ClosePending())
            guard_.DeferClose(QDialog::Rejected);
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmScanRelatives::done(int result)
{
    if (guard_.Running()) {
        // Asking again would be answered at once when no scan runs, and come back here.
        if (!guard_.ClosePending())
            guard_.DeferClose(result);
        return;
    }
    Form_Unload();
    QDialog::done(result);
}

void frmScanRelatives::Form_Unload() noexcept
{
    if (unloaded_)
        return;
    unloaded_ = true;
    Cancelled = true;
    IgnoringFailure([this] { state_.Files->CancelProcess(lifetime_.Watch()); });
    ResultsShown = false;
    IgnoringFailure([this] { state_.Files->Relatives().clear(); });
    anim1->Stop();
}

QTableWidget* frmScanRelatives::Grid(RelativesGrid grid) const
{
    return sggRelatives[Index(grid)];
}

QPushButton* frmScanRelatives::FetchButton(RelativesGrid grid) const
{
    return cmdFetch[Index(grid)];
}

QPushButton* frmScanRelatives::ActionAllButton(RelativesGrid grid) const
{
    return cmdActionAll[Index(grid)];
}

void ShowScanRelatives(ApplicationState& state, EditAction Operation, bool MarkedEntries,
    const std::string& FileKey, const std::string& RecordKey, const std::string& SubRecordKey,
    const std::string& RecordType, QWidget* owner)
{
    state.DlgFileKey = FileKey;
    state.DlgRecordKey = RecordKey;
    state.DlgSubrecordKey = SubRecordKey;
    state.DlgExtraText = RecordType;
    state.DlgMarkedMode = MarkedEntries;
    state.DlgEditAction = Operation;
    frmScanRelatives dialog(state, owner);
    dialog.exec();
}

} // namespace sorlent
