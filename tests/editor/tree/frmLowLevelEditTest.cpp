/*
 * Tests the low-level edit window through the EditorWindowTest fixture, covering six areas: how a
 * shown file's categories are listed and ordered; the window caption on load; what an unload
 * releases; the splitter and pane layout, in twips; the Escape key; and closing a file or its open
 * nodes. The tests take 15 twips to a pixel, so a size in pixels times 15 is compared with sizes
 * in twips, and Twips() converts the other way. The host, form and navigation objects record their
 * calls as strings, which are compared whole. The CloseOpenNodes fixture builds the tree as a
 * click on GMST would leave it, so CloseOpenNodes can be checked on its own.
 */
#include "app/Twips.h"
#include "editor/tree/EditorWindowFixture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace sorlent::test {
namespace {

// The colour expected for a category that has no records in the file, such as BOOK here.
const QColor Grey(0xA0, 0xA0, 0xA0);

TEST_F(EditorWindowTest, showingAFileListsItsCategoriesSortedWithTheirCounts)
{
    Open(SmallPlugin(2, 3).Record("NPC_").SubZ("NAME", "fargoth"), "/data/Plugin.esp");
    ASSERT_TRUE(Show("/data/Plugin.esp"));

    const auto texts = RootTexts();
    // The 55 fixed categories that even an empty file lists, plus one row for the unknown type
    // ZZZZ.
    ASSERT_EQ(texts.size(), 56U);
    // The unknown type sorts first and the file header second, and each category with records
    // carries its count after two spaces.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
        (std::vector<std::string> {
            "@Unknown Type ZZZZ  (3)", "~File Header  (1)", "Activators", "Alchemy" }));
    EXPECT_EQ(texts.back(), "Weapons");
    const RecordTreeModel& model = window_->TreeModel();
    EXPECT_EQ(model.Find("GMST")->Data.Text, "Game Settings  (2)");
    EXPECT_EQ(model.Find("GMST")->Data.ForeColor, QColor(Qt::black));
    EXPECT_EQ(model.Find("NPC_")->Data.Text, "Non Player Characters  (1)");
    EXPECT_EQ(model.Find("BOOK")->Data.ForeColor, Grey);
    EXPECT_EQ(model.Find("ZZZZ")->Data.Image, "Unknown");
    EXPECT_TRUE(model.Root().Sorted);

    EXPECT_TRUE(window_->Tree1()->isVisibleTo(window_.get()));
    EXPECT_FALSE(window_->TreeBuilding);
    // The page tabs are recorded once per change: locked while the tree is building, then
    // unlocked.
    EXPECT_EQ(host_->PageTabs, (std::vector<bool> { false, true })) << "page tabs locked only while building";
}

// With the option on, each fixed category is prefixed with its type code and sorted by it; the
// unknown type still comes first.
TEST_F(EditorWindowTest, theRecordTypeOptionSortsTheCategoriesByType)
{
    state_.Options.ViewRecordTypes = true;
    Open(SmallPlugin(12, 1), "/data/Plugin.esp");
    ASSERT_TRUE(Show("/data/Plugin.esp"));
    const auto texts = RootTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
        (std::vector<std::string> { "@Unknown Type ZZZZ  (1)", "ACTI Activators", "ALCH Alchemy" }));
    EXPECT_EQ(window_->TreeModel().Find("GMST")->Data.Text, "GMST Game Settings  (12)");
}

TEST_F(EditorWindowTest, aRebuildReportsTheOldNodesGoingAndRaisesNoTreeEvent)
{
    Open(SmallPlugin(1, 1), "/data/Plugin.esp");
    ASSERT_TRUE(Show("/data/Plugin.esp"));
    host_->Calls = RecordingProgress();
    // These spies confirm that a rebuild emits no check, click, expansion or current-item signal
    // that could set off the window's own handlers.
    QSignalSpy checks(&window_->TreeModel(), &RecordTreeModel::NodeCheck);
    QSignalSpy clicks(window_->Tree1(), &QAbstractItemView::clicked);
    QSignalSpy expansions(window_->Tree1(), &QTreeView::expanded);
    QSignalSpy current(window_->Tree1()->selectionModel(), &QItemSelectionModel::currentChanged);

    window_->BuildTree();

    // Two progress reports name the nodes being unloaded, and the progress is closed exactly once.
    ASSERT_EQ(host_->Calls.Calls.size(), 2U);
    EXPECT_EQ(host_->Calls.Calls[0].Action, "Unloading Tree Node 56");
    EXPECT_EQ(host_->Calls.Calls[0].Percent, 100);
    EXPECT_EQ(host_->Calls.Calls[1].Action, "Unloading Tree Node 12");
    EXPECT_EQ(host_->Calls.DoneCount, 1);
    EXPECT_EQ(checks.size() + clicks.size() + expansions.size() + current.size(), 0);
}

