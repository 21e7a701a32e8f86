/*
 * Tests ApplicationState: its two separate configurations and starting options, how it builds
 * paths in the program folder, loading the format template with its status codes, and saving and
 * reloading settings through Sorlent.ini. The later tests hand a TempDir to the state as its
 * program folder and write the ini files into it.
 */
#include "shell/ApplicationState.h"
#include "config/ConfigTestFiles.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(ApplicationState, startsWithTwoEmptyConfigurationsAndTheStartValues)
{
    ApplicationState state("/opt/sorlent");
    ASSERT_NE(state.AppSettings, nullptr);
    ASSERT_NE(state.FormatTemplate, nullptr);
    EXPECT_NE(state.AppSettings, state.FormatTemplate);
    EXPECT_EQ(state.AppSettings->Groups().Count(), 0);
    EXPECT_EQ(state.FormatTemplate->Groups().Count(), 0);
    EXPECT_TRUE(state.Options.EnableSafeEdit);
    EXPECT_FALSE(state.Options.ConfirmDelete);
    EXPECT_FALSE(state.Options.ConfirmCut);
    EXPECT_FALSE(state.Options.EnableDelete);
    EXPECT_TRUE(state.Options.BackGroundImage.empty());
    EXPECT_TRUE(state.CurrentConfigPath.empty());
    EXPECT_TRUE(state.CurrentConfigTitle.empty());
    // ProgramFile joins the given name to the program folder.
    EXPECT_EQ(state.ProgramFile("Sorlent.ini"), std::filesystem::path("/opt/sorlent/Sorlent.ini"));
}

TEST(ApplicationState, loadsTheTemplateFromTheProgramFolderAndReportsItsStatus)
{
    test::TempDir folder;
    test::ScriptedMessageService messages;
    ApplicationState state(folder.Path());
    EXPECT_EQ(state.LoadFormatTemplate(), ConfigStatus::FileNotFound);
    EXPECT_EQ(state.FormatTemplate->Groups().Count(), 0);

    test::WriteText(folder, "ESTemplate.ini", "[NPC_]\r\nPropID = NAME:ID\r\n");
    // The pointer is kept before loading, because a reload must fill this same object rather than
    // replace it.
    const auto shared = state.FormatTemplate; // the workspace will hold the same object
    // 0 is the success status.
    EXPECT_EQ(state.LoadFormatTemplate(), 0);
    EXPECT_TRUE(shared->VarExists("npc_", "propid"));
    EXPECT_EQ(shared->path(), (folder / "ESTemplate.ini").string());

    test::WriteText(folder, "ESTemplate.ini", "PropID = NAME:ID\r\n[NPC_]\r\n");
    EXPECT_EQ(state.LoadFormatTemplate(), ConfigStatus::NoGroup);
    EXPECT_EQ(state.FormatTemplate->LastRead().LineNumber, 1);
    EXPECT_EQ(state.FormatTemplate->LastRead().Line, "PropID = NAME:ID");
    // A failed load shows no message; only the returned status reports it.
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(ApplicationState, settingsRoundTripThroughTheProgramFolder)
{
    test::TempDir folder;
    {
        ApplicationState first(folder.Path());
        EXPECT_EQ(first.LoadSettings(), ConfigStatus::FileNotFound);
        first.Options.ConfirmDelete = true;
        first.Options.LeaveRecordsUnpacked = true;
        first.Options.BackGroundImage = "pictures/bg.jpg";
        ASSERT_EQ(first.AppSettings->SetVar("RecentFiles", "a.esp", "/data/a.esp"), 0);
        EXPECT_EQ(first.SaveSettings(), 0);
    }
    ApplicationState second(folder.Path());
    EXPECT_EQ(second.LoadSettings(), 0);
    EXPECT_TRUE(second.Options.ConfirmDelete);
    EXPECT_TRUE(second.Options.LeaveRecordsUnpacked);
    // EnableSafeEdit was never changed, so it keeps its default of true.
    EXPECT_TRUE(second.Options.EnableSafeEdit);
    EXPECT_EQ(second.Options.BackGroundImage, "pictures/bg.jpg");
    EXPECT_EQ(second.AppSettings->GetVar("RecentFiles", "a.esp"), "/data/a.esp");

    // The configuration editor closes: the settings are read and applied again.
    test::WriteText(folder, "Sorlent.ini", "[Editing]\r\nConfirmDelete = False\r\n");
    EXPECT_EQ(second.LoadSettings(), 0);
    EXPECT_FALSE(second.Options.ConfirmDelete);
    EXPECT_TRUE(second.Options.LeaveRecordsUnpacked) << "a missing key leaves its option";
    EXPECT_FALSE(second.AppSettings->GroupExists("RecentFiles"));

    // The texts added for missing keys stand in AppSettings until the next write: applying again reads them.
    EXPECT_FALSE(second.Options.HotTracking);
    // HotTracking is still false after the reload; only this second apply reads the added text and
    // turns it true.
    second.ApplySettings();
    EXPECT_TRUE(second.Options.HotTracking);
}

} // namespace
} // namespace sorlent
