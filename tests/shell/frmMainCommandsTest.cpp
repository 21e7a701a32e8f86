/*
 * Checks the main window's command table against the widgets it builds. The checks cover the menus
 * and the context menu row by row, the tool-bar buttons, the one-to-one link between commands,
 * actions and buttons, and the rules that decide when a command may be enabled. The menu and
 * tool-bar tests flatten the real widgets into strings of the form "menu | name | caption |
 * shortcut | state". They compare these with an expected table written the same way, so one vector
 * comparison lists every row that differs. Other tests walk frmMain::Commands() and
 * CommandStatesFor, going through every kind of reported fact to show that each command that
 * starts disabled can be turned on.
 */
#include "app/CommandState.h"
#include "shell/CoolBar.h"
#include "shell/MainCommands.h"
#include "shell/MainWindowFixture.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace sorlent::test {
namespace {

/// One menu row: the menu it is in, its control name ("-" for a separator), caption, shortcut, and
/// whether it is enabled after the load. Every command whose work is not built yet is disabled, whatever
/// its state at design; the enabled ones are those of the design that are built. The captions are those
/// after the load: the editor window's command refresh has set those of delete, cut, copy, references
/// and sort.
struct MenuRow
{
    const char* Menu;
    const char* Name;
    // The defaults let a separator row give only its menu and "-"; its other fields are never
    // compared.
    const char* Caption = "";
    const char* Shortcut = "";
    bool Enabled = false;
};

// Named so the Enabled column of the tables reads as on or off.
constexpr bool On = true;
constexpr bool Off = false;

// The order is the order DescribeMenu produces: each submenu's rows follow its own item directly.
// For example, the three mnuToolsFormat rows sit between the mnuToolsFormat item and the next
// separator of mnuTools. mnuHelp has no rows, so the Help menu is expected to be empty after the
// load.
const MenuRow MenuTable[] = {
    { "menu bar", "mnuFile", "&File", "", On },
    { "mnuFile", "mnuFileNew", "&New", "Ctrl+N", On },
    { "mnuFile", "mnuFileOpen", "&Open", "Ctrl+O", On },
    { "mnuFile", "mnuFileClose", "&Close", "Shift+F4", Off },
    { "mnuFile", "-" },
    { "mnuFile", "mnuFileSave", "&Save", "Ctrl+S", Off },
    { "mnuFile", "mnuFileSaveAs", "Save &As", "", On },
    { "mnuFile", "-" },
    { "mnuFile", "mnuFileChangeType", "Change &File Type", "", On },
    { "mnuFile", "-" },
    { "mnuFile", "mnuSupportFiles", "Su&pport Files", "", On },
    { "mnuFile", "mnuFileEnableEdit", "&Edit Support File", "", Off },
    { "mnuFile", "-" },
    { "mnuFile", "mnuFileIndex", "Rebuild ID &Index for Current File", "", Off },
    { "mnuFile", "mnuFileIndexManager", "&Manage ID Indices", "", On },
    { "mnuFile", "-" },
    { "mnuFile", "mnuFileStatistics", "Statis&tics", "", On },
    { "mnuFile", "-" },
    { "mnuFile", "mnuFileDump", "&Dump to Text File", "", On },
    { "mnuFile", "-" },
    { "mnuFile", "mnuFileExit", "E&xit", "", On },
    { "menu bar", "mnuEdit", "&Edit", "", On },
    { "mnuEdit", "mnuEditMarkAll", "Mark &All Entries", "Ctrl+A", On },
    { "mnuEdit", "mnuEditEditMarked", "&Edit Marked Entries", "Ctrl+E", Off },
    { "mnuEdit", "mnuEditUnmark", "Unmar&k Entries", "Ctrl+U", Off },
    { "mnuEdit", "-" },
    { "mnuEdit", "mnuEditDelete", "&Delete", "Shift+Del", Off },
    { "mnuEdit", "mnuEditCut", "C&ut", "Ctrl+X", Off },
    { "mnuEdit", "mnuEditCopy", "&Copy", "Ctrl+C", Off },
    { "mnuEdit", "-" },
    { "mnuEdit", "mnuEditPaste", "&Paste - Replace Records with same IDs", "Ctrl+V", Off },
    { "mnuEdit", "mnuEditPasteAdd", "Paste - &Merge Records with same IDs", "Ctrl+D", Off },
    { "mnuEdit", "mnuEditPasteSubrecords", "Paste Marked Su&brecords into Record", "Ctrl+B", Off },
    { "mnuEdit", "-" },
    { "mnuEdit", "mnuClearClipboard", "Clear Cli&pboard", "", On },
    { "mnuEdit", "-" },
    { "mnuEdit", "mnuEditRawData", "Edit/Analyse &Raw Data", "", Off },
    { "mnuEdit", "-" },
    { "mnuEdit", "mnuEditFind", "&Find", "Ctrl+F", On },
    { "mnuEdit", "mnuEditFindAll", "Find All", "", On },
    { "mnuEdit", "mnuEditFindRefs", "Browse Record References", "Ctrl+R", Off },
    { "mnuEdit", "-" },
    { "mnuEdit", "mnuEditSortSubrecords", "Sort Record Subrecords", "Ctrl+T", Off },
    { "mnuEdit", "-" },
    { "mnuEdit", "mnuEditOptions", "&Editing Options", "", On },
    // Enabled by the editor window as it loads.
    { "mnuEditOptions", "mnuEditEnableDelete", "Enable Deleting", "", On },
    { "mnuEditOptions", "-" },
    { "mnuEditOptions", "mnuEditConfirmDelete", "Confirm Delete Operations", "", On },
    { "mnuEditOptions", "mnuEditConfirmCut", "Confirm Cut Operations", "", On },
    { "mnuEditOptions", "-" },
    { "mnuEditOptions", "mnuEditClipboardMode", "Replace Clipboard Contents", "", On },
    { "mnuEditOptions", "-" },
    { "mnuEditOptions", "mnuEditSafeEditing", "Safe Editing", "", On },
    { "menu bar", "mnuInsert", "&Insert", "", On },
    { "mnuInsert", "mnuInsertRecord", "&Record", "Ctrl+Ins", On },
    { "mnuInsert", "mnuInsertSubRecord", "&Subrecord", "Shift+Ins", Off },
    { "menu bar", "mnuTools", "&Tools", "", On },
    { "mnuTools", "mnuToolsOptions", "&Options", "", On },
    { "mnuTools", "-" },
    { "mnuTools", "mnuToolsFormat", "&File Format Template", "", On },
    { "mnuToolsFormat", "mnuToolsFormatEdit", "&Edit (Caution Advised)", "", On },
    { "mnuToolsFormat", "-" },
    { "mnuToolsFormat", "mnuToolsFormatRevert", "&Revert to Default", "", On },
    { "mnuTools", "-" },
    { "mnuTools", "mnuATManage", "&Manage/Scan for Additional Tools", "", On },
    { "mnuTools", "-" },
    { "menu bar", "mnuHelp", "&Help", "", On },
    // The context menu has items of its own; those that act on a selected record start disabled.
    { "context menu", "mnuLLEdit", "Record Tree", "", On },
    { "mnuLLEdit", "mnuLLEditMarkAll", "Mark &All Entries", "", On },
    { "mnuLLEdit", "mnuLLEditEditMarked", "&Edit Marked Entries", "", Off },
    { "mnuLLEdit", "mnuLLEditUnmark", "Unmar&k Entries", "", Off },
    { "mnuLLEdit", "-" },
    { "mnuLLEdit", "mnuLLEditDelete", "&Delete", "", Off },
    { "mnuLLEdit", "mnuLLEditCut", "C&ut", "", Off },
    { "mnuLLEdit", "mnuLLEditCopy", "&Copy", "", Off },
    { "mnuLLEdit", "-" },
    { "mnuLLEdit", "mnuLLEditPasteReplace", "&Paste - Replace records with same IDs", "", On },
    { "mnuLLEdit", "mnuLLEditPasteMerge", "Paste - &Merge records with same IDs", "", On },
    { "mnuLLEdit", "mnuLLEditPasteSubrecords", "Paste Su&brecords only", "", Off },
    { "mnuLLEdit", "-" },
    { "mnuLLEdit", "mnuLLEditInsertRecord", "Insert &Record", "", On },
    { "mnuLLEdit", "mnuLLEditInsertSubrecord", "Insert &Subrecord", "", Off },
    { "mnuLLEdit", "-" },
    { "mnuLLEdit", "mnuLLFind", "&Find", "", On },
    { "mnuLLEdit", "mnuLLFindAll", "Fi&nd All", "", On },
    { "mnuLLEdit", "mnuLLFindReferences", "Browse &references to selected record", "", Off },
    { "mnuLLEdit", "-" },
    { "mnuLLEdit", "mnuLLSortSubrecords", "Sort subrecords of selected record", "", Off },
};

std::string Describe(const char* menu, const QAction* action)
{
    // A separator is reduced to its menu and "-", so its text and state never affect the
    // comparison.
    if (action->isSeparator())
        return std::string(menu) + " | -";
    // QKeySequence::toString defaults to the portable form, such as "Ctrl+N" or "Shift+Del", which
    // is how the table writes shortcuts.
    return std::string(menu) + " | " + action->objectName().toStdString() + " | \""
        + action->text().toStdString() + "\" | " + action->shortcut().toString().toStdString() + " | "
        + (action->isEnabled() ? "on" : "off");
}

std::string Describe(const MenuRow& row)
{
    // Builds the same string as the action form, so matching rows compare equal as plain strings.
    if (std::string(row.Name) == "-")
        return std::string(row.Menu) + " | -";
    return std::string(row.Menu) + " | " + row.Name + " | \"" + row.Caption + "\" | " + row.Shortcut + " | "
        + (row.Enabled ? "on" : "off");
}

/// The rows of a menu in order, each submenu followed by its own rows.
void DescribeMenu(const QMenu* menu, std::vector<std::string>& rows)
{
    // The menu's object name becomes the first column of each of its items.
    const std::string name = menu->objectName().toStdString();
    for (const QAction* action : menu->actions()) {
        rows.push_back(Describe(name.c_str(), action));
        // qobject_cast of a null menu gives null, so plain items are not descended into.
        if (const auto* submenu = qobject_cast<QMenu*>(action->menu()))
            DescribeMenu(submenu, rows);
    }
}

TEST_F(MainWindowTest, menusHaveTheirItemsInOrderWithCaptionsShortcutsAndStates)
{
    Start();
    std::vector<std::string> actual;
    // Every top-level action is assumed to carry a menu; DescribeMenu dereferences it.
    for (const QAction* top : window_->menuBar()->actions()) {
        actual.push_back(Describe("menu bar", top));
        DescribeMenu(qobject_cast<QMenu*>(top->menu()), actual);
    }
    const auto* context = window_->findChild<QMenu*>(QStringLiteral("mnuLLEdit"));
    ASSERT_NE(context, nullptr);
    // The context menu must exist but must not be on the menu bar; it is described after the bar
    // under the label "context menu".
    EXPECT_FALSE(window_->menuBar()->actions().contains(context->menuAction()));
    actual.push_back(Describe("context menu", context->menuAction()));
    DescribeMenu(context, actual);

    std::vector<std::string> expected;
    for (const MenuRow& row : MenuTable)
        expected.push_back(Describe(row));
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(context->accessibleName(), QStringLiteral("Record Tree"));

    // The five editing options must be check items, which the flattened strings do not show.
    for (const CommandId command : { CommandId::mnuEditEnableDelete, CommandId::mnuEditConfirmDelete,
             CommandId::mnuEditConfirmCut, CommandId::mnuEditClipboardMode, CommandId::mnuEditSafeEditing })
        EXPECT_TRUE(Command(command)->isCheckable()) << CommandName(command);
}

/// One tool-bar button: its bar, key, tool tip after the load and whether it is enabled.
struct ButtonRow
{
    const char* ToolBar;
    const char* Key;
    const char* ToolTip;
    bool Enabled;
};

// Buttons are listed bar by bar in the order of the loop below, and within each bar in the order
// of its actions.
const ButtonRow ButtonTable[] = {
    { "tbNav", "Back", "Back", Off },
    { "tbNav", "Forward", "Forward", Off },
    { "tbNav", "UpLevel", "Navigate up one level", Off },
    { "tbFile", "FileNew", "New", On },
    { "tbFile", "FileOpen", "Open", On },
    { "tbFile", "FileSupport", "Support Files", On },
    { "tbFile", "FileManageIndices", "Manage ID Indices", On },
    { "tbFile", "FileSave", "Save", Off },
    { "tbClipboard", "Delete", "Delete selection", Off },
    { "tbClipboard", "Copy", "Copy selection", Off },
    { "tbClipboard", "Cut", "Cut selection", Off },
    { "tbClipboard", "PasteReplace", "Paste - Replace records with same IDs", Off },
    { "tbClipboard", "PasteMerge", "Paste - Merge records with same IDs", Off },
    { "tbClipboard", "PasteInto", "Paste marked subrecords on clipboard into record", Off },
    { "tbClipboard", "Find", "Find Text/Record/Subrecord", On },
    { "tbClipboard", "FindAll", "Find all Occurences of Text/Record/Subrecord ", On },
    // Safe editing starts on, so the load has replaced the button's design tool tip.
    { "tbClipboard", "SafeEditing", "Safe editing is ENABLED", On },
    { "tbInsert", "InsertRecord", "Insert a new record", On },
    { "tbInsert", "InsertSubrecord", "Insert a new subrecord into the selected record", Off },
    { "tbDebug", "Debug", "Developer's Debug Window", On },
    { "tbOrientation", "Orientation", "Change Layout", On },
};

TEST_F(MainWindowTest, toolBarsHaveTheirButtonsInOrderWithKeysToolTipsAndStates)
{
    Start();
    std::vector<std::string> actual;
    for (const char* bar : { "tbNav", "tbFile", "tbClipboard", "tbInsert", "tbDebug", "tbOrientation" }) {
        // Band looks a tool bar up by its name inside the window's command bar.
        const QToolBar* toolBar = window_->CommandBar()->Band(QString::fromLatin1(bar));
        ASSERT_NE(toolBar, nullptr) << bar;
        for (const QAction* action : toolBar->actions()) {
            // CoolBar::Key names the button within its bar. The tool tip is compared because it is
            // set after the load, as the SafeEditing row shows.
            actual.push_back(std::string(bar) + " | " + CoolBar::Key(toolBar, action).toStdString() + " | \""
                + action->toolTip().toStdString() + "\" | " + (action->isEnabled() ? "on" : "off"));
        }
    }
    std::vector<std::string> expected;
    for (const ButtonRow& row : ButtonTable)
        expected.push_back(std::string(row.ToolBar) + " | " + row.Key + " | \"" + row.ToolTip + "\" | "
            + (row.Enabled ? "on" : "off"));
    EXPECT_EQ(actual, expected);
}

/// The command whose QAction is `action`; none when no command has it.
std::optional<CommandId> CommandOf(const frmMain& window, const QAction* action)
{
    // Scans every id from 0 to CommandCount - 1 and compares action pointers. This assumes the
    // command ids are contiguous from zero.
    for (std::size_t index = 0; index < CommandCount; ++index) {
        if (window.Command(static_cast<CommandId>(index)) == action)
            return static_cast<CommandId>(index);
    }
    // An empty optional tests false, so a caller's EXPECT_TRUE fails for any action that no
    // command owns.
    return std::nullopt;
}

/// Whether `owner` is among the parents of `object`, at any level.
bool OwnedBy(const QObject* object, const QObject* owner)
{
    // Starts from the parent, so an object is never counted as its own owner.
    for (const QObject* parent = object->parent(); parent; parent = parent->parent()) {
        if (parent == owner)
            return true;
    }
    return false;
}

TEST_F(MainWindowTest, everyMenuItemAndButtonIsARowOfTheTableAndEveryRowIsBuiltWhereItSays)
{
    // Made without its load, so only what the table builds is there (no recent files, no tools).
    window_ = std::make_unique<frmMain>(state_, hooks_);
    // Making the window without Start leaves out everything the load adds, so only the table's own
    // rows are built.
    const auto commands = frmMain::Commands();

    for (std::size_t index = 0; index < CommandCount; ++index) {
        const auto command = static_cast<CommandId>(index);
        // Each CommandId must appear in exactly one row; a missing or duplicated id gives a count
        // other than 1.
        EXPECT_EQ(std::ranges::count(commands, command, &MainCommand::Id), 1) << CommandName(command);
    }

    for (const MainCommand& row : commands) {
        const std::string name(CommandName(row.Id));
        const QAction* action = window_->Command(row.Id);
        ASSERT_NE(action, nullptr) << name << " has no control";
        EXPECT_EQ(action->objectName().toStdString(), name);
        // A row with a parent menu must appear inside that parent's menu.
        if (row.Menu) {
            const QMenu* menu = window_->Command(*row.Menu)->menu();
            ASSERT_NE(menu, nullptr) << name;
            EXPECT_TRUE(menu->actions().contains(action)) << name << " is not in " << CommandName(*row.Menu);
        }
        // Only Menu rows without a parent are on the menu bar; every other row, including the
        // context menu, must be off it.
        EXPECT_EQ(window_->menuBar()->actions().contains(action), row.Kind == CommandKind::Menu && !row.Menu)
            << name;
        if (row.Kind == CommandKind::Item || row.Kind == CommandKind::CheckItem) {
            EXPECT_EQ(action->isCheckable(), row.Kind == CommandKind::CheckItem) << name;
            // An empty shortcut in the row parses to an empty key sequence, so items without a
            // shortcut must have none.
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(row.Shortcut))) << name;
        }
    }
    for (const ToolBarButton& button : ToolBarButtons) {
        const std::string_view bar = ToolBarName(button.Bar);
        // The button and the command return the same QAction. A button therefore shares its
        // command's enabled state and text.
        EXPECT_EQ(
            window_->CommandBar()->Button(QString::fromLatin1(bar.data(), static_cast<qsizetype>(bar.size())),
                QString::fromLatin1(button.Key)),
            window_->Command(button.Command))
            << button.Key << " does not show the control of " << CommandName(button.Command);
    }

    // The other way round: whatever a menu or tool bar shows is the control of a row. The tool bars' own
    // overflow menus are Qt's, not the program's.
    for (const QMenu* menu : window_->findChildren<QMenu*>()) {
        // Menus owned by the command bar are skipped, since those are Qt's overflow menus rather
        // than the program's.
        if (OwnedBy(menu, window_->CommandBar()))
            continue;
        // A menu's own menuAction must belong to a command, as well as each item in it that is not
        // a separator.
        EXPECT_TRUE(CommandOf(*window_, menu->menuAction())) << menu->objectName().toStdString();
        for (const QAction* item : menu->actions()) {
            if (!item->isSeparator()) {
                EXPECT_TRUE(CommandOf(*window_, item))
                    << item->text().toStdString() << " in " << menu->objectName().toStdString();
            }
        }
    }
    // Each button on every tool bar must be the action of some command.
    for (const QToolBar* bar : window_->CommandBar()->findChildren<QToolBar*>()) {
        for (const QAction* button : bar->actions()) {
            EXPECT_TRUE(CommandOf(*window_, button))
                << CoolBar::Key(bar, button).toStdString() << " on " << bar->objectName().toStdString();
        }
    }
    EXPECT_TRUE(messages_.Messages.empty()) << "every tool-bar button found its command";
}

