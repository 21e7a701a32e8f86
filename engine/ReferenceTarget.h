#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sorlent {

class esfile;
struct esTextLookup;

/// The record of `file` whose ID is `id`, as a field covered by `rule` refers to it: the categories of the
/// rule's target types are looked in, in the rule's order, and the first that holds the ID (without regard
/// to case) wins. Returns the record's array index; nothing when no target category of this file holds the
/// ID (a record of another file, a master's for instance, is not looked for).
[[nodiscard]] std::optional<std::int32_t> ReferenceTarget(
    const esTextLookup& rule, esfile& file, std::string_view id);

} // namespace sorlent
