/*
 * Tests how BuildForm decides between keeping and rebuilding the form, and what it lists for
 * records, subrecords, categories and the marked view. Each test sets `selected_` to a node of the
 * fixture's tree, calls BuildForm, and reads `form_.FormEntries`, the view calls or the fixture's
 * counters. Whether a build kept or replaced the form is told by comparing the address of the
 * first entry before and after. The last tests use a view that acts mid-draw. They check that a
 * nested build is ignored, and that every exit clears FormBuilding, returns MainFormLockCount to
 * zero and ends the build once.
 */
#include "FormFixture.h"
#include "model/esError.h"
#include "support/FailureKinds.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

namespace sorlent::test {
namespace {

/// A view that runs an action whenever the form is drawn with progress (as the form is at the end of a
/// record build), as a window event arriving mid-build would.
struct ReenteringFormView final : RecordFormView
{
    void DrawForm(bool ShowProgress) override
    {
        // Until a test assigns an action this view draws nothing, so it stands in as a plain view.
        if (ShowProgress && action)
            action();
    }
    std::function<void()> action;
};

class BuildFormTest : public FormFixture
{
protected:
    // Looks up a record's key by its position in the file. In these tests Key(1) is the fireball
    // spell, Key(3) fargoth and Key(4) vivec.
    std::string Key(int index) const { return file_->RecordView(index).Key; }
    RecordTreeModel::Node* Node(const std::string& key) const { return tree_.Find(key); }

    // The last two arguments stay false and empty here. Tests that build for a given key call
    // BuildForm themselves.
    void Build(std::int32_t offset = 1, bool force = false) { form_.BuildForm(offset, force, false, {}); }

    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const auto& entry : form_.FormEntries)
            captions.push_back(entry->Caption);
        return captions;
    }

    /// The first entry of the form, which a rebuild replaces.
    const esLLFormEntry* First() const
    {
        // FormEntries counts from 1, so Item(1) is the first entry. The Count check turns an empty
        // form into nullptr for the tests to compare.
        return form_.FormEntries.Count() > 0 ? form_.FormEntries.Item(1).get() : nullptr;
    }
};

TEST_F(BuildFormTest, theFormIsKeptOnlyForTheSameNodePageAndMarks)
{
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        std::int32_t offset;
        bool force;
        bool rebuilt;
    };
    // Only a changed selection, page, mark set, marked view or force rebuilds. Clearing the
    // selection keeps the old form.
    const Case cases[] = {
        { "nothing", [] {}, 1, false, false },
        { "a tick",
            [this] {
                file_->Mark(Key(1));
                file_->RecountMarks();
            },
            1, false, true },
        { "ForceBuild", [] {}, 1, true, true },
        { "another page", [] {}, 2, false, true },
        { "another node", [this] { selected_ = Node(Key(4)); }, 1, false, true },
        { "nothing selected", [this] { selected_ = nullptr; }, 1, false, false },
        { "the marked view",
            [this] {
                file_->SetShowMarked(true);
                (void)file_->CheckedNodes->Add(Key(1), EditNone);
            },
            1, false, true },
    };
    // Each case starts from a forced build of fargoth with no marks and the marked view off. That
    // gives a fresh first entry whose address is the baseline.
    for (const auto& c : cases) {
        file_->ClearMarks();
        file_->SetShowMarked(false);
        selected_ = Node(Key(3));
        Build(1, true);
        ASSERT_NE(First(), nullptr);
        const auto* before = First();

        c.apply();
        Build(c.offset, c.force);
        EXPECT_EQ(First() != before, c.rebuilt) << c.change;
    }
}

TEST_F(BuildFormTest, aSubrecordOfTheSameKeyInAnotherRecordIsBuiltAfresh)
{
    // Both records are unpacked so that a NAME child node can be added under either one.
    file_->UnPackRecord(Key(3), false);
    file_->UnPackRecord(Key(4), false);
    selected_ = tree_.Add(Node(Key(3)), { .Key = "NAME", .Text = "NAME" });
    Build();
    // Entry 2 follows the "Selected Subrecord" heading and names the record that owns the selected
    // subrecord.
    ASSERT_EQ(form_.FormEntries.Item(2)->Caption, "Record NPC_ fargoth");
    // Opening the other record lists its subrecords in place of the first one's.
    tree_.RemoveChildren(Node(Key(3)));
    selected_ = tree_.Add(Node(Key(4)), { .Key = "NAME", .Text = "NAME" });
    Build();
    EXPECT_EQ(form_.FormEntries.Item(2)->Caption, "Record NPC_ vivec");
}

TEST_F(BuildFormTest, theMarkedViewRebuildsEveryTime)
{
    file_->Mark(Key(1));
    file_->RecountMarks();
    file_->SetShowMarked(true);
    selected_ = Node(Key(3));
    Build();
    // The marked view lists an actions heading, a blank entry and a heading for the marked
    // entries, then each marked record's block. Here that is the one spell marked through Key(1).
    EXPECT_THAT(Captions(),
        testing::ElementsAre("Marked Entry Actions", "", "Marked Entries", "Record SPEL fireball",
            "  Subrecord NAME", "   ID"));
    const auto* before = First();
    // Called with the same node, page and marks, yet the first entry is still replaced.
    Build();
    EXPECT_NE(First(), before);
}