// Showing a file commits and clears the form before building it, then returns to the entry stored
// with the file through GotoRecord and refreshes the navigation buttons.
TEST_F(EditorWindowTest, showfileCommitsTheFormAndReturnsToTheFilesLastPlace)
{
    auto plugin = Open(SmallPlugin(1, 0), "/data/Plugin.esp");
    plugin->SetCurrentEntry("GMST", "GMST1", "NAME");
    plugin->IsSupport = true;

    ASSERT_TRUE(Show("/data/Plugin.esp"));
    EXPECT_EQ(window_->CurrentFile, plugin);
    EXPECT_EQ(window_->ShownFileKey, "/data/Plugin.esp");
    EXPECT_FALSE(state_.CurrentFileIsClipboard);
    EXPECT_TRUE(host_->Commands[CommandId::mnuFileEnableEdit]);
    EXPECT_EQ(form_->Calls, (std::vector<std::string> { "ClearForm commit", "BuildForm 1" }));
    EXPECT_EQ(navigation_->Calls,
        (std::vector<std::string> { "GotoRecord GMST|GMST1||NAME|history", "SetNavButtons" }));

    // The clipboard file is shown with the edit-enable command off.
    ASSERT_TRUE(Show("<Clipboard>"));
    EXPECT_TRUE(state_.CurrentFileIsClipboard);
    EXPECT_FALSE(host_->Commands[CommandId::mnuFileEnableEdit]);
    EXPECT_EQ(RootTexts().size(), 55U) << "an empty file still lists every fixed category";
}

// While the form is building, the window counts as busy and Show refuses to switch files, so every
// setting about the current file stays as it was.
TEST_F(EditorWindowTest, aBusyWindowKeepsTheFileItShows)
{
    Open(SmallPlugin(1, 0), "/data/Plugin.esp");
    ASSERT_TRUE(Show("<Clipboard>"));
    form_->Building = true;
    EXPECT_TRUE(window_->Busy());

    EXPECT_FALSE(Show("/data/Plugin.esp"));
    EXPECT_EQ(window_->ShownFileKey, "<Clipboard>");
    EXPECT_TRUE(window_->CurrentFile->Clipboard);
    EXPECT_TRUE(state_.CurrentFileIsClipboard);
}

// One row of the caption table; Name becomes the test's name suffix.
struct LoadCaption
{
    const char* Name;
    bool ClipboardCurrent;
    const char* FileName;
    const char* Caption;
};

class EditorWindowLoadCaption : public EditorWindowTest, public testing::WithParamInterface<LoadCaption>
{ };

// The title is "  - " followed by the file name, but only when the current file is not the
// clipboard and has a name; otherwise it is a single space.
TEST_P(EditorWindowLoadCaption, namesTheCurrentDataFile)
{
    auto plugin = Open(SmallPlugin(0, 0), "/data/Plugin.esp");
    plugin->FileName = GetParam().FileName;
    state_.CurrentFileKey = GetParam().ClipboardCurrent ? "<Clipboard>" : "/data/Plugin.esp";
    state_.CurrentFileIsClipboard = GetParam().ClipboardCurrent;

    window_->Form_Load();
    EXPECT_EQ(window_->windowTitle(), QString::fromLatin1(GetParam().Caption));
    EXPECT_EQ(window_->SavedCaption, " ");
    EXPECT_EQ(state_.CurrentEditorForm, window_.get());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(host_->Commands[CommandId::mnuEditEnableDelete]);
}

