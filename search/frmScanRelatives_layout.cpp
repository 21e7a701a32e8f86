// The wizard's window: its banner, the tabs with their grids and the buttons, and how they are laid out.
#include "search/frmScanRelatives.h"

#include "app/ApplicationState.h"
#include "app/BgrColour.h"
#include "app/CellKeys.h"
#include "app/ClipPlayer.h"
#include "app/DoubleClickGuard.h"
#include "app/GridHeadingStyle.h"
#include "app/HandlerGuard.h"
#include "app/HeadingButton.h"
#include "app/ProgressStrip.h"
#include "app/Twips.h"
#include "search/frmScanRelatives_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sorlent {

using namespace scan_relatives;

namespace {

// Starting text of lblInfo1 on the busy page; cmdFetch_Click replaces it with the text for the
// direction it fetches.
constexpr const char* BusyExplanation
    = "The system is busy checking if there are other entries required by or dependent on the entries you "
      "selected for deletion, cutting or copying. You may skip this step if you wish but it is strongly "
      "recommended that you allow the process to complete. Safe Editing can be enabled or disabled on the "
      "toolbar or under Edit/Editing Options.";
// Starting text of lblInfo2; the first scan sets it to its finished text once the search returns
// without a cancel.
constexpr const char* BeginningText = "Beginning recursive search...";

// Explanation under the Selected grid; ShowSkippedWarning later writes its warning into this same
// label when the check was skipped.
constexpr const char* SelectedText
    = "A delete, cut or copy operation was requested on the entries shown above. This wizard is appearing "
      "because safe editing mode is turned on. If you wish to delete, cut and copy without assistance, turn "
      "safe editing off in Tools/Options. It is strongly advised that you use safe editing as it is "
      "relatively easy to produce unusable files otherwise.";
// Explanation under the Ancestors grid, paired with that tab through the tabs table in BuildTabs.
constexpr const char* AncestorsText
    = "The entries shown above are entries that your selected entries refer to. If you wish to copy or cut "
      "the selected entry to another file, it probably won't work correctly unless the above entries are "
      "also copied. If you do not wish to copy a listed entry with your original selection, change the "
      "action to 'None' for that entry by clicking in the appropriate column.";
// Explanation under the Descendents grid, paired with that tab through the tabs table in
// BuildTabs.
constexpr const char* DescendentsText
    = "The entries you selected are referred to by the entries listed above. If you cut or delete the "
      "selected entries the entries listed above will be missing information and will not work correctly. "
      "If you do not wish to delete or cut a listed entry with your original selection, change the action "
      "to 'None' for that entry by clicking in the appropriate column.";

/// A label whose text wraps inside a panel with a background of its own.
QLabel* PanelLabel(const char* name, const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    // The object name is how BuildTabs finds the three tab labels again with findChild, so each
    // name must stay distinct.
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    // Plain text stops Qt from treating the text as rich text, so any angle brackets in it show as
    // written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// One distinct object name per tab: for example ("cmdFetch", 2) gives "cmdFetch2".
QString NumberedName(const char* name, int index)
{
    return QString::fromLatin1(name) + QString::number(index);
}

/// The width that shows the name of each of `actions` whole on `button`, in its font and style.
int WidestActionCaption(const QPushButton& button, const ActionList& actions)
{
    // initFrom copies the button's font, palette and state into the option, so the style measures
    // each caption as it would paint this button.
    QStyleOptionButton option;
    option.initFrom(&button);
    int widest = 0;
    // With an empty action list the loop never runs and the width stays 0, which the caller's
    // floor then replaces.
    for (const auto action : actions) {
        option.text = QString::fromLatin1(ActionName(action));
        // TextShowMnemonic measures an '&' in a name as a mnemonic marker rather than as a printed
        // character.
        const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, option.text);
        widest = std::max(
            widest, button.style()->sizeFromContents(QStyle::CT_PushButton, &option, text, &button).width());
    }
    return widest;
}

} // namespace

