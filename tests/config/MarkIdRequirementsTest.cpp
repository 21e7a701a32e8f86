/*
 * Tests MarkIdRequirements, which gives each record subrecord named with ":ID" in a group's PropID
 * a "Requirement" instruction of "2". It uses the group "<type>.<subrecord>" and appends that
 * group when it is missing. The file also tests IsFormatTemplatePath, which matches paths ending
 * in "ESTemplate.ini" in any case. DefaultCopyPath gives the ".def" sibling of a path.
 * CopyFileSafely copies over a target and returns "" on success or a text naming the failing path.
 * The shipped template is run through ConfigGridRows fill and rebuild and must come out unchanged.
 */
#include "config/MarkIdRequirements.h"
#include "config/ConfigGridRows.h"
#include "config/ConfigTestFiles.h"
#include "config/DefaultCopy.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

/// The configuration as Save writes it, with "|" for the line ends.
std::string Text(const Config& config)
{
    return test::SavedText(config);
}

TEST(MarkIdRequirements, marksTheIdSubrecordOfEveryRecordTypeAsRequiredInRecord)
{
    Config config;
    (void)config.SetVar("ABCD", "PropID", "NAME:ID");
    (void)config.SetVar("NPC_", "PropID", "NAME:ID,FNAM:Name");
    // NPC_'s own instruction is left untouched.
    config.Groups().Item("NPC_")->Instructions().Add("Unique", "");
    (void)config.SetVar("npc_.name", "ID", "STRING");
    // An existing instruction, spelled in another case and valued 0, is set to 2 in place and
    // keeps its spelling. The group is found under "npc_.name" regardless of case.
    config.Groups().Item("npc_.name")->Instructions().Add("REQUIREMENT", "0");
    (void)config.SetVar("NOID", "PropDesc", "FNAM,Name");

    MarkIdRequirements(config);
    // Only ABCD lacked its ID group, so "[ABCD.NAME]" is the one appended at the end. NOID has no
    // PropID and gains nothing.
    EXPECT_EQ(Text(config),
        "[ABCD]|PropID = NAME:ID|"
        "[NPC_]|@Unique = |PropID = NAME:ID,FNAM:Name|"
        "[npc_.name]|@REQUIREMENT = 2|ID = STRING|"
        "[NOID]|PropDesc = FNAM,Name|"
        "[ABCD.NAME]|@Requirement = 2|");
}

TEST(MarkIdRequirements, skipsSpecialGroupsGroupsWithASpaceAndAnEmptyName)
{
    Config config;
    (void)config.SetVar("@TEXTLOOKUP", "PropID", "NAME:ID");
    (void)config.SetVar("AB CD", "PropID", "NAME:ID");
    (void)config.SetVar("", "PropID", "NAME:ID");
    // Names starting with '@', names containing a space and the empty name are skipped. Identical
    // saved text before and after shows that nothing was added or changed.
    const auto before = Text(config);
    MarkIdRequirements(config);
    EXPECT_EQ(Text(config), before);
}

TEST(MarkIdRequirements, theShippedTemplateComesThroughTheEditorUnchanged)
{
    test::ScriptedMessageService messages;
    Config shipped;
    // SORLENT_SOURCE_DIR is joined to the literal by adjacent string-literal concatenation.
    ASSERT_EQ(shipped.OpenFile(SORLENT_SOURCE_DIR "/data/ESTemplate.ini"), 0);
    ConfigGridRows rows;
    rows.Fill(shipped);
    Config saved;
    rows.RebuildConfig(saved);
    MarkIdRequirements(saved);
    EXPECT_EQ(saved.ToText(), shipped.ToText()) << "every ID subrecord is already marked required";
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(MarkIdRequirements, recognisesTheFormatTemplateByTheEndOfItsPathInAnyCase)
{
    EXPECT_TRUE(IsFormatTemplatePath("/opt/sorlent/ESTemplate.ini"));
    EXPECT_TRUE(IsFormatTemplatePath("estemplate.INI"));
    // Only the end of the path is compared, so a longer file name ending in ESTemplate.ini also
    // matches.
    EXPECT_TRUE(IsFormatTemplatePath("/x/MyESTemplate.ini"));
    EXPECT_FALSE(IsFormatTemplatePath("/x/ESTemplate.def"));
    EXPECT_FALSE(IsFormatTemplatePath("Template.ini"));
    EXPECT_FALSE(IsFormatTemplatePath(""));
}

TEST(DefaultCopy, isTheSameNameWithTheExtensionDef)
{
    EXPECT_EQ(
        DefaultCopyPath("/opt/sorlent/ESTemplate.ini"), std::filesystem::path("/opt/sorlent/ESTemplate.def"));
    // A path with no extension gets ".def" appended.
    EXPECT_EQ(DefaultCopyPath("/opt/sorlent/Tools"), std::filesystem::path("/opt/sorlent/Tools.def"));
}

TEST(DefaultCopy, copyReplacesTheTargetOrReportsWhyNotAndLeavesItAsItWas)
{
    test::TempDir folder;
    const auto source = test::WriteText(folder, "ESTemplate.def", "[A]\r\nx = 1\r\n");
    const auto target = test::WriteText(folder, "ESTemplate.ini", "[B]\r\n");

    EXPECT_EQ(CopyFileSafely(source, target), "");
    EXPECT_EQ(test::ReadText(target), "[A]\r\nx = 1\r\n");

    // A failed copy returns a text naming the missing source and leaves the target as it was.
    const auto missing = CopyFileSafely(folder / "Missing.def", target);
    EXPECT_NE(missing.find("Missing.def"), std::string::npos) << missing;
    EXPECT_EQ(test::ReadText(target), "[A]\r\nx = 1\r\n");

    const auto unwritable = folder / "gone" / "ESTemplate.ini";
    const auto refused = CopyFileSafely(source, unwritable);
    EXPECT_NE(refused.find(unwritable.string()), std::string::npos) << refused;
    // Copying into a missing folder creates nothing, and the returned text names the target.
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

} // namespace
} // namespace sorlent
