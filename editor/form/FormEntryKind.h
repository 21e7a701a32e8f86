#pragma once

#include "app/Twips.h"
#include "editor/form/FormButtons.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace sorlent {

/// The kinds of form row (esLLFormEntry::FormEntryType), under the numbers the form gives them.
enum class FormEntryKind : std::int32_t
{
    MainHeadingRow = 0, ///< heading of a form section
    MarkedActionsRow = 1, ///< delete, cut, copy, show and unmark the marked entries
    RecordHeadingRow = 2,
    SubrecordHeadingRow = 3,
    TextRow = 4,
    SingleRow = 5,
    DoubleRow = 6,
    LongRow = 7,
    Long64Row = 8,
    ShortRow = 9,
    ByteArrayRow = 10, ///< two or more bytes
    ReferenceRow = 11, ///< text holding the ID of another record
    UnusedRow = 12, ///< no build makes it, and it draws nothing
    OneByteRow = 13,
    FirstPageRow = 14, ///< button back to the first page
    MoreRow = 15, ///< button to the next page
    ShowChildrenRow = 16,
    ShowParentRow = 17,
    FileNameRow = 18, ///< text holding a file path
    ParentReferenceRow = 19,
    FlagRow = 20, ///< up to four bytes shown as bits
};

inline constexpr std::size_t FormEntryKindCount = static_cast<std::size_t>(FormEntryKind::FlagRow) + 1;

/// The kinds of number a form field holds.
enum class NumberKind
{
    Short,
    Long,
    Long64,
    Single,
    Double,
    Byte, ///< one unsigned byte, held as a one-byte array
};

/// How a number field shows its value while it does not have the focus.
enum class NumberLook
{
    Plain, ///< the number as typed
    Whole, ///< a whole number, its digits not grouped
    TwoDecimals, ///< at least two decimals, with every digit of the value and not grouped
};

/// What a row of the form is drawn as.
enum class FormRowControl
{
    None,
    MainHeading,
    MarkedActions,
    RecordHeading,
    SubrecordHeading,
    FirstPage,
    More,
    ShowChildren,
    ShowParent,
    TextBox, ///< a text with the multi-line editor and the preview
    NumberBox,
    ByteGrid, ///< under its caption, as tall as its bytes need
    ReferenceBox, ///< an ID with its look-up and go-to
    FileNameBox,
    ParentBox, ///< the parent's ID, chosen through its look-up
    Flags,
};

/// How the value of a support file's field is written, on the button face of its disabled box.
enum class ReadOnlyText
{
    Kept, ///< as the box writes it
    WindowText,
    BoldWindowText,
};

/// What the form draws for a kind of row. Lengths are in twips; a left is counted from the pane's left.
struct FormEntryKindRow
{
    FormEntryKind Kind;
    FormRowControl Control = FormRowControl::None;
    /// The row shows and edits a property value; the commit considers only these.
    bool IsData = false;
    /// The height of a heading's band, a button row or a field's row.
    int RowHeight = 0;
    /// The height the entry records as its row's main control; a byte grid adds its own.
    std::int32_t ControlHeight = 0;

    // ---- the field rows ---------------------------------------------------------------------------

    const char* CaptionName = nullptr;
    const char* ValueName = nullptr;
    int CaptionLeft = FormRowLeft;
    int CaptionWidth = FieldCaptionWidth;
    int ValueLeft = 0;
    /// The width of the value control; 0 for a control that takes the width it needs.
    int ValueWidth = 0;
    /// The buttons right of the value, in their order.
    std::array<std::optional<FieldButton>, 2> Buttons {};
    NumberKind Number = NumberKind::Long;
    NumberLook Look = NumberLook::Plain;
    ReadOnlyText SupportText = ReadOnlyText::WindowText;
};

