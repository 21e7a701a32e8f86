/*
 * Tests how ticking and clearing check boxes in the record tree adds and removes a file's marks in
 * its CheckedNodes, and how the window's mark commands act on them. The TreeMarks fixture opens
 * and shows the plug-in once in SetUp, and the tests drive the tree through the inherited Tick,
 * Click and Checked helpers. They read the results from three places: the sorted mark keys, the
 * file's Marked() flag, and the form and host call records. The later tests install a
 * SuppressibleForm, which counts only the form builds that happen while the window's
 * FormBuildSuppressed flag is clear.
 */
#include "editor/tree/BrowsingFixture.h"
#include "model/esError.h"
#include "support/FailureKinds.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace sorlent::test {
namespace {

class TreeMarks : public BrowsingTest
{
protected:
    // The ASSERT stops the test when the file cannot be shown, so no test runs against a tree left
    // empty.
    void SetUp() override
    {
        plugin_ = OpenPlugin();
        ASSERT_TRUE(Show("/data/Plugin.esp"));
    }

    /// The file's marks, sorted.
    [[nodiscard]] std::vector<std::string> Marks() const
    {
        // Keys name categories and records as listed ("BOOK", "BOOK5") and subrecords as record,
        // dot, subrecord ("BOOK5.NAME").
        std::vector<std::string> keys;
        for (const auto& entry : *plugin_->CheckedNodes)
            keys.push_back(entry->Key);
        // Sorting makes every comparison independent of the order in which CheckedNodes holds its
        // entries.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // Held so the tests can read the marks and the Marked() flag of the file the window shows.
    std::shared_ptr<esfile> plugin_;
};

// A ticked category is stored as one mark; its records and subrecords gain their own ticks and
// marks only once a click lists them.
TEST_F(TreeMarks, aTickedCategoryMarksItsRecordsAndTheirSubrecordsAsTheyAreListed)
{
    Tick("BOOK", true);
    EXPECT_EQ(Marks(), std::vector<std::string> { "BOOK" });
    EXPECT_TRUE(plugin_->Marked());

    Click("BOOK");
    EXPECT_TRUE(Checked("BOOK4"));
    EXPECT_TRUE(Checked("BOOK5"));
    Click("BOOK5");
    EXPECT_TRUE(Checked("NAME"));
    EXPECT_TRUE(Checked("CNT_"));
    // BOOK4 was never clicked, so its subrecords are not listed and have no marks; only BOOK5's
    // two subrecords join the category and its two records.
    EXPECT_EQ(Marks(), (std::vector<std::string> { "BOOK", "BOOK4", "BOOK5", "BOOK5.CNT_", "BOOK5.NAME" }));
}

// Here the records and BOOK4's subrecords are listed before the tick, so the single tick marks all
// of them at once.
TEST_F(TreeMarks, aTickReachesEveryListedDescendantAndAClearedOneTakesItsMarksAlong)
{
    Click("BOOK");
    Click("BOOK4");
    Tick("BOOK", true);
    EXPECT_TRUE(Checked("BOOK4"));
    EXPECT_TRUE(Checked("ITEM"));
    EXPECT_EQ(Marks().size(), 8U) << "the category, two records, five subrecords";

    // Clearing the category removes the marks of every descendant, so Marked() falls back to
    // false.
    Tick("BOOK", false);
    EXPECT_FALSE(Checked("BOOK5"));
    EXPECT_FALSE(Checked("ITEM"));
    EXPECT_TRUE(Marks().empty());
    EXPECT_FALSE(plugin_->Marked());
}

// Clearing one subrecord splits the category's mark: the category and the record lose theirs,
// while each still-ticked node keeps its own.
TEST_F(TreeMarks, clearingASubrecordClearsTheMarksOfItsRecordAndCategory)
{
    Tick("BOOK", true);
    Click("BOOK");
    Click("BOOK4");
    Tick("ITEM", false);

    EXPECT_FALSE(Checked("BOOK4"));
    EXPECT_FALSE(Checked("BOOK")) << "a category still marked would take the whole category along";
    EXPECT_TRUE(Checked("NAME"));
    // BOOK4 listed five subrecords; with ITEM cleared, four of them remain marked, along with the
    // untouched sibling record BOOK5.
    EXPECT_EQ(Marks(),
        (std::vector<std::string> { "BOOK4.CNT_", "BOOK4.CNT_3", "BOOK4.MAIN", "BOOK4.NAME", "BOOK5" }));
    EXPECT_TRUE(plugin_->Marked());
}

// The copy and unmark commands and a single form build follow a tick; clearing the tick disables
// the commands again.
TEST_F(TreeMarks, theEditingCommandsAndTheFormFollowATick)
{
    Click("BOOK");
    // Cleared after the click, so only the build caused by the tick is recorded.
    form_->Calls.clear();
    ASSERT_FALSE(host_->On(CommandId::mnuEditCopy));
    Tick("BOOK5", true);
    EXPECT_TRUE(host_->On(CommandId::mnuEditCopy));
    EXPECT_TRUE(host_->On(CommandId::mnuEditUnmark));
    EXPECT_EQ(form_->Calls, std::vector<std::string> { "BuildForm 1" });

    Tick("BOOK5", false);
    EXPECT_FALSE(host_->On(CommandId::mnuEditCopy)) << "a category with no record selected and no marks";
    EXPECT_FALSE(host_->On(CommandId::mnuEditUnmark));
}

// A category with no records in the file still stores its key, but the file counts as unmarked and
// the form is not rebuilt.
TEST_F(TreeMarks, tickingACategoryTheFileLacksMarksTheTypeAndNothingElse)
{
    form_->Calls.clear();
    Tick("WEAP", true);
    EXPECT_EQ(Marks(), std::vector<std::string> { "WEAP" });
    EXPECT_FALSE(plugin_->Marked());
    EXPECT_TRUE(form_->Calls.empty());
}

TEST_F(TreeMarks, clearMarksEmptiesEveryCheckBoxAndMark)
{
    Tick("BOOK", true);
    Click("BOOK");
    Tick("GMST", true);
    // ClearMarks is called on the window directly, without any tick, and it must reach the
    // category and record boxes alike.
    window_->ClearMarks();
    EXPECT_FALSE(Checked("BOOK"));
    EXPECT_FALSE(Checked("BOOK4"));
    EXPECT_FALSE(Checked("GMST"));
    EXPECT_TRUE(Marks().empty());
    EXPECT_FALSE(plugin_->Marked());
}

} // namespace
} // namespace sorlent::test

