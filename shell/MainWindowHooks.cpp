#include "shell/MainWindowHooks.h"

#include "shell/PlaceholderPage.h"

namespace sorlent {

void MainWindowHooks::ShowSplash(frmMain&) { }

void MainWindowHooks::LoadRecentFiles(frmMain&) { }

void MainWindowHooks::BuildToolsMenu(frmMain&) { }

QWidget* MainWindowHooks::CreatePage(frmMain&, int page, QWidget* parent)
{
    if (page == CreditsPageIndex)
        return new PlaceholderPage(QStringLiteral("frmComingSoon"), Qt::black, parent);
    return new PlaceholderPage(QStringLiteral("frmLowLevelEdit"), Qt::white, parent);
}

void MainWindowHooks::CloseOpenFile(frmMain&, const std::string&, bool) { }

void MainWindowHooks::SaveRecentFiles(frmMain&) { }

} // namespace sorlent
