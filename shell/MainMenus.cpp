#include "shell/MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace sorlent {

namespace {

enum class State
{
    On,
    Off
};

/// Adds the menu items one call each, in menu order, so the builder reads as the menu's table.
class MenuWriter
{
public:
    explicit MenuWriter(QMenu* menu)
        : menu_(menu)
    { }

    MenuWriter& Item(
        const char* name, const char* caption, const char* shortcut = "", State state = State::On)
    {
        auto* action = menu_->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        action->setEnabled(state == State::On);
        return *this;
    }
    MenuWriter& Off(const char* name, const char* caption, const char* shortcut = "")
    {
        return Item(name, caption, shortcut, State::Off);
    }
    MenuWriter& Check(const char* name, const char* caption, State state = State::On)
    {
        Item(name, caption, "", state);
        menu_->actions().constLast()->setCheckable(true);
        return *this;
    }
    MenuWriter& Separator()
    {
        menu_->addSeparator();
        return *this;
    }
    /// Adds a submenu and returns a writer for it.
    MenuWriter Submenu(const char* name, const char* caption)
    {
        QMenu* submenu = menu_->addMenu(QString::fromLatin1(caption));
        Name(submenu, name);
        return MenuWriter(submenu);
    }

    static void Name(QMenu* menu, const char* name)
    {
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
    }

private:
    QMenu* menu_;
};

MenuWriter TopMenu(QMainWindow& window, const char* name, const char* caption)
{
    QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(caption));
    MenuWriter::Name(menu, name);
    return MenuWriter(menu);
}

void BuildFileMenu(QMainWindow& window)
{
    TopMenu(window, "mnuFile", "&File")
        .Item("mnuFileNew", "&New", "Ctrl+N")
        .Item("mnuFileOpen", "&Open", "Ctrl+O")
        .Off("mnuFileClose", "&Close", "Shift+F4")
        .Separator()
        .Off("mnuFileSave", "&Save", "Ctrl+S")
        .Off("mnuFileSaveAs", "Save &As")
        .Separator()
        .Off("mnuFileChangeType", "Change &File Type")
        .Separator()
        .Item("mnuSupportFiles", "Su&pport Files")
        .Off("mnuFileEnableEdit", "&Edit Support File")
        .Separator()
        .Item("mnuFileIndex", "Rebuild ID &Index for Current File")
        .Item("mnuFileIndexManager", "&Manage ID Indices")
        .Separator()
        .Off("mnuFileStatistics", "Statis&tics")
        .Separator()
        .Off("mnuFileDump", "&Dump to Text File")
        // The recent-files list stands here, above the separator before "E&xit".
        .Separator()
        .Item("mnuFileExit", "E&xit");
}

void BuildEditMenu(QMainWindow& window)
{
    MenuWriter edit = TopMenu(window, "mnuEdit", "&Edit");
    edit.Off("mnuEditMarkAll", "Mark &All Entries", "Ctrl+A")
        .Off("mnuEditEditMarked", "&Edit Marked Entries", "Ctrl+E")
        .Off("mnuEditUnmark", "Unmar&k Entries", "Ctrl+U")
        .Separator()
        .Off("mnuEditDelete", "&Delete Selected/Marked", "Shift+Del")
        .Off("mnuEditCut", "C&ut Selected/Marked", "Ctrl+X")
        .Off("mnuEditCopy", "&Copy Selected/Marked", "Ctrl+C")
        .Separator()
        .Off("mnuEditPaste", "&Paste - Replace Records with same IDs", "Ctrl+V")
        .Off("mnuEditPasteAdd", "Paste - &Merge Records with same IDs", "Ctrl+D")
        .Off("mnuEditPasteSubrecords", "Paste Marked Su&brecords into Record", "Ctrl+B")
        .Separator()
        .Item("mnuClearClipboard", "Clear Cli&pboard")
        .Separator()
        .Off("mnuEditRawData", "Edit/Analyse &Raw Data")
        .Separator()
        .Item("mnuEditFind", "&Find", "Ctrl+F")
        .Off("mnuEditFindAll", "Find All")
        .Off("mnuEditFindRefs", "Browse Record &References ", "Ctrl+R")
        .Separator()
        .Off("mnuEditSortSubrecords", "Sort Record Subrecords ", "Ctrl+T")
        .Separator();
    edit.Submenu("mnuEditOptions", "&Editing Options")
        .Check("mnuEditEnableDelete", "Enable Deleting", State::Off)
        .Separator()
        .Check("mnuEditConfirmDelete", "Confirm Delete Operations")
        .Check("mnuEditConfirmCut", "Confirm Cut Operations")
        .Separator()
        .Check("mnuEditClipboardMode", "Replace Clipboard Contents")
        .Separator()
        .Check("mnuEditSafeEditing", "Safe Editing");
}

void BuildToolsMenu(QMainWindow& window)
{
    MenuWriter tools = TopMenu(window, "mnuTools", "&Tools");
    tools.Item("mnuToolsOptions", "&Options").Separator();
    tools.Submenu("mnuToolsFormat", "&File Format Template")
        .Item("mnuToolsFormatEdit", "&Edit (Caution Advised)")
        .Separator()
        .Item("mnuToolsFormatRevert", "&Revert to Default");
    // The entries of the Additional Tools menu follow the manager's item and its separator.
    tools.Separator().Item("mnuATManage", "&Manage/Scan for Additional Tools").Separator();
}

void BuildContextMenu(QMainWindow& window)
{
    // The context menu holds the main menus' own items, so an item is enabled, captioned and handled
    // alike wherever it is shown.
    auto* menu = new QMenu(&window);
    MenuWriter::Name(menu, "mnuLLEdit");
    for (const char* name : { "mnuEditMarkAll", "mnuEditEditMarked", "mnuEditUnmark", "", "mnuEditDelete",
             "mnuEditCut", "mnuEditCopy", "", "mnuEditPaste", "mnuEditPasteAdd", "mnuEditPasteSubrecords", "",
             "mnuInsertRecord", "mnuInsertSubRecord", "", "mnuEditFind", "mnuEditFindAll", "mnuEditFindRefs",
             "", "mnuEditSortSubrecords" }) {
        if (*name == '\0')
            menu->addSeparator();
        else
            menu->addAction(window.findChild<QAction*>(QString::fromLatin1(name)));
    }
}

} // namespace

void BuildMainMenus(QMainWindow& window)
{
    BuildFileMenu(window);
    BuildEditMenu(window);
    TopMenu(window, "mnuInsert", "&Insert")
        .Off("mnuInsertRecord", "&Record", "Ctrl+Ins")
        .Off("mnuInsertSubRecord", "&Subrecord", "Shift+Ins");
    BuildToolsMenu(window);
    TopMenu(window, "mnuHelp", "&Help");
    BuildContextMenu(window);
}

} // namespace sorlent
