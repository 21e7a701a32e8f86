#pragma once

#include "config/Config.h"
#include "engine/esfile.h"
#include "support/DataFileBuilder.h"
#include "support/LoadedStore.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace sorlent::test {

/// A format template read by the real reader from `text`, written to `file` first.
inline std::shared_ptr<Config> ReadTemplate(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    auto formatTemplate = std::make_shared<Config>();
    EXPECT_EQ(formatTemplate->OpenFile(file.string()), 0) << text;
    return formatTemplate;
}

/// A file loaded from records composed in memory, with a template given as text, and every message shown
/// while it works recorded.
class PackingFixture : public ::testing::Test
{
protected:
    /// Writes the file the builder composes and fills `file` with its records, as a load leaves them.
    void Load(const DataFileBuilder& builder)
    {
        path = builder.Write(folder / "test.esp");
        built = builder.Records();
        FillStoreAsLoaded(file, path);
    }

    void UseTemplate(const std::string& text)
    {
        formatTemplate = ReadTemplate(folder / ("template" + std::to_string(++templates) + ".ini"), text);
        file.FormatTemplate = formatTemplate;
    }

    [[nodiscard]] esSubRecord& Sub(std::int32_t record, const std::string& key)
    {
        return *file.Record(record).SubRecords->Item(key);
    }

    [[nodiscard]] std::shared_ptr<esProperty> Property(
        std::int32_t record, const std::string& subKey, const std::string& key)
    {
        return Sub(record, subKey).Properties()->Item(key);
    }

    TempDir folder;
    std::filesystem::path path;
    std::vector<BuiltRecord> built;
    esfile file;
    std::shared_ptr<Config> formatTemplate;
    ScriptedMessageService messages;
    int templates = 0;
};

} // namespace sorlent::test
