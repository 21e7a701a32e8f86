#pragma once

#include "shell/RecentFileList.h"

#include <QList>
#include <QObject>

#include <cstdint>
#include <string_view>

class QAction;

namespace sorlent {

class frmMain;

/// The recent-files list at the foot of the main window's File menu, above the separator before "E&xit":
/// the menu items `mnuFileRecent`, element 0 a separator that appears with the first entry, elements 1 to
/// 5 the entries, the most recent first. Items are made when the list first needs them and are never
/// removed while the program runs. An entry's command opens its file.
class RecentFilesMenu final : public QObject
{
    Q_OBJECT

public:
    /// The list of `main`, made on first use as a child object of the window.
    [[nodiscard]] static RecentFilesMenu& Of(frmMain& main);

    /// Puts the file at the top of the list (see RecentFileList) and shows the list in the menu; the
    /// application state's RecentFileCount follows.
    void AddRecentFile(std::string_view FileTitle, std::string_view FileName);
    /// Fills the list from the settings group "RecentFiles".
    void LoadRecentFiles();
    /// Writes the list into the settings group "RecentFiles"; the settings file is written afterwards.
    void SaveRecentFiles() const;
    /// The command of entry `Index` (1 is the most recent): opens its file.
    void mnuFileRecent_Click(std::int32_t Index);

    [[nodiscard]] const RecentFileList& List() const noexcept { return list_; }
    /// The menu items, element 0 (the separator) first; empty until the first entry.
    [[nodiscard]] const QList<QAction*>& Items() const noexcept { return items_; }

private:
    explicit RecentFilesMenu(frmMain& main);
    /// Makes the missing items and sets every entry's caption.
    void ShowList();
    [[nodiscard]] QAction* NewItem(std::int32_t index);

    frmMain& main_;
    RecentFileList list_;
    QList<QAction*> items_;
};

} // namespace sorlent
