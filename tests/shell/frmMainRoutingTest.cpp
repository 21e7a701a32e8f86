/*
 * Checks that each editing command reaches the current page with its arguments whichever menu,
 * tool bar button or shortcut chooses it, and that commands are enabled only for members the page
 * offers. CommandRouting works with fake pages that record every call in Calls; Control finds a
 * control by menu object name or by tool bar band and button key, and ChooseInMenu drives an open
 * menu with the keyboard. FileCommands instead fills opened files with a small GMST and BOOK data
 * file so the real low level editor loads them, and checks making a support file editable and
 * rebuilding the id index, including a failed write.
 */
#include "editor/tree/frmLowLevelEdit.h"
#include "shell/CoolBar.h"
#include "shell/MainWindowFixture.h"
#include "support/DataFileBuilder.h"
#include "support/LoadedStore.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace sorlent::test {
namespace {

// Reads the label named Status1Text, where these tests expect the shown file's save name.
QString StatusText(const frmMain& window)
{
    return window.findChild<QLabel*>(QStringLiteral("Status1Text"))->text();
}

/// The control a user chooses: a menu's item by its control name, or a tool bar's button by its key.
QAction* Control(const frmMain& window, const char* place, const char* name)
{
    // The tb prefix alone decides between a tool bar band and a menu; a missing menu or item gives
    // nullptr, which the routing test asserts against.
    if (std::string_view(place).starts_with("tb"))
        return window.CommandBar()->Button(QString::fromLatin1(place), QString::fromLatin1(name));
    const auto* menu = window.findChild<QMenu*>(QString::fromLatin1(place));
    if (!menu)
        return nullptr;
    // Only the menu's own actions are searched, so an item of a submenu takes the submenu's name
    // as its place, as mnuEditOptions does in Routes.
    for (QAction* item : menu->actions()) {
        if (item->objectName() == QLatin1String(name))
            return item;
    }
    return nullptr;
}

/// Chooses `item` in the open menu `menu` as the keyboard does, so that the menu reports the choice.
void ChooseInMenu(QMenu& menu, QAction* item)
{
    // Return on the active item makes the menu itself trigger it, unlike QAction::trigger, so
    // anything tied to the menu's report of a chosen item runs too.
    menu.popup(QPoint(0, 0));
    menu.setActiveAction(item);
    QTest::keyClick(&menu, Qt::Key_Return);
}

class CommandRouting : public MainWindowTest
{
protected:
    // Set in the constructor so every test of this class has fake pages before Start builds them.
    CommandRouting() { hooks_->UseFakePages = true; }