TEST_F(MainWindowTest, aCommandIsEnabledOnlyWithAHandlerOrAsAMenuAndOnlyIfTheEditorWindowOffersIt)
{
    // What the editor window carries out of the commands it receives so far.
    const std::set<PageMember> offered = { PageMember::Back, PageMember::Forward, PageMember::UpLevel,
        PageMember::MarkAll, PageMember::ShowMarked, PageMember::UnMark, PageMember::CopyCutDelete,
        PageMember::Paste, PageMember::ClearClipboard, PageMember::EditRaw, PageMember::Find,
        PageMember::FindAll, PageMember::FindRefs, PageMember::SortSubrecords, PageMember::AddRecord,
        PageMember::AddSubrecord, PageMember::UpdateSupportFiles, PageMember::Dump };
    Start();
    // Each row is asked to be enabled and then disabled, one row at a time.
    for (const MainCommand& row : frmMain::Commands()) {
        const bool menu = row.Kind == CommandKind::Menu || row.Kind == CommandKind::PopupMenu;
        // A handler alone is not enough for a row that forwards to a page member. The editor
        // window must also offer that member, otherwise the row stays disabled even when asked to
        // enable.
        const bool built = row.Handler != nullptr && (!row.Forwards || offered.contains(*row.Forwards));
        window_->SetCommandEnabled(row.Id, true);
        // Menus count as built even without a handler, so File and the other menus can be enabled.
        EXPECT_EQ(Command(row.Id)->isEnabled(), built || menu) << CommandName(row.Id);
        window_->SetCommandEnabled(row.Id, false);
        // Asking to disable always wins, whatever the row.
        EXPECT_FALSE(Command(row.Id)->isEnabled()) << CommandName(row.Id);
    }
}