// The guard is handed cmdCancel_Click, the same handler the Cancel button runs through RunHandler.
frmScanRelatives::frmScanRelatives(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
    , operation_(OperationFor(state.DlgEditAction))
    , guard_(*this, [this] { cmdCancel_Click(); })
{
    setObjectName(QStringLiteral("frmScanRelatives"));
    setWindowTitle(QStringLiteral("Related Records"));
    // A title bar with only a close box, plus a hint that the window is not resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    // lists_ must be filled before BuildTabs, because each tab's action-for-all width is measured
    // from its entry here.
    for (const auto grid : AllGrids)
        lists_[Index(grid)] = GridActions(grid, operation_.Operation);

    // Created before the builders so it is in place when StartRelativesScan later sets its heading
    // text.
    cmdRecordHeading = new HeadingButton("cmdRecordHeading", this);

    // The three builders create every member the layouts below add (Frame1, lblback1, lblBack2,
    // Tab1 and the buttons). They must run first, or null widgets would be added.
    BuildBanner();
    BuildTabs();
    BuildButtons();

    // lblback1 and Tab1 share stretch factor 1 in this column, while lblBack2 keeps its natural
    // height.
    auto* pages = new QVBoxLayout;
    pages->addWidget(lblback1, 1);
    pages->addWidget(lblBack2);
    pages->addWidget(Tab1, 1);
    // The banner has a fixed width, so the pages column takes all the remaining width.
    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame1);
    middle->addLayout(pages, 1);

    // A plain container with zero margins, so the progress strip fills its whole row.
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
    // The stretch pushes Skip to the left edge and the step buttons to the right.
    buttons->addStretch();
    buttons->addWidget(cmdPrevious);
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdFinish);
    buttons->addWidget(cmdCancel);

    // Top to bottom: heading, banner with pages, progress, buttons. Only the middle row stretches.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdRecordHeading);
    layout->addLayout(middle, 1);
    layout->addWidget(picProgress);
    layout->addLayout(buttons);

    // The window first appears in its busy state; StartRelativesScan shows the same page again
    // before it searches.
    ShowBusyPage();
    // The fixed size is set after the layout is built and overrides the layout's own size hint.
    setFixedSize(Twips(11400), Twips(7800));
}

void frmScanRelatives::BuildBanner()
{
    auto* banner = new QFrame(this);
    Frame1 = banner;
    banner->setObjectName(QStringLiteral("Frame1"));
    banner->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Auto-fill makes the frame paint its palette's Window colour; without it the colour set below
    // would not show.
    banner->setAutoFillBackground(true);
    QPalette bannerColours = banner->palette();
    bannerColours.setColor(QPalette::Window, BgrColour(GridHeadingBackColour));
    banner->setPalette(bannerColours);
    anim1 = new ClipPlayer(banner);
    anim1->setObjectName(QStringLiteral("anim1"));
    auto* bannerLayout = new QVBoxLayout(banner);
    // The clip sits at the top centre, and the stretch under it keeps it there however tall the
    // banner is.
    bannerLayout->addWidget(anim1, 0, Qt::AlignTop | Qt::AlignHCenter);
    bannerLayout->addStretch();
    // The fixed width keeps the banner from widening with the pages.
    banner->setFixedWidth(Twips(1800));

    lblback1 = new QFrame(this);
    lblback1->setObjectName(QStringLiteral("lblback1"));
    // Auto-fill lets this panel paint a background of its own behind lblInfo1.
    lblback1->setAutoFillBackground(true);
    lblInfo1 = PanelLabel("lblInfo1", BusyExplanation, lblback1);
    // Top-left while idle; cmdFetch_Click switches it to centred for its fetching text.
    lblInfo1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (new QVBoxLayout(lblback1))->addWidget(lblInfo1);

    lblBack2 = new QFrame(this);
    lblBack2->setObjectName(QStringLiteral("lblBack2"));
    // Auto-fill lets this panel paint a background of its own behind lblInfo2.
    lblBack2->setAutoFillBackground(true);
    lblInfo2 = PanelLabel("lblInfo2", BeginningText, lblBack2);
    (new QVBoxLayout(lblBack2))->addWidget(lblInfo2);
}

