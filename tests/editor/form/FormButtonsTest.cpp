#include "editor/form/FormButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace sorlent::test {
namespace {

using enum FormButton;

struct RuleCase
{
    const char* Name;
    FormButtonRules Rules;
    std::vector<FormButton> Disabled;
};

class FormButtonRulesTest : public ::testing::TestWithParam<RuleCase>
{ };

TEST_P(FormButtonRulesTest, disablesExactlyTheButtonsTheFileForbids)
{
    const RuleCase& rule = GetParam();
    for (int value = 0; value <= static_cast<int>(ShowParent); ++value) {
        const auto button = static_cast<FormButton>(value);
        const bool disabled
            = std::find(rule.Disabled.begin(), rule.Disabled.end(), button) != rule.Disabled.end();
        EXPECT_EQ(FormButtonEnabled(button, rule.Rules), !disabled) << "button " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FormButtonRulesTest,
    ::testing::Values(RuleCase { "deletingOn", { .EnableDelete = true }, {} },
        RuleCase { "deletingOff", {}, { MarkDelete, RecDelete, SubDelete } },
        // A support file is never changed, even with deleting on.
        RuleCase { "supportFile", { .EnableDelete = true, .SupportFile = true },
            { MarkDelete, MarkCut, RecDelete, RecCut, RecPaste, RecSortSubRecs, SubDelete, SubCut } },
        // The clipboard is not copied into itself; find, sort, raw data and the marked actions stay.
        RuleCase { "clipboardFile", { .EnableDelete = true, .ClipboardFile = true },
            { MarkCopy, MarkCut, RecCopy, RecCut, RecPaste, SubCopy, SubCut } },
        // The rules only ever disable: a button either file forbids stays off.
        RuleCase { "supportClipboardWithoutDeleting", { .SupportFile = true, .ClipboardFile = true },
            { MarkDelete, MarkCut, MarkCopy, RecDelete, RecCut, RecCopy, RecPaste, RecSortSubRecs, SubDelete,
                SubCut, SubCopy } }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FieldButtonRules, supportFilesKeepTheirFieldsAndGoToButtonsNeedSomewhereToGo)
{
    using enum FieldButton;
    struct Case
    {
        const char* Name;
        FieldButtonRules Rules;
        std::vector<FieldButton> Enabled;
    };
    const Case cases[] = {
        { "nothingToGoTo", {},
            { TextEdit, TextPreview, TextLookup, FileLookup, ParentLookup, ParentLookupGoto } },
        { "targetExists", { .TargetExists = true },
            { TextEdit, TextPreview, TextLookup, TextLookupGoto, FileLookup, ParentLookup,
                ParentLookupGoto } },
        // A support file is only read: going somewhere still works.
        { "supportFile", { .SupportFile = true, .TargetExists = true },
            { TextPreview, TextLookupGoto, ParentLookupGoto } },
        // A child record list has no single parent to go to.
        { "listingChildren", { .ListingChildren = true },
            { TextEdit, TextPreview, TextLookup, FileLookup, ParentLookup } },
    };
    for (const Case& rule : cases) {
        for (std::size_t value = 0; value < FieldButtonCount; ++value) {
            const auto button = static_cast<FieldButton>(value);
            const bool enabled
                = std::find(rule.Enabled.begin(), rule.Enabled.end(), button) != rule.Enabled.end();
            EXPECT_EQ(FieldButtonEnabled(button, rule.Rules), enabled) << rule.Name << " button " << value;
        }
    }
}

} // namespace
} // namespace sorlent::test