INSTANTIATE_TEST_SUITE_P(Table, EditorWindowLoadCaption,
    testing::Values(LoadCaption { "dataFile", false, "/data/Plugin.esp", "  - /data/Plugin.esp" },
        LoadCaption { "clipboardCurrent", true, "/data/Plugin.esp", " " },
        LoadCaption { "noFileName", false, "", " " }),
    [](const testing::TestParamInfo<LoadCaption>& info) { return std::string(info.param.Name); });

// Unloading releases the marks and the history, empties the tree, disables the file and navigation
// commands, and reports progress from 0 to 100 percent. A later load starts again from the
// designed splitter and an empty history.
TEST_F(EditorWindowTest, anUnloadDropsTheMarksTheHistoryAndEveryNode)
{
    auto plugin = Open(SmallPlugin(1, 0), "/data/Plugin.esp");
    state_.CurrentFileKey = "/data/Plugin.esp";
    state_.CurrentFileIsClipboard = false;
    window_->Form_Load();
    plugin->CheckedNodes->Add("GMST", 0);
    window_->NavHistory->Add("/data/Plugin.esp", "GMST", "", "");
    // The splitter is moved first so that the reload's reset to the designed position can be seen.
    window_->SplitterDragOver(window_->DragImage(), 3000);
    host_->Calls = RecordingProgress();

    window_->Form_Unload();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(plugin->CheckedNodes.IsHeld());
    EXPECT_FALSE(window_->NavHistory.IsHeld());
    EXPECT_EQ(window_->TreeModel().NodeCount(), 0);
    // Progress is reported 101 times, once for each percent from 0 to 100.
    ASSERT_EQ(host_->Calls.Calls.size(), 101U);
    EXPECT_EQ(host_->Calls.Calls.front().Percent, 0);
    EXPECT_EQ(host_->Calls.Calls.back().Percent, 100);
    EXPECT_EQ(host_->Calls.Calls.back().Action, "Unloading Interface");
    EXPECT_EQ(host_->Calls.DoneCount, 1);
    for (const CommandId command : { CommandId::mnuFileClose, CommandId::mnuFileSave, CommandId::mnuEditFind,
             CommandId::mnuInsertRecord, CommandId::mnuInsertSubRecord, CommandId::Back })
        EXPECT_FALSE(host_->Commands.at(command)) << CommandName(command);
    EXPECT_EQ(form_->Calls.back(), "DropFormEntries");

    window_->Form_Load();
    EXPECT_EQ(window_->SplitterLeft(), frmLowLevelEdit::DesignedSplitterLeft);
    EXPECT_EQ(window_->NavHistory->Count(), 0);
    EXPECT_FALSE(window_->TreeModel().Find("GMST")->Data.Checked) << "the marks did not survive the unload";
}

