#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorlent {

class Config;

/// The record types an insertion offers: the name of every record-type group of the format template
/// (a name of exactly four characters), in template order, so the template decides the order.
[[nodiscard]] std::vector<std::string> OfferedRecordTypes(const Config& formatTemplate);

/// The subrecord types an insertion into a record of `recordType` offers, in template order: the part after
/// the point of every group named record type "." subrecord type (exactly one point) whose first four
/// characters equal `recordType` in any letter case. Types the record holds already are offered too; the
/// file decides whether a second one may be added.
[[nodiscard]] std::vector<std::string> OfferedSubrecordTypes(
    const Config& formatTemplate, std::string_view recordType);

} // namespace sorlent
