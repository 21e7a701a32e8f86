/*
 * Tests the find-references command of the record tree window. The fixture swaps the
 * ShowReferences callback for one that stores each call as "file|id|type", so the tests can check
 * which record, if any, is browsed and whether the status bar got one more text.
 */
#include "editor/tree/BrowsingFixture.h"

namespace sorlent::test {
namespace {

class FindRefsCommand : public BooksListedTest
{
protected:
    void SetUp() override
    {
        BooksListedTest::SetUp();
        state_.ShowReferences
            = [this](const std::string& file, const std::string& id, const std::string& type) {
                  References.push_back(file + "|" + id + "|" + type);
              };
    }

    std::vector<std::string> References;
};

TEST_F(FindRefsCommand, theSelectedRecordOrTheRecordOfTheSelectedSubrecordIsBrowsed)
{
    for (const char* selected : { "BOOK4", "ITEM" }) {
        SCOPED_TRACE(selected);
        Click("BOOK4");
        // For ITEM the record BOOK4 is opened first so that its subrecord node exists; the
        // expected entry still names the record's file, id and type.
        if (std::string(selected) != "BOOK4")
            Click(selected);
        References.clear();
        const int statusTexts = host_->StatusTexts;
        window_->FindRefs();
        EXPECT_EQ(References, std::vector<std::string> { "/data/Plugin.esp|box|BOOK" });
        EXPECT_EQ(host_->StatusTexts, statusTexts + 1);
    }
}

TEST_F(FindRefsCommand, aSelectedCategoryBrowsesNothingAndLeavesTheStatusBar)
{
    const int statusTexts = host_->StatusTexts;
    window_->FindRefs();
    EXPECT_TRUE(References.empty());
    EXPECT_EQ(host_->StatusTexts, statusTexts);
    // The command stays offered even though it browsed nothing.
    EXPECT_TRUE(window_->Offers(PageMember::FindRefs));
}

} // namespace
} // namespace sorlent::test
