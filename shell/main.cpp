// The editor's executable: start-up, then the main window until it closes.

#include "app/ApplicationState.h"
#include "app/FocusRingStyle.h"
#include "app/WindowsOnScreen.h"
#include "platform/Environment.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtFileOpener.h"
#include "platform/qt/QtMessageBoxService.h"
#include "platform/qt/QtYieldHook.h"
#include "platform/qt/WindowAccessibility.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"
#include "workspace/esFiles.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorlent"));
    sorlent::AnnouncePlainWindows();
    QApplication::setStyle(new sorlent::FocusRingStyle);
    sorlent::KeepWindowsOnScreen();

    // Declared before the window, these live until main returns; the scoped installation keeps
    // `messages` as the message service for that whole time.
    sorlent::QtMessageBoxService messages;
    sorlent::ScopedMessageService installedMessages(messages);
    sorlent::QtYieldHook yieldHook;
    sorlent::QtFileOpener fileOpener;

    // Start-up builds the application state from the executable's folder, the process environment
    // and a new esFiles workspace. The window only borrows the state, and it is destroyed first
    // because it is declared later.
    const auto state = sorlent::Main(sorlent::ExecutableFolder(), sorlent::Environment::FromProcess(),
        std::make_shared<sorlent::esFiles>());
    sorlent::frmMain window(*state);
    window.LoadAndShow();
    return QApplication::exec();
}
