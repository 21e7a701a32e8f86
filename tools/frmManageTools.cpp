/*
 * A dialog for editing the list of additional tools: adding tools by file, relocating them,
 * removing them, managing categories and scanning drives for known tools. The ToolList list_ holds
 * the working copy. ShowRows rebuilds the whole grid from it after each change, and grid edits go
 * back through list_'s setters, which may refuse them. The settings in state_ are written before
 * the categories dialog opens, before a scan (because the scanner appends to them directly), and
 * in done. During a scan the progress callback pumps events, so the Cancel button, the close box
 * or done can set cancelScan_ and stop the walk.
 */
#include "tools/frmManageTools.h"

#include "app/ApplicationState.h"
#include "app/DialogParts.h"
#include "app/HandlerGuard.h"
#include "app/KeyStatusBar.h"
#include "app/ProgressStrip.h"
#include "app/Twips.h"
#include "config/Config.h"
#include "config/ConfigErrorText.h"
#include "config/ProgramFiles.h"
#include "platform/Environment.h"
#include "platform/GameDataPath.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "platform/WinePrefix.h"
#include "tools/ToolDialogButton.h"
#include "tools/ToolScanner.h"
#include "tools/ToolsMenuPlan.h"
#include "tools/frmToolCats.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

// The values double as table column indices and as indices into the widths array; Col0 is a hidden
// column.
enum Column
{
    Col0,
    TitleColumn,
    PathColumn,
    CategoryColumn,
    DocumentColumn,
    ColumnCount
};

QPushButton* Button(const char* name, const char* caption, QStyle::StandardPixmap picture, QWidget* parent)
{
    // Enter belongs to the grid's editing and to OK, never to the other buttons.
    auto* button = ToolDialogButton(name, caption, picture, parent);
    button->setAutoDefault(false);
    return button;
}

QLabel* Label(const char* name, const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

std::optional<fs::path> ChooseWithDialog(
    QWidget* owner, const fs::path& folder, const fs::path& preset, const QString& title)
{
    // The dialog opens at the tool's current path when there is one, otherwise at `folder`.
    const QString start = QString::fromStdString((preset.empty() ? folder : preset).string());
    const QString chosen = QFileDialog::getOpenFileName(owner, title, start,
        QStringLiteral("Executables / Documents (*.exe *.bat *.txt *.rtf *.doc *.pdf *.htm);;All files (*)"));
    // An empty result means the user cancelled the dialog, which gives nothing.
    if (chosen.isEmpty())
        return std::nullopt;
    return fs::path(chosen.toStdString());
}

} // namespace

