/*
 * Tests what a click on a node of the record tree does through BrowsingTest's window. A category
 * lists its records, a record is unpacked and lists its subrecords, and a subrecord becomes
 * current; each click also updates the history, the file's current keys and the form. The
 * TreeClick fixture opens and shows the plugin before each test. ExpectAtRest checks that no
 * building flag, goto flag or form lock outlives the click, and that the tree is visible and the
 * wait label hidden. Further tests cover a form step that throws, empty categories, navigation
 * locked by the reference browser, a damaged record, and where the mouse hits a node.
 */
#include "editor/tree/BrowsingFixture.h"

#include "model/esError.h"

#include <QLabel>
#include <QTest>

#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>

namespace sorlent::test {
namespace {

// These are the two band colours a record's subrecord nodes can take.
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Grey(0xEF, 0xEF, 0xEF);

class TreeClick : public BrowsingTest
{
protected:
    void SetUp() override
    {
        plugin_ = OpenPlugin();
        ASSERT_TRUE(Show("/data/Plugin.esp"));
        // The form calls are cleared so that each test sees only the calls its own clicks cause.
        form_->Calls.clear();
    }

    /// The history's entries as "file|category|record|subrecord".
    [[nodiscard]] std::vector<std::string> History() const
    {
        std::vector<std::string> entries;
        for (const auto& item : *window_->NavHistory)
            entries.push_back(EntryText(*item));
        return entries;
    }

    /// Whether the click left every flag and lock as it found them.
    void ExpectAtRest() const
    {
        EXPECT_FALSE(window_->BuildingNodes);
        EXPECT_FALSE(window_->GotoInProgress);
        EXPECT_EQ(state_.MainFormLockCount, 0);
        EXPECT_TRUE(window_->Tree1()->isVisibleTo(window_.get()));
        EXPECT_FALSE(
            window_->findChild<QLabel*>(QStringLiteral("lblPleaseWait"))->isVisibleTo(window_.get()));
    }

