/*
 * Builds the ID index dialog: a grid with one row per data file found in the data folder, whether
 * an index for it exists in the program's indices folder, and a clickable action cell. A click,
 * Space or Enter on an action cell, or a batch button, goes through IndexFile, which indexes a
 * file already open in the workspace in place and hands any other to IndexUnopenedFile to add,
 * load, index and remove again; the grid is then refilled from disk. Progress from the engine
 * arrives through Waiting and DoneWaiting, with StatusPrefix naming the file in front of each step
 * text. While a loaded file is removed again, FileBusy is set and a 100 ms timer reports the
 * workspace's progress action.
 */
#include "shell/frmIndex.h"

#include "app/ApplicationState.h"
#include "app/CellKeys.h"
#include "app/DialogParts.h"
#include "app/HandlerGuard.h"
#include "app/KeyStatusBar.h"
#include "app/ProgressStrip.h"
#include "app/Twips.h"
#include "config/SafeWrite.h"
#include "engine/IdIndexReaders.h"
#include "engine/IndexFileNames.h"
#include "engine/esfile.h"
#include "platform/AtScopeEnd.h"
#include "platform/MessageBoxService.h"
#include "platform/ScopedFlag.h"
#include "shell/DataFolderListing.h"
#include "shell/HeldLoadNotices.h"
#include "shell/frmSupport.h"
#include "workspace/ShellWorkspace.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

// The three batch questions are shown by IndexRows; only a Yes answer starts the batch.
constexpr const char* IndexAllQuestion
    = "Re-index all Files: This may take a long time, especially if you have a lot of plugin files in your "
      "Morrowind data directory. Continue?";
constexpr const char* IndexNotIndexedQuestion
    = "Index all Files without Indices: This may take a long time. Continue?";
constexpr const char* ReIndexQuestion = "Re-index all Indexed Files: This may take a long time. Continue?";

// FillIndexGrid paints the action cell of an indexed row in the first colour and of an unindexed
// row in the second.
const QColor IndexedActionColour(0, 112, 185);
const QColor UnindexedActionColour(0, 0, 255);

} // namespace