/// Facts of every kind the windows report, with each value their fields can take; selections in every
/// combination of record, marks, support file, clipboard file and the deleting option, in each scope.
std::vector<CommandFact> EveryKindOfFact()
{
    // Facts without fields are taken once each.
    std::vector<CommandFact> facts { HistoryGone {}, RecordNodeOpened {}, NoRecordOpen {}, EditorLoaded {},
        EditorUnloading {}, FileOpened {}, CreditsShown {} };
    // Each fact with fields is taken with false and with true. HistoryMoved gets the two opposite
    // pairs, (false, true) and (true, false).
    for (const bool yes : { false, true }) {
        facts.insert(facts.end(),
            { HistoryMoved { yes, !yes }, CategorySelected { yes }, FileShown { yes },
                ClosableFileOpen { yes }, MenusHeld { yes } });
    }
    // Five bits give all 32 combinations; bit 0 is the record selection and bit 4 is the deleting
    // option. Each combination is added in all three scopes, so there are 96 SelectionShown facts.
    // Together with the 7 facts without fields and the 10 with flags, the list holds 113 facts.
    for (unsigned bits = 0; bits < 32; ++bits) {
        SelectionState selection;
        selection.RecordSelected = (bits & 1) != 0;
        selection.Marked = (bits & 2) != 0;
        selection.Support = (bits & 4) != 0;
        selection.Clipboard = (bits & 8) != 0;
        selection.EnableDelete = (bits & 16) != 0;
        for (const SelectionScope scope :
            { SelectionScope::EditingButtons, SelectionScope::EditCommands, SelectionScope::PopupMenu })
            facts.emplace_back(SelectionShown { selection, scope });
    }
    return facts;
}