void frmScanRelatives::BuildTabs()
{
    Tab1 = new QTabWidget(this);
    Tab1->setObjectName(QStringLiteral("Tab1"));
    // One row per tab, read as tabs[Index(grid)], so the rows must stay in Index order. The
    // Selected row has no fetch caption.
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
    // Each pass builds one page with its action-for-all button, fetch button, grid and
    // explanation, then adds the page as a tab.
    for (const auto grid : AllGrids) {
        const int i = Index(grid);
        const auto& tab = tabs[i];
        auto* page = new QWidget(Tab1);
        // Starts as "No Action" and disabled; ShowRelativesResults sets its caption and enables it
        // for the Ancestors and Descendents tabs.
        cmdActionAll[i] = new QPushButton(QStringLiteral("No Action"), page);
        cmdActionAll[i]->setObjectName(NumberedName("cmdActionAll", i));
        cmdActionAll[i]->setAccessibleName(QStringLiteral("Set every action of this tab"));
        // The button shows each action of its tab in turn, and keeps one width that fits them all.
        cmdActionAll[i]->setFixedWidth(
            std::max(Twips(900), WidestActionCaption(*cmdActionAll[i], lists_[Index(grid)])));
        cmdActionAll[i]->setEnabled(false);
        // A null fetch caption (the Selected tab) gives an empty caption; that button is hidden
        // below anyway.
        cmdFetch[i] = new QPushButton(tab.Fetch ? QString::fromLatin1(tab.Fetch) : QString(), page);
        cmdFetch[i]->setObjectName(NumberedName("cmdFetch", i));
        cmdFetch[i]->setFixedWidth(Twips(7125));
        // Stays disabled until ShowRelativesResults enables it, by the operation's flags or
        // unconditionally when the check was skipped.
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

        // grid is captured by value, so each tab's buttons and grid act on their own tab; every
        // handler goes through RunHandler.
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
    // findChild searches all descendants by object name and finds the labels PanelLabel named in
    // the loop above.
    lblSelected = findChild<QLabel*>(QStringLiteral("lblSelected"));
    lblAncestors = findChild<QLabel*>(QStringLiteral("lblAncestors"));
    lblDescendents = findChild<QLabel*>(QStringLiteral("lblDescendents"));
    // Changing tabs by any means refreshes the step buttons, so Previous and Next match the
    // current tab.
    connect(Tab1, &QTabWidget::currentChanged, this, [this] { UpdateStepButtons(); });
}

QTableWidget* frmScanRelatives::BuildGrid(RelativesGrid grid, QWidget* parent)
{
    const bool selected = grid == RelativesGrid::Selected;
    // Starts with no rows. Selected has 3 columns (Key, Action, Record / Subrecord); the others
    // have 5, adding Gen. and the related column. This matches the column constants.
    auto* table = new QTableWidget(0, selected ? 3 : 5, parent);
    table->setObjectName(NumberedName("sggRelatives", Index(grid)));
    // No edit triggers: an action cell changes only through Grid_Click, by click or by the keys
    // below.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid instead of moving between cells.
    table->setTabKeyNavigation(false);
    // The dialog's eventFilter sees every event of this table.
    table->installEventFilter(this);
    // Space or Enter on an action cell cycles it as a click does, for the keyboard; Enter elsewhere
    // presses Complete Operation. Enter on an action cell that pressed it would carry out an action the
    // user was about to change.
    ActOnCellKeys(
        *table, { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter }, [this, grid](const QModelIndex& cell) {
            // Returning false leaves the key to normal handling, so Enter off the action column
            // reaches the default button.
            if (cell.column() != ActionColumn)
                return false;
            RunHandler([&] { Grid_Click(grid, cell.row(), cell.column()); });
            return true;
        });

    // The captions are built in column order for the column count chosen above; only non-Selected
    // grids get Gen. and the related caption.
    QStringList captions = { QStringLiteral("Key"), QStringLiteral("Action") };
    if (!selected)
        captions << QStringLiteral("Gen.");
    captions << QStringLiteral("Record / Subrecord");
    if (!selected)
        captions << QString::fromLatin1(grid == RelativesGrid::Ancestors ? "Required by" : "Dependent on");
    table->setHorizontalHeaderLabels(captions);
    // The key column keeps a width while hidden.
    table->setColumnHidden(KeyColumn, true);
    table->setColumnWidth(KeyColumn, Twips(1200));
    table->setColumnWidth(ActionColumn, Twips(855));
    if (!selected) {
        table->setColumnWidth(GenerationColumn, Twips(495));
        table->setColumnWidth(RelatedColumn, Twips(1995));
    }
    table->setColumnWidth(EntryColumn(grid), Twips(selected ? 3495 : 3000));
    // The last section takes the spare width: the entry column on Selected, the related column on
    // the other tabs.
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
    // As the default button, Complete Operation is pressed by Enter wherever a focused widget does
    // not take the key.
    cmdFinish->setDefault(true);
    for (auto* button : { cmdSkip, cmdPrevious, cmdNext, cmdFinish, cmdCancel })
        DoubleClickGuard::Install(*button);
    connect(cmdSkip, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdSkip_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdCancel_Click(); }); });
    connect(cmdFinish, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdFinish_Click(); }); });
    // Previous and Next only change the tab, without RunHandler. At tab 0, 0 - 1 = -1 is clamped
    // back to 0.
    connect(cmdPrevious, &QPushButton::clicked, this,
        [this] { Tab1->setCurrentIndex(std::max(Tab1->currentIndex() - 1, 0)); });
    // Clamped to the last tab: with three grids, Next on tab 2 gives min(3, 2) = 2 and stays.
    connect(cmdNext, &QPushButton::clicked, this,
        [this] { Tab1->setCurrentIndex(std::min(Tab1->currentIndex() + 1, RelativesGridCount - 1)); });
}

} // namespace sorlent
