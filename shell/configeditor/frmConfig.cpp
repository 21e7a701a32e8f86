/*
 * A modal dialog that edits one configuration file as a two-level grid of groups and variables.
 * Menus, toolbar buttons and grid keys all reach RunCommand, which runs the matching handler under
 * RunNumberedHandler. Row edits go through ConfigGridModel over rows_. Files are read into config_
 * and shown by ShowConfig, and saving first rebuilds config_ from rows_. commandRunning_ is held
 * while code moves the current cell, and rows_.ConfigChanged marks unsaved edits for OfferToSave.
 */
#include "shell/configeditor/frmConfig.h"

#include "platform/ScopedFlag.h"

#include "app/ApplicationState.h"
#include "app/KeyStatusBar.h"
#include "config/DefaultCopy.h"
#include "config/MarkIdRequirements.h"
#include "platform/MessageBoxService.h"
#include "shell/configeditor/ConfigGridModel.h"
#include "shell/configeditor/ConfigGridView.h"
#include "shell/configeditor/RunNumberedHandler.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>

namespace sorlent {

namespace {

constexpr const char* DesignedCaption = "Configuration File Editor";
constexpr const char* NewCaption = "New.ini";
constexpr const char* KeysHelp
    = "[Ctrl-Ins] Insert Group  [Ins] Insert Variable  [Del] Delete Group/Variable  [F2] Edit";
constexpr std::string_view SaveQuestion = "Do you wish to save the current configuration before continuing?";
constexpr std::string_view NoSavedVersion = "No saved version to revert to.";
constexpr std::string_view RevertQuestion
    = "Are you sure you wish to revert to the last saved version of this configuration?";
constexpr std::string_view RevertDefaultQuestion
    = "Revert to default (install) settings? This will undo all changes you have made to the configuration "
      "file since installing the editor.";
constexpr std::string_view RevertDefaultCaption = "Confirm File Revert";
constexpr std::string_view MakeDefaultQuestion
    = "Are you SERIOUS? This will make the current configuration file the default. If you have messed up the "
      "format template and make it the default, you will have to re-install to get things working again. You "
      "have been warned :)";
constexpr std::string_view DeleteGroupQuestion
    = "Are you sure you want to delete this group (all variables in the group will be deleted)?";
// A new configuration starts with this one group, so ShowRow(0) has a row to make current and Ins
// has a group to add to.
constexpr std::string_view NewConfigGroup = "NewGroup1";

// Converts between std::string paths and QString with QFile's file-name encoding, used in both
// directions for every path handed to or taken from Qt.
QString LocalPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool Ask(std::string_view question, std::string_view caption = ProgramTitle)
{
    return ShowMessage(question, MsgButtons::YesNo, MsgIcon::Question, caption) == MsgAnswer::Yes;
}

void Tell(std::string_view text, MsgIcon icon = MsgIcon::Warning)
{
    ShowMessage(text, MsgButtons::OK, icon);
}

} // namespace

frmConfig::frmConfig(ApplicationState& state, QWidget* owner)
    : QDialog(owner)
    , state_(state)
{
    setObjectName("frmConfig");
    setWindowTitle(DesignedCaption);
    resize(680, 560);

    model_ = new ConfigGridModel(rows_, this);
    Grid1 = new ConfigGridView(this);
    Grid1->setObjectName("Grid1");
    Grid1->setModel(model_);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::SelectedClicked);
    // Double-click is an edit trigger, so it must not also toggle a group open or closed.
    Grid1->setExpandsOnDoubleClick(false);
    Grid1->setUniformRowHeights(true);
    Grid1->header()->setStretchLastSection(true);
    Grid1->header()->resizeSection(ConfigGridModel::VariableColumn, 240);
    Grid1->header()->setStyleSheet(
        "QHeaderView::section { background-color: rgb(74, 95, 143); color: white; padding: 2px; }");
    // eventFilter takes Ins, Del and Ctrl with Up or Down before the grid handles them.
    Grid1->installEventFilter(this);
    // Clicking a group header, in either column, leaves that group as the only expanded one.
    connect(Grid1, &QTreeView::clicked, this, [this](const QModelIndex& index) { FocusGroup(index); });
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) {
            // Commands that move the current cell hold commandRunning_, so their own ShowRow or
            // ShowIndex is not followed by a collapse of the other groups.
            if (!commandRunning_)
                FocusGroup(current);
        });
    // Both come from inside the grid's commit of an edit; they act once the commit has finished.
    connect(
        model_, &ConfigGridModel::edited, this,
        [this](std::int32_t row) { ShowRow(row, Grid1->currentIndex().column()); }, Qt::QueuedConnection);
    connect(
        model_, &ConfigGridModel::editRefused, this,
        [](ConfigCommit reason) {
            if (reason == ConfigCommit::EmptyGroupNameRefused)
                Tell("A group name cannot be empty. The group keeps its name.");
        },
        Qt::QueuedConnection);

    // One dialog serves both Open and Save; AskFileName sets its mode, file mode and title on
    // every use.
    Dialog1 = new QFileDialog(this);
    Dialog1->setObjectName("Dialog1");
    Dialog1->setOption(QFileDialog::DontUseNativeDialog);
    // Save As asks about replacing a file itself, so that a refusal is known.
    Dialog1->setOption(QFileDialog::DontConfirmOverwrite);
    Dialog1->setNameFilter("Config Files (*.ini)");
    Dialog1->setDefaultSuffix("ini");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // BuildMenus places its bar through layout(), so it must run after the layout above exists.
    BuildMenus();
    BuildToolbar();
    layout->addWidget(Toolbar1);
    layout->addWidget(Grid1, 1);
    auto* Status1 = new KeyStatusBar(QStringLiteral("StatusText"), this);
    Status1->setObjectName("Status1");
    Status1->TextPanel()->setText(KeysHelp);
    Status1->TextPanel()->setToolTip(KeysHelp);
    layout->addWidget(Status1);

    // Loading runs under RunNumberedHandler, so a thrown failure is shown and the dialog still
    // opens.
    RunNumberedHandler([this] {
        // Cleared first, so the OfferToSave inside OpenConfig or NewConfig has nothing to ask
        // about.
        rows_.ConfigChanged = false;
        // A given path skips the file dialog and keeps the title EditConfigFile already set; an
        // empty one starts a new configuration.
        if (!state_.CurrentConfigPath.empty())
            OpenConfig(false, state_.CurrentConfigPath, true);
        else
            NewConfig();
    });
}

