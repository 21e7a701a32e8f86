#pragma once

#include <cstddef>

namespace sorlent {

/// The command buttons of the record form's heading, action and paging rows.
enum class FormButton
{
    MarkDelete,
    MarkCut,
    MarkCopy,
    MarkShow, ///< toggles between the marked entries and the selection
    MarkUndo, ///< unmarks every entry
    RecDelete,
    RecCut,
    RecCopy,
    RecPaste, ///< merges the clipboard's marked subrecords into the row's record
    RecSortSubRecs,
    RecFind, ///< browses the references to the row's record
    ShowRawRecord,
    SubDelete,
    SubCut,
    SubCopy,
    ShowRawSubRecord,
    Previous, ///< back to the first page
    More, ///< the next page
    ShowChildren,
    ShowParent,
};

inline constexpr std::size_t FormButtonCount = static_cast<std::size_t>(FormButton::ShowParent) + 1;

/// What the form's buttons depend on besides themselves.
struct FormButtonRules
{
    bool EnableDelete = false; ///< the "Enable Deleting" option
    bool SupportFile = false; ///< the shown file only supplies records to others and is not changed
    bool ClipboardFile = false; ///< the shown file is the clipboard, which is not copied into itself
};

/// Whether a form button is enabled: deleting needs the option, a support file is never changed and the
/// clipboard file is never copied or cut to itself. Every other button is enabled.
[[nodiscard]] constexpr bool FormButtonEnabled(FormButton button, const FormButtonRules& rules) noexcept
{
    switch (button) {
    case FormButton::MarkDelete:
    case FormButton::RecDelete:
    case FormButton::SubDelete:
        return rules.EnableDelete && !rules.SupportFile;
    case FormButton::RecSortSubRecs:
        return !rules.SupportFile;
    case FormButton::MarkCut:
    case FormButton::RecCut:
    case FormButton::RecPaste:
    case FormButton::SubCut:
        return !rules.SupportFile && !rules.ClipboardFile;
    case FormButton::MarkCopy:
    case FormButton::RecCopy:
    case FormButton::SubCopy:
        return !rules.ClipboardFile;
    default:
        return true;
    }
}

/// The buttons beside the form's text and reference fields.
enum class FieldButton
{
    TextEdit, ///< edits the text in the multi-line editor
    TextPreview, ///< previews a book text
    TextLookup, ///< chooses a record ID from the look-up dialog
    TextLookupGoto, ///< goes to the record the ID names
    FileLookup, ///< chooses a file below the field's folder
    ParentLookup, ///< chooses the record's parent
    ParentLookupGoto, ///< goes to the record's parent
};

inline constexpr std::size_t FieldButtonCount = static_cast<std::size_t>(FieldButton::ParentLookupGoto) + 1;

/// What a field button depends on besides itself.
struct FieldButtonRules
{
    bool SupportFile = false; ///< the shown file only supplies records to others and is not changed
    bool TargetExists = false; ///< the reference field's ID names a record of its look-up types
    bool ListingChildren = false; ///< the form lists a record's child records
};

/// Whether a field button is enabled: nothing in a support file is changed, so its choosing and editing
/// buttons are off; a go-to button needs somewhere to go. A preview only shows and is never off, but it
/// is hidden in a support file.
[[nodiscard]] constexpr bool FieldButtonEnabled(FieldButton button, const FieldButtonRules& rules) noexcept
{
    switch (button) {
    case FieldButton::TextEdit:
    case FieldButton::TextLookup:
    case FieldButton::FileLookup:
    case FieldButton::ParentLookup:
        return !rules.SupportFile;
    case FieldButton::TextLookupGoto:
        return rules.TargetExists;
    case FieldButton::ParentLookupGoto:
        return !rules.ListingChildren;
    case FieldButton::TextPreview:
        return true;
    }
    return false;
}

} // namespace sorlent
