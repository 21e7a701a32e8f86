// frmMain: the table of the window's commands, and the one place that enables them.

#include "shell/frmMain.h"

#include "app/ApplicationState.h"
#include "app/EditorPage.h"
#include "app/HandlerGuard.h"
#include "app/ShellText.h"
#include "platform/qt/NameChanges.h"
#include "shell/CoolBar.h"
#include "shell/MainMenus.h"
#include "shell/MainWindowHooks.h"
#include "shell/NewFile.h"
#include "shell/OpenFiles.h"
#include "shell/configeditor/FormatTemplateCommands.h"
#include "shell/frmIndex.h"
#include "shell/frmStatistics.h"

#include <QAbstractButton>
#include <QAction>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace sorlent {

// Calls `call` through std::invoke, so a row can pass either a pointer to an EditorPage member (as
// with &EditorPage::MarkAll) or a lambda taking EditorPage&. When state_.CurrentEditorForm is
// null, nothing runs and nothing is reported. The template is defined only in this file, so only
// the table and the members here can use it.
template <class Call> void frmMain::ToPage(Call&& call)
{
    if (EditorPage* page = state_.CurrentEditorForm)
        std::invoke(std::forward<Call>(call), *page);
}

/// The window's commands, one table per menu, joined in menu order by frmMain::Commands. The handlers are
/// written in this friend of the window, so they may call its private members; a later command is wired by
/// giving its row a handler.
struct MainCommandTable
{
    // The menu bar and the record tree's context menu share these.
    static void RunMarkAll(frmMain& main) { main.ToPage(&EditorPage::MarkAll); }
    static void RunShowMarked(frmMain& main) { main.ToPage(&EditorPage::ShowMarked); }
    static void RunUnMark(frmMain& main) { main.ToPage(&EditorPage::UnMark); }
    static void RunAddRecord(frmMain& main) { main.ToPage(&EditorPage::AddRecord); }
    static void RunAddSubrecord(frmMain& main) { main.ToPage(&EditorPage::AddSubrecord); }
    static void RunFindAll(frmMain& main) { main.ToPage(&EditorPage::FindAll); }
    static void RunFindRefs(frmMain& main) { main.ToPage(&EditorPage::FindRefs); }
    static void RunSortSubrecords(frmMain& main) { main.ToPage(&EditorPage::SortSubrecords); }
    // Find goes through the window's own mnuEditFind_Click instead of straight to the page, so the
    // status-text step follows the search for the menus, the context menu and the shortcut alike.
    static void RunFind(frmMain& main) { main.mnuEditFind_Click(); }
    // Delete, Cut and Copy differ only in the mode given to CopyCutDelete. Their rows all forward
    // PageMember::CopyCutDelete, so a single Offers answer from the page enables or disables all
    // six of them.
    static void RunDelete(frmMain& main)
    {
        main.ToPage([](EditorPage& page) { page.CopyCutDelete(EditDelete); });
    }
    static void RunCut(frmMain& main)
    {
        main.ToPage([](EditorPage& page) { page.CopyCutDelete(EditCut); });
    }
    static void RunCopy(frmMain& main)
    {
        main.ToPage([](EditorPage& page) { page.CopyCutDelete(EditCopy); });
    }
    // The three paste variants pass the flags as follows: replace passes (false, false), merge
    // passes (true, false), and pasting subrecords into a record passes (true, true). Each
    // Edit-menu row and its record-tree row share the same function, so both places do identical
    // work.
    static void RunPasteReplace(frmMain& main)
    {
        main.ToPage([](EditorPage& page) { page.Paste(false, false); });
    }
    static void RunPasteMerge(frmMain& main)
    {
        main.ToPage([](EditorPage& page) { page.Paste(true, false); });
    }
    static void RunPasteInto(frmMain& main)
    {
        main.ToPage([](EditorPage& page) { page.Paste(true, true); });
    }

