#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sorlent {

/// Shows the cast-failure message: the bytes a conversion needed are not there. While a CastFailureBatch
/// is open the failure is only counted, with the place CastPlaceScope names, and the batch reports it.
void ReportCastFailure();

/// The part of a record that byte conversions are reading. The texts are views of the caller's names,
/// which outlive the scope that names them.
struct CastPlace
{
    std::string_view RecordKey; ///< empty when no record is named
    std::string_view RecordID;
    std::string_view SubrecordType; ///< empty when no subrecord is named
    std::int32_t SubrecordNumber = 0; ///< its 1-based position in the record; 0 when not known
    std::int64_t SubrecordOffset = -1; ///< bytes before its header in the record's body, or -1
    std::string_view FieldName; ///< empty when no field is named
    std::int64_t FieldOffset = -1; ///< bytes before the field in the subrecord's data, or -1

    /// The place in words ("record NPC_5 ('fargoth'), subrecord 2 NPCO at byte 24 of the record, field
    /// Count at byte 4 of the subrecord"); empty when nothing is named.
    [[nodiscard]] std::string Describe() const;
};

/// Names, while it lives, the part of a record that byte conversions are reading: a record, or a
/// subrecord of the record named before, or a field of that subrecord. A record clears the subrecord and
/// field named before it, a subrecord the field. The previous place comes back at the end.
class CastPlaceScope
{
public:
    struct Record
    {
        std::string_view Key;
        std::string_view ID;
    };
    struct Subrecord
    {
        std::string_view Type;
        std::int32_t Number = 0;
        std::int64_t Offset = -1;
    };
    struct Field
    {
        std::string_view Name;
        std::int64_t Offset = 0;
    };

    explicit CastPlaceScope(Record record);
    explicit CastPlaceScope(Subrecord subrecord);
    explicit CastPlaceScope(Field field);
    ~CastPlaceScope();
    CastPlaceScope(const CastPlaceScope&) = delete;
    CastPlaceScope& operator=(const CastPlaceScope&) = delete;

    /// The place the scopes name now.
    [[nodiscard]] static const CastPlace& Current() noexcept;

private:
    CastPlace previous_;
};

/// Collects the cast failures of one operation on one data file and shows them as one message when the
/// outermost batch of that file ends: the cast-failure text, the file, the first failure's place and how
/// many other places there are. A file is told once: `reported` (the file's own flag) stays set
/// afterwards, and later batches of the file only count. A batch opened inside a batch of the same file
/// joins it.
class CastFailureBatch
{
public:
    /// `countPlaces`, when given, counts every place of the whole file that cannot be decoded, for the
    /// message: an operation that read only part of the file (one record) still tells how many others
    /// there are.
    using PlaceCounter = std::function<std::int64_t()>;
    CastFailureBatch(std::string_view fileName, bool& reported, PlaceCounter countPlaces = {});
    ~CastFailureBatch();
    CastFailureBatch(const CastFailureBatch&) = delete;
    CastFailureBatch& operator=(const CastFailureBatch&) = delete;

    /// Counts one failure at the place the scopes name now.
    void Note();
    /// The failures counted so far.
    [[nodiscard]] std::int64_t Count() const noexcept { return count_; }

private:
    std::string_view fileName_; ///< the file's own name, which outlives the batch
    bool& reported_;
    PlaceCounter countPlaces_;
    CastFailureBatch* outer_ = nullptr;
    bool joined_ = false;
    std::int64_t count_ = 0;
    std::string firstPlace_;
};

/// The message of a batch: the cast-failure text, then the file, the first failure's place and the count
/// of the rest.
[[nodiscard]] std::string CastFailureBatchText(
    std::string_view fileName, std::string_view firstPlace, std::int64_t count);

} // namespace sorlent
