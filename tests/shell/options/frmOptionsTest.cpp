/*
 * Tests the options dialog, frmOptions, against an ApplicationState built over a temporary folder.
 * The Boxes table pairs each check box with the option it sets and with that option's key in
 * Sorlent.ini, and most tests loop over it. The tests check when each change reaches the state:
 * some take effect at once, others only on OK. They also check the lines written to the settings
 * file, the safe-editing question and its scripted answer, and the messages given when the
 * settings cannot be written or could not be read.
 */
#include "shell/options/frmOptions.h"
#include "app/ApplicationState.h"
#include "config/ConfigTestFiles.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageService.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sorlent {
namespace {

/// A check box of the dialog, the option it sets and its key in the settings file.
struct OptionBox
{
    const char* Box;
    // A pointer to the option member, so a loop can read or set any flag through
    // state.Options.*Flag.
    bool ProgramOptions::*Flag;
    const char* Key;
};

// The order of this table is also the order in which tests click the boxes.
constexpr OptionBox Boxes[] = {
    { "chkConfirmCut", &ProgramOptions::ConfirmCut, "ConfirmCut" },
    { "chkConfirmDelete", &ProgramOptions::ConfirmDelete, "ConfirmDelete" },
    { "chkEnableDelete", &ProgramOptions::EnableDelete, "EnableDelete" },
    { "chkLeaveRecordsUnpacked", &ProgramOptions::LeaveRecordsUnpacked, "LeaveRecordsUnpacked" },
    { "chkReplaceClipboard", &ProgramOptions::ReplaceClipboard, "ReplaceClipboard" },
    { "chkSafeCutBehaviour", &ProgramOptions::SafeCutBehaviour, "SafeCutBehaviour" },
    { "chkSafeEditing", &ProgramOptions::EnableSafeEdit, "EnableSafeEdit" },
    { "chkHotTracking", &ProgramOptions::HotTracking, "HotTracking" },
    { "chkViewRecordType", &ProgramOptions::ViewRecordTypes, "ViewRecordTypes" },
};

// Compared whole with the text of the question asked, so it must match character for character.
constexpr const char* SafeEditingQuestion
    = "Safe editing ensures that the editor scans for dependencies when you delete, cut or copy."
      "Without safe editing it is possible to delete entries that other entries rely on "
      "and copy entries without the entries that they rely on."
      "\n\nAre you sure you want to TURN OFF safe editing?";

class OptionsDialog : public testing::Test
{
protected:
    // The fixture declares folder before state, so folder.Path() is ready when state is built
    // here.
    OptionsDialog()
        : state(folder.Path())
    {
        (void)state.LoadSettings();
    }

    template <class Control = QCheckBox> Control& Find(frmOptions& dialog, const char* name)
    {
        auto* control = dialog.findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }

    void SetEveryFlag(bool value)
    {
        // Sets every option named in the table, and no others.
        for (const auto& box : Boxes)
            state.Options.*box.Flag = value;
    }

    // Reads back the settings file that OK writes into the temporary folder.
    [[nodiscard]] std::string SettingsFile() const { return test::ReadText(folder / "Sorlent.ini"); }

