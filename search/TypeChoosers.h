#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class Config;

/// One entry of a type chooser. A template item has the four-character type as its key; an item the user
/// typed has "@" before the type, which no listed template group can have.
struct TypeChooserItem
{
    std::string Key;
    std::string Text;
    /// The picture key of the record-type pictures: the type itself, "SubRecord" or "Unknown".
    std::string Picture;

    [[nodiscard]] bool Typed() const noexcept { return !Key.empty() && Key.front() == '@'; }
    friend bool operator==(const TypeChooserItem&, const TypeChooserItem&) = default;
};

/// One chooser without its widget: its items, the selected one and the text in its edit field.
struct TypeChooserList
{
    std::vector<TypeChooserItem> Items;
    /// 0-based position of the selected item.
    std::optional<std::size_t> Selected;
    std::string Text;

    /// The position of the item whose key is `key` (keys compare without regard to ASCII case).
    [[nodiscard]] std::optional<std::size_t> Find(std::string_view key) const;
    [[nodiscard]] bool Exists(std::string_view key) const { return Find(key).has_value(); }
    /// The selected item's key; empty without a selection.
    [[nodiscard]] std::string SelectedKey() const;
};

/// The pair of linked type choosers of the two search dialogs, built from the format template: the record
/// chooser lists every record type the template describes (but types that follow a parent record), the
/// subrecord chooser the subrecord types of the chosen record type (of every type when none is chosen).
/// The user may type a type that neither lists; when the focus leaves the chooser, its text is normalised
/// and such a type becomes a typed item. The lists never search: a search reads their texts.
class TypeChoosers
{
public:
    /// `formatTemplate` may be none: the lists then stay empty and only typed items can be chosen.
    explicit TypeChoosers(const Config* formatTemplate);

    TypeChooserList RecordTypes;
    TypeChooserList SubRecordTypes;

    /// The dialog's load: the record types, then every subrecord type.
    void Load();

    /// Rebuilds the record chooser from the template, in template order, without a selection.
    void FillRecordTypes();
    /// Rebuilds the template items of the subrecord chooser for the record chooser key `RecordTypeKey`:
    /// only its own subrecord types for a listed record type, every subrecord type for an empty key or a
    /// typed one. Typed items stay, after the template items; the selection is kept when its key is still
    /// listed and dropped otherwise. The text is left alone.
    void FillSubRecordTypes(std::string_view RecordTypeKey);

    [[nodiscard]] bool RecordTypeExists(std::string_view Key) const { return RecordTypes.Exists(Key); }
    [[nodiscard]] bool SubRecordTypeExists(std::string_view Key) const { return SubRecordTypes.Exists(Key); }

    /// The record chooser loses the focus: its text becomes a type, and the subrecord list follows the
    /// record chooser's selection.
    void NormaliseRecordType();
    /// The subrecord chooser loses the focus: its text becomes a type; nothing is refilled.
    void NormaliseSubRecordType();

private:
    const Config* formatTemplate_;
};

/// Normalises one chooser's text: its first four characters in upper case form the type. A type the list
/// holds (as a template item or a typed item) is selected and written in upper case, since the searches
/// compare types exactly; a new non-blank type is appended as a typed item with the "Unknown" picture and
/// selected; a blank text changes nothing.
void NormaliseTypeText(TypeChooserList& list);

/// The search dialogs' Find button is enabled exactly while one of the three texts holds something other
/// than blanks. Leading blanks count as text.
[[nodiscard]] bool FindButtonEnabled(
    std::string_view searchText, std::string_view recordType, std::string_view subRecordType) noexcept;

/// `text` without its trailing blanks, as the searches take their criteria; leading blanks stay.
[[nodiscard]] std::string_view WithoutTrailingBlanks(std::string_view text) noexcept;

} // namespace sorlent
