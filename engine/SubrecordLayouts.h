#pragma once

#include "engine/SubrecordLayout.h"
#include "model/TextCompare.h"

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

    /// Forgets every layout when a look-up group is no longer the one the layouts were read with.
    void CheckLookupGroups(const Config& formatTemplate);
    /// The layout of `group` (none: the template has no such group), named `groupName`.
    [[nodiscard]] SubrecordLayout Read(const Config& formatTemplate, std::string_view groupName,
        std::string_view recordType, std::string_view subrecordType, const sorlent::Group* group) const;

    std::unordered_map<std::string, Entry, NoCaseHash, NoCaseEqual> entries_;
    Seen textLookup_;
    Seen fileLookup_;
};

} // namespace sorlent