// Lays out the grid, the notes and the buttons first, then finds the data folder and fills the
// grid; FillIndexGrid needs the grid and DataFolder_ to exist.
frmIndex::frmIndex(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
{
    setObjectName(QStringLiteral("frmIndex"));
    setWindowTitle(QStringLiteral("ID Index Management"));

    auto* Label6 = Note("Label6", "Plugins in the Morrowind Data Directory", this);
    sggFiles = new QTableWidget(0, 4, this);
    sggFiles->setObjectName(QStringLiteral("sggFiles"));
    sggFiles->setAccessibleName(Label6->text());
    Label6->setBuddy(sggFiles);
    sggFiles->setHorizontalHeaderLabels({ QStringLiteral("Master/Plugin File"), QStringLiteral("Indexed?"),
        QStringLiteral("Action"), QStringLiteral("Path") });
    sggFiles->verticalHeader()->hide();
    // The hidden column carries the full path of each row's file, which the click handlers and
    // IndexRows read back instead of rebuilding it.
    sggFiles->setColumnHidden(Path, true);
    sggFiles->setColumnWidth(File, Twips(3600));
    // Never narrower than its heading.
    sggFiles->setColumnWidth(
        Indexed, std::max(Twips(750), sggFiles->horizontalHeader()->sectionSizeHint(Indexed)));
    sggFiles->setColumnWidth(Action, Twips(1005));
    sggFiles->horizontalHeader()->setStretchLastSection(true);
    sggFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the dialog's buttons; the arrow keys move within the grid.
    sggFiles->setTabKeyNavigation(false);
    sggFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The action cells are the clickable ones: the pointer becomes a hand over them.
    sggFiles->setMouseTracking(true);
    connect(sggFiles, &QTableWidget::cellEntered, this, [this](int, int column) {
        if (column == Action)
            sggFiles->viewport()->setCursor(Qt::PointingHandCursor);
        else
            sggFiles->viewport()->unsetCursor();
    });
    // The click handler itself ignores every column but Action and rows without a file cell.
    connect(sggFiles, &QTableWidget::cellClicked, this,
        [this](int row, int column) { RunHandler([&] { sggFiles_Click(row, column); }); });
    // Space or Enter on an action cell indexes its file as a click does; Enter elsewhere presses OK.
    ActOnCellKeys(
        *sggFiles, { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter }, [this](const QModelIndex& cell) {
            // Returning false leaves the key to the grid and the dialog, so Enter on another
            // column reaches the default OK button.
            if (cell.column() != Action)
                return false;
            const int row = cell.row();
            RunHandler([&] { sggFiles_Click(row, Action); });
            // The grid was filled anew: the keyboard goes on from the row it worked on.
            if (row < sggFiles->rowCount())
                sggFiles->setCurrentCell(row, Action);
            sggFiles->setFocus();
            return true;
        });

    auto* cmdIndexAll = Command("cmdIndexAll", " Index / Re-index &All Files", this);
    auto* cmdReIndexAll = Command("cmdReIndexAll", " &Re-index Indexed Files", this);
    auto* cmdIndexNotIndexed = Command("cmdIndexNotIndexed", " &Index Files without Indices", this);
    cmdSupportFiles = Command("cmdSupportFiles", " Manage &Support Files", this);
    auto* cmdOK = Command("cmdOK", "&OK", this);
    cmdOK->setDefault(true);
    connect(
        cmdIndexAll, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdIndexAll_Click(); }); });
    connect(cmdReIndexAll, &QPushButton::clicked, this,
        [this] { RunHandler([this] { cmdReIndexAll_Click(); }); });
    connect(cmdIndexNotIndexed, &QPushButton::clicked, this,
        [this] { RunHandler([this] { cmdIndexNotIndexed_Click(); }); });
    // The flag is set before accept(), so ShowIndexManager can read it once exec() has returned.
    connect(cmdSupportFiles, &QPushButton::clicked, this, [this] {
        SupportFilesChosen_ = true;
        accept();
    });
    // Escape closes the dialog as OK does (QDialog's reject).
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    Progress1 = new ProgressStrip(this);
    Progress1->setObjectName(QStringLiteral("Progress1"));
    Status1 = new KeyStatusBar(QStringLiteral("Status1Text"), this);
    Status1->setObjectName(QStringLiteral("Status1"));
    timerClosing = new QTimer(this);
    timerClosing->setObjectName(QStringLiteral("timerClosing"));
    // The timer is started only while a loaded file is removed in IndexUnopenedFile, and its ticks
    // report only while FileBusy is set.
    timerClosing->setInterval(100);
    connect(
        timerClosing, &QTimer::timeout, this, [this] { IgnoringFailure([this] { timerClosing_Timer(); }); });

    auto* notes = new QVBoxLayout;
    notes->addWidget(Note("Label1",
        "When you are editing a plugin or save game, the look-up (...) buttons allow you to look up IDs of "
        "records in the file or in its support files.",
        this));
    notes->addWidget(Note("Label2",
        "If an ID  is in a support file, it will not be found unless the support file is loaded into the "
        "editor or an ID index exists for the support file.",
        this));
    notes->addWidget(Note("Label3",
        "Since master files such as Morrowind.esm take long to load and unload, indexing the file is better "
        "for look-up dialogs than actually loading the support file..",
        this));
    notes->addWidget(Note("Label4",
        "However, the \"Go to reference\" button (->) requires  the support file to  be loaded, regardless "
        "of "
        "whether it is indexed.",
        this));
    notes->addWidget(Note("Label5", "Indexing files may take several minutes.", this));
    notes->addStretch();
    for (QPushButton* button : { cmdIndexAll, cmdReIndexAll, cmdIndexNotIndexed, cmdSupportFiles })
        notes->addWidget(button);

    auto* grid = new QVBoxLayout;
    grid->addWidget(Label6);
    grid->addWidget(sggFiles);
    auto* middle = new QHBoxLayout;
    middle->addLayout(grid, 3);
    middle->addLayout(notes, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Progress1, 1);
    bottom->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle);
    layout->addLayout(bottom);
    layout->addWidget(Status1);
    setTabOrder(sggFiles, cmdIndexAll);
    setTabOrder(cmdIndexAll, cmdReIndexAll);
    setTabOrder(cmdReIndexAll, cmdIndexNotIndexed);
    setTabOrder(cmdIndexNotIndexed, cmdSupportFiles);
    setTabOrder(cmdSupportFiles, cmdOK);
    resize(720, 480);

    // DataFolder_ is set here, before FillIndexGrid lists it.
    DataFolder_ = FindDataFolder();
    FillIndexGrid();
}