// ---- the commands on every mark --------------------------------------------------------------------------

namespace sorlent::test {
namespace {

/// A record form that counts the builds that go ahead: none while the window suppresses them.
class SuppressibleForm final : public EditorForm
{
public:
    // The window reference must outlive the form; SetRecordForm takes the form's unique_ptr, so
    // the window owns it.
    explicit SuppressibleForm(const frmLowLevelEdit& window)
        : window_(window)
    { }
    void BuildForm(std::int32_t, bool, bool, const std::string&) override
    {
        // Builds requested while the window suppresses them are not counted, so Builds shows only
        // the builds that went ahead.
        if (!window_.FormBuildSuppressed)
            ++Builds;
    }

    int Builds = 0;

private:
    const frmLowLevelEdit& window_;
};

TEST_F(TreeMarks, markAllTicksEveryCategoryAndBuildsTheFormOnce)
{
    Click("BOOK");
    auto form = std::make_unique<SuppressibleForm>(*window_);
    // The reference is taken before the move, because the unique_ptr is empty afterwards.
    const SuppressibleForm& builds = *form;
    window_->SetRecordForm(std::move(form));

    // MarkAll suppresses the form build for each category it ticks, then builds once at the end
    // and clears the flag.
    window_->MarkAll();

    EXPECT_EQ(builds.Builds, 1);
    EXPECT_FALSE(window_->FormBuildSuppressed);
    for (const char* category : { "TES3", "GMST", "BOOK", "BOOK4", "BOOK5" })
        EXPECT_TRUE(Checked(category)) << category;
    // BOOK4 and BOOK5 are marked because the earlier click listed them under BOOK.
    EXPECT_EQ(Marks(), (std::vector<std::string> { "BOOK", "BOOK4", "BOOK5", "GMST", "TES3" }));
    EXPECT_TRUE(plugin_->Marked());
    EXPECT_TRUE(window_->Tree1()->isVisibleTo(window_.get()));
    EXPECT_TRUE(window_->picEdit()->isVisibleTo(window_.get()));

    // A file with no records lists no categories to tick, so MarkAll leaves CheckedNodes empty but
    // still rebuilds the form once.
    files_->Add("NewFile");
    ASSERT_TRUE(Show("NewFile"));
    auto again = std::make_unique<SuppressibleForm>(*window_);
    const SuppressibleForm& emptyBuilds = *again;
    window_->SetRecordForm(std::move(again));
    window_->MarkAll();
    EXPECT_EQ(emptyBuilds.Builds, 1) << "a file without records is only built again";
    EXPECT_EQ(files_->Item("NewFile")->CheckedNodes->Count(), 0);
}

// Every failure kind is tried: the kinds flagged goesOn escape MarkAll as std::logic_error, while
// the others are skipped so the remaining categories are still marked. In every case the
// suppression flag and the panes' visibility are restored.
TEST_F(TreeMarks, markAllPassesOverACategoryThatFailsAndLetsAnyOtherFailureGoOn)
{
    for (const auto& c : test::OwnAndOtherFailures()) {
        window_->ClearMarks();
        // Each category's tick fails as it builds the form; the build at the end goes ahead.
        form_->OnBuild = [this, &c] {
            // The failure is raised only during the suppressed per-category builds, never during
            // the final build.
            if (window_->FormBuildSuppressed)
                c.raise();
        };
        if (c.goesOn) {
            EXPECT_THROW(window_->MarkAll(), std::logic_error) << c.failure;
        } else {
            EXPECT_NO_THROW(window_->MarkAll()) << c.failure;
            EXPECT_EQ(Marks(), (std::vector<std::string> { "BOOK", "GMST", "TES3" }))
                << "every category is marked all the same";
        }
        EXPECT_FALSE(window_->FormBuildSuppressed) << c.failure;
        EXPECT_TRUE(window_->Tree1()->isVisibleTo(window_.get())) << c.failure;
        EXPECT_TRUE(window_->picEdit()->isVisibleTo(window_.get())) << c.failure;
    }
}

TEST_F(TreeMarks, showMarkedTwiceReturnsToTheSelectionWithTheHistoryButtons)
{
    Click("BOOK");
    Click("GMST");
    Tick("BOOK", true);
    ASSERT_TRUE(host_->On(CommandId::Back));
    // The baseline is taken here because the earlier clicks and the tick may already have forced
    // builds.
    const int forced = form_->ForcedBuilds;

    // The first call switches the file to its marked view and turns the history off; the second
    // switches back. Each call forces one build.
    window_->ShowMarked();
    EXPECT_TRUE(plugin_->ShowMarked());
    EXPECT_FALSE(host_->On(CommandId::Back)) << "the marked view has no history";
    EXPECT_EQ(form_->ForcedBuilds, forced + 1);

    window_->ShowMarked();
    EXPECT_FALSE(plugin_->ShowMarked());
    EXPECT_TRUE(host_->On(CommandId::Back));
    EXPECT_EQ(form_->ForcedBuilds, forced + 2);
}

// UnMark clears every mark and tick, then rebuilds the form once without a forced build, and the
// unmark command turns off.
TEST_F(TreeMarks, unMarkDropsEveryMarkAndTickWithoutForcingABuild)
{
    Tick("BOOK", true);
    Click("BOOK");
    ASSERT_TRUE(Checked("BOOK4"));
    const int forced = form_->ForcedBuilds;
    form_->Calls.clear();

    window_->UnMark();

    EXPECT_TRUE(Marks().empty());
    EXPECT_FALSE(plugin_->Marked());
    EXPECT_FALSE(Checked("BOOK"));
    EXPECT_FALSE(Checked("BOOK4"));
    EXPECT_EQ(form_->Calls, std::vector<std::string> { "BuildForm 1" });
    EXPECT_EQ(form_->ForcedBuilds, forced);
    EXPECT_FALSE(host_->On(CommandId::mnuEditUnmark));
}

// Marks are written straight into CheckedNodes, bypassing the tree, and UpdateMarked then has to
// bring the check boxes in line with them.
TEST_F(TreeMarks, updateMarkedTicksEachListedNodeByItsOwnMarkOrOneAboveAndBuildsOnlyOnAFlip)
{
    Click("BOOK");
    Click("BOOK4");
    struct Case
    {
        const char* Mark;
        std::vector<std::string> Ticked; ///< of BOOK, BOOK4, BOOK5, NAME (of BOOK4), ITEM
    };
    // Each case lists its expected ticks. For example, "BOOK4" ticks BOOK4 and its listed
    // subrecords NAME and ITEM, but not BOOK or the sibling BOOK5.
    const Case cases[] = {
        { "BOOK", { "BOOK", "BOOK4", "BOOK5", "NAME", "ITEM" } },
        { "BOOK4", { "BOOK4", "NAME", "ITEM" } },
        { "BOOK4.NAME", { "NAME" } },
    };
    for (const Case& each : cases) {
        window_->ClearMarks();
        (void)plugin_->CheckedNodes->Add(each.Mark, EditNone);
        form_->Calls.clear();

        // With this flag false, UpdateMarked leaves the ticks, the Marked() flag and the form as
        // they were.
        state_.ReferenceMarksChanged = false;
        window_->UpdateMarked();
        EXPECT_FALSE(plugin_->Marked()) << "nothing while the browser has marked nothing: " << each.Mark;
        EXPECT_FALSE(Checked("NAME")) << each.Mark;

        state_.ReferenceMarksChanged = true;
        // A node is ticked when its own key or the key of a node above it is marked.
        window_->UpdateMarked();
        std::vector<std::string> ticked;
        for (const char* key : { "BOOK", "BOOK4", "BOOK5", "NAME", "ITEM" })
            if (Checked(key))
                ticked.emplace_back(key);
        EXPECT_EQ(ticked, each.Ticked) << each.Mark;
        EXPECT_TRUE(plugin_->Marked()) << each.Mark;
        // Calls was cleared after the mark was added and the first call built nothing, so this
        // single build comes from Marked() turning true.
        EXPECT_EQ(form_->Calls, std::vector<std::string> { "BuildForm 1" })
            << "no marks before: " << each.Mark;

        (void)plugin_->CheckedNodes->Add("GMST", EditNone);
        // Marked() is already true before this call, so adding GMST causes no further build.
        window_->UpdateMarked();
        EXPECT_EQ(form_->Calls.size(), 1U) << "still marked: no build, " << each.Mark;
    }
}

} // namespace
} // namespace sorlent::test