    // The page the fixture made last, which these tests treat as the current one.
    [[nodiscard]] FakePage& Page() const { return *hooks_->LastPage; }
    void EnableEveryCommand() const
    {
        // Asks for every command in the window's table; a command whose member the page does not
        // offer still stays off, as a later test shows.
        for (const MainCommand& row : frmMain::Commands())
            window_->SetCommandEnabled(row.Id, true);
    }
};

/// A control and the calls the page receives when it is chosen.
struct Route
{
    const char* Place;
    const char* Name;
    std::vector<std::string> Calls;
};

// A menu item, its mnuLL context twin and its tool bar button reach the same recorded call;
// CopyCutDelete takes 0 for delete, 1 for cut and 2 for copy.
const Route Routes[] = {
    { "mnuEdit", "mnuEditMarkAll", { "MarkAll" } },
    { "mnuEdit", "mnuEditEditMarked", { "ShowMarked" } },
    { "mnuEdit", "mnuEditUnmark", { "UnMark" } },
    { "mnuEdit", "mnuEditDelete", { "CopyCutDelete 0" } },
    { "mnuEdit", "mnuEditCut", { "CopyCutDelete 1" } },
    { "mnuEdit", "mnuEditCopy", { "CopyCutDelete 2" } },
    { "mnuEdit", "mnuEditPaste", { "Paste" } },
    { "mnuEdit", "mnuEditPasteAdd", { "Paste Merge" } },
    { "mnuEdit", "mnuEditPasteSubrecords", { "Paste Merge Into" } },
    { "mnuEdit", "mnuClearClipboard", { "ClearClipboard" } },
    { "mnuEdit", "mnuEditFind", { "Find" } },
    { "mnuEdit", "mnuEditFindAll", { "FindAll" } },
    { "mnuEdit", "mnuEditFindRefs", { "FindRefs" } },
    { "mnuEdit", "mnuEditSortSubrecords", { "SortSubrecords" } },
    { "mnuEditOptions", "mnuEditEnableDelete", { "EnableEditingButtons on" } },
    { "mnuInsert", "mnuInsertRecord", { "AddRecord" } },
    { "mnuInsert", "mnuInsertSubRecord", { "AddSubrecord" } },
    { "mnuFile", "mnuSupportFiles", { "UpdateSupportFiles" } },
    { "mnuFile", "mnuFileDump", { "Dump" } },
    { "mnuLLEdit", "mnuLLEditMarkAll", { "MarkAll" } },
    { "mnuLLEdit", "mnuLLEditEditMarked", { "ShowMarked" } },
    { "mnuLLEdit", "mnuLLEditUnmark", { "UnMark" } },
    { "mnuLLEdit", "mnuLLEditDelete", { "CopyCutDelete 0" } },
    { "mnuLLEdit", "mnuLLEditCut", { "CopyCutDelete 1" } },
    { "mnuLLEdit", "mnuLLEditCopy", { "CopyCutDelete 2" } },
    { "mnuLLEdit", "mnuLLEditPasteReplace", { "Paste" } },
    { "mnuLLEdit", "mnuLLEditPasteMerge", { "Paste Merge" } },
    { "mnuLLEdit", "mnuLLEditPasteSubrecords", { "Paste Merge Into" } },
    { "mnuLLEdit", "mnuLLEditInsertRecord", { "AddRecord" } },
    { "mnuLLEdit", "mnuLLEditInsertSubrecord", { "AddSubrecord" } },
    { "mnuLLEdit", "mnuLLFind", { "Find" } },
    { "mnuLLEdit", "mnuLLFindAll", { "FindAll" } },
    { "mnuLLEdit", "mnuLLFindReferences", { "FindRefs" } },
    { "mnuLLEdit", "mnuLLSortSubrecords", { "SortSubrecords" } },
    { "tbClipboard", "Delete", { "CopyCutDelete 0" } },
    { "tbClipboard", "Copy", { "CopyCutDelete 2" } },
    { "tbClipboard", "Cut", { "CopyCutDelete 1" } },
    { "tbClipboard", "PasteReplace", { "Paste" } },
    { "tbClipboard", "PasteMerge", { "Paste Merge" } },
    { "tbClipboard", "PasteInto", { "Paste Merge Into" } },
    { "tbClipboard", "Find", { "Find" } },
    { "tbClipboard", "FindAll", { "FindAll" } },
    { "tbInsert", "InsertRecord", { "AddRecord" } },
    { "tbInsert", "InsertSubrecord", { "AddSubrecord" } },
    { "tbFile", "FileSupport", { "UpdateSupportFiles" } },
    { "tbNav", "Back", { "Back" } },
    { "tbNav", "Forward", { "Forward" } },
    { "tbNav", "UpLevel", { "UpLevel" } },
};

TEST_F(CommandRouting, everyEditingCommandReachesItsPageMemberWithItsArguments)
{
    Start();
    EnableEveryCommand();
    for (const Route& route : Routes) {
        const std::string where = std::string(route.Place) + "/" + route.Name;
        QAction* control = Control(*window_, route.Place, route.Name);
        ASSERT_NE(control, nullptr) << where;
        ASSERT_TRUE(control->isEnabled()) << where;
        // Calls are cleared before each trigger so a route is judged only by its own calls.
        Page().Calls.clear();
        control->trigger();
        EXPECT_EQ(Page().Calls, route.Calls) << where;
    }
    EXPECT_TRUE(messages_.Messages.empty());
}

// A menu, the context menu or Ctrl+F puts the shown file's SaveFileName into the status bar; the
// tool bar button for the same action does not.
TEST_F(CommandRouting, findOfAMenuNamesTheShownFileInTheStatusBarAndTheButtonDoesNot)
{
    Start();
    QAction* find = Command(CommandId::mnuEditFind);
    window_->SetCommandEnabled(CommandId::mnuEditFind, true);
    ASSERT_EQ(StatusText(*window_), QStringLiteral("<Clipboard>"));
    const QToolBar* bar = window_->CommandBar()->Band(QStringLiteral("tbClipboard"));
    // The tool bar's button widget for the same QAction the Edit menu holds.
    auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(find));
    ASSERT_NE(button, nullptr);

    // The button, clicked with the mouse or pressed as the keyboard does, leaves the status bar alone.
    state_.ClipboardFile->SaveFileName = "/data/Clipboard.esp";
    QTest::mouseClick(button, Qt::LeftButton);
    button->click();
    EXPECT_EQ(Page().Calls, (std::vector<std::string> { "Find", "Find" }));
    EXPECT_EQ(StatusText(*window_), QStringLiteral("<Clipboard>"));

