#pragma once

#include "config/Config.h"
#include "config/ConfigGridRows.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class QAction;
class QFileDialog;
class QMenu;
class QModelIndex;
class QToolBar;

namespace sorlent {

class ApplicationState;
class ConfigGridModel;
class ConfigGridView;

/// A command of the configuration editor, run by its menu items, its tool-bar buttons and the grid's keys.
enum class ConfigCommand
{
    New,
    Open,
    Revert,
    RevertDefault,
    Save,
    SaveAs,
    MakeDefault,
    Exit,
    ExpandAll,
    CollapseAll,
    InsertGroup,
    InsertVariable,
    Delete,
    MoveUp,
    MoveDown ///< stays the last: ConfigCommandCount counts up to it
};

inline constexpr std::size_t ConfigCommandCount = static_cast<std::size_t>(ConfigCommand::MoveDown) + 1;

/// The configuration editor: one configuration file (the format template above all) shown as a grid of
/// groups with their instructions and variables, edited in place, and written back. It works on a Config
/// of its own, never on the program's template or settings; the row table between the file and the grid
/// is ConfigGridRows.
///
/// The file it opens first is `CurrentConfigPath` of the application state (a new configuration when that
/// is empty). Closing it asks to save unsaved edits, empties `CurrentConfigPath` and reloads the settings,
/// so that edits of the settings file take effect at once. Controls carry their names as object names
/// (`Grid1`, `Toolbar1`, `Dialog1`, `mnuSave`, ...).
class frmConfig final : public QDialog
{
    Q_OBJECT

public:
    explicit frmConfig(ApplicationState& state, QWidget* owner = nullptr);
    ~frmConfig() override;

    /// The row table the grid shows.
    [[nodiscard]] const ConfigGridRows& Rows() const noexcept { return rows_; }
    /// The file name, upper-cased, ends with "ESTEMPLATE.INI": a plain save applies the template fix-up.
    [[nodiscard]] bool EditingTemplate() const noexcept { return editingTemplate_; }

    // ---- File commands ------------------------------------------------------------------------------------

    /// Opens `fileName`, or the file chosen in the open dialog when it is empty, or with `revert` reads the
    /// current file again (asking first when `confirm`). Unsaved edits are offered for saving first, except
    /// on a revert; a save that does not happen stops the open.
    void OpenConfig(bool revert, std::string fileName, bool confirm);
    /// Rebuilds the configuration from the rows and writes it: to the current file (with the template
    /// fix-up and a reopen when editing the template), or, for `saveAs` or a configuration without a file,
    /// to the file chosen in the save dialog. Returns whether it was written; a failed or refused write is
    /// reported and leaves the edits marked as unsaved.
    bool SaveConfig(bool saveAs);
    /// Starts a new configuration holding the group "NewGroup1".
    void NewConfig();
    /// Copies the default (".def") copy over the current file and reads it again.
    void RevertToDefault();
    /// Saves, then copies the current file over its default (".def") copy.
    void MakeDefault();

    // ---- Row commands, on the grid's current row ----------------------------------------------------------

    void InsertGroup();
    void InsertVariable();
    /// Deletes the current entry at once, or the current group (header row) after a question.
    void Delete();
    void MoveEntryUp();
    void MoveEntryDown();

    /// Runs a command as its menu item, button or key does; a failure is shown in a message box.
    void RunCommand(ConfigCommand command);

protected:
    /// Closing, by any means: offers to save unsaved edits, then empties `CurrentConfigPath` and reloads
    /// the settings. The window stays open only when the user chose to save and the save did not happen.
    void done(int result) override;
    /// The grid's keys: Ctrl+Up and Ctrl+Down move the current entry; Ins, Ctrl+Ins and Del insert and
    /// delete while no cell is being edited.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class FileDialogUse
    {
        Open,
        Save
    };

    void BuildMenus();
    void BuildToolbar();
    /// Fills the rows from the configuration and makes the first row current.
    void ShowConfig();
    /// Makes a table row current: expands its group and scrolls it into view.
    void ShowRow(std::int32_t row, int column = 0);
    void ShowIndex(const QModelIndex& index);
    /// A click on a group header, or the current cell moving onto one: only that group stays expanded.
    void FocusGroup(const QModelIndex& index);
    void MoveEntry(MoveDirection direction);
    /// The file chosen in `Dialog1`, as a local path; none when the dialog was cancelled.
    std::optional<std::string> AskFileName(FileDialogUse use);
    /// Writes the configuration to `fileName`; a failure is reported.
    bool WriteConfig(const std::string& fileName);
    /// Asks to save unsaved edits: true when the caller may go on (no edits, answer No, or saved).
    bool OfferToSave();

    ApplicationState& state_;
    Config config_;
    ConfigGridRows rows_;
    bool editingTemplate_ = false;
    /// Set while a command moves the current row itself, so that it does not count as the user's move.
    bool commandRunning_ = false;

    ConfigGridModel* model_ = nullptr;
    ConfigGridView* Grid1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QFileDialog* Dialog1 = nullptr;
};

} // namespace sorlent