TEST(CommandStateTable, everyCommandThatStartsDisabledIsOfferedBySomeFactAndEveryFactSetsKnownCommands)
{
    const std::vector<CommandFact> facts = EveryKindOfFact();
    std::set<std::size_t> kinds;
    std::set<CommandId> offered;
    for (const CommandFact& fact : facts) {
        // Collects the variant index of each sample, so the check below can tell whether every
        // alternative of CommandFact was sampled.
        kinds.insert(fact.index());
        for (const auto& command : CommandStatesFor(fact).Enabled) {
            // Every command a fact names must be a valid id below CommandCount.
            EXPECT_LT(static_cast<std::size_t>(command.Command), CommandCount);
            if (command.Enabled)
                offered.insert(command.Command);
        }
    }
    EXPECT_EQ(kinds.size(), std::variant_size_v<CommandFact>) << "a kind of fact is missing from the samples";

    // A command that starts disabled and that no fact turns on could never be chosen.
    for (const MainCommand& row : frmMain::Commands()) {
        // Only rows that have a handler and start disabled are checked; the others can already be
        // chosen or have no work to do.
        if (!row.StartsEnabled && row.Handler) {
            EXPECT_TRUE(offered.contains(row.Id)) << CommandName(row.Id) << " is never offered";
        }
    }
}

