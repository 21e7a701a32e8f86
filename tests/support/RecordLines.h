#pragma once

#include "engine/DataFileFormat.h"
#include "engine/esfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorlent::test {

/// The file's records but the header and blank slots, as type ":" ID, in array order.
inline std::vector<std::string> RecordLines(const esfile& file)
{
    std::vector<std::string> lines;
    for (std::int32_t index = 0; index <= file.RecordCount; ++index) {
        const auto& record = file.RecordView(index);
        if (!record.Key.empty() && record.RecordType != FileHeaderType)
            lines.push_back(record.RecordType + ":" + record.ID);
    }
    return lines;
}

} // namespace sorlent::test