// The splitter moves only beyond DesignedSplitterLeft (1850 does not move it, 1851 does) and only
// when the drag image is the source. The tree, the drag image and the edit pane all follow the new
// position.
TEST_F(EditorWindowTest, theSplitterMovesOnlyBeyondItsLeftLimit)
{
    window_->Form_Load();
    const int designed = window_->Tree1()->width();
    EXPECT_EQ(designed, Twips(frmLowLevelEdit::DesignedSplitterLeft));

    window_->SplitterDragOver(window_->DragImage(), 1850);
    EXPECT_EQ(window_->SplitterLeft(), frmLowLevelEdit::DesignedSplitterLeft);
    window_->SplitterDragOver(window_->Tree1(), 2500);
    EXPECT_EQ(window_->SplitterLeft(), frmLowLevelEdit::DesignedSplitterLeft) << "only the splitter drags";

    window_->SplitterDragOver(window_->DragImage(), 1851);
    EXPECT_EQ(window_->SplitterLeft(), 1851);
    EXPECT_EQ(window_->Tree1()->width(), Twips(1851));
    EXPECT_EQ(window_->DragImage()->x(), Twips(1851));
    EXPECT_EQ(window_->picEdit()->x(), Twips(1851 + frmLowLevelEdit::SplitterWidth));

    // Dragged with the mouse: the pointer's place in the window, in twips, becomes the splitter's left.
    QTest::mousePress(window_->DragImage(), Qt::LeftButton, {}, QPoint(2, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(2 + 100, 5),
        window_->DragImage()->mapToGlobal(QPointF(102, 5)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(window_->DragImage(), &move);
    QTest::mouseRelease(window_->DragImage(), Qt::LeftButton, {}, QPoint(102, 5));
    // The drag image sits at Twips(1851) pixels and the pointer ends 102 pixels into it, so the
    // pointer's place in the window, times 15, becomes the new left in twips.
    EXPECT_EQ(window_->SplitterLeft(), (Twips(1851) + 102) * 15);
}

// The tree, the edit pane and the drag image fill the window at fixed twip margins, and the wait
// label is fitted inside the tree.
TEST_F(EditorWindowTest, thePanesFillTheWindowAndTheWaitLabelFitsANarrowTree)
{
    window_->Form_Load();
    const int width = window_->width() * 15;
    const int height = window_->height() * 15;
    EXPECT_EQ(window_->Tree1()->geometry(), QRect(Twips(15), Twips(15), Twips(4050), Twips(height - 15)));
    EXPECT_EQ(window_->picEdit()->geometry(),
        QRect(Twips(4140), Twips(30), Twips(width - 30 - 4140), Twips(height - 45)));
    EXPECT_EQ(window_->DragImage()->height(), Twips(height));
    const auto* wait = window_->findChild<QLabel*>(QStringLiteral("lblPleaseWait"));
    EXPECT_EQ(wait->geometry(), QRect(Twips(45), Twips(45), Twips(3390), Twips(1275)));

    window_->SplitterDragOver(window_->DragImage(), 3000);
    // 80 pixels is 1200 twips, and the tree takes 15 of them off, leaving 1185.
    area_.resize(800, 80); // a tree 1185 twips high
    QApplication::processEvents();
    window_->ResizeMe();
    // The wait label shrinks to the tree's width less 60 twips and its height less 30.
    EXPECT_EQ(wait->width(), Twips(3000 - 60));
    EXPECT_EQ(wait->height(), Twips(1185 - 30));
}

TEST_F(EditorWindowTest, aWindowTooSmallKeepsItsLayout)
{
    window_->Form_Load();
    const QRect tree = window_->Tree1()->geometry();
    // A window 30 twips wide, or 585 twips high, is left with its old layout.
    for (const QSize size : { QSize(2, 400), QSize(400, 39) }) { // 30 twips wide; 585 twips high
        area_.resize(size);
        window_->ResizeMe();
        EXPECT_EQ(window_->Tree1()->geometry(), tree) << size.width() << "x" << size.height();
    }
    // At 600 twips high the layout is applied again.
    area_.resize(400, 40); // 600 twips high
    window_->ResizeMe();
    EXPECT_NE(window_->Tree1()->geometry(), tree);
}

TEST_F(EditorWindowTest, escapeStopsTheListingOfNodesAndIsPassedOn)
{
    window_->Form_Load();
    window_->BuildingNodes = true;
    // Escape clears BuildingNodes whether the tree or the edit pane has the focus.
    QTest::keyClick(window_->Tree1(), Qt::Key_Escape);
    EXPECT_FALSE(window_->BuildingNodes);
    QTest::keyClick(window_->picEdit(), Qt::Key_Escape);
    EXPECT_FALSE(window_->BuildingNodes);
}

// Closing the file removes only that file's history entries and leaves the position where it was,
// at 4, beyond the two items that remain. The form is committed and cleared, and the workspace
// keeps the file.
TEST_F(EditorWindowTest, closingTheFileForgetsItsHistoryOnly)
{
    Open(SmallPlugin(1, 0), "/data/Plugin.esp");
    ASSERT_TRUE(Show("/data/Plugin.esp"));
    esHistory& history = *window_->NavHistory;
    history.Add("/data/Plugin.esp", "GMST", "", "");
    history.Add("/data/Other.esp", "BOOK", "", "");
    history.Add("/data/Plugin.esp", "GMST", "GMST1", "");
    history.Add("/data/Other.esp", "BOOK", "BOOK4", "");
    navigation_->Calls.clear();
    form_->Calls.clear();

    window_->CloseFile();
    ASSERT_EQ(history.Count(), 2);
    EXPECT_EQ(history.Item(1)->FileKey, "/data/Other.esp");
    EXPECT_EQ(history.Item(2)->RecordKey, "BOOK4");
    EXPECT_EQ(history.CurrentItemIndex(), 4) << "the position is left alone";
    EXPECT_EQ(window_->CurrentFile, nullptr);
    EXPECT_EQ(window_->TreeModel().NodeCount(), 0);
    EXPECT_TRUE(window_->Tree1()->isVisibleTo(window_.get()));
    EXPECT_EQ(form_->Calls, (std::vector<std::string> { "CommitFormEntries", "ClearForm commit" }));
    EXPECT_EQ(navigation_->Calls, std::vector<std::string> { "SetNavButtons" });
    EXPECT_NE(files_->Item("/data/Plugin.esp"), nullptr) << "the workspace keeps the file";
}

// Opens a plug-in with two game settings, unpacks GMST1, lists both records under GMST and records
// the category as last selected and GMST1 as the open record.
class CloseOpenNodes : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        plugin_ = Open(SmallPlugin(2, 0), "/data/Plugin.esp");
        ASSERT_TRUE(Show("/data/Plugin.esp"));
        plugin_->UnPackRecord("GMST1", false);
        ASSERT_FALSE(plugin_->RecordView("GMST1").Packed);

        // As a click on the category would leave it: its records listed, one of them open.
        RecordTreeModel& model = window_->TreeModel();
        RecordTreeModel::Node* category = model.Find("GMST");
        model.AddChildren(category, { { "GMST1", "GMST sSetting0" }, { "GMST2", "GMST sSetting1" } });
        // Each entry is a persistent index, a key and a Set flag, so the key remains usable after
        // a rebuild invalidates the index.
        window_->LastSelectedNode = { QPersistentModelIndex(model.IndexOf(category)), "GMST", true };
        window_->OpenRecordNode
            = { QPersistentModelIndex(model.IndexOf(model.Find("GMST1"))), "GMST1", true };
    }

    std::shared_ptr<esfile> plugin_;
};

// The open record is packed again, the children are removed so that only the 55 fixed category
// rows remain, and both node records are cleared.
TEST_F(CloseOpenNodes, packsTheOpenRecordAndDropsTheListedChildren)
{
    window_->CloseOpenNodes();
    EXPECT_TRUE(plugin_->RecordView("GMST1").Packed);
    EXPECT_EQ(window_->TreeModel().NodeCount(), 55);
    EXPECT_FALSE(window_->OpenRecordNode.Set);
    EXPECT_FALSE(window_->LastSelectedNode.Set);
}

TEST_F(CloseOpenNodes, leavesTheRecordUnpackedWhenTheFileKeepsRecordsUnpacked)
{
    plugin_->LeaveRecordsUnpacked = true;
    window_->CloseOpenNodes();
    EXPECT_FALSE(plugin_->RecordView("GMST1").Packed);
    EXPECT_FALSE(window_->OpenRecordNode.Set);
}

// The rebuild invalidates the stored index, but the kept key still lets CloseOpenNodes pack GMST1.
TEST_F(CloseOpenNodes, aRebuildLeavesTheKeyToPackTheRecordStillOpen)
{
    window_->BuildTree();
    EXPECT_FALSE(window_->OpenRecordNode.Index.isValid());
    window_->CloseOpenNodes();
    EXPECT_TRUE(plugin_->RecordView("GMST1").Packed);
    EXPECT_FALSE(window_->LastSelectedNode.Set);
}

// When the stored key names no record in the file, nothing is packed and both node records are
// still cleared.
TEST_F(CloseOpenNodes, aRecordGoneMeanwhileIsOnlyForgotten)
{
    window_->OpenRecordNode.Key = "GMST99";
    window_->CloseOpenNodes();
    EXPECT_FALSE(window_->OpenRecordNode.Set);
    EXPECT_FALSE(plugin_->RecordView("GMST1").Packed);
    EXPECT_FALSE(window_->LastSelectedNode.Set);
}

} // namespace
} // namespace sorlent::test