    // Each menu table starts with its Menu row, and the items name that row in .Menu. The order of
    // the rows is the order of the items in the menu. Rows marked StartsEnabled = false stay
    // disabled until Report or SetCommandEnabled enables them. Exit calls close(), so it takes the
    // same closeEvent path as closing the window. Support Files forwards UpdateSupportFiles, so it
    // is only offered while the page shown has that member.
    static constexpr auto FileMenu()
    {
        using enum CommandId;
        using enum CommandKind;
        // clang-format off
        return std::to_array<MainCommand>({
            { .Id = mnuFile, .Kind = Menu, .Caption = "&File" },
            { .Id = mnuFileNew, .Kind = Item, .Menu = mnuFile, .Caption = "&New", .Shortcut = "Ctrl+N",
                .Handler = [](frmMain& main) { mnuFileNew_Click(main); } },
            { .Id = mnuFileOpen, .Kind = Item, .Menu = mnuFile, .Caption = "&Open", .Shortcut = "Ctrl+O",
                .Handler = [](frmMain& main) { OpenFiles(main, true, {}, {}); } },
            { .Id = mnuFileClose, .Kind = Item, .Menu = mnuFile, .Caption = "&Close", .Shortcut = "Shift+F4",
                .StartsEnabled = false,
                .Handler = [](frmMain& main) { main.mnuFileClose_Click(); } },
            { .Id = mnuFileSave, .Kind = Item, .Menu = mnuFile, .Caption = "&Save", .Shortcut = "Ctrl+S",
                .StartsEnabled = false, .Separators = SeparatorBefore,
                .Handler = [](frmMain& main) { main.mnuFileSave_Click(); } },
            { .Id = mnuFileSaveAs, .Kind = Item, .Menu = mnuFile, .Caption = "Save &As",
                .StartsEnabled = false,
                .Handler = [](frmMain& main) { main.mnuFileSaveAs_Click(); } },
            { .Id = mnuFileChangeType, .Kind = Item, .Menu = mnuFile, .Caption = "Change &File Type",
                .StartsEnabled = false, .Separators = SeparatorBefore,
                .Handler = [](frmMain& main) { main.mnuFileChangeType_Click(); } },
            { .Id = mnuSupportFiles, .Kind = Item, .Menu = mnuFile, .Caption = "Su&pport Files",
                .Separators = SeparatorBefore,
                .Forwards = PageMember::UpdateSupportFiles,
                .Handler = [](frmMain& main) { main.mnuSupportFiles_Click(); } },
            { .Id = mnuFileEnableEdit, .Kind = Item, .Menu = mnuFile, .Caption = "&Edit Support File",
                .StartsEnabled = false,
                .Handler = [](frmMain& main) { main.mnuFileEnableEdit_Click(); } },
            { .Id = mnuFileIndex, .Kind = Item, .Menu = mnuFile, .Caption = "Rebuild ID &Index for Current File",
                .Separators = SeparatorBefore,
                .Handler = [](frmMain& main) { main.mnuFileIndex_Click(); } },
            { .Id = mnuFileIndexManager, .Kind = Item, .Menu = mnuFile, .Caption = "&Manage ID Indices",
                .Handler = [](frmMain& main) { ShowIndexManager(main.State(), &main); } },
            { .Id = mnuFileStatistics, .Kind = Item, .Menu = mnuFile, .Caption = "Statis&tics",
                .StartsEnabled = false, .Separators = SeparatorBefore,
                .Handler = [](frmMain& main) { frmStatistics::ShowStatistics(main.State(), &main); } },
            // The recent-files list stands between this item and the separator before "E&xit".
            { .Id = mnuFileDump, .Kind = Item, .Menu = mnuFile, .Caption = "&Dump to Text File",
                .StartsEnabled = false, .Separators = SeparatorBefore, .Forwards = PageMember::Dump,
                .Handler = [](frmMain& main) { main.ToPage(&EditorPage::Dump); } },
            { .Id = mnuFileExit, .Kind = Item, .Menu = mnuFile, .Caption = "E&xit", .Separators = SeparatorBefore,
                .Handler = [](frmMain& main) { main.close(); } }
        });
        // clang-format on
    }

