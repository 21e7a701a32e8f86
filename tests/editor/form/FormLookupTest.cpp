#include "FormFixture.h"

#include <gmock/gmock.h>

#include <fstream>

#include <sys/inotify.h>
#include <unistd.h>

namespace sorlent::test {
namespace {

using testing::ElementsAre;

/// The form template with look-up rules whose targets are written loosely.
std::string LookupTemplate()
{
    return std::string(FormTemplate) + "NPC_.FNAM.Name = SPEL, NPC_\nNPC_.NAME.ID = ZZZZ,NPC_\n";
}

class FormLookupTest : public FormFixture
{
protected:
    FormLookupTest()
        : FormFixture(LookupTemplate().c_str())
    { }

    /// "Master.esm" in the game's data folder, holding the spell "mark", named by the shown file in upper
    /// case; not open yet.
    std::shared_ptr<esfile> MasterInDataFolder()
    {
        state_.DataFilesPath = folder_ / "Data Files";
        std::filesystem::create_directories(state_.DataFilesPath);
        DataFileBuilder builder;
        builder.Header().Record("SPEL").SubZ("NAME", "mark");
        auto master = std::make_shared<esfile>();
        master->FormatTemplate = file_->FormatTemplate;
        LoadBuilt(*master, builder, state_.DataFilesPath / "Master.esm");
        file_->esMasterFiles->Add("MASTER.ESM", 0);
        return master;
    }
};

TEST_F(FormLookupTest, lookupTypesAreTheRuleValueSplitAsWritten)
{
    form_.GetTextLookupTypes("NPC_", "FNAM", "Name");
    EXPECT_EQ(form_.LookupTypeCount, 2);
    EXPECT_THAT(form_.LookupTypes, ElementsAre("SPEL", " NPC_"));

    form_.GetTextLookupTypes("npc_", "fnam", "NAME");
    EXPECT_EQ(form_.LookupTypeCount, 2) << "rule names compare without regard to case";

    form_.GetTextLookupTypes("NPC_", "FNAM", "Title");
    EXPECT_EQ(form_.LookupTypeCount, 0);
}

TEST_F(FormLookupTest, targetsAreFoundInTheFileWithoutRegardToCase)
{
    struct Case
    {
        const char* subrecord;
        const char* property;
        const char* id;
        bool found;
    };
    const Case cases[] = {
        { "NPCS", "SpellID", "FIREBALL", true },
        { "NPCS", "SpellID", "vivec", false }, // the rule targets spells only
        { "FNAM", "Name", "vivec", false }, // " NPC_" names no category
        { "FNAM", "Name", "frostbite", true },
        { "NAME", "ID", "Vivec", true }, // the file has no ZZZZ; the next type is searched
        { "FNAM", "Title", "fireball", false }, // no rule
    };
    for (const auto& c : cases)
        EXPECT_EQ(form_.TextLookupTargetExists("NPC_", c.subrecord, c.property, c.id), c.found)
            << c.subrecord << "." << c.property << " " << c.id;
}

TEST_F(FormLookupTest, aMasterCountsOnlyOnceOpenFromTheDataFolder)
{
    const auto master = MasterInDataFolder();

    EXPECT_FALSE(form_.TextLookupTargetExists("NPC_", "NPCS", "SpellID", "mark"));

    EXPECT_NE(files_->Add(master->FileName, master), nullptr);
    EXPECT_TRUE(form_.TextLookupTargetExists("NPC_", "NPCS", "SpellID", "Mark"));
}

/// Counts the openings of a folder, as listing it opens it, through the kernel's file events.
class FolderOpenings
{
public:
    explicit FolderOpenings(const std::filesystem::path& folder)
        : events_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(events_, folder.c_str(), IN_OPEN), 0);
    }
    ~FolderOpenings() { close(events_); }
    FolderOpenings(const FolderOpenings&) = delete;
    FolderOpenings& operator=(const FolderOpenings&) = delete;

    /// The openings of the folder itself since the last call. Openings that follow each other unread are
    /// merged into one: read after each step.
    int Taken()
    {
        int openings = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(events_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                openings += (event->mask & IN_ISDIR) && event->len == 0 ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return openings;
    }

private:
    int events_;
};

TEST_F(FormLookupTest, typingFindsTheMastersInTheDataFolderOncePerForm)
{
    const auto master = MasterInDataFolder();
    EXPECT_NE(files_->Add(master->FileName, master), nullptr);
    FolderOpenings openings(state_.DataFilesPath);

    // Each key typed asks again; the data folder, which may hold thousands of files, is listed once.
    int listed = 0;
    for (const char* typed : { "m", "ma", "mar", "mark" }) {
        EXPECT_EQ(
            form_.TextLookupTargetExists("NPC_", "NPCS", "SpellID", typed), std::string(typed) == "mark")
            << typed;
        listed += openings.Taken();
    }
    EXPECT_EQ(listed, 1);

    form_.ClearForm(false);
    EXPECT_TRUE(form_.TextLookupTargetExists("NPC_", "NPCS", "SpellID", "MARK"));
    EXPECT_EQ(openings.Taken(), 1) << "a new form finds the masters in the folder as it then is";
}

TEST_F(FormLookupTest, theParentIdIsTheParentRecordsOwnIdWhileItExists)
{
    EXPECT_EQ(form_.GetParentID("NPC_3"), "");

    file_->SetParentRecord("NPC_3", "NPC_4");
    EXPECT_EQ(form_.GetParentID("NPC_3"), "vivec");

    auto record = file_->Record("NPC_3");
    record.ParentRecord = "NPC_99";
    file_->ReplaceRecord(3, record);
    EXPECT_EQ(form_.GetParentID("NPC_3"), "");
}

TEST_F(FormLookupTest, backColoursAreTheFormsThreeColours)
{
    form_.SetBackColours();
    EXPECT_THAT(form_.BackColours, ElementsAre(0xBF9060u, 0xFFD4BAu, 0xFFFFFFu));
}

} // namespace
} // namespace sorlent::test
