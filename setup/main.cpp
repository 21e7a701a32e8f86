// The setup program: its one window until it closes.

#include "platform/qt/WindowAccessibility.h"
#include "setup/InstallLocations.h"
#include "setup/SetupDialogs.h"
#include "setup/frmSetup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallisk"));
    sorlent::AnnouncePlainWindows();

    // The executable's own folder serves twice: frmSetup looks below it for the index files, and
    // DefaultInstallFolder combines it with the process environment to choose the folder first
    // shown.
    const QString appPath = QCoreApplication::applicationDirPath();
    tallisk::QtSetupDialogs dialogs;
    tallisk::frmSetup window(
        dialogs, appPath, tallisk::DefaultInstallFolder(appPath, tallisk::SetupEnvironment::FromProcess()));
    window.show();
    // Runs the event loop; it returns when the setup window closes, which ends the program.
    return QApplication::exec();
}
