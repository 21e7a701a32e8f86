#include "setup/frmSetup.h"

#include "setup/IndexInstaller.h"
#include "setup/InstallLocations.h"
#include "setup/SetupDialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tallisk {

namespace {

constexpr const char* Caption = "Setup Morrowind Sorlent Editor Index Files";
constexpr const char* Introduction
    = "This setup program installs the optional index files for the Morrowind Sorlent Editor. Index files "
      "are used by the sorlent editor to look up values from master files or parent plugins without having "
      "to load the files themselves, thus reducing the amount of loading and saving time when editing. You "
      "can index/re-index plugins and master files in your install directory at any time by selecting "
      "File/Manage ID Indices from the main Sorlent Editor menu.";
constexpr const char* LocationHint = "If you have installed the Sorlent Editor to a location other than the "
                                     "default please specify the location below.";
constexpr const char* Installing = "Installing index files...";
constexpr const char* PathNotFound = "Specified path not found!";
constexpr const char* StartEditorFirst
    = "The Morrowind Sorlent Editor creates this folder the first time it starts. Start the editor once, "
      "close it, and then run this setup again; or choose the folder where the editor is installed.";
constexpr const char* InstallComplete = "Install complete";

/// The window's width: 4650 twips at 15 twips to the pixel, or about 62 average characters of the
/// window's font where that is wider, so that larger fonts keep the texts readable. Its height follows
/// from the wrapped texts.
constexpr int WindowWidth = 310;
constexpr int WindowWidthInCharacters = 62;

/// Shows the wait cursor while it lives.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

template <typename Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* WrappedLabel(const char* name, const char* text, QWidget* parent)
{
    auto* label = Named(new QLabel(QString::fromLatin1(text), parent), name);
    label->setWordWrap(true);
    return label;
}

/// The final message of an install that did not copy every file.
QString FailureMessage(const InstallReport& report, const QString& installDir)
{
    QString message = QStringLiteral("Error: ") + report.Failures.join(QLatin1Char('\n'));
    if (report.Found > 0) {
        message += QStringLiteral("\n\n%1 of %2 index files were copied to \"%3\".")
                       .arg(report.Copied.size())
                       .arg(report.Found)
                       .arg(WithTrailingSlash(installDir) + QStringLiteral("Indices"));
    }
    return message;
}

} // namespace

frmSetup::frmSetup(SetupDialogs& dialogs, QString appPath, const QString& defaultInstallDir, QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , dialogs_(dialogs)
    , AppPath(std::move(appPath))
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QString::fromLatin1(Caption));

    Label1 = WrappedLabel("Label1", Introduction, this);
    Label2 = WrappedLabel("Label2", LocationHint, this);
    Location = Named(new QLabel(QStringLiteral("Location"), this), "Location");
    txtInstallDir = Named(new QLineEdit(defaultInstallDir, this), "txtInstallDir");
    txtInstallDir->setReadOnly(true);
    Location->setBuddy(txtInstallDir);
    cmdBrowse = Named(new QPushButton(QStringLiteral("..."), this), "cmdBrowse");
    cmdBrowse->setAccessibleName(QStringLiteral("Browse"));
    cmdBrowse->setToolTip(QStringLiteral("Browse for the editor's folder"));
    cmdBrowse->setFixedWidth(cmdBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    cmdSetup = Named(new QPushButton(QStringLiteral("&Install Index Files"), this), "cmdSetup");
    cmdCancel = Named(new QPushButton(QStringLiteral("Do &Not Install Index Files"), this), "cmdCancel");

    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(Location);
    locationRow->addWidget(txtInstallDir, 1);
    locationRow->addWidget(cmdBrowse);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(cmdSetup);
    buttonRow->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addStretch();
    layout->addLayout(locationRow);
    layout->addLayout(buttonRow);

    // Fixed size: the width is given, the height is what the wrapped texts need at that width.
    const int width = std::max(WindowWidth, fontMetrics().averageCharWidth() * WindowWidthInCharacters);
    setFixedSize(width, layout->totalHeightForWidth(width));
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdSetup, &QPushButton::clicked, this, [this] { cmdSetup_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

QString frmSetup::ReadInstallDir() const
{
    return txtInstallDir->text();
}

void frmSetup::cmdBrowse_Click()
{
    // On Cancel the box keeps its text; the box cannot be typed into, so an emptied box would lose the
    // default for the rest of the run.
    const QString chosen = dialogs_.ChooseFolder(this, txtInstallDir->text());
    if (!chosen.isEmpty())
        txtInstallDir->setText(WithTrailingSlash(chosen));
}

void frmSetup::cmdSetup_Click()
{
    InstallDir = ReadInstallDir();
    if (!IndexInstaller::InstallFolderExists(InstallDir)) {
        // The editor makes its folder when it first starts: on a first run the folder is not there yet.
        dialogs_.ShowMessage(this,
            QString::fromLatin1(PathNotFound) + QStringLiteral("\n\n") + InstallDir + QStringLiteral("\n\n")
                + QString::fromLatin1(StartEditorFirst));
        return;
    }

    // The buttons stay disabled: the window closes once the install has been reported.
    cmdSetup->setEnabled(false);
    cmdCancel->setEnabled(false);
    Label1->setText(QString::fromLatin1(Installing));
    Label1->repaint();
    InstallReport report;
    {
        WaitCursor waiting;
        report = IndexInstaller(IndexSourceFolders(AppPath)).Install(InstallDir);
    }
    dialogs_.ShowMessage(
        this, report.Complete() ? QString::fromLatin1(InstallComplete) : FailureMessage(report, InstallDir));
    close();
}

} // namespace tallisk
