#pragma once

#include "platform/ProgressCallback.h"

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace sorlent {

class ApplicationState;
class KeyStatusBar;
class ProgressStrip;
class SupportMasterLists;

/// The dialog "Master/Plugin Support Files": for each open file that is not a support file, which master
/// files and plug-ins of the game's data folder it depends on (the "MAST"/"DATA" pairs of its header), and
/// which of them are loaded. Ticks edit copies of the master lists, which OK writes into the headers; a
/// "Click to Load" cell, or " Load All Support Files" for every master the lists name, opens files as
/// support files. The dialog cannot be closed while a file loads.
class frmSupport final : public QDialog, public ProgressCallback
{
    Q_OBJECT

public:
    /// The grid's columns; `Path` (the data folder followed by the file name) and `Size` (the file's size in
    /// bytes when the grid was filled) are hidden.
    enum Column : int
    {
        File = 0,
        Dependency = 1,
        Loaded = 2,
        Path = 3,
        Size = 4
    };

    /// Reads every open file's master list again, copies the lists, lists the data folder and the open
    /// files, and selects the current file. The grid lists every file of the data folder but the selected
    /// file itself. Modal over `owner`.
    frmSupport(ApplicationState& state, QWidget* owner = nullptr);
    ~frmSupport() override;

    /// 0 or more sets the bar (above 100 shows 100), a negative percent steps it; the status shows the file
    /// being loaded, ": " and `Action`. Then events waiting are handled once.
    void Waiting(std::int32_t Percent, const std::string& Action) override;
    /// The bar is shown full, then empty; the status text stays.
    void DoneWaiting() override;

    /// Closing is refused while a support file loads.
    void done(int result) override;

    /// The dialog was closed with " Manage ID Indices": the ID index dialog is to follow.
    [[nodiscard]] bool IndexManagerChosen() const noexcept { return IndexManagerChosen_; }
    /// The data folder the grid lists.
    [[nodiscard]] const std::filesystem::path& DataFolder() const noexcept { return DataFolder_; }

private:
    void FillSupportGrid();
    void GetPlugins();
    void lstPlugin_Click();
    void RefreshSupportGrid();
    void sggSupport_Click(int row, int column);
    void ToggleDependency(int row);
    bool LoadSupportFile(const std::string& Path, const std::string& FileName);
    void cmdMarkAll_Click();
    void cmdOK_Click();
    void cmdSupportFiles_Click();
    bool eventFilter(QObject* watched, QEvent* event) override;

    ApplicationState& state_;
    std::unique_ptr<SupportMasterLists> MasterLists;
    std::filesystem::path DataFolder_;
    /// A file of the data folder, with its size read once when the dialog opens.
    struct DataFile
    {
        std::string Name;
        std::int32_t Size = 0;
    };
    /// The files of the data folder, in the grid's order.
    std::vector<DataFile> DataFiles_;
    /// The workspace key of the file whose dependencies the grid shows; empty when none is selected.
    std::string SelectedFileKey;
    std::string StatusPrefix;
    bool LoadingFile = false;
    /// A tick was toggled: Cancel is enabled and " Manage ID Indices" asks to save.
    bool DependencyChanged = false;
    bool IndexManagerChosen_ = false;

    QListWidget* lstPlugin = nullptr;
    QLabel* Label3 = nullptr;
    QTableWidget* sggSupport = nullptr;
    QPushButton* cmdMarkAll = nullptr;
    QPushButton* cmdSupportFiles = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
    ProgressStrip* Progress1 = nullptr;
    KeyStatusBar* Status1 = nullptr;
    /// The status bar's text panel.
    QLabel* Status1Text = nullptr;
};

/// Shows the support files manager modally over `owner`, refreshes the owner's file buttons when the owner
/// is the main window, and shows the ID index dialog after it when it was closed with " Manage ID Indices".
void ShowSupportFiles(ApplicationState& state, QWidget* owner);

} // namespace sorlent
