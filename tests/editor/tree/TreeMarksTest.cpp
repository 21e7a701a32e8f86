#include "editor/tree/BrowsingFixture.h"

#include <algorithm>

namespace sorlent::test {
namespace {

class TreeMarks : public BrowsingTest
{
protected:
    void SetUp() override
    {
        plugin_ = OpenPlugin();
        ASSERT_TRUE(Show("/data/Plugin.esp"));
    }

    /// The file's marks, sorted.
    [[nodiscard]] std::vector<std::string> Marks() const
    {
        std::vector<std::string> keys;
        for (const auto& entry : *plugin_->CheckedNodes)
            keys.push_back(entry->Key);
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    std::shared_ptr<esfile> plugin_;
};

TEST_F(TreeMarks, aTickedCategoryMarksItsRecordsAndTheirSubrecordsAsTheyAreListed)
{
    Tick("BOOK", true);
    EXPECT_EQ(Marks(), std::vector<std::string> { "BOOK" });
    EXPECT_TRUE(plugin_->Marked);

    Click("BOOK");
    EXPECT_TRUE(Checked("BOOK4"));
    EXPECT_TRUE(Checked("BOOK5"));
    Click("BOOK5");
    EXPECT_TRUE(Checked("NAME"));
    EXPECT_TRUE(Checked("CNT_"));
    EXPECT_EQ(Marks(), (std::vector<std::string> { "BOOK", "BOOK4", "BOOK5", "BOOK5.CNT_", "BOOK5.NAME" }));
}

TEST_F(TreeMarks, aTickReachesEveryListedDescendantAndAClearedOneTakesItsMarksAlong)
{
    Click("BOOK");
    Click("BOOK4");
    Tick("BOOK", true);
    EXPECT_TRUE(Checked("BOOK4"));
    EXPECT_TRUE(Checked("ITEM"));
    EXPECT_EQ(Marks().size(), 8U) << "the category, two records, five subrecords";

    Tick("BOOK", false);
    EXPECT_FALSE(Checked("BOOK5"));
    EXPECT_FALSE(Checked("ITEM"));
    EXPECT_TRUE(Marks().empty());
    EXPECT_FALSE(plugin_->Marked);
}

TEST_F(TreeMarks, clearingASubrecordClearsTheMarksOfItsRecordAndCategory)
{
    Tick("BOOK", true);
    Click("BOOK");
    Click("BOOK4");
    Tick("ITEM", false);

    EXPECT_FALSE(Checked("BOOK4"));
    EXPECT_FALSE(Checked("BOOK")) << "a category still marked would take the whole category along";
    EXPECT_TRUE(Checked("NAME"));
    EXPECT_EQ(Marks(),
        (std::vector<std::string> { "BOOK4.CNT_", "BOOK4.CNT_3", "BOOK4.MAIN", "BOOK4.NAME", "BOOK5" }));
    EXPECT_TRUE(plugin_->Marked);
}

TEST_F(TreeMarks, theEditingCommandsAndTheFormFollowATick)
{
    Click("BOOK");
    form_->Calls.clear();
    ASSERT_FALSE(host_->On(CommandId::mnuEditCopy));
    Tick("BOOK5", true);
    EXPECT_FALSE(host_->On(CommandId::mnuEditCopy)) << "the marks have no command of their own yet";
    EXPECT_TRUE(host_->On(CommandId::mnuEditUnmark));
    EXPECT_EQ(form_->Calls, std::vector<std::string> { "BuildForm 1" });

    Tick("BOOK5", false);
    EXPECT_FALSE(host_->On(CommandId::mnuEditCopy)) << "a category with no record selected and no marks";
    EXPECT_FALSE(host_->On(CommandId::mnuEditUnmark));
}

TEST_F(TreeMarks, tickingACategoryTheFileLacksMarksTheTypeAndNothingElse)
{
    form_->Calls.clear();
    Tick("WEAP", true);
    EXPECT_EQ(Marks(), std::vector<std::string> { "WEAP" });
    EXPECT_FALSE(plugin_->Marked);
    EXPECT_TRUE(form_->Calls.empty());
}

TEST_F(TreeMarks, clearMarksEmptiesEveryCheckBoxAndMark)
{
    Tick("BOOK", true);
    Click("BOOK");
    Tick("GMST", true);
    window_->ClearMarks();
    EXPECT_FALSE(Checked("BOOK"));
    EXPECT_FALSE(Checked("BOOK4"));
    EXPECT_FALSE(Checked("GMST"));
    EXPECT_TRUE(Marks().empty());
    EXPECT_FALSE(plugin_->Marked);
}

} // namespace
} // namespace sorlent::test
