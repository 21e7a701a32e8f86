/*
 * Checks the table of form entry kinds. It tests which kinds are data fields and what each number
 * from 0 to 22 maps to. It also checks where each field's caption, value and buttons stand across
 * the field row.
 */
#include "editor/form/FormEntryKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

namespace sorlent::test {
namespace {

using enum FormEntryKind;

TEST(FormEntryKindTest, theDataKindsAreTheFieldsAndEveryOtherNumberDrawsNoField)
{
    const std::set<FormEntryKind> fields { TextRow, SingleRow, DoubleRow, LongRow, Long64Row, ShortRow,
        ByteArrayRow, ReferenceRow, OneByteRow, FileNameRow, ParentReferenceRow, FlagRow };
    // Numbers above 20 and UnusedRow give a row that draws nothing. Every other number up to 20
    // has a row of its own kind, with a control and a positive height.
    for (std::int32_t number = 0; number <= 22; ++number) {
        const auto kind = static_cast<FormEntryKind>(number);
        const FormEntryKindRow& row = KindRow(kind);
        const bool field = fields.contains(kind);
        EXPECT_EQ(IsDataRow(kind), field) << number;
        EXPECT_EQ(row.ValueName != nullptr, field) << number;
        if (number > 20 || kind == UnusedRow) {
            EXPECT_EQ(row.Control, FormRowControl::None) << number << " draws nothing";
        } else {
            EXPECT_EQ(row.Kind, kind) << number;
            EXPECT_NE(row.Control, FormRowControl::None) << number;
            EXPECT_GT(row.RowHeight, 0) << number;
        }
    }
}

TEST(FormEntryKindTest, everyFieldsValueStandsInItsRowLeftOfItsButtons)
{
    for (const FormEntryKindRow& row : FormEntryKinds) {
        if (!row.IsData)
            continue;
        const auto number = static_cast<int>(row.Kind);
        ASSERT_NE(row.CaptionName, nullptr) << number;
        EXPECT_TRUE(std::string_view(row.CaptionName).starts_with("lbl")) << number;
        EXPECT_TRUE(std::string_view(row.ValueName).starts_with("txt")) << number;
        EXPECT_GE(row.CaptionLeft, 0) << number;
        EXPECT_LE(row.CaptionLeft + row.CaptionWidth, FieldRowRight) << number;
        if (row.Control == FormRowControl::ByteGrid) {
            // The grid stands under its caption and takes the width its bytes need.
            EXPECT_EQ(row.ValueWidth, 0);
            continue;
        }
        // Right of its caption's start (a file name's caption reaches under its box), ending before the
        // first of its buttons or the row's end.
        EXPECT_GT(row.ValueWidth, 0) << number;
        // The value must start right of its caption's middle: a caption at 10 that is 40 wide
        // needs a value starting beyond 30.
        EXPECT_GT(row.ValueLeft, row.CaptionLeft + row.CaptionWidth / 2) << number;
        // The value must end by the row's end when the row has no buttons, or else before its
        // first button. A FileLookup first button sets that limit to FieldLastButtonLeft instead
        // of FieldButtonLeft.
        int right = FieldRowRight;
        if (row.Buttons[0])
            right = *row.Buttons[0] == FieldButton::FileLookup ? FieldLastButtonLeft : FieldButtonLeft;
        EXPECT_LE(row.ValueLeft + row.ValueWidth, right) << number;
        EXPECT_EQ(row.Number == NumberKind::Byte, row.Kind == OneByteRow) << number;
    }
}

} // namespace
} // namespace sorlent::test
