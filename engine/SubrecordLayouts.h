#pragma once

#include "engine/SubrecordLayout.h"
#include "model/TextCompare.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sorlent {

class Config;
class Group;

/// The layouts one file has read from its format template, each read once.
///
/// A layout is kept while the template holds the very group objects it was read from, with the same
/// number of entries. Reading the template again (clear, then OpenFile) makes new groups, so every layout
/// is read afresh then; so is every layout after the "@TEXTLOOKUP" or "@FILELOOKUP" group changes.
///
/// A file asks for a layout several times for each of its millions of subrecords, so a layout once found
/// is remembered under the exact names it was asked for and given again without a look-up in the template
/// while nothing shows a change: the template has the same groups collection with the same number of
/// groups, and the groups the layout (and the look-up groups) were read from are still held by someone
/// besides this cache with the same number of entries. Anything else looks the layout up again.
class SubrecordLayouts
{
public:
    /// The layout of group `recordType` "." `subrecordType` of `formatTemplate`; a layout that does not
    /// exist when there is no template. Valid until the next call.
    [[nodiscard]] const SubrecordLayout& Find(
        const Config* formatTemplate, std::string_view recordType, std::string_view subrecordType);

private:
    /// A group as last seen: the object and the number of its instructions and variables.
    struct Seen
    {
        std::shared_ptr<const Group> Object;
        std::int32_t Instructions = 0;
        std::int32_t Variables = 0;

        [[nodiscard]] static Seen Of(std::shared_ptr<const Group> group);
        [[nodiscard]] bool operator==(const Seen&) const = default;
    };
    struct Entry
    {
        Seen Source; ///< the group the layout was read from
        SubrecordLayout Layout;
    };

    /// The layouts found, by the names they were asked for: record type and subrecord type, each padded
    /// with zeros (4 and 12 bytes). Names that do not fit are always looked up.
    struct AskedKey
    {
        std::uint64_t Words[2] = {};
        [[nodiscard]] bool operator==(const AskedKey&) const = default;
    };
    struct AskedKeyHash
    {
        [[nodiscard]] std::size_t operator()(const AskedKey& key) const noexcept
        {
            return static_cast<std::size_t>((key.Words[0] * 0x9E3779B97F4A7C15ull) ^ key.Words[1]);
        }
    };
    /// What the template looked like when the remembered layouts were checked last.
    struct TemplateStamp
    {
        const Config* Template = nullptr;
        const void* Groups = nullptr;
        std::int32_t GroupCount = -1;
        [[nodiscard]] bool operator==(const TemplateStamp&) const = default;
    };
    [[nodiscard]] static bool MakeKey(
        std::string_view recordType, std::string_view subrecordType, AskedKey& key);
    /// True when the group seen is, as far as can be told without a look-up, still as it was seen.
    [[nodiscard]] static bool LooksUnchanged(const Seen& seen) noexcept;

    /// Forgets every layout when a look-up group is no longer the one the layouts were read with.
    void CheckLookupGroups(const Config& formatTemplate);
    /// The layout of `group` (none: the template has no such group), named `groupName`.
    [[nodiscard]] SubrecordLayout Read(const Config& formatTemplate, std::string_view groupName,
        std::string_view recordType, std::string_view subrecordType, const sorlent::Group* group) const;

    std::unordered_map<std::string, Entry, NoCaseHash, NoCaseEqual> entries_;
    Seen textLookup_;
    Seen fileLookup_;
    std::unordered_map<AskedKey, Entry*, AskedKeyHash> asked_;
    TemplateStamp stamp_;
};

} // namespace sorlent
