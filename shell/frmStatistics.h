#pragma once

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace sorlent {

class ApplicationState;
class esfile;

/// "Statistics": name, type, size and record count of the file current when the dialog opened, its
/// records per record type and the master files it depends on. A snapshot: the figures do not follow
/// later changes. Modeless, one at a time.
class frmStatistics final : public QDialog
{
    Q_OBJECT

public:
    /// Fills the dialog from the state's current file; `owner` owns the window.
    frmStatistics(ApplicationState& state, QWidget* owner);
    ~frmStatistics() override;

    /// The dialog `owner` already shows, brought to the front, or a new one loaded from the current file.
    static frmStatistics* ShowStatistics(ApplicationState& state, QWidget* owner);

    /// The text of `lblFileType` for a FileType value.
    [[nodiscard]] static QString FileTypeText(int fileType);

    /// Fills the record-type grid: one row per record type, in the order the types were first met.
    void GetCatStatistics();
    /// Fills the dependencies grid: one row per master file, in the header's order.
    void GetSupportFiles();

private:
    QLabel* AddCaption(const QString& caption, int top, int height);
    QLabel* AddValue(const char* name, int top);
    QTableWidget* AddGrid(int index, int top, const QStringList& columns, const std::array<int, 2>& widths);

    std::shared_ptr<esfile> file_;
    QLabel* lblFileName_ = nullptr;
    QLabel* lblFileType_ = nullptr;
    QLabel* lblFileSize_ = nullptr;
    QLabel* lblTotalRecords_ = nullptr;
    std::array<QTableWidget*, 2> sggStats_ {};
    QPushButton* cmdOK_ = nullptr;
};

} // namespace sorlent
