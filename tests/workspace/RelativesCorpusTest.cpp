#include "workspace/esFiles.h"

#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "support/Corpus.h"
#include "support/ScriptedMessageService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorlent {
namespace {

/// What a record looks like from outside: its form and bytes.
struct RecordState
{
    bool Packed;
    std::int32_t Size;
    Bytes Data;

    friend bool operator==(const RecordState&, const RecordState&) = default;
};

std::vector<RecordState> StateOf(const esfile& file)
{
    std::vector<RecordState> states;
    for (std::int32_t index = 0; index <= file.RecordsUBound(); ++index) {
        const auto& record = file.RecordView(index);
        states.push_back({ record.Packed, record.Size, record.Data });
    }
    return states;
}

/// Every real file: a cut of the first record of each category finds relatives whose keys, indices and
/// IDs name the file's records, and leaves every record packed with the bytes it had.
TEST(RelativesOfRealFiles, nameTheFilesRecordsAndLeaveTheirBytesAsTheyWere)
{
    SORLENT_REQUIRE_CORPUS();
    const auto formatTemplate = test::ShippedTemplate();
    test::ScriptedMessageService messages;
    std::int32_t found = 0;
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        test::TempDir indices;
        auto file = std::make_shared<esfile>();
        file->FormatTemplate = formatTemplate;
        file->FileTitle = path.filename().string();
        file->IndexFolder = indices.Path();
        test::LoadRealFile(*file, path);
        ASSERT_EQ(file->BuildReferenceIndex(nullptr).Error, 0);
        esFiles files;
        files.SetConfig(formatTemplate);
        files.SetSafeCutBehaviour(true);
        const std::string key = path.string();
        file->FileName = key;
        files.Add(key, file);
        const auto before = StateOf(*file);

        for (const auto& category : *file->esRecArrayCatIndex) {
            const auto& first = category->esRecArrayCatEntries->Item(1)->Key;
            files.RecurseRelatives(key, first, "", esrBoth, false, EditCut, true, "", nullptr);
            for (const auto& entry : *files.esRelatives) {
                EXPECT_EQ(file->GetRecordIndex(entry->RecordKey), entry->RecordIndex) << entry->Key;
                EXPECT_EQ(file->RecordView(entry->RecordIndex).ID, entry->ID) << entry->Key;
                found += entry->Generation > 0;
            }
            EXPECT_FALSE(files.Busy());
        }
        EXPECT_TRUE(StateOf(*file) == before);
    }
    EXPECT_GT(found, 0);
}

} // namespace
} // namespace sorlent
