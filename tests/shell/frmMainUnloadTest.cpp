/*
 * Checks how the main window exits: the order in which changed files are closed and settings
 * saved, the unload window shown while the files are released, and that the exit goes on after
 * settings fail to be read or written or a step fails. files_->OnShutdown runs during the release
 * and takes a snapshot of what is on screen then. The parameterised DamagedSettings suite feeds
 * broken settings files through LoadSettingsAtStart before Start.
 */
#include "shell/MainWindowFixture.h"
#include "shell/frmDebug.h"
#include "shell/frmUnload.h"

#include <QPushButton>
#include <QTabBar>

namespace sorlent::test {
namespace {

/// The unload window while it is shown, none otherwise.
frmUnload* ShownUnloadWindow()
{
    // Only a visible unload window counts; a hidden one yields nullptr.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* unload = qobject_cast<frmUnload*>(window); unload && unload->isVisible())
            return unload;
    }
    return nullptr;
}

TEST_F(MainWindowTest, exitClosesChangedFilesLastFirstThenSavesAndReleasesEverything)
{
    // A and C are changed and B is not; the clipboard is changed too, but it is not asked about on
    // exit.
    Open("/data/A.esp", "A.esp")->MarkChanged();
    Open("/data/B.esp", "B.esp");
    Open("/data/C.esp", "C.esp")->MarkChanged();
    Open("<Clipboard1>", "Clipboard", false, true)->MarkChanged();
    state_.Options.ConfirmDelete = true;
    Start();
    // Leaves page 0, so the exit's return to it shows up as CreatePage 0.
    window_->findChild<QTabBar*>(QStringLiteral("EditTab"))->setCurrentIndex(1);
    hooks_->Calls.clear();

    bool unloadShown = false;
    bool terminateOffered = false;
    std::string settingsAtRelease;
    // Runs while the files are released and records what is true at that moment: whether the
    // unload window and its terminate button are shown, and the settings file as already written.
    files_->OnShutdown = [&] {
        const frmUnload* unload = ShownUnloadWindow();
        unloadShown = unload != nullptr;
        terminateOffered = unload && unload->findChild<QPushButton*>(QStringLiteral("cmdKill"))->isVisible();
        settingsAtRelease = ReadText(folder_ / "Sorlent.ini");
    };

    Command(CommandId::mnuFileExit)->trigger();

    // Changed files are asked about last opened first, C before A; B and the clipboard get no
    // question, and the recent list is saved afterwards.
    EXPECT_EQ(hooks_->Calls,
        (std::vector<std::string> { "CreatePage 0", "CloseOpenFile /data/C.esp Yes/No shutting down",
            "CloseOpenFile /data/A.esp Yes/No shutting down", "SaveRecentFiles" }));
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(state_.ShuttingDown);
    EXPECT_EQ(files_->ShutdownCount, 1);
    EXPECT_TRUE(unloadShown);
    EXPECT_TRUE(terminateOffered);
    EXPECT_NE(settingsAtRelease.find("ConfirmDelete = True"), std::string::npos) << settingsAtRelease;
    EXPECT_NE(settingsAtRelease.find("Recent.esp = /data/Recent.esp"), std::string::npos)
        << "the recent files go into the settings before they are written";
    EXPECT_EQ(ShownUnloadWindow(), nullptr);
    EXPECT_EQ(state_.AppSettings, nullptr);
    EXPECT_EQ(state_.FormatTemplate, nullptr);
    EXPECT_EQ(state_.ClipboardFile, nullptr);
    EXPECT_EQ(state_.CurrentEditorForm, nullptr);
    EXPECT_EQ(state_.Files, nullptr);
    EXPECT_TRUE(messages_.Messages.empty());

    // A second close must not release the files again.
    window_->close(); // a second close finds nothing left to do
    EXPECT_EQ(files_->ShutdownCount, 1);
}

TEST_F(MainWindowTest, settingsThatCannotBeWrittenAreReportedAndTheExitGoesOn)
{
    // A directory at the settings path makes writing the file fail.
    std::filesystem::create_directory(folder_ / "Sorlent.ini"); // a folder where the file should be
    Start();
    window_->close();

    ASSERT_EQ(messages_.Messages.size(), 1U);
    // rfind at position 0 checks that the text starts with this phrase.
    EXPECT_EQ(messages_.Messages[0].Text.rfind("Error: The settings could not be saved.", 0), 0U)
        << messages_.Messages[0].Text;
    EXPECT_NE(messages_.Messages[0].Text.find((folder_ / "Sorlent.ini").string()), std::string::npos);
    EXPECT_EQ(files_->ShutdownCount, 1);
    EXPECT_EQ(state_.Files, nullptr);
}

struct DamagedSettingsCase
{
    const char* Name;
    std::string Text;
    const char* Reported; ///< what the start-up message says of the failure
};

class DamagedSettings : public MainWindowTest, public testing::WithParamInterface<DamagedSettingsCase>
{ };

TEST_P(DamagedSettings, areReportedOnceAtStartAndTheFileIsNotWrittenOverAtExit)
{
    const auto file = folder_ / "Sorlent.ini";
    // Writes the broken file and loads it as the start-up would.
    WriteText(folder_, "Sorlent.ini", GetParam().Text);
    LoadSettingsAtStart(state_);

    ASSERT_EQ(messages_.Messages.size(), 1U);
    const std::string& text = messages_.Messages[0].Text;
    EXPECT_EQ(text.rfind("Error: The settings could not be read.", 0), 0U) << text;
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().Reported), std::string::npos) << text;
    EXPECT_NE(text.find("The file is kept as it is"), std::string::npos) << text;

    Start();
    Command(CommandId::mnuFileExit)->trigger();
    EXPECT_EQ(messages_.Messages.size(), 1U) << "the exit says nothing more";
    // The file must remain byte for byte as it was written.
    EXPECT_EQ(ReadText(file), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedSettings,
    testing::Values(DamagedSettingsCase { "strayLineBeforeTheFirstGroup",
                        "stray\r\n[Tools]\r\nVim = Edit,/bin/vim,False\r\n", "Line 1: stray" },
        DamagedSettingsCase {
            "unterminatedFirstHeading", "[Tools\r\nVim = Edit,/bin/vim,False\r\n", "Line 1: [Tools" },
        DamagedSettingsCase { "utf16", std::string("\xFF\xFE[\0T\0]\0\r\0\n\0", 12), "UTF-8" }),
    [](const testing::TestParamInfo<DamagedSettingsCase>& info) { return std::string(info.param.Name); });

TEST_F(MainWindowTest, aFailingStepOfTheExitIsReportedAndTheRestStillRuns)
{
    Start();
    // A throw from the release must be reported as an error message, and the rest of the exit must
    // still release the files and hide the unload window.
    files_->OnShutdown = [] { throw std::runtime_error("release failed"); };
    window_->close();
    EXPECT_EQ(messages_.Texts(), std::vector<std::string> { "Error: release failed" });
    EXPECT_EQ(state_.Files, nullptr);
    EXPECT_EQ(ShownUnloadWindow(), nullptr);
}

} // namespace
} // namespace sorlent::test