TEST_F(MainWindowTest, aReportedFactSetsTheStatesAndCaptionsOfItsRowOfTheStateTable)
{
    Start();
    SelectionState selection;
    selection.RecordSelected = true;
    selection.RecordType = "BOOK";
    selection.RecordID = "bk_note";
    // The same selection is reported with a record and then without one. Each report's states and
    // captions must match its own row of the table.
    for (const bool record : { true, false }) {
        selection.RecordSelected = record;
        const CommandFact fact = SelectionShown { selection, SelectionScope::PopupMenu };
        window_->Report(fact);
        const CommandState state = CommandStatesFor(fact);
        for (const auto& command : state.Enabled)
            EXPECT_EQ(Command(command.Command)->isEnabled(), command.Enabled) << CommandName(command.Command);
        for (const CommandCaption& caption : state.Captions)
            EXPECT_EQ(Command(caption.Command)->text().toStdString(), caption.Caption);
    }
    // The last report had no record selected. The caption it leaves differs from the "Browse
    // &references..." caption the load set.
    EXPECT_EQ(Command(CommandId::mnuLLFindReferences)->text(),
        QStringLiteral("Find references to selected record"));

    // Holding the menus disables File, Edit and Insert but leaves Tools enabled; releasing them
    // enables Edit again.
    window_->Report(MenusHeld { true });
    for (const CommandId menu : { CommandId::mnuFile, CommandId::mnuEdit, CommandId::mnuInsert })
        EXPECT_FALSE(Command(menu)->isEnabled()) << CommandName(menu);
    EXPECT_TRUE(Command(CommandId::mnuTools)->isEnabled());
    window_->Report(MenusHeld { false });
    EXPECT_TRUE(Command(CommandId::mnuEdit)->isEnabled());
}

