/*
 * Edits which files each open non-support file depends on, and loads files from the data folder as
 * support files. The constructor lists the data folder's files with their sizes and builds
 * SupportMasterLists over the open files. It then fills the grid and the plugin list; choosing a
 * plugin sets SelectedFileKey, rebuilds the grid without that file and refreshes the Dependency
 * ticks and Loaded cells. Dependency edits go to MasterLists and reach the files only through
 * WriteBack, which runs on OK or on a Yes before the index manager. While a load runs, LoadingFile
 * makes done() refuse to close the dialog.
 */
#include "shell/frmSupport.h"

#include "app/ApplicationState.h"
#include "app/DialogParts.h"
#include "app/HandlerGuard.h"
#include "app/KeyStatusBar.h"
#include "app/ProgressStrip.h"
#include "app/ShellText.h"
#include "app/Twips.h"
#include "engine/esfile.h"
#include "model/TextCompare.h"
#include "platform/AtScopeEnd.h"
#include "platform/MessageBoxService.h"
#include "platform/ScopedFlag.h"
#include "platform/WindowsPath.h"
#include "platform/YieldHook.h"
#include "platform/qt/Windows1252.h"
#include "shell/DataFolderListing.h"
#include "shell/HeldLoadNotices.h"
#include "shell/SupportMasterLists.h"
#include "shell/WaitCursor.h"
#include "shell/frmIndex.h"
#include "shell/frmMain.h"
#include "workspace/ShellWorkspace.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <vector>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

// The cursor handler and sggSupport_Click compare a cell's text with this exact string. As a
// result, cells still showing the lower-case placeholder get no hand cursor and do not load
// anything.
constexpr const char* ClickToLoad = "Click to Load";
/// What a file row says before the first refresh: no file is selected yet, and a click does not load.
constexpr const char* ClickToLoadUnselected = "Click to load";
constexpr const char* SelectedPluginHeading = "Support Files for Selected Plugin";
constexpr const char* PluginHeadingPrefix = "Support Files for ";
constexpr const char* SaveChangesQuestion = "Save Changes?";
constexpr const char* DoneText = "Done";
constexpr std::string_view NotLoaded = "The file is not loaded as a support file.";

const QColor LoadLinkColour(0, 0, 255);

/// A cell that shows a file name or path and holds its exact bytes, which need not be valid text.
QTableWidgetItem* KeyCell(const std::string& name)
{
    // The display text may lose bytes, so the exact name is kept in UserRole. CellKey reads those
    // bytes back, and every key used for a lookup comes from CellKey, not from the cell's text.
    auto* cell = ReadOnlyCell(ShellText(name));
    cell->setData(Qt::UserRole, KeyBytes(name));
    return cell;
}

std::string CellKey(const QTableWidgetItem& cell)
{
    return KeyText(cell.data(Qt::UserRole).toByteArray());
}

/// The file's size in bytes; 0 when it cannot be read or does not fit the 32 bits a header stores.
std::int32_t ReadFileSize(const fs::path& path)
{
    // The limit is 2147483647 bytes. A 3 GB file, or one whose size cannot be read, reports 0.
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error || size > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(size);
}

} // namespace

