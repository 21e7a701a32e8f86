#pragma once

#include "tools/ToolList.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace sorlent {

class ApplicationState;
class Config;
class ProgressStrip;

/// The tool manager "Manage / Scan for Additional Third Party Tools": the Additional Tools in a grid
/// (title edited in place, path located again through its button, category from a drop-down, the
/// document flag shown), Add File, Remove, Remove all, the categories dialog and the scan for the known
/// tools of "Signatures.ini". The grid is a working copy stored into the "Tools" settings in memory when
/// the dialog closes (OK, Esc or the close box), before a scan and before the categories dialog.
class frmManageTools final : public QDialog
{
    Q_OBJECT

public:
    explicit frmManageTools(ApplicationState& state, QWidget* owner = nullptr);
    ~frmManageTools() override;

    /// Asks for a file: the start folder, the preset file and the dialog title. Nothing when cancelled.
    using FileChooser = std::function<std::optional<std::filesystem::path>(
        const std::filesystem::path& folder, const std::filesystem::path& preset, const QString& title)>;
    /// Replaces the file dialog (tests hand in their own).
    FileChooser ChooseFile;
    /// The folders a scan walks (every scannable volume by default).
    std::function<std::vector<std::filesystem::path>()> ScanRoots;

    void cmdOpen_Click();
    void cmdRemove_Click();
    void cmdRemoveALL_Click();
    void cmdScan_Click();
    void cmdCategories_Click();
    /// Locate: a new file for the tool of `row`.
    void LocateFile(int row);

    /// Storing the list on every way out: OK, Esc and the close box.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddToolFile(std::optional<int> row);
    void LoadToolList();
    /// Shows the rows of the list in the grid.
    void ShowRows();
    void TitleEdited(int row, int column);
    void Refuse(ToolEditRefusal refusal, const std::string& text);
    void SetScanning(bool scanning);
    [[nodiscard]] bool Waiting(const std::filesystem::path& folder);

    ApplicationState& state_;
    std::unique_ptr<Config> signatureConfig_;
    ToolList list_;
    std::vector<std::string> categories_;
    bool signaturesRead_ = false; ///< the tool signatures were read when the dialog opened
    bool scanning_ = false;
    bool cancelScan_ = false;
    bool showing_ = false;

    QTableWidget* sggTools = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdRemoveALL = nullptr;
    QPushButton* cmdScan = nullptr;
    QPushButton* cmdCategories = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancelScan = nullptr;
    ProgressStrip* Progress1 = nullptr;
    QLabel* Status1 = nullptr;
};

/// Shows the tool manager modally over `owner` and returns when it has closed.
void ShowManageTools(ApplicationState& state, QWidget* owner);

} // namespace sorlent