    test::TempDir folder;
    test::ScriptedMessageService messages;
    ApplicationState state;
};

TEST_F(OptionsDialog, showsEveryOptionAndAsksNothingWhenOpened)
{
    for (const bool value : { true, false }) {
        // Each pass sets every option to one value, so a box showing the wrong flag shows the
        // other value.
        SetEveryFlag(value);
        state.Options.BackGroundImage = value ? "/pictures/bg.bmp" : "";
        frmOptions dialog(state);
        EXPECT_EQ(dialog.windowTitle(), "Options");
        for (const auto& box : Boxes)
            EXPECT_EQ(Find(dialog, box.Box).isChecked(), value) << box.Box;
        // The background picture path is shown as it stands in the options.
        EXPECT_EQ(Find<QLineEdit>(dialog, "txtbgImage").text().toStdString(), state.Options.BackGroundImage);
    }
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(OptionsDialog, okSetsEveryOptionFromItsBoxAndWritesTheSettings)
{
    for (const bool value : { true, false }) {
        // Starts every option at the opposite value, so one click on each box brings it to
        // `value`.
        SetEveryFlag(!value);
        frmOptions dialog(state);
        // When `value` is false, the click on the safe-editing box turns it off and is asked
        // about, so one Yes is queued.
        if (!value)
            messages.Answers.push_back(MsgAnswer::Yes); // turning safe editing off
        for (const auto& box : Boxes)
            Find(dialog, box.Box).click();
        Find<QLineEdit>(dialog, "txtbgImage").setText(value ? "pictures/bg.bmp" : "");
        EXPECT_EQ(state.Options.EnableSafeEdit, !value) << "safe editing changes only with OK";

        Find<QPushButton>(dialog, "cmdOK").click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const auto file = SettingsFile();
        for (const auto& box : Boxes) {
            EXPECT_EQ(state.Options.*box.Flag, value) << box.Key;
            // Every option is written as "Key = True" or "Key = False" with a CRLF line end.
            const auto line = std::string(box.Key) + " = " + (value ? "True" : "False") + "\r\n";
            EXPECT_NE(file.find(line), std::string::npos) << line;
        }
        EXPECT_NE(file.find(value ? "BackGroundImage = pictures/bg.bmp\r\n" : "BackGroundImage = \r\n"),
            std::string::npos);
    }
}

TEST_F(OptionsDialog, eachBoxShowsAndSetsOnlyItsOwnOption)
{
    // Every other option holds the opposite value, so a box wired to a neighbour's flag or key shows.
    for (const bool others : { false, true }) {
        for (const auto& changed : Boxes) {
            SetEveryFlag(others);
            // Only the `changed` option differs from the rest.
            state.Options.*changed.Flag = !others;
            {
                frmOptions shown(state);
                for (const auto& box : Boxes)
                    EXPECT_EQ(Find(shown, box.Box).isChecked(), &box == &changed ? !others : others)
                        << "shown: " << box.Box << " with " << changed.Box << " set apart";
            }

            // The options are reset first, since the check above does not change them.
            SetEveryFlag(others);
            frmOptions dialog(state);
            // The question is asked only when safe editing goes from on to off, which happens when
            // the others are true.
            if (changed.Flag == &ProgramOptions::EnableSafeEdit && others)
                messages.Answers.push_back(MsgAnswer::Yes); // turning safe editing off
            Find(dialog, changed.Box).click();
            Find<QPushButton>(dialog, "cmdOK").click();
            const auto file = SettingsFile();
            for (const auto& box : Boxes) {
                const bool expected = &box == &changed ? !others : others;
                EXPECT_EQ(state.Options.*box.Flag, expected) << "set: " << box.Key << " by " << changed.Box;
                const auto line = std::string(box.Key) + " = " + (expected ? "True" : "False") + "\r\n";
                EXPECT_NE(file.find(line), std::string::npos) << line << " by " << changed.Box;
            }
        }
    }
}

TEST_F(OptionsDialog, answeringNoToTurningOffSafeEditingKeepsItOn)
{
    frmOptions dialog(state);
    auto& safeEditing = Find(dialog, "chkSafeEditing");
    messages.Answers.push_back(MsgAnswer::No);
    // With No, the box goes back to ticked, and doing so asks nothing more.
    safeEditing.click();
    EXPECT_TRUE(safeEditing.isChecked());
    ASSERT_EQ(messages.Messages.size(), 1u) << "putting the box back asks nothing";
    EXPECT_EQ(messages.Messages[0].Text, SafeEditingQuestion);
    EXPECT_EQ(messages.Messages[0].Buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.Messages[0].Caption, ProgramTitle);

    Find<QPushButton>(dialog, "cmdOK").click();
    EXPECT_TRUE(state.Options.EnableSafeEdit);
}

TEST_F(OptionsDialog, cancelWritesNothingButKeepsWhatChangedAtOnce)
{
    state.Options.BackGroundImage = "/pictures/old.bmp";
    frmOptions dialog(state);
    // Hot tracking, record types and the cleared picture take effect at once; Enable Delete waits
    // for OK.
    Find(dialog, "chkHotTracking").click();
    Find(dialog, "chkViewRecordType").click();
    Find(dialog, "chkEnableDelete").click();
    // This button clears the picture path field.
    Find<QPushButton>(dialog, "CommandButton1").click();
    EXPECT_TRUE(Find<QLineEdit>(dialog, "txtbgImage").text().isEmpty());

    Find<QPushButton>(dialog, "cmdCancel").click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(state.Options.HotTracking);
    EXPECT_TRUE(state.Options.ViewRecordTypes);
    EXPECT_TRUE(state.Options.BackGroundImage.empty());
    EXPECT_FALSE(state.Options.EnableDelete) << "waits for OK";
    // Cancel leaves no settings file in the folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "Sorlent.ini"));

    frmOptions escaped(state);
    Find(escaped, "chkEnableDelete").click();
    escaped.show();
    // Escape closes the dialog as Cancel does, and the unticked Enable Delete never reaches the
    // options.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_FALSE(state.Options.EnableDelete);
    EXPECT_FALSE(std::filesystem::exists(folder / "Sorlent.ini"));
}

TEST_F(OptionsDialog, browseTakesTheChosenPictureWhichCancelDoesNotUndo)
{
    const auto picture = test::WriteText(folder, "bg.bmp", "BM");
    frmOptions dialog(state);
    // The file dialog opens in the settings folder and picks the picture written there.
    test::ModalDriver<QFileDialog> choose([&](QFileDialog& files) {
        EXPECT_EQ(files.objectName(), "cdlg");
        EXPECT_EQ(files.directory().absolutePath().toStdString(), folder.Path().string());
        test::ChooseFile(files, picture);
    });
    Find<QPushButton>(dialog, "cmdBrowse").click();
    EXPECT_EQ(choose.Acted(), 1);
    // A chosen picture takes effect at once, before OK.
    EXPECT_EQ(state.Options.BackGroundImage, picture.string());
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtbgImage").text().toStdString(), picture.string());

    test::ModalDriver<QFileDialog> cancel([](QFileDialog& files) { files.reject(); });
    Find<QPushButton>(dialog, "cmdBrowse").click();
    EXPECT_EQ(cancel.Acted(), 1);
    // A cancelled browse leaves the chosen picture in place, as does Cancel on the options dialog.
    EXPECT_EQ(state.Options.BackGroundImage, picture.string());

    Find<QPushButton>(dialog, "cmdCancel").click();
    EXPECT_EQ(state.Options.BackGroundImage, picture.string());
}

TEST_F(OptionsDialog, okReportsSettingsThatCannotBeWritten)
{
    const auto unwritable = (folder / "gone" / "Sorlent.ini").string();
    // The folder "gone" does not exist, so the settings cannot be written there.
    state.AppSettings->SetPath(unwritable);
    frmOptions dialog(state);
    Find(dialog, "chkEnableDelete").click();
    Find<QPushButton>(dialog, "cmdOK").click();

    ASSERT_EQ(messages.Messages.size(), 1u);
    // The one message starts with a fixed prefix and names the unwritable path.
    EXPECT_EQ(messages.Messages[0].Text.rfind("76:", 0), 0u) << messages.Messages[0].Text;
    EXPECT_NE(messages.Messages[0].Text.find(unwritable), std::string::npos);
    EXPECT_TRUE(state.Options.EnableDelete) << "the option is in effect all the same";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(OptionsDialog, showOptionsDialogTellsWhetherOkClosedIt)
{
    test::ModalDriver<frmOptions> ok(
        [](frmOptions& dialog) { dialog.findChild<QPushButton*>("cmdOK")->click(); });
    EXPECT_TRUE(ShowOptionsDialog(state, nullptr));
    EXPECT_EQ(ok.Acted(), 1);
    // OK writes the settings even when no option changed.
    EXPECT_NE(SettingsFile().find("EnableSafeEdit = True\r\n"), std::string::npos)
        << "OK without a change writes";

    test::ModalDriver<frmOptions> cancel(
        [](frmOptions& dialog) { dialog.findChild<QPushButton*>("cmdCancel")->click(); });
    EXPECT_FALSE(ShowOptionsDialog(state, nullptr));
    EXPECT_EQ(cancel.Acted(), 1);
}

TEST_F(OptionsDialog, okKeepsASettingsFileThatCouldNotBeReadAndSaysOnceWhy)
{
    // The stray line before the section keeps the file from being read.
    const std::string damaged = "stray\r\n[Options]\r\nEnableDelete = False\r\n";
    const auto file = test::WriteText(folder, "Sorlent.ini", damaged);
    ASSERT_NE(state.LoadSettings(), 0);
    frmOptions dialog(state);
    Find(dialog, "chkEnableDelete").click();
    Find<QPushButton>(dialog, "cmdOK").click();

    // OK leaves the unreadable file byte for byte as it was and gives one message naming it, and
    // the dialog still closes as accepted.
    EXPECT_EQ(SettingsFile(), damaged);
    ASSERT_EQ(messages.Messages.size(), 1u);
    const std::string& text = messages.Messages[0].Text;
    EXPECT_NE(text.find("could not be read when the program started"), std::string::npos) << text;
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace sorlent