    // Most Edit items forward a page member, so Offered disables them whenever no editor page
    // offers it. Find is an exception in how it runs: it forwards PageMember::Find but runs
    // mnuEditFind_Click. The Editing Options entries are CheckItems of a submenu. Each one flips
    // its option flag through ToggleOption, passing its own id, and "Enable Deleting" starts
    // disabled.
    static constexpr auto EditMenu()
    {
        using enum CommandId;
        using enum CommandKind;
        // clang-format off
        return std::to_array<MainCommand>({
            { .Id = mnuEdit, .Kind = Menu, .Caption = "&Edit" },
            { .Id = mnuEditMarkAll, .Kind = Item, .Menu = mnuEdit, .Caption = "Mark &All Entries", .Shortcut = "Ctrl+A",
                .StartsEnabled = false, .Forwards = PageMember::MarkAll,
                .Handler = RunMarkAll },
            { .Id = mnuEditEditMarked, .Kind = Item, .Menu = mnuEdit, .Caption = "&Edit Marked Entries",
                .Shortcut = "Ctrl+E", .StartsEnabled = false, .Forwards = PageMember::ShowMarked,
                .Handler = RunShowMarked },
            { .Id = mnuEditUnmark, .Kind = Item, .Menu = mnuEdit, .Caption = "Unmar&k Entries", .Shortcut = "Ctrl+U",
                .StartsEnabled = false, .Forwards = PageMember::UnMark,
                .Handler = RunUnMark },
            { .Id = mnuEditDelete, .Kind = Item, .Menu = mnuEdit, .Caption = "&Delete Selected/Marked",
                .Shortcut = "Shift+Del", .StartsEnabled = false, .Separators = SeparatorBefore,
                .Forwards = PageMember::CopyCutDelete,
                .Handler = RunDelete },
            { .Id = mnuEditCut, .Kind = Item, .Menu = mnuEdit, .Caption = "C&ut Selected/Marked", .Shortcut = "Ctrl+X",
                .StartsEnabled = false,
                .Forwards = PageMember::CopyCutDelete,
                .Handler = RunCut },
            { .Id = mnuEditCopy, .Kind = Item, .Menu = mnuEdit, .Caption = "&Copy Selected/Marked",
                .Shortcut = "Ctrl+C", .StartsEnabled = false,
                .Forwards = PageMember::CopyCutDelete,
                .Handler = RunCopy },
            { .Id = mnuEditPaste, .Kind = Item, .Menu = mnuEdit, .Caption = "&Paste - Replace Records with same IDs",
                .Shortcut = "Ctrl+V", .StartsEnabled = false, .Separators = SeparatorBefore,
                .Forwards = PageMember::Paste,
                .Handler = RunPasteReplace },
            { .Id = mnuEditPasteAdd, .Kind = Item, .Menu = mnuEdit, .Caption = "Paste - &Merge Records with same IDs",
                .Shortcut = "Ctrl+D", .StartsEnabled = false, .Forwards = PageMember::Paste,
                .Handler = RunPasteMerge },
            { .Id = mnuEditPasteSubrecords, .Kind = Item, .Menu = mnuEdit,
                .Caption = "Paste Marked Su&brecords into Record", .Shortcut = "Ctrl+B", .StartsEnabled = false,
                .Forwards = PageMember::Paste,
                .Handler = RunPasteInto },
            { .Id = mnuClearClipboard, .Kind = Item, .Menu = mnuEdit, .Caption = "Clear Cli&pboard",
                .Separators = SeparatorBefore, .Forwards = PageMember::ClearClipboard,
                .Handler = [](frmMain& main) { main.ToPage(&EditorPage::ClearClipboard); } },
            { .Id = mnuEditRawData, .Kind = Item, .Menu = mnuEdit, .Caption = "Edit/Analyse &Raw Data",
                .StartsEnabled = false, .Separators = SeparatorBefore, .Forwards = PageMember::EditRaw,
                .Handler = [](frmMain& main) { main.ToPage(&EditorPage::EditRaw); } },
            { .Id = mnuEditFind, .Kind = Item, .Menu = mnuEdit, .Caption = "&Find", .Shortcut = "Ctrl+F",
                .Separators = SeparatorBefore,
                .Forwards = PageMember::Find,
                .Handler = RunFind },
            { .Id = mnuEditFindAll, .Kind = Item, .Menu = mnuEdit, .Caption = "Find All", .StartsEnabled = false,
                .Forwards = PageMember::FindAll,
                .Handler = RunFindAll },
            { .Id = mnuEditFindRefs, .Kind = Item, .Menu = mnuEdit, .Caption = "Browse Record &References ",
                .Shortcut = "Ctrl+R", .StartsEnabled = false, .Forwards = PageMember::FindRefs,
                .Handler = RunFindRefs },
            { .Id = mnuEditSortSubrecords, .Kind = Item, .Menu = mnuEdit, .Caption = "Sort Record Subrecords ",
                .Shortcut = "Ctrl+T", .StartsEnabled = false, .Separators = SeparatorBefore,
                .Forwards = PageMember::SortSubrecords,
                .Handler = RunSortSubrecords },
            { .Id = mnuEditOptions, .Kind = Menu, .Menu = mnuEdit, .Caption = "&Editing Options",
                .Separators = SeparatorBefore },
            { .Id = mnuEditEnableDelete, .Kind = CheckItem, .Menu = mnuEditOptions, .Caption = "Enable Deleting",
                .StartsEnabled = false,
                .Handler = [](frmMain& main) {
                    // ToggleOption gets the option flag by reference together with this item's id.
                    // The same pattern holds for the other option rows below.
                    main.ToggleOption(main.state_.Options.EnableDelete, mnuEditEnableDelete);
                    // The delete commands follow the option at once, not at the next change of selection.
                    main.ToPage(&EditorPage::EnableEditingButtons); } },
            { .Id = mnuEditConfirmDelete, .Kind = CheckItem, .Menu = mnuEditOptions,
                .Caption = "Confirm Delete Operations", .Separators = SeparatorBefore,
                .Handler = [](frmMain& main) {
                    main.ToggleOption(main.state_.Options.ConfirmDelete, mnuEditConfirmDelete); } },
            { .Id = mnuEditConfirmCut, .Kind = CheckItem, .Menu = mnuEditOptions, .Caption = "Confirm Cut Operations",
                .Handler = [](frmMain& main) {
                    main.ToggleOption(main.state_.Options.ConfirmCut, mnuEditConfirmCut); } },
            { .Id = mnuEditClipboardMode, .Kind = CheckItem, .Menu = mnuEditOptions,
                .Caption = "Replace Clipboard Contents", .Separators = SeparatorBefore,
                .Handler = [](frmMain& main) {
                    main.ToggleOption(main.state_.Options.ReplaceClipboard, mnuEditClipboardMode); } },
            { .Id = mnuEditSafeEditing, .Kind = CheckItem, .Menu = mnuEditOptions, .Caption = "Safe Editing",
                .Separators = SeparatorBefore,
                .Handler = [](frmMain& main) { main.SafeEditingCommand(true); } }
        });
        // clang-format on
    }

