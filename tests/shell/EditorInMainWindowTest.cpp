/*
 * Drives the record editor inside the main window. It covers tool bar and context-menu commands,
 * files closed by the template edit, back, forward and up navigation, and the Find and Find All
 * dialogs. The fixture writes small data files, opens them before Start, and reaches the editor as
 * the window's current page. Tree nodes are clicked through Tree1_NodeClick, the same handler a
 * real click uses. Modal dialogs are driven by ModalDriver callbacks, which act while the dialog
 * runs and then close it.
 */
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "search/frmSearch.h"
#include "search/frmSearchAll.h"
#include "shell/CoolBar.h"
#include "shell/MainWindowFixture.h"
#include "shell/configeditor/frmConfig.h"
#include "support/DataFileBuilder.h"
#include "support/LoadedStore.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageService.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

namespace sorlent::test {
namespace {

class EditorInMainWindow : public MainWindowTest
{
protected:
    /// Opens a file of two game settings and a book under `key`.
    std::shared_ptr<esfile> OpenData(const std::string& key, const std::string& title)
    {
        // Open registers the file. The builder then writes the data under its title in the test
        // folder and fills the store as if loaded. Records are keyed by type and position, so the
        // file holds GMST1, GMST2 and BOOK3.
        auto file = Open(key, title);
        DataFileBuilder builder;
        builder.Header().Record("GMST").SubZ("NAME", "a").Record("GMST").SubZ("NAME", "b");
        builder.Record("BOOK").SubZ("NAME", "c");
        FillStoreAsLoaded(*file, builder.Write(folder_ / title));
        // FileName is set to the key after the fill; the tests look the file up by that key.
        file->FileName = key;
        return file;
    }

    [[nodiscard]] frmLowLevelEdit& Editor() const
    {
        // Holds only while the editor is the current page; the cast gives null for any other page.
        return *dynamic_cast<frmLowLevelEdit*>(window_->CurrentPage());
    }
    void Click(const std::string& key)
    {
        RecordTreeModel& model = Editor().TreeModel();
        // Goes through the editor's click handler, so the selection and history move as on a real
        // click.
        Editor().Tree1_NodeClick(model.IndexOf(model.Find(key)));
    }
    [[nodiscard]] QAction* Button(const char* toolBar, const char* key) const
    {
        return window_->CommandBar()->Button(QString::fromLatin1(toolBar), QString::fromLatin1(key));
    }
};

TEST_F(EditorInMainWindow, aToolBarButtonShowsTheMenuItemsOwnCommand)
{
    Start();
    const std::pair<const char*, CommandId> shared[] = { { "Delete", CommandId::mnuEditDelete },
        { "Cut", CommandId::mnuEditCut }, { "Copy", CommandId::mnuEditCopy },
        { "PasteReplace", CommandId::mnuEditPaste }, { "PasteMerge", CommandId::mnuEditPasteAdd },
        { "PasteInto", CommandId::mnuEditPasteSubrecords }, { "Find", CommandId::mnuEditFind },
        { "FindAll", CommandId::mnuEditFindAll } };
    for (const auto& [key, menuItem] : shared)
        EXPECT_EQ(Button("tbClipboard", key), Command(menuItem)) << key;
    EXPECT_EQ(Button("tbInsert", "InsertSubrecord"), Command(CommandId::mnuInsertSubRecord));
    EXPECT_EQ(Button("tbFile", "FileSave"), Command(CommandId::mnuFileSave));
}

TEST_F(EditorInMainWindow, theTreesContextMenuHasItsOwnItemsSetForTheSelectionAndScreenReadersSeeIt)
{
    OpenData("/data/A.esp", "A.esp");
    // Set before Start so the window starts with deleting off in the Edit menu.
    state_.Options.EnableDelete = false;
    Start();
    window_->ClickFileButton("/data/A.esp");
    Click("GMST");
    Click("GMST1");
    ASSERT_FALSE(Command(CommandId::mnuEditDelete)->isEnabled()) << "deleting is off";
    auto* context = window_->findChild<QMenu*>(QStringLiteral("mnuLLEdit"));
    ASSERT_NE(context, nullptr);

    RecordTreeView* tree = Editor().Tree1();
    RecordTreeModel& model = Editor().TreeModel();
    const QRect row = tree->visualRect(model.IndexOf(model.Find("GMST1")));
    // A right click on the row opens the menu, which appears through the event loop; hence the
    // wait.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, row.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->isVisible(); }));

    std::vector<std::string> items;
    // Separators are left out of the list but still count among the actions, as the accessible
    // child count below does.
    for (const QAction* action : context->actions()) {
        if (!action->isSeparator())
            items.push_back(action->objectName().toStdString() + " \"" + action->text().toStdString() + "\" "
                + (action->isEnabled() ? "on" : "off"));
    }
    // Delete is on here although deleting is off in the Edit menu, because the context menu sets
    // its own items for the selection. The last two items name the selected record type.
    EXPECT_EQ(items,
        (std::vector<std::string> { "mnuLLEditMarkAll \"Mark &All Entries\" on",
            "mnuLLEditEditMarked \"&Edit Marked Entries\" off", "mnuLLEditUnmark \"Unmar&k Entries\" off",
            "mnuLLEditDelete \"&Delete\" on", "mnuLLEditCut \"C&ut\" on", "mnuLLEditCopy \"&Copy\" on",
            "mnuLLEditPasteReplace \"&Paste - Replace records with same IDs\" on",
            "mnuLLEditPasteMerge \"Paste - &Merge records with same IDs\" on",
            "mnuLLEditPasteSubrecords \"Paste Su&brecords only\" on",
            "mnuLLEditInsertRecord \"Insert &Record\" on",
            "mnuLLEditInsertSubrecord \"Insert &Subrecord\" on", "mnuLLFind \"&Find\" on",
            "mnuLLFindAll \"Fi&nd All\" on", "mnuLLFindReferences \"Browse references for GMST \" on",
            "mnuLLSortSubrecords \"Sort subrecords of GMST \" on" }));
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(context);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("Record Tree"));
    EXPECT_FALSE(menu->state().invisible);
    ASSERT_EQ(menu->childCount(), context->actions().size());
    // Finds the accessible child by the action's position in the menu, separators included.
    const int deleteItem = static_cast<int>(context->actions().indexOf(Command(CommandId::mnuLLEditDelete)));
    EXPECT_EQ(menu->child(deleteItem)->text(QAccessible::Name), QStringLiteral("Delete"));
    EXPECT_FALSE(menu->child(deleteItem)->state().disabled);
    // The Edit menu keeps its own state.
    EXPECT_FALSE(Command(CommandId::mnuEditDelete)->isEnabled());