frmIndex::~frmIndex() = default;

bool frmIndex::HasIndex(const std::string& FileName) const
{
    // Asked afresh for each row at each fill and for each row a batch reaches, so the answer
    // follows what is on disk, not an earlier listing.
    return IdIndexReaders(state_.ProgramFolder / IndicesFolderName).IndexFileExists(FileName);
}

void frmIndex::FillIndexGrid()
{
    // Clearing to zero rows first drops every old item, so no cell of a longer earlier list
    // survives the refill.
    sggFiles->setRowCount(0);
    const std::vector<std::string> names = ListDataFiles(DataFolder_);

    sggFiles->setRowCount(static_cast<int>(names.size()));
    QFont linkFont = sggFiles->font();
    linkFont.setUnderline(true);
    for (int row = 0; row < sggFiles->rowCount(); ++row) {
        const std::string& name = names[static_cast<std::size_t>(row)];
        const bool indexed = HasIndex(name);
        sggFiles->setItem(row, File, ReadOnlyCell(QString::fromStdString(name)));
        sggFiles->setItem(row, Indexed, ReadOnlyCell(indexed ? QStringLiteral("Indexed") : QString()));
        auto* action = ReadOnlyCell(indexed ? QStringLiteral("Re-index File") : QStringLiteral("Index File"));
        action->setForeground(indexed ? IndexedActionColour : UnindexedActionColour);
        action->setFont(linkFont);
        sggFiles->setItem(row, Action, action);
        // The hidden path is the data folder joined with the name, for example folder D and name
        // A.esm give D/A.esm.
        sggFiles->setItem(row, Path, ReadOnlyCell(QString::fromStdString((DataFolder_ / name).string())));
    }
    // A single file is left without a current cell.
    if (sggFiles->rowCount() >= 2)
        sggFiles->setCurrentCell(0, File);
    else
        sggFiles->setCurrentCell(-1, -1);
}

void frmIndex::Waiting(std::int32_t Percent, const std::string& Action)
{
    // The status reads the prefix, ": " and the step, for example prefix A.esm and step Reading
    // give "A.esm: Reading".
    Progress1->Waiting(Percent);
    Status1->TextPanel()->setText(QString::fromStdString(StatusPrefix + ": " + Action));
    // repaint() paints at once; the indexing holds the event loop, so a queued update() would only
    // show after the work ends.
    Status1->TextPanel()->repaint();
}

void frmIndex::DoneWaiting()
{
    Progress1->DoneWaiting();
}

void frmIndex::IndexFile(const std::string& FileName, const std::string& Path)
{
    const DisabledWhile disabled(*this);
    // Every Waiting report during this file names it in the status text.
    StatusPrefix = FileName;
    {
        // The grid shows what was indexed also when the indexing failed.
        const AtScopeFailure shown([this] {
            IgnoringFailure([this] { FillIndexGrid(); });
            Status1->TextPanel()->clear();
        });
        // A file already in the workspace is indexed from its loaded records; any other one is
        // loaded for the purpose by IndexUnopenedFile.
        if (state_.Files->Exists(Path)) {
            const auto file = state_.Files->Item(Path);
            const SafeWriteResult written = file->BuildIndex(this);
            if (written.Error) {
                // The error message names the index file's path, or the index folder when
                // IdIndexPath gives no path.
                const auto index
                    = IdIndexPath(file->IndexFolder, file->FileTitle).value_or(file->IndexFolder);
                ShowMessage(SafeWriteFailureText(index, written), MsgButtons::OK, MsgIcon::Critical);
            }
        } else {
            IndexUnopenedFile(FileName, Path);
        }
    }
    FillIndexGrid();
    Status1->TextPanel()->clear();
}