    // The Insert items start disabled and forward AddRecord or AddSubrecord. The record tree's
    // "Insert Record" and "Insert Subrecord" rows run the same functions.
    static constexpr auto InsertMenu()
    {
        using enum CommandId;
        using enum CommandKind;
        // clang-format off
        return std::to_array<MainCommand>({
            { .Id = mnuInsert, .Kind = Menu, .Caption = "&Insert" },
            { .Id = mnuInsertRecord, .Kind = Item, .Menu = mnuInsert, .Caption = "&Record", .Shortcut = "Ctrl+Ins",
                .StartsEnabled = false,
                .Forwards = PageMember::AddRecord,
                .Handler = RunAddRecord },
            { .Id = mnuInsertSubRecord, .Kind = Item, .Menu = mnuInsert, .Caption = "&Subrecord",
                .Shortcut = "Shift+Ins", .StartsEnabled = false, .Forwards = PageMember::AddSubrecord,
                .Handler = RunAddSubrecord }
        });
        // clang-format on
    }

    // "File Format Template" is a nested Menu row, and its items name it in .Menu. Revert passes
    // DataFilesOpen() and discards the result. "Manage/Scan" carries separators on both sides,
    // because the Additional Tools entries are added after it while the window loads.
    static constexpr auto ToolsMenu()
    {
        using enum CommandId;
        using enum CommandKind;
        // clang-format off
        return std::to_array<MainCommand>({
            { .Id = mnuTools, .Kind = Menu, .Caption = "&Tools" },
            { .Id = mnuToolsOptions, .Kind = Item, .Menu = mnuTools, .Caption = "&Options",
                .Handler = [](frmMain& main) { main.mnuToolsOptions_Click(); } },
            { .Id = mnuToolsFormat, .Kind = Menu, .Menu = mnuTools, .Caption = "&File Format Template",
                .Separators = SeparatorBefore },
            { .Id = mnuToolsFormatEdit, .Kind = Item, .Menu = mnuToolsFormat, .Caption = "&Edit (Caution Advised)",
                .Handler = [](frmMain& main) { main.mnuToolsFormatEdit_Click(); } },
            { .Id = mnuToolsFormatRevert, .Kind = Item, .Menu = mnuToolsFormat, .Caption = "&Revert to Default",
                .Separators = SeparatorBefore,
                .Handler = [](frmMain& main) { (void)RevertFormatTemplate(main.state_, main.DataFilesOpen()); } },
            // The entries of the Additional Tools menu follow this item and its separator.
            { .Id = mnuATManage, .Kind = Item, .Menu = mnuTools, .Caption = "&Manage/Scan for Additional Tools",
                .Separators = SeparatorBefore | SeparatorAfter,
                .Handler = [](frmMain& main) { ManageAdditionalTools(main); } }
        });
        // clang-format on
    }