TEST(CoolBarButtons, aButtonNoRowNamesIsLeftOutAndReportedWhileTheOthersArePlaced)
{
    // A table of the buttons of their own only: every button of a menu item lacks its command.
    std::vector<MainCommand> ownButtons;
    for (const MainCommand& row : frmMain::Commands()) {
        if (row.Kind == CommandKind::Button)
            ownButtons.push_back(row);
    }
    CoolBar bar;
    // Value-initialised, so no command has an action yet; AddButtons stores the action of each
    // button it places.
    CommandActions actions {};
    // The returned list names each skipped button as bar/key, for example "tbFile/FileNew".
    const QStringList unknown = bar.AddButtons(ownButtons, actions);

    EXPECT_TRUE(unknown.contains(QStringLiteral("tbFile/FileNew")));
    EXPECT_TRUE(unknown.contains(QStringLiteral("tbClipboard/Delete")));
    EXPECT_FALSE(unknown.contains(QStringLiteral("tbNav/Back")));
    EXPECT_EQ(bar.Button(QStringLiteral("tbFile"), QStringLiteral("FileNew")), nullptr);
    QAction* back = bar.Button(QStringLiteral("tbNav"), QStringLiteral("Back"));
    ASSERT_NE(back, nullptr);
    // The placed Back button is stored at Back's index in the actions array and is named by its
    // key.
    EXPECT_EQ(actions.at(static_cast<std::size_t>(CommandId::Back)), back);
    EXPECT_EQ(back->objectName(), QStringLiteral("Back"));
}

} // namespace
} // namespace sorlent::test