    // Choosing an item runs its command: Delete deletes the selected record.
    state_.Options.ConfirmDelete = false;
    // Both options are turned off so the delete runs without a message box to answer.
    state_.Options.EnableSafeEdit = false;
    // D is the mnemonic of &Delete; the key fires the item and closes the menu.
    QTest::keyClick(context, Qt::Key_D);
    EXPECT_FALSE(context->isVisible());
    // Three records less the deleted GMST1 leaves two.
    EXPECT_EQ(Editor().CurrentFile->RecordCount, 2);
}

TEST_F(EditorInMainWindow, afterTheTemplateEditClosedTheFilesTheClipboardFileIsShownAgain)
{
    OpenData("/data/A.esp", "A.esp");
    Start();
    window_->ClickFileButton("/data/A.esp");
    Click("BOOK");
    // The real close routine is used so the files are actually closed.
    hooks_->UseRealClose = true;
    // Queues Yes as the answer to the message box shown on the way.
    messages_.Answers = { MsgAnswer::Yes };
    ModalDriver<frmConfig> editor([](frmConfig& form) { form.close(); });
    // The template edit closes the open files; with A.esp gone, the editor falls back to the
    // clipboard file.
    Command(CommandId::mnuToolsFormatEdit)->trigger();
    ASSERT_EQ(editor.Acted(), 1);

    EXPECT_FALSE(files_->Exists("/data/A.esp"));
    EXPECT_EQ(Editor().CurrentFile, state_.ClipboardFile) << "the clipboard file is shown";
    EXPECT_EQ(Editor().ShownFileKey, state_.CurrentFileKey);
    EXPECT_TRUE(state_.CurrentFileIsClipboard);
}

TEST_F(EditorInMainWindow, theNavigationButtonsFollowTheHistoryAndMoveTheEditor)
{
    OpenData("/data/A.esp", "A.esp");
    OpenData("/data/B.esp", "B.esp");
    Start();
    window_->ClickFileButton("/data/A.esp");
    ASSERT_EQ(Editor().ShownFileKey, "/data/A.esp");
    QAction* back = Button("tbNav", "Back");
    QAction* forward = Button("tbNav", "Forward");
    QAction* upLevel = Button("tbNav", "UpLevel");

    // After the two clicks, Back has a step to return to and UpLevel a level above the record.
    Click("GMST");
    Click("GMST1");
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    EXPECT_TRUE(upLevel->isEnabled());

    // A jump into the other file goes through its button, which the main window presses.
    ASSERT_TRUE(Editor().Navigation().GotoRecord("BOOK", "BOOK3", "/data/B.esp", "", true, false, false));
    EXPECT_EQ(state_.CurrentFileKey, "/data/B.esp");
    EXPECT_EQ(window_->CurrentFileButton(), window_->FileButtons()->Find("/data/B.esp"));

    back->trigger();
    EXPECT_EQ(Editor().ShownFileKey, "/data/A.esp");
    EXPECT_EQ(Editor().SelectedRecord, "GMST1");
    EXPECT_TRUE(forward->isEnabled());
    EXPECT_TRUE(window_->isEnabled()) << "the main window is unlocked after the jump";

    upLevel->trigger();
    EXPECT_EQ(Editor().SelectedRecord, "GMST1") << "the open record collapses first";
    upLevel->trigger();
    EXPECT_EQ(Editor().SelectedType, "GMST");
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(EditorInMainWindow, findAllListsTheOpenFilesRecordsAndGoesToOneWhileStayingOpen)
{
    OpenData("/data/A.esp", "A.esp");
    OpenData("/data/B.esp", "B.esp");
    Start();
    window_->ClickFileButton("/data/A.esp");
    ASSERT_TRUE(Command(CommandId::mnuEditFindAll)->isEnabled());
    // Taken before the dialog opens so the Goto can be shown to add exactly one history step.
    const std::int32_t historyBefore = Editor().HistoryCount();

    std::vector<std::string> rows;
    ModalDriver<frmSearchAll> driver([&](frmSearchAll& dialog) {
        EXPECT_EQ(dialog.parentWidget(), window_.get());
        dialog.findChild<QComboBox*>(QStringLiteral("cmbRecordType"))->setEditText(QStringLiteral("BOOK"));
        // Find in files searches every open file, giving one BOOK3 row for each file.
        dialog.findChild<QCheckBox*>(QStringLiteral("chkFindInFiles"))->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdFind")), Qt::LeftButton);
        auto* grid = dialog.findChild<QTableView*>(QStringLiteral("sggRef"));
        // Column 8 holds the file key and column 0 the record key.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            rows.push_back(grid->model()->index(row, 8).data().toString().toStdString() + " "
                + grid->model()->index(row, 0).data().toString().toStdString());
        // Selects row 1, the hit in B.esp.
        grid->setCurrentIndex(grid->model()->index(1, 3));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdGoto")), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    Command(CommandId::mnuEditFindAll)->trigger();

    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(rows, (std::vector<std::string> { "/data/A.esp BOOK3", "/data/B.esp BOOK3" }));
    EXPECT_EQ(Editor().ShownFileKey, "/data/B.esp");
    // GetSelection is called so the selected-record key reflects the tree after the jump.
    Editor().GetSelection();
    EXPECT_EQ(Editor().SelectedRecordKey(), "BOOK3");
    EXPECT_EQ(Editor().HistoryCount(), historyBefore + 1);
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(EditorInMainWindow, findStepsFromOneHitToTheNextOnEachPress)
{
    OpenData("/data/A.esp", "A.esp");
    Start();
    window_->ClickFileButton("/data/A.esp");
    ASSERT_TRUE(Command(CommandId::mnuEditFind)->isEnabled());

    std::vector<std::string> hits;
    ModalDriver<frmSearch> driver([&](frmSearch& dialog) {
        EXPECT_EQ(dialog.parentWidget(), window_.get());
        dialog.findChild<QComboBox*>(QStringLiteral("cmbRecordType"))->setEditText(QStringLiteral("GMST"));
        dialog.findChild<QComboBox*>(QStringLiteral("cmbSubRecordType"))->setEditText(QStringLiteral("NAME"));
        // Each press of Find moves on from the last hit, so the two GMST records with a NAME come
        // up in order.
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdFind")), Qt::LeftButton);
            Editor().GetSelection();
            hits.push_back(Editor().SelectedRecordKey() + " " + Editor().SelectedSubrecord);
        }
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open between presses";
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    Command(CommandId::mnuEditFind)->trigger();

    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(hits, (std::vector<std::string> { "GMST1 NAME", "GMST2 NAME" }));
    EXPECT_TRUE(messages_.Messages.empty());
}

} // namespace
} // namespace sorlent::test