    // Help has only its menu row. It has no handler, yet SetCommandEnabled keeps it enabled,
    // because a menu opens without one.
    static constexpr auto HelpMenu()
    {
        using enum CommandId;
        using enum CommandKind;
        // clang-format off
        return std::to_array<MainCommand>({
            { .Id = mnuHelp, .Kind = Menu, .Caption = "&Help" }
        });
        // clang-format on
    }

    // The head row is a PopupMenu with no .Menu, so it is not placed on the menu bar. Each item
    // reuses the Run function and the PageMember of its Edit or Insert counterpart. Some of them
    // start enabled here where the menu-bar item does not, for example Mark All, Paste Replace and
    // Insert Record.
    static constexpr auto RecordTreeMenu()
    {
        using enum CommandId;
        using enum CommandKind;
        // clang-format off
        return std::to_array<MainCommand>({
            // The record tree's context menu: items of its own, which the editor window enables from the
            // selection each time it pops the menu up.
            { .Id = mnuLLEdit, .Kind = PopupMenu, .Caption = "Record Tree" },
            { .Id = mnuLLEditMarkAll, .Kind = Item, .Menu = mnuLLEdit, .Caption = "Mark &All Entries",
                .Forwards = PageMember::MarkAll,
                .Handler = RunMarkAll },
            { .Id = mnuLLEditEditMarked, .Kind = Item, .Menu = mnuLLEdit, .Caption = "&Edit Marked Entries",
                .StartsEnabled = false, .Forwards = PageMember::ShowMarked,
                .Handler = RunShowMarked },
            { .Id = mnuLLEditUnmark, .Kind = Item, .Menu = mnuLLEdit, .Caption = "Unmar&k Entries",
                .StartsEnabled = false, .Forwards = PageMember::UnMark,
                .Handler = RunUnMark },
            { .Id = mnuLLEditDelete, .Kind = Item, .Menu = mnuLLEdit, .Caption = "&Delete", .StartsEnabled = false,
                .Separators = SeparatorBefore, .Forwards = PageMember::CopyCutDelete,
                .Handler = RunDelete },
            { .Id = mnuLLEditCut, .Kind = Item, .Menu = mnuLLEdit, .Caption = "C&ut", .StartsEnabled = false,
                .Forwards = PageMember::CopyCutDelete,
                .Handler = RunCut },
            { .Id = mnuLLEditCopy, .Kind = Item, .Menu = mnuLLEdit, .Caption = "&Copy", .StartsEnabled = false,
                .Forwards = PageMember::CopyCutDelete,
                .Handler = RunCopy },
            { .Id = mnuLLEditPasteReplace, .Kind = Item, .Menu = mnuLLEdit,
                .Caption = "&Paste - Replace records with same IDs", .Separators = SeparatorBefore,
                .Forwards = PageMember::Paste,
                .Handler = RunPasteReplace },
            { .Id = mnuLLEditPasteMerge, .Kind = Item, .Menu = mnuLLEdit,
                .Caption = "Paste - &Merge records with same IDs", .Forwards = PageMember::Paste,
                .Handler = RunPasteMerge },
            { .Id = mnuLLEditPasteSubrecords, .Kind = Item, .Menu = mnuLLEdit, .Caption = "Paste Su&brecords only",
                .StartsEnabled = false, .Forwards = PageMember::Paste,
                .Handler = RunPasteInto },
            { .Id = mnuLLEditInsertRecord, .Kind = Item, .Menu = mnuLLEdit, .Caption = "Insert &Record",
                .Separators = SeparatorBefore, .Forwards = PageMember::AddRecord,
                .Handler = RunAddRecord },
            { .Id = mnuLLEditInsertSubrecord, .Kind = Item, .Menu = mnuLLEdit, .Caption = "Insert &Subrecord",
                .StartsEnabled = false, .Forwards = PageMember::AddSubrecord,
                .Handler = RunAddSubrecord },
            { .Id = mnuLLFind, .Kind = Item, .Menu = mnuLLEdit, .Caption = "&Find", .Separators = SeparatorBefore,
                .Forwards = PageMember::Find,
                .Handler = RunFind },
            { .Id = mnuLLFindAll, .Kind = Item, .Menu = mnuLLEdit, .Caption = "Fi&nd All",
                .Forwards = PageMember::FindAll,
                .Handler = RunFindAll },
            { .Id = mnuLLFindReferences, .Kind = Item, .Menu = mnuLLEdit,
                .Caption = "Browse &references to selected record", .StartsEnabled = false,
                .Forwards = PageMember::FindRefs,
                .Handler = RunFindRefs },
            { .Id = mnuLLSortSubrecords, .Kind = Item, .Menu = mnuLLEdit,
                .Caption = "Sort subrecords of selected record", .StartsEnabled = false,
                .Separators = SeparatorBefore, .Forwards = PageMember::SortSubrecords,
                .Handler = RunSortSubrecords }
        });
        // clang-format on
    }

