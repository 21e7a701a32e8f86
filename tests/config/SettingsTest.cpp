/*
 * Tests the settings layer, which carries ProgramOptions to and from a settings Config.
 * LoadSettings reads the file, fills the options from the Performance, View and Editing groups,
 * and appends any missing group or key with its own text. StoreSettings writes the options back in
 * place, keeping the order of existing keys. SaveSettings stores the options and then writes the
 * file. A file that failed to read is marked with SettingsFileKept and left untouched. Layout
 * lists groups and variables in order, so content and order compare as one string.
 */
#include "config/Settings.h"
#include "config/ConfigTestFiles.h"
#include "support/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace sorlent {
namespace {

/// Every group and key of a configuration in order, as "Group: key=value, ...; Group: ...".
std::string Layout(const Config& config)
{
    // Only variables are listed; instructions are left out.
    std::string text;
    for (const auto& group : config.Groups()) {
        if (!text.empty())
            text += "; ";
        text += group->Name + ":";
        for (const auto& variable : group->Variables())
            text += " " + variable->Name + "=" + variable->Value;
    }
    return text;
}

TEST(Settings, aFileThatCouldNotBeReadIsKeptUntilItReadsAgain)
{
    test::TempDir folder;
    test::ScriptedMessageService messages;
    const std::string damaged = "stray\r\n[Tools]\r\nVim = Edit\r\n";
    const auto file = test::WriteText(folder, "Sorlent.ini", damaged);
    Config settings;
    ProgramOptions options;
    // The stray line before the first heading makes the read fail with NoGroup.
    ASSERT_EQ(LoadSettings(settings, file.string(), options), ConfigStatus::NoGroup);

    // Both save paths refuse to write, so the unreadable file is not replaced by defaults.
    EXPECT_EQ(SaveSettings(settings, options), SettingsFileKept);
    EXPECT_EQ(SaveSettingsFile(settings), SettingsFileKept);
    EXPECT_EQ(test::ReadText(file), damaged);
    // SettingsSaveReport turns that result into a report naming the file.
    const auto kept = SettingsSaveReport(settings, SettingsFileKept);
    EXPECT_EQ(kept.FileName, file.string());
    EXPECT_NE(kept.Description.find("kept as it is"), std::string::npos) << kept.Description;

    test::WriteText(folder, "Sorlent.ini", "[Tools]\r\nVim = Edit\r\n");
    // A successful read clears the kept state, so the next save writes again.
    ASSERT_EQ(LoadSettings(settings, file.string(), options), 0);
    EXPECT_EQ(SaveSettings(settings, options), 0) << "a file that reads again is written";
    EXPECT_NE(test::ReadText(file).find("Vim = Edit"), std::string::npos);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(Settings, noFileGivesTheStartValuesAndTheGroupsInOrder)
{
    test::TempDir folder;
    test::ScriptedMessageService messages;
    Config settings;
    ProgramOptions options;
    const auto file = (folder / "Sorlent.ini").string();
    // FileNotFound is returned but never shown to the user.
    EXPECT_EQ(LoadSettings(settings, file, options), ConfigStatus::FileNotFound);

    // The options are left exactly at their start values.
    EXPECT_EQ(options, ProgramOptions {});
    EXPECT_TRUE(options.EnableSafeEdit);
    EXPECT_FALSE(options.ConfirmDelete);
    EXPECT_FALSE(options.ConfirmCut);
    EXPECT_FALSE(options.HotTracking) << "although the text added for it is True";
    EXPECT_FALSE(options.ReplaceClipboard);
    EXPECT_FALSE(options.LeaveRecordsUnpacked);
    // The texts added for missing keys need not match the options. LeaveRecordsUnpacked gets "1",
    // and HotTracking, ConfirmDelete, ConfirmCut and ReplaceClipboard get "True", while those
    // options stay false.
    EXPECT_EQ(Layout(settings),
        "Performance: LeaveRecordsUnpacked=1; "
        "View: HotTracking=True BackGroundImage= ViewRecordTypes=False; "
        "Editing: EnableDelete=False EnableSafeEdit=True ConfirmDelete=True ConfirmCut=True "
        "ReplaceClipboard=True SafeCutBehaviour=False");
    EXPECT_TRUE(messages.Messages.empty()) << "a missing settings file is not reported";

    // Saving writes each option through SettingFlagText, so the added "1" and "True" texts become
    // "False".
    ASSERT_EQ(SaveSettings(settings, options), 0);
    EXPECT_EQ(test::ReadText(file),
        "[Performance]\r\n"
        "LeaveRecordsUnpacked = False\r\n"
        "[View]\r\n"
        "HotTracking = False\r\n"
        "BackGroundImage = \r\n"
        "ViewRecordTypes = False\r\n"
        "[Editing]\r\n"
        "EnableDelete = False\r\n"
        "EnableSafeEdit = True\r\n"
        "ConfirmDelete = False\r\n"
        "ConfirmCut = False\r\n"
        "ReplaceClipboard = False\r\n"
        "SafeCutBehaviour = False\r\n");
    EXPECT_TRUE(messages.Messages.empty()) << "SaveSettings never asks";
}

TEST(Settings, flagsAreTrueExactlyForTheWordTrueInAnyCase)
{
    struct Case
    {
        std::string line;
        bool flag;
    };
    // Only the word true, in any case and with trailing spaces trimmed by the reader, reads true.
    // A trailing '.', digits, other words, an empty value or a leading tab (which the reader
    // keeps) all read false.
    const std::vector<Case> cases {
        { "EnableDelete =  true", true },
        { "EnableDelete = TRUE", true },
        { "EnableDelete = tRuE   ", true },
        { "EnableDelete = True", true },
        { "EnableDelete = true.", false },
        { "EnableDelete = 1", false },
        { "EnableDelete = yes", false },
        { "EnableDelete =", false },
        { "EnableDelete = \ttrue", false },
        { "EnableDelete = false", false },
    };
    for (const auto& test : cases) {
        test::TempDir folder;
        const auto file = test::WriteText(folder, "Sorlent.ini", "[Editing]\r\n" + test.line + "\r\n");
        Config settings;
        ProgramOptions options;
        // Starting each option at the opposite value shows that the load really set it.
        options.EnableDelete = !test.flag;
        ASSERT_EQ(LoadSettings(settings, file.string(), options), 0);
        EXPECT_EQ(options.EnableDelete, test.flag) << test.line;
    }
    EXPECT_TRUE(ReadSettingFlag("tRUE"));
    // ReadSettingFlag does no trimming itself, so a leading space makes it false.
    EXPECT_FALSE(ReadSettingFlag(" true"));
    EXPECT_EQ(SettingFlagText(true), "True");
    EXPECT_EQ(SettingFlagText(false), "False");
}

TEST(Settings, everyKeyReachesItsOption)
{
    test::TempDir folder;
    // The keys are in an unusual order, and the image path holds spaces and a comma.
    // BackGroundImage is still read whole, not split at the comma.
    const auto file = test::WriteText(folder, "Sorlent.ini",
        "[Editing]\r\nSafeCutBehaviour = True\r\nReplaceClipboard = True\r\nConfirmCut = True\r\n"
        "ConfirmDelete = True\r\nEnableSafeEdit = False\r\nEnableDelete = True\r\n"
        "[View]\r\nViewRecordTypes = True\r\nBackGroundImage = /home/me/My Pictures/bg,1.jpg\r\n"
        "HotTracking = True\r\n[Performance]\r\nLeaveRecordsUnpacked = True\r\n");
    Config settings;
    ProgramOptions options;
    ASSERT_EQ(LoadSettings(settings, file.string(), options), 0);
    EXPECT_TRUE(options.EnableDelete);
    EXPECT_FALSE(options.EnableSafeEdit);
    EXPECT_TRUE(options.ConfirmDelete);
    EXPECT_TRUE(options.ConfirmCut);
    EXPECT_TRUE(options.HotTracking);
    EXPECT_TRUE(options.ReplaceClipboard);
    EXPECT_TRUE(options.ViewRecordTypes);
    EXPECT_EQ(options.BackGroundImage, "/home/me/My Pictures/bg,1.jpg");
    EXPECT_TRUE(options.LeaveRecordsUnpacked);
    EXPECT_TRUE(options.SafeCutBehaviour);
    // Item(1) is the first group, here Editing, as in the file.
    EXPECT_EQ(settings.Groups().Item(1)->Name, "Editing") << "the file keeps the order of its groups";
}

TEST(Settings, aMissingKeyLeavesItsOptionAndIsAddedWithItsText)
{
    test::TempDir folder;
    const auto file = test::WriteText(folder, "Sorlent.ini", "[View]\r\nViewRecordTypes = True\r\n");
    Config settings;
    ProgramOptions options;
    options.HotTracking = true;
    options.BackGroundImage = "keep.bmp";
    // HotTracking and BackGroundImage are missing from the file, so the options keep their earlier
    // values. The keys are added with their fixed texts, not the option values.
    ASSERT_EQ(LoadSettings(settings, file.string(), options), 0);
    EXPECT_TRUE(options.HotTracking);
    EXPECT_EQ(options.BackGroundImage, "keep.bmp");
    EXPECT_TRUE(options.ViewRecordTypes);
    EXPECT_EQ(settings.GetVar("View", "HotTracking"), "True");
    EXPECT_EQ(settings.GetVar("Performance", "LeaveRecordsUnpacked"), "1");
    // The missing keys are appended to the existing View group after ViewRecordTypes. The missing
    // groups Performance and Editing follow in that order.
    EXPECT_EQ(Layout(settings),
        "View: ViewRecordTypes=True HotTracking=True BackGroundImage=; "
        "Performance: LeaveRecordsUnpacked=1; "
        "Editing: EnableDelete=False EnableSafeEdit=True ConfirmDelete=True ConfirmCut=True "
        "ReplaceClipboard=True SafeCutBehaviour=False");
}

TEST(Settings, otherGroupsStayAndTheOptionGroupsFollowThem)
{
    test::TempDir folder;
    const auto file = test::WriteText(
        folder, "Sorlent.ini", "[RecentFiles]\r\nMorrowind.esm = /games/Morrowind.esm\r\n[Tools]\r\n");
    Config settings;
    ProgramOptions options;
    ASSERT_EQ(LoadSettings(settings, file.string(), options), 0);
    std::vector<std::string> groups;
    // Unrelated groups stay first, and the option groups are appended after them.
    for (const auto& group : settings.Groups())
        groups.push_back(group->Name);
    EXPECT_EQ(
        groups, (std::vector<std::string> { "RecentFiles", "Tools", "Performance", "View", "Editing" }));

    options.EnableDelete = true;
    options.BackGroundImage = "bg.jpg";
    ASSERT_EQ(SaveSettings(settings, options), 0);
    const auto text = test::ReadText(file);
    // rfind at 0 checks that the file starts with the unrelated groups unchanged, followed by the
    // first option group.
    EXPECT_EQ(text.rfind(
                  "[RecentFiles]\r\nMorrowind.esm = /games/Morrowind.esm\r\n[Tools]\r\n[Performance]\r\n", 0),
        0u)
        << text;
    EXPECT_NE(text.find("BackGroundImage = bg.jpg\r\n"), std::string::npos);
    EXPECT_NE(text.find("EnableDelete = True\r\n"), std::string::npos);
}

TEST(Settings, savingKeepsTheOrderOfTheKeysInTheFile)
{
    Config settings;
    ProgramOptions options;
    options.ConfirmCut = true;
    ASSERT_EQ(settings.SetVar("Editing", "ConfirmCut", "False"), 0);
    ASSERT_EQ(settings.SetVar("Editing", "Other", "x"), 0);
    StoreSettings(settings, options);
    // ConfirmCut stays the first key of Editing, its value replaced in place.
    EXPECT_EQ(settings.Groups().Item(1)->Variables().Item(1)->Name, "ConfirmCut");
    EXPECT_EQ(settings.GetVar("Editing", "ConfirmCut"), "True");
    EXPECT_EQ(settings.GetVar("Editing", "Other"), "x");
    // Editing already existed, so Performance and View are appended, making Performance the second
    // of three groups.
    EXPECT_EQ(settings.Groups().Count(), 3) << "missing groups and keys are created at the end";
    EXPECT_EQ(settings.Groups().Item(2)->Name, "Performance");
}

TEST(Settings, aFailedWriteIsReturned)
{
    test::TempDir folder;
    Config settings;
    ProgramOptions options;
    (void)LoadSettings(settings, (folder / "gone" / "Sorlent.ini").string(), options);
    EXPECT_EQ(SaveSettings(settings, options), ConfigStatus::PathNotFound);
}

} // namespace
} // namespace sorlent
