#pragma once

#include "engine/SubrecordLayouts.h"

#include <cstdint>
#include <map>
#include <string>

namespace sorlent {

class esfile;

/// How well the format template describes the subrecords of a file: every record is unpacked and every
/// subrecord decoded, and each subrecord is counted by what its decoding gave. For the developer driver
/// and the template's checks against real files.
class SubrecordCensus
{
public:
    struct Tally
    {
        std::int64_t Subrecords = 0;
        std::int64_t Undescribed = 0; ///< the template has no layout group for it
        std::int64_t Undecoded = 0; ///< its layout group could not decode it (it stayed packed)
        std::int64_t Leftover = 0; ///< bytes after the last field the layout describes ("Unknown Data")
        /// A fixed-width field of its layout runs past its end, or fields of its layout are not there.
        std::int64_t Overrun = 0;

        void Add(const Tally& other) noexcept;
        [[nodiscard]] bool Clean() const noexcept
        {
            return Undescribed == 0 && Undecoded == 0 && Leftover == 0 && Overrun == 0;
        }
    };

    /// Unpacks every record of `file` and decodes every subrecord, counting each; the records are left
    /// unpacked and decoded. Messages the decoding shows go to the installed message service.
    void Take(esfile& file);
    /// Unpacks the record at `index` and decodes and counts its subrecords, as Take does for each record;
    /// the record is left unpacked and decoded. A blank slot counts nothing.
    void TakeRecord(esfile& file, std::int32_t index);

    [[nodiscard]] const Tally& Totals() const noexcept { return totals_; }
    /// The tallies by layout group name, record type "." subrecord type as the template names it.
    [[nodiscard]] const std::map<std::string, Tally, std::less<>>& ByGroup() const noexcept
    {
        return byGroup_;
    }

private:
    Tally totals_;
    std::map<std::string, Tally, std::less<>> byGroup_;
    std::string groupName_; ///< the name being counted, kept so that counting allocates nothing
    SubrecordLayouts layouts_;
};

} // namespace sorlent