frmConfig::~frmConfig() = default;

// ---- Window set-up ---------------------------------------------------------------------------------------

void frmConfig::BuildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    const auto menu = [](auto* parent, const char* name, const char* caption) {
        QMenu* added = parent->addMenu(caption);
        added->setObjectName(name);
        return added;
    };
    const auto item = [this](QMenu* parent, const char* name, const char* caption, ConfigCommand command) {
        auto* action = parent->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    };
    QMenu* mnuFile = menu(bar, "mnuFile", "&File");
    item(mnuFile, "mnuFileNew", "&New", ConfigCommand::New);
    item(mnuFile, "mnuOpen", "&Open", ConfigCommand::Open);
    QMenu* mnuRevertMnu = menu(mnuFile, "mnuRevertMnu", "&Revert");
    item(mnuRevertMnu, "mnuRevert", "To Last &Saved Version", ConfigCommand::Revert);
    mnuRevertMnu->addSeparator();
    item(mnuRevertMnu, "mnuRevertDefault", "To &Default Version", ConfigCommand::RevertDefault);
    mnuFile->addSeparator();
    item(mnuFile, "mnuSave", "&Save", ConfigCommand::Save);
    item(mnuFile, "mnuSaveAs", "Save &As", ConfigCommand::SaveAs);
    mnuFile->addSeparator();
    QMenu* mnuDont = menu(mnuFile, "mnuDont", "Don't click here");
    item(mnuDont, "mnuMakeDefault", "Make this the default (extreme caution advised)",
        ConfigCommand::MakeDefault);
    mnuFile->addSeparator();
    item(mnuFile, "mnuExit", "E&xit", ConfigCommand::Exit);

    QMenu* mnuEdit = menu(bar, "mnuEdit", "&Edit");
    // The keys belong to the grid (they must not act while a cell is edited), so the menus only name them.
    item(mnuEdit, "mnuEditDelete", "&Delete Group/Variable\tDel", ConfigCommand::Delete);
    QMenu* mnuVariable = menu(bar, "mnuVariable", "&Insert");
    item(mnuVariable, "mnuInsertGroup", "Insert &Group\tCtrl+Ins", ConfigCommand::InsertGroup);
    item(mnuVariable, "mnuInsertVar", "&Insert Variable\tIns", ConfigCommand::InsertVariable);
}

