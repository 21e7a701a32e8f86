#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallisk {

class SetupDialogs;

/// The setup program's only window: it shows the editor's program folder, lets the user pick another
/// one, and copies the prepared index files from beside the program into that folder's "Indices". The
/// window has a fixed size and opens centred on the screen; it closes after an install, and closing it
/// ends the program.
class frmSetup final : public QWidget
{
    Q_OBJECT

public:
    /// `appPath`: the setup program's own folder, below which the index files are looked for;
    /// `defaultInstallDir`: the folder first shown in the box.
    frmSetup(
        SetupDialogs& dialogs, QString appPath, const QString& defaultInstallDir, QWidget* parent = nullptr);

private:
    void cmdBrowse_Click();
    void cmdSetup_Click();
    [[nodiscard]] QString ReadInstallDir() const;

    SetupDialogs& dialogs_;
    QString InstallDir;
    QString AppPath;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Location = nullptr;
    QLineEdit* txtInstallDir = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdSetup = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace tallisk