frmSupport::frmSupport(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
{
    setObjectName(QStringLiteral("frmSupport"));
    setWindowTitle(QStringLiteral("Master/Plugin Support Files"));

    auto* Label1 = Note("Label1",
        "Specify the Morrowind master files and plugins that contain data referred to by the plugins you are "
        "editing.     ",
        this);
    auto* Label2 = Note("Label2", "Loaded Plugins", this);
    lstPlugin = new QListWidget(this);
    lstPlugin->setObjectName(QStringLiteral("lstPlugin"));
    lstPlugin->setAccessibleName(Label2->text());
    lstPlugin->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lstPlugin, &QListWidget::currentRowChanged, this,
        [this] { RunHandler([this] { lstPlugin_Click(); }); });

    Label3 = Note("Label3", SelectedPluginHeading, this);
    sggSupport = new QTableWidget(0, 5, this);
    sggSupport->setObjectName(QStringLiteral("sggSupport"));
    sggSupport->setAccessibleName(Label3->text());
    sggSupport->setHorizontalHeaderLabels(
        { QStringLiteral("Master/Plugin File"), QStringLiteral("Dependency"), QStringLiteral("Loaded"),
            QStringLiteral("Path"), QStringLiteral("Size") });
    sggSupport->verticalHeader()->hide();
    // The hidden Path column holds the key that a load and Exists use, and the hidden Size column
    // holds the value passed to AddMaster.
    sggSupport->setColumnHidden(Path, true);
    sggSupport->setColumnHidden(Size, true);
    sggSupport->setColumnWidth(File, Twips(3420));
    // Never narrower than the heading, nor the link text on one line.
    const int linkWidth = sggSupport->fontMetrics().horizontalAdvance(QLatin1String(ClickToLoad)) + 16;
    sggSupport->setColumnWidth(
        Dependency, std::max(Twips(1005), sggSupport->horizontalHeader()->sectionSizeHint(Dependency)));
    sggSupport->setColumnWidth(Loaded,
        std::max({ Twips(1005), sggSupport->horizontalHeader()->sectionSizeHint(Loaded), linkWidth }));
    sggSupport->horizontalHeader()->setStretchLastSection(true);
    sggSupport->setWordWrap(false);
    sggSupport->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the dialog's buttons; the arrow keys move within the grid.
    sggSupport->setTabKeyNavigation(false);
    sggSupport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The "Click to Load" cells are the clickable ones: the pointer becomes a hand over them.
    sggSupport->setMouseTracking(true);
    // cellEntered is only sent because mouse tracking is on. Any cell other than a "Click to Load"
    // cell clears the cursor again.
    connect(sggSupport, &QTableWidget::cellEntered, this, [this](int row, int column) {
        const QTableWidgetItem* cell = sggSupport->item(row, column);
        if (column == Loaded && cell && cell->text() == QLatin1String(ClickToLoad))
            sggSupport->viewport()->setCursor(Qt::PointingHandCursor);
        else
            sggSupport->viewport()->unsetCursor();
    });
    connect(sggSupport, &QTableWidget::cellClicked, this,
        [this](int row, int column) { RunHandler([&] { sggSupport_Click(row, column); }); });
    // The space bar acts on the current cell as a click does.
    sggSupport->installEventFilter(this);

    auto* Label4 = Note("Label4",
        "The \"Dependency\" column indicates whether the plugin you are editing requires the file listed. "
        "Ticking this column will make the file you are editing dependent or not dependent on the listed "
        "file.",
        this);
    auto* Label5 = Note("Label5",
        "The \"Loaded\" column indicates whether the file is presently loaded and can be referenced by "
        "look-up dialogs and go-to buttons in the editor.",
        this);
    auto* Label6 = Note("Label6",
        "If a support file is indexed, it does not need to be loaded in order for the look-up dialogs to "
        "look "
        "up entries from it.",
        this);

    cmdMarkAll = Command("cmdMarkAll", " Load All &Support Files", this);
    cmdSupportFiles = Command("cmdSupportFiles", " Manage ID &Indices", this);
    cmdCancel = Command("cmdCancel", "&Cancel", this);
    // Cancel stays disabled until ToggleDependency makes the first change, because there is
    // nothing to cancel before that.
    cmdCancel->setEnabled(false);
    cmdOK = Command("cmdOK", "&OK", this);
    cmdOK->setDefault(true);
    connect(cmdMarkAll, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdMarkAll_Click(); }); });
    connect(cmdSupportFiles, &QPushButton::clicked, this,
        [this] { RunHandler([this] { cmdSupportFiles_Click(); }); });
    // Escape closes the dialog as Cancel does (QDialog's reject).
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, [this] { RunHandler([this] { cmdOK_Click(); }); });

    Progress1 = new ProgressStrip(this);
    Progress1->setObjectName(QStringLiteral("Progress1"));
    Status1 = new KeyStatusBar(QStringLiteral("Status1Text"), this);
    Status1->setObjectName(QStringLiteral("Status1"));
    Status1Text = Status1->TextPanel();

    auto* plugins = new QVBoxLayout;
    plugins->addWidget(Label2);
    plugins->addWidget(lstPlugin);
    auto* grid = new QVBoxLayout;
    grid->addWidget(Label3);
    grid->addWidget(sggSupport);
    auto* notes = new QVBoxLayout;
    for (QLabel* label : { Label4, Label5, Label6 })
        notes->addWidget(label);
    notes->addStretch();
    notes->addWidget(cmdMarkAll);
    notes->addWidget(cmdSupportFiles);
    auto* middle = new QHBoxLayout;
    middle->addLayout(plugins, 2);
    middle->addLayout(grid, 4);
    middle->addLayout(notes, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Progress1, 1);
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    layout->addWidget(Status1);
    setTabOrder(lstPlugin, sggSupport);
    setTabOrder(sggSupport, cmdMarkAll);
    setTabOrder(cmdMarkAll, cmdSupportFiles);
    setTabOrder(cmdSupportFiles, cmdCancel);
    setTabOrder(cmdCancel, cmdOK);
    resize(900, 500);

    // MasterLists and DataFiles_ must exist before GetPlugins runs. Selecting the first plugin
    // there triggers lstPlugin_Click, and its refresh reads both of them.
    MasterLists = std::make_unique<SupportMasterLists>(*state_.Files);
    DataFolder_ = FindDataFolder();
    for (auto& name : ListDataFiles(DataFolder_)) {
        const auto size = ReadFileSize(DataFolder_ / name);
        DataFiles_.push_back({ std::move(name), size });
    }
    // SelectedFileKey is still empty here, so no file is left out, and every row shows the
    // placeholder until a plugin is selected.
    FillSupportGrid();
    GetPlugins();
    if (state_.Files->Count() == 0)
        cmdMarkAll->setEnabled(false);
}