    // Button rows have no caption or menu. The static_assert on EveryButtonRunsACommand requires
    // each of them to have exactly one ToolBarButtons entry. Safe Editing, Debug and Orientation
    // forward no page member, so Offered is always true for them.
    static constexpr auto OwnButtons()
    {
        using enum CommandId;
        using enum CommandKind;
        // clang-format off
        return std::to_array<MainCommand>({
            // The navigation buttons start disabled: the editor window enables them from its history and
            // selection.
            { .Id = Back, .Kind = Button, .StartsEnabled = false,
                .Forwards = PageMember::Back,
                .Handler = [](frmMain& main) { main.ToPage(&EditorPage::Back); } },
            { .Id = Forward, .Kind = Button, .StartsEnabled = false,
                .Forwards = PageMember::Forward,
                .Handler = [](frmMain& main) { main.ToPage(&EditorPage::Forward); } },
            { .Id = UpLevel, .Kind = Button, .StartsEnabled = false,
                .Forwards = PageMember::UpLevel,
                .Handler = [](frmMain& main) { main.ToPage(&EditorPage::UpLevel); } },
            { .Id = SafeEditing, .Kind = Button,
                .Handler = [](frmMain& main) { main.ToggleSafeEditing(); } },
            { .Id = Debug, .Kind = Button,
                .Handler = [](frmMain& main) { main.tbDebug_ButtonClick(); } },
            { .Id = Orientation, .Kind = Button,
                .Handler = [](frmMain& main) { main.tbOrientation_ButtonClick(); } }
        });
        // clang-format on
    }
};

