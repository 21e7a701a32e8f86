#pragma once

#include <cstdint>
#include <string>

namespace sorlent {

/// One entry of a file's reference index: which field of which record holds an ID.
struct tesReference
{
    std::string strID;
    std::int32_t lngRecordNumber = 0;
    std::int32_t lngSubRecordNumber = 0;
    std::string strRecordType;
    std::string strSubRecordType;
    std::string strPropertyType;

    friend bool operator==(const tesReference&, const tesReference&) = default;
};

} // namespace sorlent