    const std::pair<const char*, std::function<void()>> ways[] = {
        { "Edit menu", [&] { ChooseInMenu(*window_->findChild<QMenu*>(QStringLiteral("mnuEdit")), find); } },
        { "context menu",
            [&] {
                ChooseInMenu(
                    *window_->findChild<QMenu*>(QStringLiteral("mnuLLEdit")), Command(CommandId::mnuLLFind));
            } },
        { "shortcut",
            [&] {
                // Ctrl+F reaches the window's shortcut only once it is the active window.
                window_->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
                QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
            } },
    };
    for (const auto& [way, choose] : ways) {
        // A different save name for each way keeps a status left over from an earlier way from
        // passing.
        state_.ClipboardFile->SaveFileName = std::string("/data/") + way + ".esp";
        Page().Calls.clear();
        choose();
        EXPECT_EQ(Page().Calls, std::vector<std::string> { "Find" }) << way;
        EXPECT_EQ(StatusText(*window_), QString::fromStdString(state_.ClipboardFile->SaveFileName)) << way;
    }
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(CommandRouting, aCommandWhoseMemberThePageDoesNotOfferStaysDisabledAndDoesNothing)
{
    // Paste stands behind all three paste commands and UpdateSupportFiles behind mnuSupportFiles.
    hooks_->PagesDoNotOffer = { PageMember::Paste, PageMember::UpdateSupportFiles };
    Start();
    EnableEveryCommand();
    for (const CommandId refused : { CommandId::mnuEditPaste, CommandId::mnuEditPasteAdd,
             CommandId::mnuEditPasteSubrecords, CommandId::mnuSupportFiles })
        EXPECT_FALSE(Command(refused)->isEnabled()) << CommandName(refused);
    EXPECT_TRUE(Command(CommandId::mnuEditDelete)->isEnabled());
    // Commands the window runs itself, such as mnuEditOptions, do not depend on what the page
    // offers.
    EXPECT_TRUE(Command(CommandId::mnuEditOptions)->isEnabled()) << "the window's own commands stay";

    // A command run by its identifier runs even while its control is off, so the offer is asked again there.
    window_->RunCommand(CommandId::mnuSupportFiles);
    // No call is recorded, so the page's refusal holds even though the disabled control was
    // bypassed.
    EXPECT_TRUE(Page().Calls.empty());

    // A new page decides afresh; the states asked for come back with a page that offers them.
    auto* tabs = window_->findChild<QTabBar*>(QStringLiteral("EditTab"));
    hooks_->PagesDoNotOffer = { PageMember::CopyCutDelete };
    // Tab index 1 builds a page that withholds only CopyCutDelete, so Delete goes off and Paste
    // comes on.
    tabs->setCurrentIndex(1);
    EXPECT_FALSE(Command(CommandId::mnuEditDelete)->isEnabled());
    EXPECT_TRUE(Command(CommandId::mnuEditPaste)->isEnabled());
    hooks_->PagesDoNotOffer = {};
    // Back on index 0 with nothing withheld, Delete and Support files both come on from
    // EnableEveryCommand's earlier request.
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(Command(CommandId::mnuEditDelete)->isEnabled());
    EXPECT_TRUE(Command(CommandId::mnuSupportFiles)->isEnabled());
}

// Each trigger flips Options.EnableDelete, mirrors it in the checked state and passes it to the
// page at once as on or off.
TEST_F(CommandRouting, enableDeletingBringsThePagesEditingCommandsUpToDateAtOnce)
{
    Start();
    QAction* enableDelete = Command(CommandId::mnuEditEnableDelete);
    window_->SetCommandEnabled(CommandId::mnuEditEnableDelete, true);
    enableDelete->trigger();
    EXPECT_TRUE(state_.Options.EnableDelete);
    EXPECT_TRUE(enableDelete->isChecked());
    enableDelete->trigger();
    EXPECT_FALSE(state_.Options.EnableDelete);
    EXPECT_FALSE(enableDelete->isChecked());
    EXPECT_EQ(
        Page().Calls, (std::vector<std::string> { "EnableEditingButtons on", "EnableEditingButtons off" }));
}

TEST_F(CommandRouting, supportFilesRebuildsTheFileButtonsEvenWhenTheDialogFails)
{
    Start();
    window_->SetCommandEnabled(CommandId::mnuSupportFiles, true);
    // A file made support file meanwhile (as the dialog does) gets its button only from the rebuild.
    Open("/data/Support.esp", "Support.esp", true);
    // The fake page's UpdateSupportFiles fails, yet the button still appears and no message is
    // shown.
    Page().SupportFilesFails = true;
    Command(CommandId::mnuSupportFiles)->trigger();
    // The new support file comes right after the clipboard, as the support-file order requires.
    EXPECT_EQ(FileButtonKeys(), (std::vector<std::string> { "<Clipboard>", "/data/Support.esp" }));
    EXPECT_EQ(Page().Calls, std::vector<std::string> { "UpdateSupportFiles" });
    EXPECT_TRUE(messages_.Messages.empty());
}

/// With the real editor window, which loads and unloads.
class FileCommands : public MainWindowTest
{
protected:
    // Writes a data file with a header, a GMST and a BOOK record under the test folder, fills the
    // opened file's store from it as loaded, and points FileName at the key and SaveFileName at
    // the written path.
    std::shared_ptr<esfile> OpenData(const std::string& key, const std::string& title, bool support = false)
    {
        auto file = Open(key, title, support);
        DataFileBuilder builder;
        builder.Header().Record("GMST").SubZ("NAME", "a").Record("BOOK").SubZ("NAME", "c");
        FillStoreAsLoaded(*file, builder.Write(folder_ / title));
        file->FileName = key;
        file->SaveFileName = (folder_ / title).string();
        return file;
    }