frmSupport::~frmSupport() = default;

void frmSupport::FillSupportGrid()
{
    // The current cell is remembered by file name rather than by row. Leaving out a different own
    // file shifts the rows; for example, a file at row 3 can move to row 2.
    const QTableWidgetItem* current = sggSupport->currentItem();
    const std::string currentName
        = current ? CellKey(*sggSupport->item(current->row(), File)) : std::string();
    const int currentColumn = sggSupport->currentColumn();
    // A file can never be its own master: the file whose dependencies the grid shows is not listed.
    const std::string ownName = fs::path(SelectedFileKey).filename().string();
    std::vector<const DataFile*> listed;
    for (const DataFile& file : DataFiles_) {
        if (!EqualsNoCase(file.Name, ownName))
            listed.push_back(&file);
    }
    // Setting the row count to zero first drops every old item before the new rows are made.
    sggSupport->setRowCount(0);
    sggSupport->setRowCount(static_cast<int>(listed.size()));
    for (int row = 0; row < sggSupport->rowCount(); ++row) {
        const auto& [name, size] = *listed[static_cast<std::size_t>(row)];
        const fs::path path = DataFolder_ / name;
        sggSupport->setItem(row, File, KeyCell(name));
        auto* dependency = ReadOnlyCell({});
        dependency->setCheckState(Qt::Unchecked);
        sggSupport->setItem(row, Dependency, dependency);
        sggSupport->setItem(row, Loaded, ReadOnlyCell(QLatin1String(ClickToLoadUnselected)));
        sggSupport->setItem(row, Path, KeyCell(path.string()));
        sggSupport->setItem(row, Size, ReadOnlyCell(QString::number(size)));
    }
    // The file that was current stays current; else a single file is left without a current cell.
    if (const auto kept = std::ranges::find(listed, currentName, &DataFile::Name); kept != listed.end())
        sggSupport->setCurrentCell(static_cast<int>(kept - listed.begin()), currentColumn);
    else if (sggSupport->rowCount() >= 2)
        sggSupport->setCurrentCell(0, File);
    else
        sggSupport->setCurrentCell(-1, -1);
}