void frmConfig::BuildToolbar()
{
    /// A button: its key (objectName), its caption and tool tip, and its command.
    struct Button
    {
        const char* Key;
        const char* Tip;
        ConfigCommand Command;
    };
    static constexpr Button Buttons[] = { { "Open", "Open", ConfigCommand::Open },
        { "Revert", "Revert", ConfigCommand::Revert }, { "Save", "Save", ConfigCommand::Save },
        { "ExpandAll", "Expand All", ConfigCommand::ExpandAll },
        { "CollapseAll", "CollapseAll", ConfigCommand::CollapseAll },
        { "InsertGroup", "Insert Group", ConfigCommand::InsertGroup },
        { "InsertVariable", "Insert Variable", ConfigCommand::InsertVariable },
        { "Delete", "Delete", ConfigCommand::Delete } };
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const Button& each : Buttons) {
        auto* button = Toolbar1->addAction(each.Tip);
        button->setObjectName(each.Key);
        button->setToolTip(each.Tip);
        connect(button, &QAction::triggered, this, [this, command = each.Command] { RunCommand(command); });
    }
}

void frmConfig::RunCommand(ConfigCommand command)
{
    using Handler = void (*)(frmConfig&);
    struct Row
    {
        ConfigCommand Command;
        Handler Run;
    };
    // One row per command, in the order of ConfigCommand.
    static constexpr Row Rows[] = {
        { ConfigCommand::New, [](frmConfig& form) { form.NewConfig(); } },
        { ConfigCommand::Open, [](frmConfig& form) { form.OpenConfig(false, {}, true); } },
        { ConfigCommand::Revert, [](frmConfig& form) { form.OpenConfig(true, {}, true); } },
        { ConfigCommand::RevertDefault, [](frmConfig& form) { form.RevertToDefault(); } },
        { ConfigCommand::Save, [](frmConfig& form) { form.SaveConfig(false); } },
        { ConfigCommand::SaveAs, [](frmConfig& form) { form.SaveConfig(true); } },
        { ConfigCommand::MakeDefault, [](frmConfig& form) { form.MakeDefault(); } },
        { ConfigCommand::Exit, [](frmConfig& form) { form.close(); } },
        { ConfigCommand::ExpandAll, [](frmConfig& form) { form.Grid1->expandAll(); } },
        { ConfigCommand::CollapseAll, [](frmConfig& form) { form.Grid1->collapseAll(); } },
        { ConfigCommand::InsertGroup, [](frmConfig& form) { form.InsertGroup(); } },
        { ConfigCommand::InsertVariable, [](frmConfig& form) { form.InsertVariable(); } },
        { ConfigCommand::Delete, [](frmConfig& form) { form.Delete(); } },
        { ConfigCommand::MoveUp, [](frmConfig& form) { form.MoveEntryUp(); } },
        { ConfigCommand::MoveDown, [](frmConfig& form) { form.MoveEntryDown(); } },
    };
    // Checked at compile time: row i holds command i, so indexing by the enum value reaches its
    // handler, and a command added without a row, or out of order, does not build.
    static_assert(std::size(Rows) == ConfigCommandCount
            && std::ranges::all_of(
                Rows, [](const Row& row) { return &row - Rows == static_cast<std::ptrdiff_t>(row.Command); }),
        "every configuration command needs one row, in the order of ConfigCommand");
    // Every command runs under RunNumberedHandler, so an esError or std::exception thrown by a
    // handler is shown as a message and goes no further.
    RunNumberedHandler([&] { Rows[static_cast<std::size_t>(command)].Run(*this); });
}