// Order: the file is added to the workspace, titled, loaded with its notices held, indexed only
// after a full load, removed, and only then are notices or errors shown.
void frmIndex::IndexUnopenedFile(const std::string& FileName, const std::string& Path)
{
    std::shared_ptr<esfile> file;
    HeldLoadNotices notices;
    std::int32_t loaded = esfile::LoadRefused;
    SafeWriteResult written;
    // The entry is released on every path: files loaded here are never left in the workspace.
    const auto release = [&] {
        if (!state_.Files->Exists(Path))
            return;
        StatusPrefix = "Unloading";
        // FileBusy lets the timer's ticks report progress while Remove runs; the AtScopeEnd stops
        // the timer even when Remove fails.
        const ScopedFlag busy(FileBusy);
        {
            timerClosing->start();
            const AtScopeEnd stopped([this] { timerClosing->stop(); });
            state_.Files->Remove(Path);
        }
        DoneWaiting();
    };
    {
        // A failure still shows what the load noticed and releases the entry.
        const AtScopeFailure failed([&] {
            IgnoringFailure([&] { notices.ShowEach(); });
            IgnoringFailure(release);
        });
        {
            const ScopedFlag busy(FileBusy);
            file = state_.Files->Add(Path);
            // Titled before the load, so that the reference index the load writes carries the file's name.
            file->FileTitle = FileName;
            // While holding lives, the load's messages go to notices instead of straight to the
            // user.
            const ScopedMessageService holding(notices);
            loaded = file->LoadFile(Path, true, false, this);
            DoneWaiting();
        }
        // A file read only in part would write an incomplete index over a good one: it keeps its old index.
        if (loaded == esfile::LoadSucceeded)
            written = file->BuildIndex(this);
    }
    // The file leaves the workspace before any message is shown, so no dialog waits with the file
    // still loaded.
    release();

    // A load that did not fully succeed is reported once, combined with the held notices; then no
    // index was written.
    if (loaded != esfile::LoadSucceeded) {
        notices.ShowCombined("The file " + Path + " could not be read completely.",
            "The ID index of " + FileName + " is not built.");
    } else if (written.Error) {
        const auto index = IdIndexPath(file->IndexFolder, FileName).value_or(file->IndexFolder);
        ShowMessage(SafeWriteFailureText(index, written), MsgButtons::OK, MsgIcon::Critical);
    }
}

void frmIndex::timerClosing_Timer()
{
    // A negative percent steps the bar, so each tick shows movement while Remove reports no
    // percentage.
    if (FileBusy)
        Waiting(-1, state_.Files->ProgAction());
}

void frmIndex::sggFiles_Click(int row, int column)
{
    // Ignores clicks outside the rows, on other columns, or on a row without a file cell.
    if (row < 0 || column != Action || !sggFiles->item(row, File))
        return;
    const DisabledWhile disabled(*this);
    IndexFile(
        sggFiles->item(row, File)->text().toStdString(), sggFiles->item(row, Path)->text().toStdString());
}

void frmIndex::IndexRows(std::string_view question, Selection selection)
{
    if (ShowMessage(question, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    const DisabledWhile disabled(*this);
    // The count is taken once, but each IndexFile refills the grid, so the loop also checks the
    // current count and reads each row as the new listing has it.
    const int rows = sggFiles->rowCount();
    for (int row = 0; row < rows && row < sggFiles->rowCount(); ++row) {
        const std::string name = sggFiles->item(row, File)->text().toStdString();
        const std::string path = sggFiles->item(row, Path)->text().toStdString();
        // For example with WithoutIndex, an indexed file gives true != false and is skipped; with
        // WithIndex an unindexed file gives false != true and is skipped; All tests nothing.
        if (selection != Selection::All && HasIndex(name) != (selection == Selection::WithIndex))
            continue;
        IndexFile(name, path);
    }
}

void frmIndex::cmdIndexAll_Click()
{
    IndexRows(IndexAllQuestion, Selection::All);
}

void frmIndex::cmdReIndexAll_Click()
{
    IndexRows(ReIndexQuestion, Selection::WithIndex);
}

void frmIndex::cmdIndexNotIndexed_Click()
{
    IndexRows(IndexNotIndexedQuestion, Selection::WithoutIndex);
}

// The dialog lives in the inner block, so it is destroyed before the support files manager opens.
void ShowIndexManager(ApplicationState& state, QWidget* owner)
{
    bool supportFiles = false;
    {
        frmIndex dialog(state, owner);
        dialog.exec();
        supportFiles = dialog.SupportFilesChosen();
    }
    // The support files manager follows once this dialog is gone, so the two never stack up.
    if (supportFiles)
        ShowSupportFiles(state, owner);
}

} // namespace sorlent
