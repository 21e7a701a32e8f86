#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QRadioButton;
class QPushButton;

namespace sorlent {

class ApplicationState;

/// The dialog "Change File Type": shows the type of the open file named by DlgFileKey as one of four
/// option buttons (master, plug-in, saved game, or "Indeterminate" for any other type) and, on OK, writes
/// the chosen type into the file's header. Cancel and Escape change nothing.
class frmChangeFileType final : public QDialog
{
    Q_OBJECT

public:
    frmChangeFileType(ApplicationState& state, QWidget* owner = nullptr);

    /// Writes the type of the first of optMaster, optPlugin and optSave that is set into the file, which is
    /// then marked as changed, and closes the dialog. The type the file had, and "Indeterminate", write
    /// nothing: the header keeps its bytes and the file is not marked.
    void cmdOK_Click();

private:
    void Form_Load();

    ApplicationState& state_;
    /// The type the file had when the dialog was loaded.
    std::int32_t loadedType_ = -1;

    QRadioButton* optMaster = nullptr;
    QRadioButton* optPlugin = nullptr;
    QRadioButton* optSave = nullptr;
    QRadioButton* optUnknown = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

/// Shows the file-type dialog for the open file `FileKey` (left in DlgFileKey) modally over `owner`.
void ShowChangeFileType(ApplicationState& state, const std::string& FileKey, QWidget* owner);

} // namespace sorlent
