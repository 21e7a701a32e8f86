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

} // namespace sorlent
