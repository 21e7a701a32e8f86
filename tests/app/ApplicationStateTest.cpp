/*
 * Tests ApplicationState against real files in a temporary program folder: its start values,
 * reading ESTemplate.ini and Sorlent.ini with the status each read returns, saving settings and
 * reading them back into a second state, and passing settings on to an esFiles workspace. The
 * MainFormLock tests record every call to the MainFormEnabled callback. They check that the window
 * is enabled again only when the lock count returns to 0, that the count stops at 0, and that
 * MainFormLockGuard releases its lock when an exception leaves its scope.
 */
#include "app/ApplicationState.h"
#include "app/MainFormLockGuard.h"
#include "config/ConfigTestFiles.h"
#include "support/ScriptedMessageService.h"
#include "workspace/esFiles.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace sorlent {
namespace {

TEST(ApplicationState, startsWithTwoEmptyConfigurationsAndTheStartValues)
{
    // The folder need not exist; ProgramFile only joins the name onto it.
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
    EXPECT_EQ(state.ProgramFile("Sorlent.ini"), std::filesystem::path("/opt/sorlent/Sorlent.ini"));
}

TEST(ApplicationState, loadsTheTemplateFromTheProgramFolderAndReportsItsStatus)
{
    test::TempDir folder;
    // The scripted service is installed so that the final check can show that no load status was
    // shown to the user.
    test::ScriptedMessageService messages;
    ApplicationState state(folder.Path());
    EXPECT_EQ(state.LoadFormatTemplate(), ConfigStatus::FileNotFound);
    EXPECT_EQ(state.FormatTemplate->Groups().Count(), 0);

    test::WriteText(folder, "ESTemplate.ini", "[NPC_]\r\nPropID = NAME:ID\r\n");
    // The pointer is taken before the second load to show that loading fills the existing object
    // in place rather than replacing it.
    const auto shared = state.FormatTemplate; // the workspace will hold the same object
    EXPECT_EQ(state.LoadFormatTemplate(), 0);
    EXPECT_TRUE(shared->VarExists("npc_", "propid"));
    EXPECT_EQ(shared->path(), (folder / "ESTemplate.ini").string());

    test::WriteText(folder, "ESTemplate.ini", "PropID = NAME:ID\r\n[NPC_]\r\n");
    EXPECT_EQ(state.LoadFormatTemplate(), ConfigStatus::NoGroup);
    EXPECT_EQ(state.FormatTemplate->LastRead().LineNumber, 1);
    EXPECT_EQ(state.FormatTemplate->LastRead().Line, "PropID = NAME:ID");
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(ApplicationState, settingsRoundTripThroughTheProgramFolder)
{
    test::TempDir folder;
    {
        // The first state is destroyed before the second is built, so the second can learn the
        // values only from the written file.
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
    EXPECT_TRUE(second.Options.EnableSafeEdit);
    EXPECT_EQ(second.Options.BackGroundImage, "pictures/bg.jpg");
    EXPECT_EQ(second.AppSettings->GetVar("RecentFiles", "a.esp"), "/data/a.esp");

    // The configuration editor closes: the settings are read and applied again.
    test::WriteText(folder, "Sorlent.ini", "[Editing]\r\nConfirmDelete = False\r\n");
    // Reading again replaces AppSettings as a whole, so the RecentFiles group is gone, while
    // options whose keys are missing keep their current values.
    EXPECT_EQ(second.LoadSettings(), 0);
    EXPECT_FALSE(second.Options.ConfirmDelete);
    EXPECT_TRUE(second.Options.LeaveRecordsUnpacked) << "a missing key leaves its option";
    EXPECT_FALSE(second.AppSettings->GroupExists("RecentFiles"));

    // The texts added for missing keys stand in AppSettings until the next write: applying again reads them.
    EXPECT_FALSE(second.Options.HotTracking);
    // HotTracking is false before and true after this call, so applying reads the text the last
    // read added for its missing key.
    second.ApplySettings();
    EXPECT_TRUE(second.Options.HotTracking);
}

TEST(ApplicationState, settingsReachTheWorkspaceWhenReadAndWhenAppliedAgain)
{
    test::TempDir folder;
    auto files = std::make_shared<esFiles>();
    ApplicationState state(folder.Path(), files);
    test::WriteText(folder, "Sorlent.ini",
        "[Performance]\r\nLeaveRecordsUnpacked = True\r\n[Editing]\r\nSafeCutBehaviour = true\r\n");
    EXPECT_EQ(state.LoadSettings(), 0);
    EXPECT_TRUE(files->LeaveRecordsUnpacked());
    EXPECT_TRUE(files->SafeCutBehaviour());

    ASSERT_EQ(state.AppSettings->SetVar("Performance", "LeaveRecordsUnpacked", "False"), 0);
    // ApplySettings passes the changed text on to the workspace without any file being read.
    state.ApplySettings();
    EXPECT_FALSE(files->LeaveRecordsUnpacked());
}

/// The main window as the lock sees it: whether it is enabled, and how often it was told.
struct LockedWindow
{
    explicit LockedWindow(ApplicationState& state)
    {
        // Each call is recorded as well as applied, so a test can see repeated enables and not
        // just the final state.
        state.MainFormEnabled = [this](bool enabled) {
            Enabled = enabled;
            Calls.push_back(enabled);
        };
    }
    bool Enabled = true;
    std::vector<bool> Calls;
};

TEST(MainFormLock, theWindowIsEnabledExactlyWhenTheLastLockIsReleased)
{
    ApplicationState state("/opt/sorlent");
    LockedWindow window(state);

    state.DisableMainForm();
    state.DisableMainForm();
    EXPECT_FALSE(window.Enabled);
    state.EnableMainForm();
    EXPECT_FALSE(window.Enabled) << "one lock is still held";
    EXPECT_EQ(state.MainFormLockCount, 1);
    state.EnableMainForm();
    EXPECT_TRUE(window.Enabled);
    EXPECT_EQ(state.MainFormLockCount, 0);

    // An unpaired enable still calls the callback with true, the fourth recorded call, while the
    // count stays at 0.
    state.EnableMainForm();
    EXPECT_EQ(state.MainFormLockCount, 0) << "the count never falls below 0";
    EXPECT_TRUE(window.Enabled);
    EXPECT_EQ(window.Calls, (std::vector<bool> { false, false, true, true }));
}

TEST(MainFormLock, anUnpairedEnableBringsBackAWindowThatWasDisabledDirectly)
{
    ApplicationState state("/opt/sorlent");
    LockedWindow window(state);
    window.Enabled = false; // some code disabled the window without taking a lock
    // At a count of 0, EnableMainForm still calls the callback, which is what brings the window
    // back.
    state.EnableMainForm();
    EXPECT_TRUE(window.Enabled);
}

TEST(MainFormLock, theGuardReleasesItsLockWhenAFailureLeavesTheScope)
{
    ApplicationState state("/opt/sorlent");
    LockedWindow window(state);
    // The outer guard makes the count 1, so the inner guard's release during unwinding must leave
    // the window disabled.
    MainFormLockGuard outer(state);
    EXPECT_THROW(
        {
            MainFormLockGuard inner(state);
            EXPECT_EQ(state.MainFormLockCount, 2);
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_EQ(state.MainFormLockCount, 1);
    EXPECT_FALSE(window.Enabled) << "the outer lock is still held";
}

} // namespace
} // namespace sorlent