// ---- Showing rows ----------------------------------------------------------------------------------------

void frmConfig::ShowConfig()
{
    // Held over the reload and the collapse, whose current-cell changes must not refocus a group.
    ScopedFlag running(commandRunning_);
    model_->Reload(config_);
    // After a reload every group is closed; ShowRow(0) opens only the group of table row 0, and
    // does nothing when the table is empty.
    Grid1->collapseAll();
    ShowRow(0);
}

void frmConfig::ShowRow(std::int32_t row, int column)
{
    ShowIndex(model_->IndexOfRow(row, column));
}

void frmConfig::ShowIndex(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    ScopedFlag running(commandRunning_);
    // The row's parent is its group header, which is opened so the row can be seen before it
    // becomes current.
    Grid1->expand(index.parent());
    Grid1->scrollTo(index);
    Grid1->setCurrentIndex(index);
}

void frmConfig::FocusGroup(const QModelIndex& index)
{
    if (!model_->IsGroupHeader(index))
        return;
    ScopedFlag running(commandRunning_);
    Grid1->collapseAll();
    // The header is expanded through its first-column index, whichever column was clicked.
    Grid1->expand(index.siblingAtColumn(0));
}

// ---- Row commands ----------------------------------------------------------------------------------------

void frmConfig::InsertGroup()
{
    // Held over the insert, so current-cell changes from the model's row signals do not refocus a
    // group.
    ScopedFlag running(commandRunning_);
    const auto row = model_->InsertGroup();
    // Every group is closed, and ShowRow then opens only the new group and makes its name row
    // current.
    Grid1->collapseAll();
    ShowRow(row);
}

void frmConfig::InsertVariable()
{
    const auto current = Grid1->currentIndex();
    // With no current cell there is no group to add to, so Ins does nothing.
    if (!current.isValid())
        return;
    ScopedFlag running(commandRunning_);
    // GroupAt works for a header as well as a row, so Ins on a header adds to that group.
    ShowRow(model_->InsertVariable(model_->GroupAt(current)), ConfigGridModel::VariableColumn);
}

void frmConfig::Delete()
{
    const auto current = Grid1->currentIndex();
    if (!current.isValid())
        return;
    ScopedFlag running(commandRunning_);
    if (model_->IsGroupHeader(current)) {
        const auto group = model_->GroupAt(current);
        // A whole group goes only after the user confirms; the cursor then returns to table row 0.
        if (!Ask(DeleteGroupQuestion))
            return;
        model_->DeleteGroup(group);
        ShowRow(0);
        return;
    }
    // The row shown above an entry is in its group: every group shows its name row first.
    const QPersistentModelIndex above = current.siblingAtRow(current.row() - 1);
    // Delete refuses a group name row; the cursor then stays where it was.
    if (model_->Delete(model_->RowAt(current)))
        ShowIndex(above);
}

void frmConfig::MoveEntryUp()
{
    MoveEntry(MoveDirection::Up);
}

void frmConfig::MoveEntryDown()
{
    MoveEntry(MoveDirection::Down);
}

void frmConfig::MoveEntry(MoveDirection direction)
{
    const auto current = Grid1->currentIndex();
    const auto row = model_->RowAt(current);
    // RowAt is -1 for a header, so Ctrl+Up or Ctrl+Down on a header does nothing.
    if (row < 0)
        return;
    ScopedFlag running(commandRunning_);
    if (model_->MoveEntry(row, direction))
        ShowRow(row, current.column());
}

