/*
 * Tests how the record tree answers keys, both through Tree1_KeyDown and through the tree view
 * itself. A table drives the arrow keys. Each row makes the listed clicks and a direct selection,
 * then checks which node the key selects, whether the form is built, and which node ends expanded
 * or collapsed. Other tests cover Delete, the context-menu keys, keys the tree ignores, committing
 * the form first, the busy states, and keys the view handles itself, whose moved selection the
 * context menu must read again.
 */
#include "editor/tree/BrowsingFixture.h"

#include <QTest>

#include <algorithm>

namespace sorlent::test {
namespace {

/// One row of the key table: the nodes clicked first, the node then selected (collapsed first when
/// asked), the key, and what follows.
struct KeyRow
{
    const char* Name;
    std::vector<std::string> Clicked;
    const char* Selected;
    int Key;
    const char* ThenSelected;
    bool FormBuilt; ///< the form is built for the node the keys chose
    const char* ThenExpanded = ""; ///< a node that is expanded afterwards
    const char* ThenCollapsed = ""; ///< a node that is collapsed afterwards
};

std::ostream& operator<<(std::ostream& out, const KeyRow& row)
{
    return out << row.Name;
}

// After the clicks on GMST its records stand sorted: GMST2 "sAlpha", GMST3 "sMid", GMST1 (the long ID).
const KeyRow KeyTable[] = {
    { "leftCollapsesAnExpandedNode", { "GMST" }, "GMST", Qt::Key_Left, "GMST", false, "", "GMST" },
    { "leftOnACollapsedRecordSelectsItsCategory", { "GMST" }, "GMST3", Qt::Key_Left, "GMST", true, "GMST" },
    { "leftOnACollapsedCategoryStays", { "GMST" }, "BOOK", Qt::Key_Left, "BOOK", false },
    { "upSelectsThePreviousSibling", { "GMST" }, "GMST3", Qt::Key_Up, "GMST2", true },
    { "upOnAFirstSiblingStays", { "GMST" }, "GMST2", Qt::Key_Up, "GMST2", false },
    { "upCollapsesTheSiblingItSelects", { "BOOK", "BOOK4" }, "BOOK5", Qt::Key_Up, "BOOK4", true, "",
        "BOOK4" },
    { "downSelectsTheNextSibling", { "GMST" }, "GMST2", Qt::Key_Down, "GMST3", true },
    { "downOnALastSiblingStays", { "GMST" }, "GMST1", Qt::Key_Down, "GMST1", false },
    { "downNeverEntersTheNextNodesChildren", { "BOOK", "BOOK4" }, "NAME", Qt::Key_Down, "CNT_", true },
    { "rightOnAnExpandedNodeSelectsItsFirstChild", { "GMST" }, "GMST", Qt::Key_Right, "GMST2", true },
    { "rightOnACollapsedNodeClicksIt", { "GMST" }, "BOOK", Qt::Key_Right, "BOOK", true, "BOOK", "GMST" },
};

class TreeKeys : public BrowsingTest, public testing::WithParamInterface<KeyRow>
{ };

TEST_P(TreeKeys, moveAsTheKeyTableSays)
{
    const KeyRow& row = GetParam();
    OpenPlugin();
    ASSERT_TRUE(Show("/data/Plugin.esp"));
    for (const std::string& key : row.Clicked)
        Click(key);
    window_->SelectNode(NodeOf(row.Selected));
    // The selection fields are spoiled so that a row passes only if the key reads the selection
    // again.
    window_->SelectedType = window_->SelectedRecord = window_->SelectedSubrecord = "stale";
    const int formBuilds = FormBuilds();

    EXPECT_TRUE(window_->Tree1_KeyDown(row.Key)) << "an arrow key is consumed";
    EXPECT_EQ(SelectedKey(), row.ThenSelected);
    EXPECT_EQ(FormBuilds() > formBuilds, row.FormBuilt);
    // An empty string means the row checks no such node.
    if (*row.ThenExpanded) {
        EXPECT_TRUE(Expanded(row.ThenExpanded));
    }
    if (*row.ThenCollapsed) {
        EXPECT_FALSE(window_->Tree1()->isExpanded(IndexOf(row.ThenCollapsed)));
    }
    const std::vector<std::string> read { window_->SelectedType, window_->SelectedRecord,
        window_->SelectedSubrecord };
    // The selected key must turn up in one of the three fields, whether it is a type, a record or
    // a subrecord.
    EXPECT_NE(std::find(read.begin(), read.end(), row.ThenSelected), read.end())
        << "the selection is read again";
}

INSTANTIATE_TEST_SUITE_P(Table, TreeKeys, testing::ValuesIn(KeyTable),
    [](const testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.Name); });

class TreeKeysBeyondArrows : public BrowsingTest
{
protected:
    void SetUp() override
    {
        OpenPlugin();
        ASSERT_TRUE(Show("/data/Plugin.esp"));
        Click("BOOK");
        Click("BOOK4");
    }
};

TEST_F(TreeKeysBeyondArrows, deleteDeletesTheSelectionOnlyWhileDeletingIsEnabled)
{
    host_->Commands[CommandId::mnuEditDelete] = false;
    // Delete is never consumed; while deleting is enabled, it also sends the selection to the
    // clipboard's CopyCutDelete.
    EXPECT_FALSE(window_->Tree1_KeyDown(Qt::Key_Delete));
    EXPECT_TRUE(clipboard_->Calls.empty());

    host_->Commands[CommandId::mnuEditDelete] = true;
    EXPECT_FALSE(window_->Tree1_KeyDown(Qt::Key_Delete)) << "Delete is passed on";
    EXPECT_EQ(clipboard_->Calls, std::vector<std::string> { "CopyCutDelete 0||" });
}

TEST_F(TreeKeysBeyondArrows, theMenuKeyAndShiftF10ShowTheContextMenuBesideTheSelectedNode)
{
    window_->SelectNode(NodeOf("BOOK5"));
    EXPECT_FALSE(window_->Tree1_KeyDown(Qt::Key_F10)) << "F10 alone is the menu bar's";
    // Shift+F10 and the Menu key each show the menu once.
    EXPECT_TRUE(window_->Tree1_KeyDown(Qt::Key_F10, Qt::ShiftModifier));
    EXPECT_TRUE(window_->Tree1_KeyDown(Qt::Key_Menu));
    // The node is scrolled into view first.
    const QRect node = window_->Tree1()->visualRect(IndexOf("BOOK5"));
    ASSERT_TRUE(window_->Tree1()->viewport()->rect().intersects(node));
    // This is the node's bottom-left corner in screen coordinates.
    const QPoint beside = window_->Tree1()->viewport()->mapToGlobal(node.bottomLeft());
    ASSERT_EQ(host_->PopupPlaces.size(), 2U);
    for (const auto& place : host_->PopupPlaces) {
        ASSERT_TRUE(place.has_value()) << "not at the mouse pointer";
        EXPECT_EQ(QPoint(place->X, place->Y), beside);
    }
}

TEST_F(TreeKeysBeyondArrows, aKeyTheTreeDoesNotUseTouchesNeitherTheFormNorTheSelection)
{
    window_->SelectNode(NodeOf("BOOK5"));
    const auto formCalls = form_->Calls.size();
    // None of these keys are consumed, and the loop below checks they touch nothing.
    for (const int key : { Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_A, Qt::Key_F2 })
        EXPECT_FALSE(window_->Tree1_KeyDown(key)) << key;
    EXPECT_EQ(form_->Calls.size(), formCalls);
    EXPECT_EQ(SelectedKey(), "BOOK5");
}

TEST_F(TreeKeysBeyondArrows, anArrowCommitsTheFormFirstAndStartsAtTheFirstNodeWithoutASelection)
{
    window_->SelectNode(NodeOf("BOOK5"));
    form_->Calls.clear();
    EXPECT_TRUE(window_->Tree1_KeyDown(Qt::Key_Up));
    ASSERT_FALSE(form_->Calls.empty());
    EXPECT_EQ(form_->Calls.front(), "CommitFormEntries");

    // With nothing selected, the arrow starts from the root's first child.
    window_->Tree1()->selectionModel()->clearSelection();
    EXPECT_TRUE(window_->Tree1_KeyDown(Qt::Key_Down));
    EXPECT_EQ(SelectedKey(), window_->TreeModel().Root().Children.front()->Data.Key);
}

TEST_F(TreeKeysBeyondArrows, keysAreDiscardedWhileACategoryListsItsRecordsOrAnEditRuns)
{
    window_->SelectNode(NodeOf("BOOK5"));
    // While BuildingNodes or EditInProgress is set, a key is consumed but does nothing, even a
    // Delete that is enabled.
    window_->BuildingNodes = true;
    EXPECT_TRUE(window_->Tree1_KeyDown(Qt::Key_Up));
    window_->BuildingNodes = false;
    window_->EditInProgress = true;
    host_->Commands[CommandId::mnuEditDelete] = true;
    EXPECT_TRUE(window_->Tree1_KeyDown(Qt::Key_Delete));
    EXPECT_EQ(SelectedKey(), "BOOK5");
    EXPECT_TRUE(clipboard_->Calls.empty());
}

TEST_F(TreeKeysBeyondArrows, anArrowTypedInTheTreeMovesTheSelectionWithoutAClick)
{
    window_->Form_Load();
    Click("BOOK");
    window_->SelectNode(NodeOf("BOOK4"));
    const auto history = window_->NavHistory->Count();
    // A real key event reaches the window's handler, which selects without clicking, so nothing is
    // listed and no history is added.
    QTest::keyClick(window_->Tree1(), Qt::Key_Down);
    EXPECT_EQ(SelectedKey(), "BOOK5");
    EXPECT_TRUE(NodeOf("BOOK5")->Children.empty()) << "the keys list nothing";
    EXPECT_EQ(window_->NavHistory->Count(), history);
    EXPECT_EQ(window_->SelectedRecord, "BOOK5");
}

/// A key the tree view handles itself (the arrows are the window's): the text typed, or the key when none.
struct ViewKeyRow
{
    const char* Name;
    int Key;
    const char* Typed;
    const char* Reached; ///< the node the key selects
    const char* MenuCaption; ///< the context menu's item that finds the selection's references
};

std::ostream& operator<<(std::ostream& out, const ViewKeyRow& row)
{
    return out << row.Name;
}

class TreeViewKeys : public TreeKeysBeyondArrows, public testing::WithParamInterface<ViewKeyRow>
{ };

// Home, End, the page keys and type-ahead move the selection inside the tree view, which tells the window
// nothing; the context menu shown next reads the selection first and names the node the key reached, not
// the one the arrows left selected.
TEST_P(TreeViewKeys, moveTheSelectionTheContextMenuNamesNext)
{
    const ViewKeyRow& row = GetParam();
    window_->Form_Load();
    Click("BOOK");
    window_->SelectNode(NodeOf("BOOK5"));
    // An arrow that passes through the window sets SelectedRecord; the view's own keys below do
    // not.
    QTest::keyClick(window_->Tree1(), Qt::Key_Up);
    ASSERT_EQ(window_->SelectedRecord, "BOOK4");

    // Type-ahead sends the text one key at a time, and the other rows press their single key.
    if (*row.Typed)
        QTest::keyClicks(window_->Tree1(), row.Typed);
    else
        QTest::keyClick(window_->Tree1(), static_cast<Qt::Key>(row.Key));
    ASSERT_EQ(SelectedKey(), row.Reached);
    host_->Captions.clear();
    // The menu's caption shows which selection it read.
    QTest::keyClick(window_->Tree1(), Qt::Key_F10, Qt::ShiftModifier);

    EXPECT_EQ(host_->Popups, 1);
    EXPECT_EQ(host_->Captions[CommandId::mnuLLFindReferences], row.MenuCaption);
}

INSTANTIATE_TEST_SUITE_P(Table, TreeViewKeys,
    testing::Values(ViewKeyRow { "end", Qt::Key_End, "", "WEAP", "Find references to selected record" },
        ViewKeyRow { "home", Qt::Key_Home, "", "TES3", "Find references to selected record" },
        ViewKeyRow { "typeAhead", 0, "BOOK o", "BOOK5", "Browse references for BOOK other" }),
    [](const testing::TestParamInfo<ViewKeyRow>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace sorlent::test