// Signals are blocked while the list is cleared and refilled, so lstPlugin_Click does not run once
// for every change. Files are numbered from 1 up to Count().
void frmSupport::GetPlugins()
{
    {
        const QSignalBlocker quiet(lstPlugin);
        lstPlugin->clear();
        const auto count = state_.Files->Count();
        for (std::int32_t position = 1; position <= count; ++position) {
            const auto file = state_.Files->Item(position);
            if (file->IsSupport)
                continue;
            auto* entry = new QListWidgetItem(ShellText(file->FileTitle), lstPlugin);
            // Bound to its file's key: two open files may carry the same title.
            entry->setData(Qt::UserRole, KeyBytes(file->FileName));
        }
    }
    // With no editable file, both controls are disabled and SelectedFileKey stays empty, so
    // ToggleDependency does nothing.
    if (lstPlugin->count() == 0) {
        lstPlugin->setEnabled(false);
        sggSupport->setEnabled(false);
        return;
    }
    // This runs after the blocker has ended, so it triggers lstPlugin_Click. The loop then moves
    // the selection to the state's current file, and each move fills the grid again. If several
    // keys match, the last one wins.
    lstPlugin->setCurrentRow(0);
    for (int row = 1; row < lstPlugin->count(); ++row) {
        if (EqualsNoCase(
                KeyText(lstPlugin->item(row)->data(Qt::UserRole).toByteArray()), state_.CurrentFileKey))
            lstPlugin->setCurrentRow(row);
    }
}

// FillSupportGrid must come before RefreshSupportGrid, because the refresh walks the rows that the
// fill has just made.
void frmSupport::lstPlugin_Click()
{
    const QListWidgetItem* entry = lstPlugin->currentItem();
    if (!entry)
        return;
    Label3->setText(QLatin1String(PluginHeadingPrefix) + entry->text());
    sggSupport->setAccessibleName(Label3->text());
    SelectedFileKey = KeyText(entry->data(Qt::UserRole).toByteArray());
    FillSupportGrid();
    RefreshSupportGrid();
    lstPlugin->setFocus();
}

void frmSupport::RefreshSupportGrid()
{
    const DisabledWhile refreshing(*lstPlugin);
    QFont linkFont = sggSupport->font();
    linkFont.setUnderline(true);
    for (int row = 0; row < sggSupport->rowCount(); ++row) {
        // The Dependency tick is looked up by the name converted to Windows-1252, as header names
        // are stored. The Loaded check instead uses the exact path bytes.
        const std::string name = ToWindows1252(sggSupport->item(row, File)->text());
        sggSupport->item(row, Dependency)
            ->setCheckState(MasterLists->Names(SelectedFileKey, name) ? Qt::Checked : Qt::Unchecked);
        QTableWidgetItem* loaded = sggSupport->item(row, Loaded);
        if (state_.Files->Exists(CellKey(*sggSupport->item(row, Path)))) {
            loaded->setText(QStringLiteral("Loaded"));
            // The grid's own text colour, also when the refresh runs while the dialog is disabled.
            loaded->setData(Qt::ForegroundRole, QVariant());
            loaded->setFont(sggSupport->font());
        } else {
            loaded->setText(QLatin1String(ClickToLoad));
            loaded->setForeground(LoadLinkColour);
            loaded->setFont(linkFont);
        }
    }
}

