#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sorlent {

class ProgressCallback;
class esfile;

/// Where a search goes on in a file: the array index of a record (0 is the file header) and the 1-based
/// position of a subrecord in it.
struct SearchPosition
{
    std::int32_t Record = 0;
    std::int32_t Subrecord = 1;
    friend bool operator==(const SearchPosition&, const SearchPosition&) = default;
};

/// What a Find Next looks for. An empty record type means every type; an empty subrecord type every
/// subrecord; an empty text means the subrecord type alone is looked for.
struct SearchCriteria
{
    std::string RecordType;
    std::string SubRecordType;
    std::string Text;
    bool MatchCase = false;
    /// The whole text field must equal the text, instead of holding it.
    bool WholePhrase = false;
};

/// The subrecord a scan stopped at.
struct SearchHit
{
    std::string RecordType;
    std::string RecordKey;
    std::string SubRecordKey;
    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

/// One pass of Find Next over one open file, without windows: the records are visited in index order, a
/// record of another type than the one asked for and every child record (one with a parent record) are
/// passed over without being unpacked. A subrecord is a hit when no text is asked for and its type is the
/// one asked for, or when one of its text fields holds the text (the subrecord type, when given, must
/// match too). Types compare exactly, letter case included.
///
/// Records and subrecords are unpacked only while they are examined and packed again afterwards, unless
/// the workspace keeps records unpacked. The pass lets pending events run once per record and once per
/// text test, which is how a Cancel reaches the flag the scanner watches; once that flag is set the pass
/// examines nothing more and finds nothing.
class TextScanner
{
public:
    /// `cancelled` is watched for the scanner's lifetime; `progress` may be none.
    TextScanner(esfile& file, bool leaveRecordsUnpacked, ProgressCallback* progress, const bool& cancelled);

    /// Scans from `position` up to and including `end` (none: to the file's last subrecord) and returns the
    /// first hit. `position` becomes the subrecord after the hit (past the file's end after a hit in its
    /// last subrecord), or after the end of the range, which past the file's last record is the file's
    /// start again (0, 1). A position beyond the file's records or a record's subrecords (after a delete)
    /// counts as the end of that file or record.
    [[nodiscard]] std::optional<SearchHit> Scan(
        const SearchCriteria& criteria, SearchPosition& position, std::optional<SearchPosition> end);

private:
    /// The first hit among the subrecords `first` to `last` of the record `record`; `hitAt` becomes its
    /// position.
    [[nodiscard]] std::optional<SearchHit> ScanRecord(const SearchCriteria& criteria, std::int32_t record,
        std::int32_t first, std::int32_t last, std::int32_t& hitAt);
    [[nodiscard]] bool SubrecordMatches(const SearchCriteria& criteria, std::int32_t record,
        std::int32_t subrecord, const std::string& subrecordType);
    /// The number of subrecords of a record, unpacked for the count when it is packed.
    [[nodiscard]] std::int32_t SubrecordCount(std::int32_t record);
    /// The position after a subrecord; the file's start after its last one.
    [[nodiscard]] SearchPosition After(SearchPosition at);
    /// Packs a record again that an examination unpacked, unless records stay unpacked.
    void PackAgain(std::int32_t record, bool wasPacked);

    esfile& file_;
    bool leaveRecordsUnpacked_;
    ProgressCallback* progress_;
    const bool& cancelled_;
};

} // namespace sorlent
