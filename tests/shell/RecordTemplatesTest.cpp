#include "config/Config.h"
#include "engine/DataFileFormat.h"
#include "engine/esfile.h"
#include "support/DataFileBuilder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;

/// A shipped record template, the file type its header holds (FileType: 0 master, 1 plug-in) and the code
/// the file stores for it.
struct ShippedTemplate
{
    const char* Name;
    std::int32_t FileType;
    std::int32_t FileTypeCode;
};

const ShippedTemplate ShippedTemplates[] = { { "Blank Plugin.EST", 1, 0 }, { "Blank Master.EST", 0, 1 } };

/// The blank file byte for byte: the header record alone, version 1.3, its author and description
/// blank (spaces closed by a zero), no records after it.
Bytes BlankFileBytes(std::int32_t fileTypeCode)
{
    const auto blank = [](std::size_t width) { return std::string(width - 1, ' '); };
    return DataFileBuilder()
        .Record("TES3")
        .Sub("HEDR", Fields().Single(1.3f).Long(fileTypeCode).TextZ(blank(32)).TextZ(blank(256)).Long(0))
        .Build();
}

fs::path SourceData()
{
    return fs::path(SORLENT_SOURCE_DIR) / "data";
}

std::shared_ptr<Config> ShippedFormatTemplate()
{
    auto formatTemplate = std::make_shared<Config>();
    EXPECT_EQ(formatTemplate->OpenFile((SourceData() / "ESTemplate.ini").string()), 0);
    return formatTemplate;
}

/// What the engine makes of an empty file with only its header, of `FileType`, format version 1.3, without
/// author and description.
void SaveBlankFile(std::int32_t FileType, const fs::path& target)
{
    esfile file;
    file.FormatTemplate = ShippedFormatTemplate();
    file.UpdateFileHeader(false);
    file.FileType(FileType);
    const tesRecord header = file.Record(FileHeaderKey);
    // The header's one subrecord, its "HEDR".
    ASSERT_TRUE(file.UnpackSubRecord(FileHeaderKey, 1));
    esProperties& fields = *header.SubRecords->Item(1)->Properties();
    fields.Item("Version")->Data = 1.3f;
    fields.Item("Author")->Data = std::string();
    fields.Item("Description")->Data = std::string();
    file.PackSubRecord(FileHeaderKey, 1);
    ASSERT_TRUE(file.Save(target.string(), target.filename().string(), false, nullptr));
}

TEST(RecordTemplates, theShippedTemplatesAreTheEnginesBlankFilesAndLoadAsSuch)
{
    TempDir folder;
    for (const ShippedTemplate& shipped : ShippedTemplates) {
        SCOPED_TRACE(shipped.Name);
        const fs::path path = SourceData() / "Templates" / shipped.Name;
        ASSERT_TRUE(fs::exists(path));
        SaveBlankFile(shipped.FileType, folder / shipped.Name);
        const Bytes expected = BlankFileBytes(shipped.FileTypeCode);
        EXPECT_EQ(ReadWholeFile(path), expected) << "as shipped";
        EXPECT_EQ(ReadWholeFile(folder / shipped.Name), expected) << "as the engine makes it";

        esfile loaded;
        loaded.FormatTemplate = ShippedFormatTemplate();
        ASSERT_EQ(loaded.LoadFile(path.string(), true, true, nullptr), 0);
        EXPECT_TRUE(loaded.IsTemplate);
        EXPECT_EQ(loaded.RecordCount, 0) << "the header alone";
        EXPECT_EQ(loaded.FileType(), shipped.FileType);
    }
}

/// Writes the shipped templates into the source tree; run by hand when the engine's blank file changes:
/// --gtest_also_run_disabled_tests --gtest_filter=RecordTemplates.DISABLED_*
TEST(RecordTemplates, DISABLED_writeTheShippedTemplates)
{
    fs::create_directories(SourceData() / "Templates");
    for (const ShippedTemplate& shipped : ShippedTemplates)
        SaveBlankFile(shipped.FileType, SourceData() / "Templates" / shipped.Name);
}

} // namespace
} // namespace sorlent::test
