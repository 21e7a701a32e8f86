#pragma once

#include "SilentMessages.h"

#include "config/Config.h"
#include "engine/esfile.h"
#include "platform/MessageBoxService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sorlent::bench {

/// The number of subrecords in a packed record's body: 8-byte headers, each followed by its data.
[[nodiscard]] std::int32_t CountSubrecords(const tesRecord& record);

/// A data file loaded with the shipped template, and its record with the most subrecords: the longest
/// form the file can show. Messages of the load are counted, not shown.
struct LargestRecordFile
{
    explicit LargestRecordFile(const std::string& path);

    SilentMessages messages;
    ScopedMessageService installed { messages };
    std::shared_ptr<Config> formatTemplate = std::make_shared<Config>();
    std::shared_ptr<esfile> file = std::make_shared<esfile>();
    std::string Key;
    std::int32_t Subrecords = 0;
};

} // namespace sorlent::bench