namespace {

/// The tables of `parts` one after the other.
template <std::size_t... Sizes>
constexpr std::array<MainCommand, (Sizes + ...)> Joined(const std::array<MainCommand, Sizes>&... parts)
{
    // The array's size is the sum of all the part sizes, computed by a fold. For example, parts of
    // 14, 22 and 3 rows give 39. It is value-initialised first, which requires MainCommand to be
    // default-constructible in a constant expression.
    std::array<MainCommand, (Sizes + ...)> all {};
    // ranges::copy returns the position just past the last element it copied. The fold feeds that
    // position into the next copy, so the parts land back to back in the order they were passed.
    auto next = all.begin();
    ((next = std::ranges::copy(parts, next).out), ...);
    return all;
}

/// Whether every command of kind Button has exactly one tool-bar button, and every button runs a menu item
/// or a command of kind Button (a menu has no action to show on a bar).
constexpr bool EveryButtonRunsACommand(std::span<const MainCommand> rows)
{
    // For each row, the code counts ToolBarButtons entries whose Command equals the row's Id. Any
    // command with two buttons fails, and so does a Button row with zero. For example, deleting
    // the Debug button's entry makes this return false, and the static_assert in Commands then
    // stops the build.
    for (const MainCommand& row : rows) {
        const auto buttons = std::ranges::count(ToolBarButtons, row.Id, &ToolBarButton::Command);
        if (buttons > 1 || (row.Kind == CommandKind::Button && buttons != 1))
            return false;
    }
    for (const ToolBarButton& button : ToolBarButtons) {
        // This indexes the rows by the button's command value. That only works because
        // OneRowPerCommandInOrder, asserted first, guarantees that row i has CommandId i.
        const CommandKind kind = rows[static_cast<std::size_t>(button.Command)].Kind;
        if (kind == CommandKind::Menu || kind == CommandKind::PopupMenu)
            return false;
    }
    return true;
}

} // namespace

// The table is a static constexpr built during compilation. The returned span, and every
// MainCommand& taken from it, stay valid for the whole run of the program. The menus come in
// menu-bar order, followed by the context menu, and the buttons with no menu come last.
std::span<const MainCommand> frmMain::Commands()
{
    using Table = MainCommandTable;
    static constexpr auto table = Joined(Table::FileMenu(), Table::EditMenu(), Table::InsertMenu(),
        Table::ToolsMenu(), Table::HelpMenu(), Table::RecordTreeMenu(), Table::OwnButtons());
    // Command(), commandsAsked_ and the button check all index by the CommandId value. Any gap or
    // reordering in the rows would make them address the wrong command, and this assertion rules
    // that out.
    static_assert(OneRowPerCommandInOrder(table), "every command needs one row, in the order of CommandId");
    static_assert(EveryButtonRunsACommand(table),
        "every tool-bar button needs a command, and every "
        "command of kind Button one button");
    return table;
}

// The order of steps matters. BuildMainMenus and AddButtons must fill actions_ before the loop
// runs, because SetCommandEnabled returns early for a command with no action yet. In that case it
// leaves its commandsAsked_ entry false, and OfferPageCommands would later keep that command
// disabled.
void frmMain::BuildCommands()
{
    BuildMainMenus(*this, Commands(), actions_);
    // Every button's command has a row with its control (checked as the table compiles).
    (void)CoolBar1_->AddButtons(Commands(), actions_);
    // Safe Editing is made checkable so that its button can show a pressed state.
    // UpdateSafeEditingButton sets that state from the option.
    Command(CommandId::SafeEditing)->setCheckable(true);

    for (const MainCommand& row : Commands()) {
        // Only rows with both an action and a handler are connected. The lambda captures the row
        // by reference, which is sound because the rows live in the static table. Menu rows and
        // rows without a handler get no connection.
        if (QAction* action = Command(row.Id); action && row.Handler)
            connect(action, &QAction::triggered, this, [this, &row] { RunCommand(row); });
        // Every row gets its opening state. This call also records the state in commandsAsked_,
        // even when the handler or the page's offer keeps the action disabled for now.
        SetCommandEnabled(row.Id, row.StartsEnabled);
    }

    // The tool bar's "Find" shows the menu item's own action, which Qt triggers alike from the button, the
    // menus and the shortcut; the button is told apart by being down from its press until just after
    // it has triggered the action.
    if (const QToolBar* bar = CoolBar1_->Band(ToolBarId::tbClipboard)) {
        // widgetForAction returns the widget the bar made for the Find action. If that widget is
        // missing or is not a button, no tracking is set up, findButtonDown_ stays false, and
        // every Find then updates the status text.
        if (auto* button
            = qobject_cast<QAbstractButton*>(bar->widgetForAction(Command(CommandId::mnuEditFind)))) {
            // The flag is true from the button's press until its release. mnuEditFind_Click reads
            // it while the shared action runs.
            connect(button, &QAbstractButton::pressed, this, [this] { findButtonDown_ = true; });
            connect(button, &QAbstractButton::released, this, [this] { findButtonDown_ = false; });
        }
    }
}