bool frmSupport::eventFilter(QObject* watched, QEvent* event)
{
    // Space acts on the current cell, and the key press is consumed. With no current cell, the row
    // is -1 and the guard in sggSupport_Click ignores it.
    if (watched == sggSupport && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        RunHandler([this] { sggSupport_Click(sggSupport->currentRow(), sggSupport->currentColumn()); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSupport::sggSupport_Click(int row, int column)
{
    // This guard rejects row -1 and rows without a File cell.
    if (row < 0 || row >= sggSupport->rowCount() || !sggSupport->item(row, File))
        return;
    // The returned result is not needed here, because the refresh that follows shows whether the
    // file is now loaded.
    if (column == Loaded && sggSupport->item(row, Loaded)->text() == QLatin1String(ClickToLoad)) {
        const DisabledWhile grid(*sggSupport);
        const DisabledWhile plugins(*lstPlugin);
        (void)LoadSupportFile(CellKey(*sggSupport->item(row, Path)), CellKey(*sggSupport->item(row, File)));
        RefreshSupportGrid();
    } else if (column == Dependency) {
        ToggleDependency(row);
    }
}

void frmSupport::ToggleDependency(int row)
{
    if (SelectedFileKey.empty())
        return;
    const QString fileName = sggSupport->item(row, File)->text();
    // The conversion fails for any character outside Windows-1252, and then nothing is changed.
    const auto name = ToWindows1252Checked(fileName);
    if (!name) {
        ShowMessage("Error: The name " + fileName.toStdString()
                + " cannot be written into a file header, which holds only Western European characters.",
            MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    cmdCancel->setEnabled(true);
    DependencyChanged = true;
    QTableWidgetItem* tick = sggSupport->item(row, Dependency);
    // The tick's state before the click decides the action: unticked adds the file with the size
    // from the hidden Size column, ticked removes it. The tick is then reset from MasterLists, so
    // it shows what the lists actually hold.
    if (tick->checkState() == Qt::Unchecked)
        MasterLists->AddMaster(SelectedFileKey, *name, sggSupport->item(row, Size)->text().toInt());
    else
        MasterLists->RemoveMaster(SelectedFileKey, *name);
    tick->setCheckState(MasterLists->Names(SelectedFileKey, *name) ? Qt::Checked : Qt::Unchecked);
    // The file counts as changed even when the dialog is then cancelled.
    if (state_.Files->Exists(SelectedFileKey))
        state_.Files->Item(SelectedFileKey)->MarkChanged();
}

// Sets LoadingFile for the whole load, so done() ignores close requests until it returns. Waiting
// puts StatusPrefix in front of each progress message. The result is false only when the file was
// added but did not load.
bool frmSupport::LoadSupportFile(const std::string& Path, const std::string& FileName)
{
    const ScopedFlag loading(LoadingFile);
    // A second command started while the file loads would load or close under this one.
    const DisabledWhile ok(*cmdOK);
    const DisabledWhile cancel(*cmdCancel);
    const DisabledWhile loadAll(*cmdMarkAll);
    const DisabledWhile indices(*cmdSupportFiles);
    StatusPrefix = FileName.empty() ? Path : FileName;
    // The current file is the one loading while it loads; afterwards the editor's own file again.
    const std::string currentFileKey = state_.CurrentFileKey;
    // The previous current file is restored on every exit from this method, including an early
    // one.
    const AtScopeEnd restoreCurrentFile([&] { state_.CurrentFileKey = currentFileKey; });
    state_.CurrentFileKey = Path;

    bool loaded = true;
    if (const auto file = state_.Files->Add(Path)) {
        file->FileTitle = StatusPrefix;
        file->IsSupport = true;
        // A file that could not be read is never left behind as an empty support file.
        const auto drop = [&] {
            if (state_.Files->Exists(Path))
                state_.Files->Remove(Path);
        };
        // While `holding` lives, the load's messages are collected in `notices` instead of being
        // shown. They are shown only after the load has finished.
        HeldLoadNotices notices;
        std::int32_t result = esfile::LoadRefused;
        {
            // A load that fails still shows what it noticed, once the notices are no longer held, and
            // leaves no support file behind.
            const AtScopeFailure failed([&] {
                IgnoringFailure([&] { notices.ShowEach(); });
                IgnoringFailure(drop);
            });
            const ScopedMessageService holding(notices);
            result = file->LoadFile(Path, true, false, this);
        }
        // On success, each held notice is shown. On failure, the half-loaded file is removed, and
        // a missing file shows its own notice. Any other failure shows one combined message made
        // of UnableToLoad, the path, and NotLoaded.
        if (result == esfile::LoadSucceeded) {
            notices.ShowEach();
        } else {
            loaded = false;
            drop();
            // The load's own message names a missing file.
            if (result == esfile::LoadNoFile)
                notices.ShowEach();
            else
                notices.ShowCombined(std::string(UnableToLoad) + Path + ".", NotLoaded);
        }
    }
    // Resets the progress strip after any load attempt, whatever its outcome.
    DoneWaiting();
    Status1Text->setText(QLatin1String(DoneText));
    return loaded;
}

// Loads every master named by any file's header, one after another. A name that does not map into
// the data folder is reported and skipped. A failed load does not stop the loop, and the grid is
// refreshed once at the end.
void frmSupport::cmdMarkAll_Click()
{
    // The dialog stays open also while a message between two files is shown.
    const ScopedFlag loading(LoadingFile);
    const DisabledWhile dialog(*this);
    const DisabledWhile grid(*sggSupport);
    const DisabledWhile plugins(*lstPlugin);
    const WaitCursor waitCursor;
    for (const std::string& name : MasterLists->AllMasters()) {
        // A name from a file header is found in the data folder in any case, and never leads out of it.
        const QString shown = FromWindows1252(name);
        const auto path = MapStoredPath(DataFolder_, shown.toStdString());
        if (!path) {
            ShowMessage(
                "Error: The master file " + shown.toStdString() + " is not a file of the data folder.",
                MsgButtons::OK, MsgIcon::Critical);
            continue;
        }
        (void)LoadSupportFile(path->string(), path->filename().string());
    }
    RefreshSupportGrid();
}

// Only OK writes the lists back to the files; Cancel and Escape leave the headers as they were.
void frmSupport::cmdOK_Click()
{
    MasterLists->WriteBack(*state_.Files);
    accept();
}

// The question is asked only when a dependency was changed, and No discards those edits. The flag
// tells ShowSupportFiles to open the index manager after this dialog is gone.
void frmSupport::cmdSupportFiles_Click()
{
    if (DependencyChanged
        && ShowMessage(SaveChangesQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes)
        MasterLists->WriteBack(*state_.Files);
    IndexManagerChosen_ = true;
    accept();
}

// accept, reject and Escape all end up here. While LoadingFile is set, the call does nothing, so
// the dialog cannot close while Waiting hands control to the event loop in the middle of a load.
void frmSupport::done(int result)
{
    if (LoadingFile)
        return;
    QDialog::done(result);
}

// Progress callback for a loading file. The status text is repainted and the event loop is given a
// turn, so the dialog keeps updating during a long load.
void frmSupport::Waiting(std::int32_t Percent, const std::string& Action)
{
    Progress1->Waiting(Percent);
    Status1Text->setText(ShellText(StatusPrefix + ": " + Action));
    Status1Text->repaint();
    YieldToEventLoop();
}

void frmSupport::DoneWaiting()
{
    Progress1->DoneWaiting();
}

// The dialog lives in an inner scope, so the flag is read before the dialog is destroyed and the
// index manager opens only after it is gone.
void ShowSupportFiles(ApplicationState& state, QWidget* owner)
{
    bool indexManager = false;
    {
        frmSupport dialog(state, owner);
        dialog.exec();
        indexManager = dialog.IndexManagerChosen();
    }
    // Files loaded as support files get their buttons.
    if (auto* main = qobject_cast<frmMain*>(owner))
        IgnoringFailure([main] { main->RefreshFileButtons({}); });
    // The ID index dialog follows once this dialog is gone, so the two never stack up.
    if (indexManager)
        ShowIndexManager(state, owner);
}

} // namespace sorlent