/// Every kind of form row, by its number.
inline constexpr std::array<FormEntryKindRow, FormEntryKindCount> FormEntryKinds { {
    { .Kind = FormEntryKind::MainHeadingRow,
        .Control = FormRowControl::MainHeading,
        .RowHeight = 345,
        .ControlHeight = 330 },
    { .Kind = FormEntryKind::MarkedActionsRow,
        .Control = FormRowControl::MarkedActions,
        .RowHeight = 495,
        .ControlHeight = 495 },
    { .Kind = FormEntryKind::RecordHeadingRow,
        .Control = FormRowControl::RecordHeading,
        .RowHeight = 345,
        .ControlHeight = 240 },
    { .Kind = FormEntryKind::SubrecordHeadingRow,
        .Control = FormRowControl::SubrecordHeading,
        .RowHeight = 330,
        .ControlHeight = 345 },
    { .Kind = FormEntryKind::TextRow,
        .Control = FormRowControl::TextBox,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblTextEntry",
        .ValueName = "txtTextEntry",
        .ValueLeft = FieldTextLeft,
        .ValueWidth = 3480,
        .Buttons = { FieldButton::TextEdit, FieldButton::TextPreview } },
    { .Kind = FormEntryKind::SingleRow,
        .Control = FormRowControl::NumberBox,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblSingleEntry",
        .ValueName = "txtSingleEntry",
        .ValueLeft = FieldBoxLeft,
        .ValueWidth = NumberBoxWidth,
        .Number = NumberKind::Single,
        .Look = NumberLook::TwoDecimals },
    { .Kind = FormEntryKind::DoubleRow,
        .Control = FormRowControl::NumberBox,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblDoubleEntry",
        .ValueName = "txtDoubleEntry",
        .ValueLeft = FieldBoxLeft,
        .ValueWidth = NumberBoxWidth,
        .Number = NumberKind::Double,
        .Look = NumberLook::TwoDecimals },
    { .Kind = FormEntryKind::LongRow,
        .Control = FormRowControl::NumberBox,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblLongEntry",
        .ValueName = "txtLongEntry",
        .ValueLeft = FieldBoxLeft,
        .ValueWidth = NumberBoxWidth,
        .Number = NumberKind::Long,
        .Look = NumberLook::Whole },
    { .Kind = FormEntryKind::Long64Row,
        .Control = FormRowControl::NumberBox,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblLong64Entry",
        .ValueName = "txtLong64Entry",
        .ValueLeft = FieldBoxLeft,
        .ValueWidth = NumberBoxWidth,
        .Number = NumberKind::Long64,
        .Look = NumberLook::Whole },
    { .Kind = FormEntryKind::ShortRow,
        .Control = FormRowControl::NumberBox,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblShortEntry",
        .ValueName = "txtShortEntry",
        .ValueLeft = FieldBoxLeft,
        .ValueWidth = NumberBoxWidth,
        .Number = NumberKind::Short,
        .Look = NumberLook::Whole },
    { .Kind = FormEntryKind::ByteArrayRow,
        .Control = FormRowControl::ByteGrid,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblByteEntry",
        .ValueName = "txtByteEntry",
        .CaptionWidth = FieldRowRight - FormRowLeft,
        .ValueLeft = ByteGridLeft },
    { .Kind = FormEntryKind::ReferenceRow,
        .Control = FormRowControl::ReferenceBox,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblTextLookupEntry",
        .ValueName = "txtTextLookupEntry",
        .ValueLeft = FieldBoxLeft,
        .ValueWidth = 3495,
        .Buttons = { FieldButton::TextLookup, FieldButton::TextLookupGoto },
        .SupportText = ReadOnlyText::BoldWindowText },
    { .Kind = FormEntryKind::UnusedRow },
    { .Kind = FormEntryKind::OneByteRow,
        .Control = FormRowControl::NumberBox,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblOneByteEntry",
        .ValueName = "txtOneByteEntry",
        .ValueLeft = FieldBoxLeft,
        .ValueWidth = NumberBoxWidth,
        .Number = NumberKind::Byte,
        .Look = NumberLook::Plain,
        .SupportText = ReadOnlyText::Kept },
    { .Kind = FormEntryKind::FirstPageRow,
        .Control = FormRowControl::FirstPage,
        .RowHeight = ViewButtonHeight,
        .ControlHeight = ViewButtonHeight },
    { .Kind = FormEntryKind::MoreRow,
        .Control = FormRowControl::More,
        .RowHeight = 360,
        .ControlHeight = 360 },
    { .Kind = FormEntryKind::ShowChildrenRow,
        .Control = FormRowControl::ShowChildren,
        .RowHeight = ViewButtonHeight,
        .ControlHeight = ViewButtonHeight },
    { .Kind = FormEntryKind::ShowParentRow,
        .Control = FormRowControl::ShowParent,
        .RowHeight = ViewButtonHeight,
        .ControlHeight = ViewButtonHeight },
    { .Kind = FormEntryKind::FileNameRow,
        .Control = FormRowControl::FileNameBox,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblFileLookupEntry",
        .ValueName = "txtFileLookupEntry",
        .CaptionWidth = 1830,
        .ValueLeft = FieldBoxLeft,
        .ValueWidth = 3810,
        .Buttons = { FieldButton::FileLookup } },
    { .Kind = FormEntryKind::ParentReferenceRow,
        .Control = FormRowControl::ParentBox,
        .IsData = true,
        .RowHeight = FieldCaptionHeight,
        .ControlHeight = FieldCaptionHeight,
        .CaptionName = "lblParentLookupEntry",
        .ValueName = "txtParentLookupEntry",
        .ValueLeft = FieldTextLeft,
        .ValueWidth = 3480,
        .Buttons = { FieldButton::ParentLookup, FieldButton::ParentLookupGoto },
        .SupportText = ReadOnlyText::BoldWindowText },
    { .Kind = FormEntryKind::FlagRow,
        .Control = FormRowControl::Flags,
        .IsData = true,
        .RowHeight = 540,
        .ControlHeight = 540,
        .CaptionName = "lblFlagrow",
        .ValueName = "txtFlagrow",
        .CaptionLeft = 15,
        .ValueLeft = FieldTextLeft,
        .ValueWidth = 4110 },
} };

constexpr bool KindsInNumberOrder()
{
    for (std::size_t n = 0; n < FormEntryKinds.size(); ++n)
        if (static_cast<std::size_t>(FormEntryKinds[n].Kind) != n)
            return false;
    return true;
}
static_assert(KindsInNumberOrder(), "FormEntryKinds is indexed by FormEntryKind");

/// The table's row of a kind. A number outside the kinds draws nothing, as the unused kind does.
[[nodiscard]] constexpr const FormEntryKindRow& KindRow(FormEntryKind kind) noexcept
{
    const auto index = static_cast<std::size_t>(kind);
    return index < FormEntryKinds.size() ? FormEntryKinds[index]
                                         : FormEntryKinds[static_cast<std::size_t>(FormEntryKind::UnusedRow)];
}

/// True for the rows that show and edit a property value; the commit considers only these.
[[nodiscard]] constexpr bool IsDataRow(FormEntryKind kind) noexcept
{
    return KindRow(kind).IsData;
}

} // namespace sorlent
