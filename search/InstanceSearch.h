#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sorlent {

class Config;
class esfile;
struct esRecArrayCatIndexEntries;
struct tesRecord;

/// What Find All Instances looks for. Empty texts leave a criterion out.
struct InstanceCriteria
{
    std::string RecordType {}; ///< a category key, compared without regard to case through the category index
    std::string SubRecordType {}; ///< compared exactly with the first four characters of a subrecord's type
    std::string Text {}; ///< matched against the text of string fields
    bool MatchCase = false;
    bool WholePhrase = false;
};

/// One place found: a record, a subrecord of it or one of its string fields. Fields left empty do not
/// apply to the kind of match.
struct InstanceRow
{
    std::string RecordKey;
    std::string RecordType; ///< the key of the category searched; also the key of the row's picture
    std::string RecordID;
    std::string SubRecordType;
    std::string Property;
    std::string SubrecordKey;
    std::string FileTitle;
    std::string FilePath; ///< the file's full path, its key among the open files

    friend bool operator==(const InstanceRow&, const InstanceRow&) = default;
};

/// The searching window: where the rows go, the progress and the cancel request.
class InstanceSearchSink
{
public:
    virtual ~InstanceSearchSink() = default;

    /// The user asked the search to stop: it stops at once and adds no further row.
    [[nodiscard]] virtual bool CancelSearch() const = 0;
    virtual void AddRow(InstanceRow row) = 0;
    /// One step of the search with its text; the window shows only some of them.
    virtual void ShowSearchProgress(const std::string& Text) = 0;
    /// One pass of the search's loops without a step of its own (a record or subrecord passed over), so
    /// that the window can answer the user during a search that reports no step for a long time.
    virtual void SearchPulse() = 0;
    /// A category was searched to its end without a cancel.
    virtual void EndSearchProgress() = 0;
};

/// Finds records, subrecords or string fields of one open file at a time. Without a text and a subrecord
/// type every record of a searched category matches; with a subrecord type and no text every subrecord
/// of that type; with a text every string field whose text matches. A record type limits the search to
/// its category. Records are unpacked only where subrecords are needed and packed again afterwards,
/// unless the workspace leaves records unpacked; a cancelled search leaves the record it was working on
/// unpacked.
class InstanceSearch
{
public:
    /// `criteria` as the user left them: their trailing blanks are dropped here, and the text is taken in
    /// upper case unless MatchCase.
    InstanceSearch(const Config& formatTemplate, InstanceCriteria criteria, bool leaveRecordsUnpacked,
        InstanceSearchSink& sink);

    /// Searches the chosen category of `File`, or every category in the file's order when none is chosen.
    void SearchFile(esfile& File);
    /// Searches one category of `File`.
    void SearchCategory(esfile& File, const esRecArrayCatIndexEntries& Category);

private:
    /// False when the search was cancelled.
    [[nodiscard]] bool SearchRecord(esfile& File, const esRecArrayCatIndexEntries& Category,
        const std::string& recordKey, std::int32_t index);
    /// Some two-part template group describes a string field; the answer is kept for the search. Nothing
    /// when the search was cancelled meanwhile.
    [[nodiscard]] std::optional<bool> TemplateHasStringField();
    /// The layout group `group` exists and describes a string field; the answer is kept per group.
    [[nodiscard]] std::optional<bool> GroupHasStringField(const std::string& group);
    [[nodiscard]] bool TextMatches(std::string_view value) const;
    /// `value` as the text is compared with it: in upper case unless MatchCase.
    [[nodiscard]] std::string Comparable(std::string_view value) const;
    /// False when no string field of the record can match the text, judged from its bytes alone.
    [[nodiscard]] bool MayHoldText(const tesRecord& record) const;

    const Config& formatTemplate_;
    InstanceCriteria criteria_;
    bool leaveRecordsUnpacked_;
    InstanceSearchSink& sink_;
    std::optional<bool> templateHasString_;
    std::unordered_map<std::string, bool> groupHasString_;
};

} // namespace sorlent