bool frmConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Grid1 || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
    // While a cell is edited its editor has these keys; one it passes on must not act on rows.
    const bool editing = Grid1->IsEditing();
    std::optional<ConfigCommand> command;
    // Ctrl+Up and Ctrl+Down move an entry, Ins inserts a variable and Ctrl+Ins a group, and Del
    // without Ctrl deletes.
    if (key->key() == Qt::Key_Up && ctrl)
        command = ConfigCommand::MoveUp;
    else if (key->key() == Qt::Key_Down && ctrl)
        command = ConfigCommand::MoveDown;
    else if (key->key() == Qt::Key_Insert)
        command = ctrl ? ConfigCommand::InsertGroup : ConfigCommand::InsertVariable;
    else if (key->key() == Qt::Key_Delete && !ctrl)
        command = ConfigCommand::Delete;
    // Other keys, and these while a cell is edited, go on to the grid, so arrows and text editing
    // keep working.
    if (!command || editing)
        return QDialog::eventFilter(watched, event);
    RunCommand(*command);
    // Consumed, so the grid does not also act on the key, for example moving current on Ctrl+Up.
    return true;
}

// ---- Files -----------------------------------------------------------------------------------------------

std::optional<std::string> frmConfig::AskFileName(FileDialogUse use)
{
    const bool saving = use == FileDialogUse::Save;
    Dialog1->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Dialog1->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    Dialog1->setWindowTitle(saving ? "Save Configuration File" : "Open Configuration File");
    // Save starts on the current file; Open, and Save of an unsaved configuration, start in the
    // program folder with no name chosen.
    if (saving && !state_.CurrentConfigPath.empty()) {
        Dialog1->selectFile(LocalPath(state_.CurrentConfigPath));
    } else {
        Dialog1->setDirectory(LocalPath(state_.ProgramFolder.string()));
        Dialog1->selectFile(QString());
    }
    // The name the dialog accepted; asked for afterwards, a file its lists still select could stand first.
    QString chosen;
    const auto accepted = connect(
        Dialog1, &QFileDialog::fileSelected, this, [&chosen](const QString& file) { chosen = file; });
    const auto result = Dialog1->exec();
    // The lambda holds a reference to the local chosen, so it must not stay connected past this
    // call.
    disconnect(accepted);
    if (result != QDialog::Accepted || chosen.isEmpty())
        return std::nullopt;
    return LocalPath(chosen);
}

bool frmConfig::OfferToSave()
{
    // True means go on: nothing changed, the user declined to save, or the save succeeded. Yes
    // followed by a cancelled Save As dialog gives false, so New, Open or closing stop.
    return !rows_.ConfigChanged || !Ask(SaveQuestion) || SaveConfig(false);
}

void frmConfig::OpenConfig(bool revert, std::string fileName, bool confirm)
{
    // A revert reads the current file again without OfferToSave, dropping the grid's edits.
    if (revert) {
        if (state_.CurrentConfigPath.empty()) {
            Tell(NoSavedVersion, MsgIcon::Information);
            return;
        }
        if (confirm && !Ask(RevertQuestion))
            return;
        fileName = state_.CurrentConfigPath;
    } else {
        if (!OfferToSave())
            return;
        // A name passed in, as by the constructor, skips the dialog and leaves the title as it is.
        if (fileName.empty()) {
            auto chosen = AskFileName(FileDialogUse::Open);
            if (!chosen)
                return;
            fileName = std::move(*chosen);
            state_.CurrentConfigTitle = std::filesystem::path(fileName).filename().string();
        }
    }

    // Set before reading, so the path holds even when the read fails.
    state_.CurrentConfigPath = fileName;
    // A missing file is a new, empty configuration. Any other failure leaves only part of the file in the
    // grid, and saving would replace the file with that part: the user must know.
    if (const auto status = config_.OpenFile(fileName);
        status != ConfigStatus::Ok && status != ConfigStatus::FileNotFound) {
        const auto& read = config_.LastRead();
        // The message gives the status number, the reader's description and the file, then the
        // line number and text when the failure has one.
        std::string text = std::to_string(status) + ":" + read.Description + "\n\n" + fileName;
        if (read.LineNumber > 0)
            text += ", line " + std::to_string(read.LineNumber) + ": " + read.Line;
        Tell(text + "\n\nOnly what was read before the failure is shown. Saving replaces the file with it.");
    }
    editingTemplate_ = IsFormatTemplatePath(fileName);
    ShowConfig();
    setWindowTitle(LocalPath(state_.CurrentConfigTitle));
}

