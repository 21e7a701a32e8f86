#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class ProgressCallback;
class ShellWorkspace;
class esSubRecord;
class esfile;
struct tesReference;

/// One row of the reference browser's list: a record tied to the browsed record and the field that ties
/// them.
struct ReferenceRow
{
    std::string RecordKey; ///< the row's record: the referred one (ancestor) or the referring one
    std::string RecordType;
    std::string RecordID;
    /// The field's subrecord: the browsed type, "." and the subrecord type for an ancestor ("NPC_.NPCO"),
    /// the subrecord type the reference index names for a descendant ("NPCO").
    std::string SubRecordType;
    std::string Property; ///< the field's property key
    std::string SubrecordKey; ///< the referring subrecord's key, for a descendant; empty for an ancestor

    friend bool operator==(const ReferenceRow&, const ReferenceRow&) = default;
};

/// What one listing found for the browsed record.
struct ReferenceListing
{
    /// The browsed record's key; empty when the file's category and ID indices do not hold the record,
    /// which leaves both lists empty.
    std::string RecordKey;
    /// The records the browsed record's fields refer to, in subrecord order.
    std::vector<ReferenceRow> Ancestors;
    /// The fields of the file's records that refer to the browsed record, in the reference index's order.
    std::vector<ReferenceRow> Descendants;
};

/// Lists the references of one record of an open file, without any window.
///
/// Ancestors: each subrecord of the record, in order, is decided by its first property that a reference
/// rule covers; that property's value names a record of this file when a category of one of the rule's
/// target types (tried in the rule's order, the first one holding the ID winning) holds it as an ID. IDs
/// of other files, masters included, give no row. Descendants: the entries of the file's reference index
/// whose ID is the browsed ID in upper case (as the index stores it) and whose rule lists the browsed type;
/// entries that no longer fit the file (a record or subrecord number it does not have, another type at
/// that number) are passed over.
///
/// The workspace's reference rules are built at the start of every listing and emptied at its end; a
/// record the listing unpacked is packed again unless the workspace leaves records unpacked. The progress
/// window hears "Scanning reference index entry " with the entry's ID and an indeterminate bar for the
/// first index entry and every 1501st after it, and DoneWaiting at the end of every listing.
class ReferenceLister
{
public:
    /// Index entries read between two progress reports, less one.
    static constexpr std::int32_t ProgressInterval = 1500;

    /// `progress` may be none (no progress calls).
    ReferenceLister(ShellWorkspace& files, ProgressCallback* progress);

    /// Lists the references of the record of type `RecordType` whose ID is `RecordID` in `file`. `stop`,
    /// asked after each progress report (the window may have handled events meanwhile), ends the reading
    /// of the reference index early when it answers True. A failure of the file engine (a damaged record)
    /// reaches the caller, the rules emptied and the index closed.
    [[nodiscard]] ReferenceListing List(esfile& file, std::string_view RecordID, std::string_view RecordType,
        const std::function<bool()>& stop = {});

private:
    void ListAncestors(esfile& file, const std::string& recordKey, std::vector<ReferenceRow>& rows);
    void ListDescendants(esfile& file, std::string_view RecordID, std::string_view RecordType,
        const std::function<bool()>& stop, std::vector<ReferenceRow>& rows);
    /// The ancestor row of one subrecord of the record `recordKey`; none when its first rule-carrying
    /// property names no record of this file, or no property carries a rule.
    [[nodiscard]] std::optional<ReferenceRow> AncestorRow(
        esfile& file, const std::string& recordKey, esSubRecord& subRecord);
    void AddDescendant(esfile& file, const tesReference& entry, std::vector<ReferenceRow>& rows);

    ShellWorkspace& files_;
    ProgressCallback* progress_;
};

} // namespace sorlent