// When no editor form is current, the ToPage call does nothing, but SetStatusText still runs for a
// non-button Find. According to the header, SetStatusText raises esError if CurrentFileKey names
// no open file.
void frmMain::mnuEditFind_Click()
{
    ToPage(&EditorPage::Find);
    // The menu item names the shown file in the status bar afterwards; the tool-bar button does not.
    if (!findButtonDown_)
        SetStatusText();
}

// The handler only runs when it exists and the page shown offers the member it forwards. It runs
// inside RunHandler.
void frmMain::RunCommand(const MainCommand& row)
{
    if (row.Handler && Offered(row))
        RunHandler([this, &row] { row.Handler(*this); });
}

// A row with no Forwards is always offered. A forwarding row needs a current editor form whose
// Offers returns true for that member. For example, Dump while no editor form is current evaluates
// to false.
bool frmMain::Offered(const MainCommand& row) const
{
    return !row.Forwards || (state_.CurrentEditorForm && state_.CurrentEditorForm->Offers(*row.Forwards));
}

// at() throws std::out_of_range for an id past the end of actions_. An id inside the range may
// still hold a null action, which is why Report and SetCommandEnabled check the result.
QAction* frmMain::Command(CommandId command) const
{
    return actions_.at(static_cast<std::size_t>(command));
}

// The enabled states are applied before the captions, each list in the order CommandStatesFor
// gives. A caption identical to the current text is skipped, so an unchanged item is neither reset
// nor announced again.
void frmMain::Report(const CommandFact& fact)
{
    const CommandState state = CommandStatesFor(fact);
    for (const CommandEnabled& command : state.Enabled)
        SetCommandEnabled(command.Command, command.Enabled);
    for (const CommandCaption& caption : state.Captions) {
        QAction* action = Command(caption.Command);
        const QString text = ShellText(caption.Caption);
        if (!action || action->text() == text)
            continue;
        action->setText(text);
        // A screen reader that read the menu once would read the item's old caption again.
        AnnounceNewName(*action);
    }
}

// The asked value is stored before the handler and the offer are consulted, so a later change of
// page can re-apply it. For example, Dump asked true while no editor form is current is stored as
// true but left disabled. Once a page that offers Dump is shown, OfferPageCommands re-applies true
// and the action becomes enabled. An id with no row or no action returns before anything is
// stored.
void frmMain::SetCommandEnabled(CommandId command, bool enabled)
{
    const MainCommand* row = FindCommandRow(Commands(), command);
    QAction* action = Command(command);
    if (!row || !action)
        return;
    commandsAsked_.at(static_cast<std::size_t>(command)) = enabled;
    // A menu has no handler of its own: it opens whenever it is enabled.
    const bool menu = row->Kind == CommandKind::Menu || row->Kind == CommandKind::PopupMenu;
    action->setEnabled(enabled && (row->Handler || menu) && Offered(*row));
}

// Only rows that forward a page member are re-evaluated. The window's own commands keep their
// current state across a change of page.
void frmMain::OfferPageCommands()
{
    for (const MainCommand& row : Commands()) {
        if (row.Forwards)
            SetCommandEnabled(row.Id, commandsAsked_.at(static_cast<std::size_t>(row.Id)));
    }
}

// An id with no row in the table does nothing. Otherwise the same handler and offer checks apply
// as for a triggered action, whatever the action's enabled state.
void frmMain::RunCommand(CommandId command)
{
    if (const MainCommand* row = FindCommandRow(Commands(), command))
        RunCommand(*row);
}

} // namespace sorlent