bool frmConfig::WriteConfig(const std::string& fileName)
{
    if (const auto status = config_.Save(fileName, false); status != ConfigStatus::Ok) {
        Tell(std::to_string(status) + ":" + config_.LastSave().Description
                + "\n\nThe configuration was not saved to " + fileName + ".",
            MsgIcon::Critical);
        return false;
    }
    return true;
}

bool frmConfig::SaveConfig(bool saveAs)
{
    // A plain Save with a known path writes there; Save As, or Save with no path yet, asks for a
    // name.
    if (!saveAs && !state_.CurrentConfigPath.empty()) {
        // The grid's rows are written back into config_ first, since the file is saved from
        // config_.
        rows_.RebuildConfig(config_);
        if (editingTemplate_)
            MarkIdRequirements(config_);
        if (!WriteConfig(state_.CurrentConfigPath))
            return false;
        // Cleared before the read-back below, whose OfferToSave would otherwise ask to save again.
        rows_.ConfigChanged = false;
        // Read back, so that the groups the fix-up added are shown.
        if (editingTemplate_)
            OpenConfig(false, state_.CurrentConfigPath, true);
        return true;
    }

    const auto chosen = AskFileName(FileDialogUse::Save);
    if (!chosen)
        return false;
    // An error while checking counts as no file, so the replace question is skipped.
    std::error_code ignored;
    if (std::filesystem::exists(*chosen, ignored)
        && !Ask("Are you sure you want to replace " + *chosen + "?")) {
        Tell("The configuration has not been saved.", MsgIcon::Information);
        return false;
    }
    rows_.RebuildConfig(config_);
    if (!WriteConfig(*chosen))
        return false;
    rows_.ConfigChanged = false;
    // Later plain Saves and reverts use the new file, and its name decides whether it is the
    // template.
    state_.CurrentConfigPath = *chosen;
    editingTemplate_ = IsFormatTemplatePath(*chosen);
    return true;
}

void frmConfig::NewConfig()
{
    if (!OfferToSave())
        return;
    config_.clear();
    setWindowTitle(NewCaption);
    // With no path, the next Save asks for a name and both reverts refuse.
    state_.CurrentConfigPath.clear();
    (void)config_.AddGroup(NewConfigGroup);
    ShowConfig();
}

void frmConfig::RevertToDefault()
{
    if (state_.CurrentConfigPath.empty()) {
        Tell("This configuration has not been saved to a file, so it has no default version.",
            MsgIcon::Information);
        return;
    }
    if (!Ask(RevertDefaultQuestion, RevertDefaultCaption))
        return;
    const auto source = DefaultCopyPath(state_.CurrentConfigPath);
    // The default copy goes over the file first; on failure the file and the grid stay as they
    // were.
    if (const auto failure = CopyFileSafely(source, state_.CurrentConfigPath); !failure.empty()) {
        Tell("The default version could not be restored. " + failure + " Nothing was changed.");
        return;
    }
    // Read again as a revert, which skips OfferToSave, and without a second question since one was
    // asked above.
    OpenConfig(true, {}, false);
}

void frmConfig::MakeDefault()
{
    if (!Ask(MakeDefaultQuestion))
        return;
    // Saved first, so the default copy gets what the grid shows; with no path this asks for a
    // name, and a refused or failed save stops here.
    if (!SaveConfig(false))
        return;
    const auto target = DefaultCopyPath(state_.CurrentConfigPath);
    if (const auto failure = CopyFileSafely(state_.CurrentConfigPath, target); !failure.empty())
        Tell("The configuration was saved, but it could not be made the default. " + failure,
            MsgIcon::Critical);
}

// Exit, Esc and the close button all reach done through reject, so the save question is asked in
// this one place.
void frmConfig::done(int result)
{
    bool close = true;
    // If OfferToSave throws, the message is shown and close stays true, so the dialog still
    // closes.
    RunNumberedHandler([&] { close = OfferToSave(); });
    if (!close)
        return;
    // The editor's file is forgotten and the settings are read again, a failure being shown
    // without stopping the close.
    state_.CurrentConfigPath.clear();
    RunNumberedHandler([this] { (void)state_.LoadSettings(); });
    QDialog::done(result);
}

} // namespace sorlent