TEST_F(BuildFormTest, anEmptyMarkedViewTurnsOffAndShowsTheSelection)
{
    file_->SetShowMarked(true);
    selected_ = Node(Key(4));
    // No record is marked, so the build switches the marked view off, shows vivec instead and
    // records page 1 as the last shown.
    Build();
    EXPECT_FALSE(file_->ShowMarked());
    EXPECT_THAT(
        Captions(), testing::ElementsAre("Selected Entry", "Record NPC_ vivec", "  Subrecord NAME", "   ID"));
    EXPECT_EQ(form_.LastShownOffset, 1);
}

TEST_F(BuildFormTest, aCategoryShowsOnlyTheMarkedActions)
{
    selected_ = Node("NPC_");
    file_->Mark("NPC_");
    file_->RecountMarks();
    Build();
    EXPECT_THAT(Captions(), testing::ElementsAre("Marked Entry Actions", ""));
    // The last call on the view must be the plain draw, not the one with progress.
    EXPECT_EQ(viewCalls_.back(), "Draw");
}

TEST_F(BuildFormTest, aSubrecordNodeShowsItsRecordBlockAndItself)
{
    file_->UnPackRecord(Key(3), false);
    auto* record = Node(Key(3));
    selected_ = tree_.Add(record, { .Key = "NPCS", .Text = "NPCS" });
    Build();
    EXPECT_THAT(Captions(),
        testing::ElementsAre("Selected Subrecord", "Record NPC_ fargoth", "  Subrecord NPCS", "   SpellID"));
    // Entry 4 is the SpellID field under the NPCS subrecord, a reference limited to 32 characters.
    EXPECT_EQ(form_.FormEntries.Item(4)->MaxChars, 32);
    EXPECT_EQ(form_.FormEntries.Item(4)->FormEntryType, ReferenceRow);
}

TEST_F(BuildFormTest, aBuildStartedDuringABuildDoesNothing)
{
    auto view = std::make_unique<ReenteringFormView>();
    auto& reentering = *view;
    form_.SetView(std::move(view));
    bool busyInside = false;
    std::int32_t locksInside = 0;
    reentering.action = [&] {
        busyInside = form_.FormBuilding();
        locksInside = state_.MainFormLockCount;
        // This nested forced build for vivec runs while the outer build is drawing its progress.
        form_.BuildForm(1, true, true, Key(4));
    };
    selected_ = Node(Key(3));
    Build();

    EXPECT_TRUE(busyInside);
    // The outer build holds the window lock exactly once while it draws.
    EXPECT_EQ(locksInside, 1);
    EXPECT_THAT(Captions(),
        testing::ElementsAre("Selected Entry", "Record NPC_ fargoth", "  Subrecord NAME", "   ID",
            "  Subrecord FNAM", "   Name", "  Subrecord NPDT", "   Level", "   Gold", "   Rank", "   Wealth",
            "   Weight", "   Speed", "   Flags", "  Subrecord NPCS", "   SpellID"))
        << "the first build's form stays";
    // Everything after the nested call reflects only the outer build. Its form stays, ShowChildren
    // is off and one build ended.
    EXPECT_FALSE(form_.ShowChildren);
    EXPECT_FALSE(form_.FormBuilding());
    EXPECT_EQ(state_.MainFormLockCount, 0);
    EXPECT_EQ(buildsEnded_, 1);
}

TEST_F(BuildFormTest, everyWayOutReleasesTheWindow)
{
    struct Case
    {
        const char* path;
        std::function<void()> apply;
    };
    // Covers three exits. A suppressed build, a node whose key names no record, and a build whose
    // preceding call asked for a child list "ZZZZ1" that does not exist.
    const Case cases[] = {
        { "suppressed", [this] { buildSuppressed_ = true; } },
        { "a vanished record",
            [this] { selected_ = tree_.Add(Node("NPC_"), { .Key = "NPC_99", .Text = "x" }); } },
        { "a missing child list", [this] { form_.BuildForm(1, true, true, "ZZZZ1"); } },
    };
    for (const auto& c : cases) {
        buildSuppressed_ = false;
        buildsEnded_ = 0;
        selected_ = Node(Key(3));
        c.apply();
        Build(1, true);
        EXPECT_FALSE(form_.FormBuilding()) << c.path;
        EXPECT_EQ(state_.MainFormLockCount, 0) << c.path;
        // At least one ended build is required, because the missing-child-list case runs BuildForm
        // twice.
        EXPECT_GE(buildsEnded_, 1) << c.path;
    }
    // Clearing the entries first shows that a suppressed build adds none of its own.
    buildSuppressed_ = true;
    form_.FormEntries.clear();
    Build(1, true);
    EXPECT_EQ(form_.FormEntries.Count(), 0) << "a suppressed build adds nothing";
}

TEST_F(BuildFormTest, aFailureEndsTheBuildAndOnlyOneNotOfTheProgramsOwnGoesOnToTheCaller)
{
    auto view = std::make_unique<ReenteringFormView>();
    auto& failing = *view;
    form_.SetView(std::move(view));
    // Each case throws from inside the draw. Only failures flagged goesOn reach the caller, as
    // std::logic_error. Every case must still release the window and end the build exactly once.
    for (const auto& c : test::OwnAndOtherFailures()) {
        buildsEnded_ = 0;
        failing.action = c.raise;
        selected_ = Node(Key(3));
        if (c.goesOn)
            EXPECT_THROW(Build(1, true), std::logic_error) << c.failure;
        else
            EXPECT_NO_THROW(Build(1, true)) << c.failure;
        EXPECT_FALSE(form_.FormBuilding()) << c.failure;
        EXPECT_EQ(state_.MainFormLockCount, 0) << c.failure;
        EXPECT_EQ(buildsEnded_, 1) << c.failure;
    }
}

} // namespace
} // namespace sorlent::test
