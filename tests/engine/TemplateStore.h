#pragma once

#include "config/Config.h"
#include "engine/esfile.h"
#include "support/DataFileBuilder.h"
#include "support/LoadedStore.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sorlent::test {

/// A format template read from `text` (one line per entry, "\n" line ends are fine).
inline std::shared_ptr<Config> TemplateFromText(const std::string& text)
{
    TempDir folder;
    const auto path = folder / "ESTemplate.ini";
    std::ofstream(path, std::ios::binary) << text;
    auto formatTemplate = std::make_shared<Config>();
    EXPECT_EQ(formatTemplate->OpenFile(path.string()), 0) << text;
    return formatTemplate;
}

/// A format template whose "@TEXTLOOKUP" group holds `rules` (name, value) in order, and nothing else.
inline std::shared_ptr<Config> RuleTemplate(const std::vector<std::pair<std::string, std::string>>& rules)
{
    auto formatTemplate = std::make_shared<Config>();
    EXPECT_EQ(formatTemplate->AddGroup("@TEXTLOOKUP"), 0);
    for (const auto& [name, value] : rules)
        EXPECT_EQ(formatTemplate->AddVar("@TEXTLOOKUP", name, value), 0);
    return formatTemplate;
}

/// Writes the file `builder` composes to `path` and fills `file` with its records as a load leaves them:
/// every record read, packed and registered through IndexLoadedRecord (category, record key, ID and ID
/// index), so records can also be read again from `path`.
inline void LoadBuilt(esfile& file, const DataFileBuilder& builder, const std::filesystem::path& path)
{
    builder.Write(path);
    const auto built = builder.Records();
    file.FileName = path.string();
    file.ResizeRecords(static_cast<std::int32_t>(built.size()) - 1);
    for (std::size_t index = 0; index < built.size(); ++index) {
        const auto& source = built[index];
        tesRecord record;
        record.ESFilename = path.string();
        record.Offset = source.Offset;
        record.RecordType = source.RecordType;
        record.Size = source.Size;
        record.UnknownData = source.UnknownData;
        record.Flags = source.Flags;
        record.Key = source.Key;
        record.Data = source.Body;
        record.Loaded = true;
        record.Packed = true;
        record.ChildRecords = std::make_shared<esChildRecordIndex>();
        const auto i = static_cast<std::int32_t>(index);
        file.ReplaceRecord(i, record);
        file.IndexLoadedRecord(i);
    }
    file.RecordCount = file.RecordsUBound();
}

/// The shipped format template.
inline std::shared_ptr<Config> ShippedTemplate()
{
    auto formatTemplate = std::make_shared<Config>();
    const auto path = std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / "ESTemplate.ini";
    EXPECT_EQ(formatTemplate->OpenFile(path.string()), 0);
    return formatTemplate;
}

/// Fills `file` with the records of the data file at `path` as a load leaves them, each registered through
/// IndexLoadedRecord.
inline void LoadRealFile(esfile& file, const std::filesystem::path& path)
{
    FillStoreAsLoaded(file, path);
    file.ClearIndices(nullptr);
    for (std::int32_t i = 0; i <= file.RecordsUBound(); ++i)
        file.IndexLoadedRecord(i);
}

/// An engine filled through LoadBuilt from records composed in memory and read with a template given as text,
/// with a temporary folder for its files and every message shown while it works recorded.
class BuiltStoreFixture : public ::testing::Test
{
protected:
    /// Makes the template read from `templateText` the file's format template.
    void UseTemplate(const char* templateText) { file.FormatTemplate = TemplateFromText(templateText); }

    /// Fills the file with what `builder` composes, written as `name` in the folder.
    void Fill(const DataFileBuilder& builder, const std::string& name)
    {
        LoadBuilt(file, builder, folder / name);
    }

    ScriptedMessageService messages;
    TempDir folder;
    esfile file;
};

} // namespace sorlent::test