frmManageTools::frmManageTools(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
    , signatureConfig_(std::make_unique<Config>())
{
    setObjectName(QStringLiteral("frmManageTools"));
    setWindowTitle(QStringLiteral("Manage / Scan for Additional Third Party Tools"));
    // AddToolFile and cmdScan_Click go through these callables rather than calling the file dialog
    // and ToolScanRoots directly.
    ChooseFile = [this](const fs::path& folder, const fs::path& preset, const QString& title) {
        return ChooseWithDialog(this, folder, preset, title);
    };
    ScanRoots = [] { return ToolScanRoots(Environment::FromProcess()); };

    sggTools = new QTableWidget(0, ColumnCount, this);
    sggTools->setObjectName(QStringLiteral("sggTools"));
    sggTools->setAccessibleName(QStringLiteral("Tools"));
    sggTools->setHorizontalHeaderLabels({ QString(), QStringLiteral("Tool Title"), QStringLiteral("Path"),
        QStringLiteral("Category"), QStringLiteral("Doc?") });
    sggTools->setColumnHidden(Col0, true);
    // Widths are in twips, indexed by Column; the entry for Col0 is never read because the loop
    // starts at TitleColumn.
    const int widths[] = { 330, 1500, 3495, 1800, 405 };
    for (int column = TitleColumn; column < ColumnCount; ++column)
        sggTools->setColumnWidth(column, Twips(widths[column]));
    sggTools->horizontalHeader()->setStretchLastSection(true);
    sggTools->verticalHeader()->hide();
    sggTools->setSelectionMode(QAbstractItemView::SingleSelection);
    sggTools->setTabKeyNavigation(false);
    sggTools->setWordWrap(false);

    cmdOpen = Button("cmdOpen", " Add File ...", QStyle::SP_FileIcon, this);
    cmdRemove = Button("cmdRemove", " Remove Selected from List", QStyle::SP_TrashIcon, this);
    cmdRemoveALL = Button("cmdRemoveALL", " Remove ALL from List", QStyle::SP_DialogDiscardButton, this);
    cmdScan = Button("cmdScan", " Scan For Addtional Tools", QStyle::SP_CustomBase, this);
    cmdCategories = Button("cmdCategories", " Manage Tool Categories", QStyle::SP_DirIcon, this);
    cmdOK = Button("cmdOK", "OK", QStyle::SP_DialogOkButton, this);
    cmdOK->setDefault(true);
    cmdCancelScan = Button("cmdCancelScan", "Cancel Scan", QStyle::SP_DialogCancelButton, this);
    // The Cancel button stays hidden until SetScanning(true) shows it.
    cmdCancelScan->setVisible(false);

    auto* PicProgress = new QWidget(this);
    PicProgress->setObjectName(QStringLiteral("PicProgress"));
    Progress1 = new ProgressStrip(PicProgress);
    Progress1->setObjectName(QStringLiteral("Progress1"));
    auto* progressLayout = new QHBoxLayout(PicProgress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(Progress1, 1);
    progressLayout->addWidget(cmdCancelScan);
    auto* statusBar = new KeyStatusBar(QStringLiteral("Status1Text"), this);
    statusBar->setObjectName(QStringLiteral("Status1"));
    // The folder being scanned may be a long path: it is cut at the dialog's edge.
    Status1 = statusBar->TextPanel();

    auto* buttons = new QVBoxLayout;
    for (auto* button : { cmdOpen, cmdRemove, cmdRemoveALL, cmdScan, cmdCategories })
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* middle = new QHBoxLayout;
    middle->addWidget(sggTools, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label("Label1",
        "This is a list of tools developed by other developers and is provided so that you can easily access "
        "them from your Additional Tools menu.",
        this));
    layout->addWidget(Label("Label2",
        "The sorlent editor is packaged with a list of known tools at time of release and can scan for these "
        "if you wish.",
        this));
    layout->addWidget(Label("Label3",
        "The scan function uses filenames and might misreport a program as a Morrowind tool if it has the "
        "same name as a Morrowind tool.",
        this));
    layout->addLayout(middle, 1);
    layout->addWidget(PicProgress);
    layout->addWidget(statusBar);
    resize(760, 480);

    connect(cmdOpen, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOpen_Click(); }); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdRemove_Click(); }); });
    connect(
        cmdRemoveALL, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdRemoveALL_Click(); }); });
    connect(cmdScan, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdScan_Click(); }); });
    connect(cmdCategories, &QPushButton::clicked, this,
        [this] { RunHandler([this] { cmdCategories_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel only raises the flag; the running scan sees it at its next Waiting call.
    connect(cmdCancelScan, &QPushButton::clicked, this, [this] { cancelScan_ = true; });
    // cellChanged also fires for programmatic setItem and setText calls, which is why TitleEdited
    // checks showing_.
    connect(sggTools, &QTableWidget::cellChanged, this, &frmManageTools::TitleEdited);

    // The read result is kept rather than reported here; a scan reports a failed read when it is
    // asked for.
    signaturesRead_ = signatureConfig_->OpenFile((state_.ProgramFolder / SignaturesFileName).string()) == 0;
    // Categories are read before the rows are shown, because ShowRows fills each category combo
    // from categories_.
    categories_ = ToolList::FillCategoryList(*state_.AppSettings);
    LoadToolList();
    sggTools->setFocus();
}

frmManageTools::~frmManageTools() = default;

void frmManageTools::LoadToolList()
{
    list_.LoadToolList(*state_.AppSettings);
    ShowRows();
}

void frmManageTools::ShowRows()
{
    // showing_ stays set for the whole rebuild, so the cellChanged signals raised by setItem do
    // not reach SetTitle.
    showing_ = true;
    // Clearing the rows first discards the old items and cell widgets, including their buttons and
    // combos, before new ones are made.
    sggTools->setRowCount(0);
    const auto& rows = list_.Rows();
    sggTools->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const ToolRow& tool = rows[static_cast<std::size_t>(row)];
        sggTools->setItem(row, TitleColumn, new QTableWidgetItem(QString::fromStdString(tool.Title)));

        auto* path = new QTableWidgetItem(QString::fromStdString(tool.Path));
        // The path is not editable in place; it changes only through the locate button.
        path->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        sggTools->setItem(row, PathColumn, path);
        // The cell's text shows through the transparent holder; the button sits at its right end.
        auto* holder = new QWidget;
        auto* holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addStretch();
        auto* locate = new QToolButton(holder);
        locate->setText(QStringLiteral("..."));
        locate->setObjectName(QStringLiteral("cmdLocate"));
        locate->setAccessibleName(QStringLiteral("Locate the file of ") + QString::fromStdString(tool.Title));
        holderLayout->addWidget(locate);
        // `row` is captured by value; it stays correct because every change to the row order is
        // followed by a full ShowRows.
        connect(locate, &QToolButton::clicked, this,
            [this, row] { RunHandler([this, row] { LocateFile(row); }); });
        sggTools->setCellWidget(row, PathColumn, holder);

        // The combo covers this text item, which still keeps the category text in the cell itself.
        sggTools->setItem(row, CategoryColumn, new QTableWidgetItem(QString::fromStdString(tool.Category)));
        auto* category = new QComboBox;
        category->setAccessibleName(QStringLiteral("Category of ") + QString::fromStdString(tool.Title));
        for (const auto& name : categories_)
            category->addItem(QString::fromStdString(name));
        // MatchFixedString matches without regard to case. A category missing from the list is
        // appended so that the combo never ends up with no current item.
        if (category->findText(QString::fromStdString(tool.Category), Qt::MatchFixedString) < 0)
            category->addItem(QString::fromStdString(tool.Category));
        category->setCurrentIndex(
            category->findText(QString::fromStdString(tool.Category), Qt::MatchFixedString));
        // Connected after the initial selection, so setting up the combo does not call
        // SetCategory.
        connect(category, &QComboBox::currentTextChanged, this, [this, row](const QString& text) {
            const auto refusal = list_.SetCategory(static_cast<std::size_t>(row), text.toStdString());
            // The cell text is updated only when list_ accepts the new category.
            if (refusal == ToolEditRefusal::None && sggTools->item(row, CategoryColumn))
                sggTools->item(row, CategoryColumn)->setText(text);
        });
        sggTools->setCellWidget(row, CategoryColumn, category);

        auto* document = new QTableWidgetItem;
        document->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The check box is display only; the flag changes through Locate, which sets it from the
        // chosen file.
        document->setCheckState(tool.IsDocument ? Qt::Checked : Qt::Unchecked);
        sggTools->setItem(row, DocumentColumn, document);
    }
    showing_ = false;
}

void frmManageTools::TitleEdited(int row, int column)
{
    if (showing_ || column != TitleColumn)
        return;
    // The title is taken before any restore, so the refusal message names the text the user typed.
    const std::string title = sggTools->item(row, column)->text().toStdString();
    const auto refusal = list_.SetTitle(static_cast<std::size_t>(row), title);
    if (refusal == ToolEditRefusal::None)
        return;
    // The stored title is written back under showing_, so this restore does not re-enter
    // TitleEdited.
    showing_ = true;
    sggTools->item(row, column)
        ->setText(QString::fromStdString(list_.Rows()[static_cast<std::size_t>(row)].Title));
    showing_ = false;
    Refuse(refusal, title);
}

void frmManageTools::Refuse(ToolEditRefusal refusal, const std::string& text)
{
    // NoRow is dropped without a message: it can only come from a row index the grid no longer
    // has.
    if (refusal != ToolEditRefusal::None && refusal != ToolEditRefusal::NoRow)
        ShowMessage(ToolEditRefusalText(refusal, text), MsgButtons::OK, MsgIcon::Warning);
}

void frmManageTools::cmdOpen_Click()
{
    AddToolFile(std::nullopt);
}

void frmManageTools::LocateFile(int row)
{
    AddToolFile(row);
}

void frmManageTools::AddToolFile(std::optional<int> row)
{
    // A row index outside the list, for example from a stale button, is ignored.
    if (row && (*row < 0 || *row >= static_cast<int>(list_.Rows().size())))
        return;
    const std::string current = row ? list_.Rows()[static_cast<std::size_t>(*row)].Path : std::string();
    fs::path folder;
    // A start folder is worked out only when there is no current path, from the game install
    // folder found in the Wine prefix's registry.
    if (current.empty()) {
        const auto environment = Environment::FromProcess();
        folder = GameInstallFolder(Registry(WinePrefixFolder(environment)));
    }
    const QString title = row ? QStringLiteral("Locate executable/document file for tool: ")
            + QString::fromStdString(list_.Rows()[static_cast<std::size_t>(*row)].Title)
                              : QString();
    const auto chosen = ChooseFile(folder, current, title);
    if (!chosen)
        return;
    const auto refusal = row ? list_.Locate(static_cast<std::size_t>(*row), *chosen) : list_.AddFile(*chosen);
    if (refusal != ToolEditRefusal::None) {
        Refuse(
            refusal, refusal == ToolEditRefusal::DuplicateTitle ? chosen->stem().string() : chosen->string());
        return;
    }
    ShowRows();
}

void frmManageTools::cmdRemove_Click()
{
    const int row = sggTools->currentRow();
    if (row < 0 || row >= static_cast<int>(list_.Rows().size()))
        return;
    if (ShowMessage(
            "Are you sure you want to remove " + list_.Rows()[static_cast<std::size_t>(row)].Title + "?",
            MsgButtons::YesNo, MsgIcon::Question)
        != MsgAnswer::Yes)
        return;
    list_.Remove(static_cast<std::size_t>(row));
    ShowRows();
}

void frmManageTools::cmdRemoveALL_Click()
{
    // Nothing happens unless some row is current, which also covers an empty grid.
    if (sggTools->currentRow() < 0)
        return;
    if (ShowMessage(
            "Are you sure you want to remove all tools from the list?", MsgButtons::YesNo, MsgIcon::Question)
        != MsgAnswer::Yes)
        return;
    list_.RemoveAll();
    ShowRows();
}

void frmManageTools::cmdCategories_Click()
{
    // Saving first lets the categories dialog see the current rows. The categories and rows are
    // reloaded afterwards, and LoadToolList resets any category that no longer exists to Root.
    list_.SaveToolList(*state_.AppSettings);
    (void)ShowToolCats(state_, this);
    categories_ = ToolList::FillCategoryList(*state_.AppSettings);
    LoadToolList();
}

void frmManageTools::SetScanning(bool scanning)
{
    scanning_ = scanning;
    // The cancel flag is cleared both when a scan starts and when it ends, so an old cancel never
    // stops the next scan.
    cancelScan_ = false;
    // OK is disabled along with the rest; done also refuses to finish while scanning_ is set.
    for (QWidget* control : std::initializer_list<QWidget*> {
             sggTools, cmdOpen, cmdRemove, cmdRemoveALL, cmdScan, cmdCategories, cmdOK })
        control->setEnabled(!scanning);
    cmdCancelScan->setVisible(scanning);
    if (scanning)
        cmdCancelScan->setFocus();
}

bool frmManageTools::Waiting(const fs::path& folder)
{
    Progress1->Waiting(-1);
    Status1->setText(QStringLiteral("Scanning ") + QString::fromStdString(folder.string()));
    // The scan runs on this thread, so pumping events here is what lets clicks on Cancel or the
    // close box reach the dialog.
    QCoreApplication::processEvents();
    return !cancelScan_;
}

void frmManageTools::cmdScan_Click()
{
    if (ShowMessage("This operation will scan all your drives for other Morrowind editing tools and add them "
                    "to your Additional Tools menu. If you have a large number of folders on drives, it can "
                    "take a little while. Continue?",
            MsgButtons::YesNo, MsgIcon::Question)
        != MsgAnswer::Yes)
        return;
    // Without the signatures a scan could recognise no tool: it would search every drive for nothing.
    if (!signaturesRead_) {
        ShowMessage(
            ConfigErrorText("The tool signatures could not be read, so a scan cannot recognise any tool.",
                signatureConfig_->LastRead()),
            MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    SetScanning(true);
    // The scanner reads and appends to AppSettings, so the working copy is saved first; tools
    // already listed are then not added again, and LoadToolList reads the new hits back.
    list_.SaveToolList(*state_.AppSettings);
    ToolScanner scanner(*state_.AppSettings, ReadToolSignatures(*signatureConfig_),
        [this](const fs::path& folder) { return Waiting(folder); });
    for (const auto& root : ScanRoots()) {
        // A false result means the scan was cancelled, so the remaining roots are skipped.
        if (!scanner.ScanFolder(root))
            break;
    }
    LoadToolList();
    Progress1->DoneWaiting();
    Status1->clear();
    SetScanning(false);
}

void frmManageTools::closeEvent(QCloseEvent* event)
{
    if (scanning_) {
        // The close box during a scan cancels the scan; the dialog closes by its OK afterwards.
        cancelScan_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmManageTools::done(int result)
{
    // A done call during a scan, for example from Escape or reject, only cancels the scan and
    // leaves the dialog open.
    if (scanning_) {
        cancelScan_ = true;
        return;
    }
    // This runs for every result, Cancel included. Rows with unknown categories are stored as Root
    // before the save.
    list_.ResetUnknownCategories(*state_.AppSettings);
    list_.SaveToolList(*state_.AppSettings);
    QDialog::done(result);
}

void ShowManageTools(ApplicationState& state, QWidget* owner)
{
    frmManageTools dialog(state, owner);
    dialog.exec();
}

} // namespace sorlent