    std::shared_ptr<esfile> plugin_;
};

TEST_F(TreeClick, aCategoryListsItsRecordsByTypeAndIdSortedByText)
{
    Click("GMST");

    // A node's text is its type plus its ID, and an ID longer than 32 characters is cut to 32 and
    // followed by "...". The children are sorted by that text, so their keys come out out of key
    // order.
    EXPECT_EQ(ChildTexts("GMST"),
        (std::vector<std::string> { "GMST sAlpha", "GMST sMid", "GMST " + LongId.substr(0, 32) + "..." }));
    EXPECT_EQ(ChildKeys("GMST"), (std::vector<std::string> { "GMST2", "GMST3", "GMST1" }));
    EXPECT_EQ(NodeOf("GMST2")->Data.Image, "GMST");
    EXPECT_TRUE(Expanded("GMST"));
    EXPECT_EQ(SelectedKey(), "GMST");
    EXPECT_TRUE(host_->On(CommandId::UpLevel));
    EXPECT_EQ(plugin_->CurrentCatKey(), "GMST");
    EXPECT_EQ(window_->SelectedType, "GMST");
    EXPECT_EQ(window_->LastSelectedNode.Key, "GMST");
    EXPECT_EQ(History().back(), "/data/Plugin.esp|GMST||");
    // A category click clears the form, committing its entries first, and then builds it once.
    EXPECT_EQ(form_->Calls, (std::vector<std::string> { "ClearForm commit", "BuildForm 1" }));
    ExpectAtRest();
}

TEST_F(TreeClick, aCategoryReportsItsListingEvery31Records)
{
    DataFileBuilder many;
    many.Header();
    // With 62 records, a report comes at every 31st: record 31 is 50 percent of 62, and record 62
    // is 100 percent.
    for (int n = 0; n < 62; ++n)
        many.Record("GMST").SubZ("NAME", "s" + std::to_string(n));
    Open(many, "/data/Many.esp", "Many.esp");
    ASSERT_TRUE(Show("/data/Many.esp"));
    // The recorder is reset so that only this click's reports are counted.
    host_->Calls = RecordingProgress();

    Click("GMST");
    std::vector<std::string> reports;
    for (const auto& call : host_->Calls.Calls)
        if (call.Action.starts_with("Building node "))
            reports.push_back(std::to_string(call.Percent) + " " + call.Action);
    EXPECT_EQ(reports, (std::vector<std::string> { "50 Building node GMST31", "100 Building node GMST62" }));
    EXPECT_EQ(NodeOf("GMST")->Children.size(), 62U);
}

TEST_F(TreeClick, aRecordIsUnpackedAndListsItsSubrecordsWithRequirementPicturesAndGroupBands)
{
    Click("BOOK");
    Click("BOOK4");

    EXPECT_FALSE(plugin_->RecordView("BOOK4").Packed);
    // The second CNT_ is keyed CNT_3, while its text keeps the bare type.
    EXPECT_EQ(ChildKeys("BOOK4"), (std::vector<std::string> { "NAME", "CNT_", "ITEM", "CNT_3", "MAIN" }));
    EXPECT_EQ(ChildTexts("BOOK4"), (std::vector<std::string> { "NAME", "CNT_", "ITEM", "CNT_", "MAIN" }));
    std::vector<std::string> images;
    std::vector<QColor> bands;
    for (const auto& child : NodeOf("BOOK4")->Children) {
        images.push_back(child->Data.Image);
        bands.push_back(child->Data.BackColor);
    }
    // NAME carries the picture for a subrecord the record requires, and ITEM the one for a
    // subrecord its group requires; MAIN gets no picture.
    EXPECT_EQ(images,
        (std::vector<std::string> {
            "SubRecordRequiredRecord", "SubRecord", "SubRecordRequiredGroup", "SubRecord", "" }));
    // ITEM and the CNT_ after it share the grey band, and the other subrecords stay white.
    EXPECT_EQ(bands, (std::vector<QColor> { White, White, Grey, Grey, White }));
    EXPECT_TRUE(Expanded("BOOK4"));
    EXPECT_EQ(window_->OpenRecordNode.Key, "BOOK4");
    EXPECT_EQ(plugin_->CurrentRecordKey(), "BOOK4");
    EXPECT_TRUE(host_->On(CommandId::mnuInsertSubRecord));
    EXPECT_EQ(window_->SelectedRecord, "BOOK4");
    ExpectAtRest();

    // The next record packs the one opened before and takes its place in the tree.
    Click("BOOK5");
    EXPECT_TRUE(plugin_->RecordView("BOOK4").Packed);
    EXPECT_TRUE(NodeOf("BOOK4")->Children.empty());
    EXPECT_EQ(ChildKeys("BOOK5"), (std::vector<std::string> { "NAME", "CNT_" }));
    EXPECT_EQ(window_->OpenRecordNode.Key, "BOOK5");

    // A subrecord is selected: the record's keys stay, the subrecord becomes current.
    Click("CNT_");
    EXPECT_EQ(plugin_->CurrentRecordKey(), "BOOK5");
    EXPECT_EQ(plugin_->CurrentSubRecordKey(), "CNT_");
    EXPECT_EQ(window_->SelectedSubrecord, "CNT_");
    EXPECT_EQ(History().back(), "/data/Plugin.esp|BOOK|BOOK5|CNT_");
}

TEST_F(TreeClick, aFileThatKeepsRecordsUnpackedLeavesTheRecordOpenedBeforeUnpacked)
{
    plugin_->LeaveRecordsUnpacked = true;
    Click("BOOK");
    Click("BOOK4");
    Click("BOOK5");
    EXPECT_FALSE(plugin_->RecordView("BOOK4").Packed);
    EXPECT_TRUE(NodeOf("BOOK4")->Children.empty()) << "its nodes go all the same";
}

TEST_F(TreeClick, clickingTheNodeClickedLastAddsNoHistoryAndListsNothingAgain)
{
    Click("BOOK");
    Click("BOOK4");
    const auto history = History();
    // The node pointer is kept so the test can tell whether the subrecord nodes were built again.
    const RecordTreeModel::Node* firstSubrecord = NodeOf("NAME");
    form_->Calls.clear();
    host_->Calls = RecordingProgress();

    Click("BOOK4");
    EXPECT_EQ(History(), history);
    EXPECT_EQ(NodeOf("NAME"), firstSubrecord) << "the subrecord nodes stay as they were";
    EXPECT_EQ(form_->Calls, std::vector<std::string> { "BuildForm 1" }) << "only the form is built again";
    EXPECT_FALSE(plugin_->RecordView("BOOK4").Packed);
    ExpectAtRest();
}

// One way a form step can throw, and the messages the user is expected to see for it.
struct FailingStepCase
{
    const char* Name;
    /// Whether the form fails as the click clears it, or as the click's end builds it.
    bool WhileClearing;
    std::function<void()> Failure;
    std::vector<std::string> Reported;
};

// This makes gtest print the case's name instead of dumping its bytes.
void PrintTo(const FailingStepCase& failing, std::ostream* out)
{
    *out << failing.Name;
}

class TreeClickFailure : public TreeClick, public testing::WithParamInterface<FailingStepCase>
{ };

TEST_P(TreeClickFailure, endsTheClickAndReportsOnlyAFailureThatIsNotTheProgramsOwn)
{
    const FailingStepCase& failing = GetParam();
    (failing.WhileClearing ? form_->OnClear : form_->OnBuild) = failing.Failure;

    // Through the tree's own signal, so that the window's guard sees what the click lets out.
    emit window_->Tree1()->NodeClick(IndexOf("BOOK"));

    EXPECT_EQ(messages_.Texts(), failing.Reported);
    EXPECT_EQ(SelectedKey(), "BOOK");
    EXPECT_EQ(window_->LastSelectedNode.Key, "BOOK");
    EXPECT_FALSE(form_->Calls.empty());
    EXPECT_EQ(form_->Calls.back(), "BuildForm 1") << "the click still ends by building the form";
    ExpectAtRest();
}

// An esError is the program's own and shows no message. A logic_error or bad_alloc is shown as
// "Error: " followed by the exception's text.
INSTANTIATE_TEST_SUITE_P(Steps, TreeClickFailure,
    testing::Values(FailingStepCase { "theProgramsOwnWhileClearing", true,
                        [] { throw esError(esErrorNumber::KeyNotFound, "No such entry"); }, {} },
        FailingStepCase { "anyOtherWhileClearing", true, [] { throw std::logic_error("The form broke"); },
            { "Error: The form broke" } },
        FailingStepCase { "theProgramsOwnWhileBuilding", false,
            [] { throw esError(esErrorNumber::KeyNotFound, "No such entry"); }, {} },
        FailingStepCase {
            "anyOtherWhileBuilding", false, [] { throw std::bad_alloc(); }, { "Error: std::bad_alloc" } }),
    [](const testing::TestParamInfo<FailingStepCase>& info) { return std::string(info.param.Name); });

TEST_F(TreeClick, aCategoryWithoutRecordsListsNothingAndCannotGoUp)
{
    Click("BOOK");
    Click("WEAP");
    EXPECT_TRUE(NodeOf("WEAP")->Children.empty());
    EXPECT_FALSE(host_->On(CommandId::UpLevel));
    EXPECT_EQ(window_->SelectedType, "") << "a category without records counts as no selection";
    EXPECT_TRUE(NodeOf("BOOK")->Children.empty()) << "only one category is listed at a time";
}

TEST_F(TreeClick, whileTheReferenceBrowserHoldsTheTreeAClickReturnsToTheNodeClickedLast)
{
    Click("GMST");
    const auto history = History();
    // While the lock is set, a click lists nothing, adds no history, and the selection goes back
    // to GMST.
    window_->NavigationLocked = true;
    Click("BOOK");
    EXPECT_EQ(SelectedKey(), "GMST");
    EXPECT_TRUE(NodeOf("BOOK")->Children.empty());
    EXPECT_EQ(History(), history);

    // Going to a record from the browser still navigates.
    EXPECT_TRUE(window_->Navigation().GotoRecord("BOOK", "BOOK5", "", "", true, false, false));
    EXPECT_EQ(SelectedKey(), "BOOK5");
}

TEST_F(TreeClick, aClickThatFailsEndsLikeAnyClickAndBuildsTheForm)
{
    DataFileBuilder damaged;
    // The subrecord's size field claims 999 bytes, so unpacking BOOK1 fails with the unpacking's
    // own message.
    damaged.Header().Record("BOOK").SubZ("NAME", "torn").SubSizeField(999);
    Open(damaged, "/data/Damaged.esp", "Damaged.esp");
    ASSERT_TRUE(Show("/data/Damaged.esp"));
    Click("BOOK");
    form_->Calls.clear();

    Click("BOOK1");
    EXPECT_TRUE(NodeOf("BOOK1")->Children.empty());
    EXPECT_EQ(window_->LastSelectedNode.Key, "BOOK1");
    EXPECT_EQ(SelectedKey(), "BOOK1");
    EXPECT_EQ(form_->Calls, (std::vector<std::string> { "ClearForm commit", "BuildForm 1" }));
    EXPECT_EQ(messages_.Messages.size(), 1U) << "only the unpacking's own message is shown";
    ExpectAtRest();
}

TEST_F(TreeClick, theMouseClicksANodeOnlyOnItsTextAndTicksItOnlyOnItsCheckBox)
{
    // Loading the form and resizing lay out the tree, so that the visual rectangles used below are
    // real.
    window_->Form_Load();
    area_.resize(800, 600);
    window_->ResizeMe();
    QApplication::processEvents();
    RecordTreeView* view = window_->Tree1();
    const QModelIndex books = IndexOf("BOOK");
    view->scrollTo(books);
    const QRect rect = view->visualRect(books);

    // The check box stands at the left of the node's rectangle, the text to its right.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = rect;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QPoint box
        = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(Checked("BOOK"));
    EXPECT_TRUE(plugin_->CheckedNodes->GetChecked("BOOK"));
    EXPECT_TRUE(NodeOf("BOOK")->Children.empty()) << "a tick is no click";

    // Four pixels inside the right edge lands on the text, clear of the check box.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
    EXPECT_EQ(ChildKeys("BOOK"), (std::vector<std::string> { "BOOK4", "BOOK5" }));
    EXPECT_TRUE(Checked("BOOK4")) << "the ticked category marks its records as they are listed";

    // The right button leaves the selection and shows the context menu.
    const QRect record = view->visualRect(IndexOf("BOOK5"));
    // The right button is pressed on BOOK5's text, yet BOOK stays selected.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(record.right() - 4, record.center().y()));
    EXPECT_EQ(SelectedKey(), "BOOK");
    EXPECT_EQ(host_->Popups, 1);
}

} // namespace
} // namespace sorlent::test
