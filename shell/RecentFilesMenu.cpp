/*
 * Links a RecentFileList to QAction items in the main window's File menu. There is one object per
 * window, found again as its direct child. Changes go to the list first, then ShowList grows the
 * items and rewrites every caption and tooltip. An entry's trigger runs mnuFileRecent_Click
 * through RunHandler with the entry's index.
 */
#include "shell/RecentFilesMenu.h"

#include "app/ApplicationState.h"
#include "app/HandlerGuard.h"
#include "app/ShellText.h"
#include "shell/OpenFiles.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QMenu>

namespace sorlent {

namespace {

const QString ItemName = QStringLiteral("mnuFileRecent");

} // namespace

RecentFilesMenu& RecentFilesMenu::Of(frmMain& main)
{
    // Only direct children are searched. The new object has the window as its QObject parent, so
    // later calls find it.
    if (auto* menu = main.findChild<RecentFilesMenu*>(QString(), Qt::FindDirectChildrenOnly))
        return *menu;
    return *new RecentFilesMenu(main);
}

RecentFilesMenu::RecentFilesMenu(frmMain& main)
    : QObject(&main)
    , main_(main)
{
    setObjectName(QStringLiteral("RecentFiles"));
}

void RecentFilesMenu::AddRecentFile(std::string_view FileTitle, std::string_view FileName)
{
    list_.AddRecentFile(FileTitle, FileName);
    ShowList();
}

void RecentFilesMenu::LoadRecentFiles()
{
    if (main_.State().AppSettings)
        list_.LoadRecentFiles(*main_.State().AppSettings);
    ShowList();
}

void RecentFilesMenu::SaveRecentFiles() const
{
    if (main_.State().AppSettings)
        list_.SaveRecentFiles(*main_.State().AppSettings);
}

void RecentFilesMenu::mnuFileRecent_Click(std::int32_t Index)
{
    const RecentFileList::Entry entry = list_.Entries().at(static_cast<std::size_t>(Index - 1));
    OpenFiles(main_, false, entry.FileName, entry.FileTitle);
}

QAction* RecentFilesMenu::NewItem(std::int32_t index)
{
    auto* fileMenu = main_.findChild<QMenu*>(QStringLiteral("mnuFile"));
    // The list goes after its last item, or else before the separator above "E&xit".
    QAction* before = nullptr;
    if (!items_.isEmpty()) {
        const auto actions = fileMenu->actions();
        const auto last = actions.indexOf(items_.last());
        // When the last item is the menu's final action, null makes insertAction append.
        before = last + 1 < actions.size() ? actions[last + 1] : nullptr;
    } else {
        const auto actions = fileMenu->actions();
        const auto exit = actions.indexOf(main_.Command(CommandId::mnuFileExit));
        before = exit > 0 ? actions[exit - 1] : nullptr;
    }
    auto* item = new QAction(fileMenu);
    item->setObjectName(ItemName);
    // Index 0 becomes the separator and gets no command. Items 1 to 5 carry their position, which
    // the trigger passes to mnuFileRecent_Click.
    item->setProperty("Index", index);
    if (index == 0)
        item->setSeparator(true);
    else
        connect(item, &QAction::triggered, this,
            [this, index] { RunHandler([this, index] { mnuFileRecent_Click(index); }); });
    fileMenu->insertAction(before, item);
    return item;
}

void RecentFilesMenu::ShowList()
{
    const std::int32_t count = list_.Count();
    main_.State().RecentFileCount = count;
    // An empty list makes no items, so no separator appears.
    if (count == 0)
        return;
    // Grows the items to count + 1, separator included: with three entries, items 0 to 3 exist.
    while (items_.size() <= count)
        items_.append(NewItem(static_cast<std::int32_t>(items_.size())));
    items_.first()->setVisible(true);
    for (std::int32_t position = 1; position <= count; ++position) {
        // An ampersand of a title is shown as it is; only the leading "&" of the caption marks the key.
        QString caption = ShellText(list_.Caption(position));
        // The title starts two characters after the first ". ". In "&3. A&B" it starts at index 4,
        // giving "&3. A&&B".
        const qsizetype titleStart = caption.indexOf(QLatin1String(". ")) + 2;
        caption.replace(titleStart, caption.size() - titleStart,
            caption.mid(titleStart).replace(QLatin1Char('&'), QLatin1String("&&")));
        items_[position]->setText(caption);
        items_[position]->setToolTip(
            ShellText(list_.Entries()[static_cast<std::size_t>(position - 1)].FileName));
    }
}

} // namespace sorlent
