#include "engine/SubrecordCensus.h"
#include "engine/TemplateStore.h"
#include "engine/esfile.h"
#include "support/Corpus.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace sorlent {
namespace {

/// Subrecords the format reference marks as undocumented: the shipped template leaves them undescribed,
/// so they keep their bytes as one field.
const std::set<std::string> Undocumented { "CELL.ACDT", "CELL.ACSC", "CELL.ACSL", "CELL.MNAM", "CELL.ND3D",
    "CELL.STPR", "REFR.ACDT", "REFR.ACSC", "REFR.ACSL", "REFR.ND3D", "REFR.STPR", "REFR.YNAM", "REGN.WNAM",
    "PCDT.KNAM", "PCDT.NAM9", "PCDT.SNAM", "TES3.SCRD", "GMST.INVT" };

/// Record types the game gives no ID: the file header and the saved game's single-record state.
const std::set<std::string> WithoutID { "TES3", "FMAP", "GAME", "JOUR", "KLST", "PCDT", "SPLM" };

class ShippedTemplateOverCorpus : public ::testing::Test
{
protected:
    void SetUp() override { SORLENT_REQUIRE_CORPUS(); }

    /// Loads a corpus file with the shipped template.
    void Load(esfile& file, const std::filesystem::path& path)
    {
        file.FormatTemplate = formatTemplate;
        ASSERT_EQ(file.LoadFile(path.string(), true, false, nullptr), esfile::LoadSucceeded);
    }

    std::shared_ptr<Config> formatTemplate = test::ShippedTemplate();
    test::ScriptedMessageService messages;
};

TEST_F(ShippedTemplateOverCorpus, describesEverySubrecordOfADocumentedTypeExactly)
{
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        esfile file;
        Load(file, path);
        SubrecordCensus census;
        census.Take(file);
        EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front().Text;
        for (const auto& [group, tally] : census.ByGroup()) {
            SCOPED_TRACE(group);
            EXPECT_EQ(tally.Undecoded, 0);
            EXPECT_EQ(tally.Leftover, 0);
            EXPECT_EQ(tally.Overrun, 0);
            EXPECT_EQ(tally.Undescribed, Undocumented.contains(group) ? tally.Subrecords : 0);
        }
    }
}

TEST_F(ShippedTemplateOverCorpus, givesEveryRecordItsIDWhereTheGameGivesOne)
{
    for (const auto& path : test::CorpusFiles()) {
        SCOPED_TRACE(path.filename().string());
        esfile file;
        Load(file, path);
        for (std::int32_t i = 0; i <= file.RecordCount; ++i) {
            const auto& record = file.RecordView(i);
            if (!WithoutID.contains(record.RecordType)) {
                EXPECT_FALSE(record.ID.empty()) << record.Key;
            }
        }
    }
}

} // namespace
} // namespace sorlent
