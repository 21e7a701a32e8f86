#pragma once

#include "platform/ProgressCallback.h"

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <string>

class QPushButton;
class QTableWidget;
class QTimer;

namespace sorlent {

class ApplicationState;
class KeyStatusBar;
class ProgressStrip;

/// The dialog "ID Index Management": lists the master files and plug-ins of the game's data folder with
/// whether each has an ID index, and builds the index of one file (a click on its action cell), of all
/// files, of those with an index or of those without one. A file open in the workspace is indexed in
/// place; any other file is loaded for the purpose and released again. Disabled while a file is indexed.
class frmIndex final : public QDialog, public ProgressCallback
{
    Q_OBJECT

public:
    /// The grid's columns; `Path` (the data folder followed by the file name) is hidden.
    enum Column : int
    {
        File = 0,
        Indexed = 1,
        Action = 2,
        Path = 3
    };

    /// Finds the data folder and lists it. Modal over `owner`.
    frmIndex(ApplicationState& state, QWidget* owner = nullptr);
    ~frmIndex() override;

    /// 0 or more sets the bar (above 100 shows 100), a negative percent steps it; the status shows the
    /// file being worked on, ": " and `Action`. Repaints at once without yielding.
    void Waiting(std::int32_t Percent, const std::string& Action) override;
    /// The bar is shown full, then empty; the status text stays.
    void DoneWaiting() override;

    /// Builds the ID index of the data file `FileName` found at `Path`, then lists the folder again.
    void IndexFile(const std::string& FileName, const std::string& Path);

    /// The batch commands: each asks first, and only Yes indexes the rows that pass its test at the moment
    /// the row is reached.
    void cmdIndexAll_Click();
    void cmdReIndexAll_Click();
    void cmdIndexNotIndexed_Click();

    /// The data folder the dialog lists.
    [[nodiscard]] const std::filesystem::path& DataFolder() const noexcept { return DataFolder_; }

    /// The dialog was closed with " Manage Support Files": the support files manager is to follow.
    [[nodiscard]] bool SupportFilesChosen() const noexcept { return SupportFilesChosen_; }

private:
    enum class Selection
    {
        All,
        WithIndex,
        WithoutIndex
    };

    void FillIndexGrid();
    void IndexUnopenedFile(const std::string& FileName, const std::string& Path);
    void IndexRows(std::string_view question, Selection selection);
    [[nodiscard]] bool HasIndex(const std::string& FileName) const;
    void sggFiles_Click(int row, int column);
    void timerClosing_Timer();

    ApplicationState& state_;
    std::filesystem::path DataFolder_;
    std::string StatusPrefix;
    bool FileBusy = false;
    bool SupportFilesChosen_ = false;

    QTableWidget* sggFiles = nullptr;
    ProgressStrip* Progress1 = nullptr;
    KeyStatusBar* Status1 = nullptr;
    QTimer* timerClosing = nullptr;
    QPushButton* cmdSupportFiles = nullptr;
};

/// Shows the ID index dialog modally over `owner`, and the support files manager after it when it was
/// closed with " Manage Support Files".
void ShowIndexManager(ApplicationState& state, QWidget* owner);

} // namespace sorlent