    [[nodiscard]] frmLowLevelEdit& Editor() const
    {
        // The real low level editor is expected as the current page in these tests.
        return *dynamic_cast<frmLowLevelEdit*>(window_->CurrentPage());
    }
};

TEST_F(FileCommands, editSupportFileGivesTheFileTheButtonOfAnOrdinaryFileAndShowsItAgain)
{
    auto support = OpenData("/data/Support.esp", "Support.esp", true);
    Start();
    window_->ClickFileButton("/data/Support.esp");
    QToolButton* button = window_->FileButtons()->Find("/data/Support.esp");
    // Image 3 marks the button as a support file's before the command runs.
    ASSERT_EQ(FileButtonBar::Image(button), 3);
    QAction* enableEdit = Command(CommandId::mnuFileEnableEdit);
    ASSERT_TRUE(enableEdit->isEnabled()) << "offered for the support file shown";

    // Enabling edit clears IsSupport, and the rebuilt button gets image 1, a plain tooltip and
    // stays pressed while the editor reloads the file.
    enableEdit->trigger();
    EXPECT_FALSE(support->IsSupport);
    button = window_->FileButtons()->Find("/data/Support.esp");
    EXPECT_EQ(FileButtonBar::Image(button), 1);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Support.esp"));
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(Editor().Loaded());
    EXPECT_EQ(Editor().ShownFileKey, "/data/Support.esp");
    EXPECT_FALSE(enableEdit->isEnabled()) << "the editor window came back for an ordinary file";
    EXPECT_TRUE(messages_.Messages.empty());
}

std::string ReadAll(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as written, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST_F(FileCommands, rebuildIdIndexWritesTheIndexAndReleasesTheWindow)
{
    OpenData("/data/Plugin.esp", "Plugin.esp");
    Start();
    window_->ClickFileButton("/data/Plugin.esp");
    QAction* rebuild = Command(CommandId::mnuFileIndex);
    ASSERT_TRUE(rebuild->isEnabled());

    rebuild->trigger();
    // The index goes to Indices/Plugin.esp.idx beside the data file and must name both record
    // types the data file holds.
    const std::string index = ReadAll(folder_.Path() / "Indices" / "Plugin.esp.idx");
    EXPECT_NE(index.find("BOOK"), std::string::npos);
    EXPECT_NE(index.find("GMST"), std::string::npos);
    // The lock taken during the rebuild is released, leaving the count at 0 and the window
    // enabled.
    EXPECT_EQ(state_.MainFormLockCount, 0);
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_EQ(StatusText(*window_), QString::fromStdString((folder_.Path() / "Plugin.esp").string()));
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(FileCommands, aFailedRebuildIsReportedAndReleasesTheWindow)
{
    OpenData("/data/Plugin.esp", "Plugin.esp");
    Start();
    window_->ClickFileButton("/data/Plugin.esp");
    const auto indices = folder_.Path() / "Indices";
    // A plain file where the Indices folder should be makes writing the index fail.
    std::filesystem::remove_all(indices);
    std::ofstream(indices) << "not a folder";

    Command(CommandId::mnuFileIndex)->trigger();
    ASSERT_EQ(messages_.Messages.size(), 1U);
    // Exactly one message is expected, starting with "Cannot " and naming the index file.
    EXPECT_TRUE(messages_.Messages[0].Text.starts_with("Cannot ")) << messages_.Messages[0].Text;
    EXPECT_NE(messages_.Messages[0].Text.find("Plugin.esp.idx"), std::string::npos)
        << messages_.Messages[0].Text;
    EXPECT_EQ(state_.MainFormLockCount, 0);
    EXPECT_TRUE(window_->isEnabled());
    // The plain file is left with its contents untouched.
    EXPECT_EQ(ReadAll(indices), "not a folder");
}

} // namespace
} // namespace sorlent::test
