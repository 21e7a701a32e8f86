/*
 * Tests the commands that edit and revert the format template held in ApplicationState. A scripted
 * message service answers their questions in order, and modal drivers act on the editor form while
 * it is open. Each test starts from a fixture that writes a template with one group, Current, into
 * a temporary program folder and loads it, so that group marks the file's first contents. The
 * tests check when the shared template object is read again: after editing by the template's name
 * and after a revert with no files open, but not after opening another file or a revert while
 * files are open.
 */
#include "shell/configeditor/FormatTemplateCommands.h"
#include "app/ApplicationState.h"
#include "config/ConfigTestFiles.h"
#include "shell/configeditor/EditConfigFile.h"
#include "shell/configeditor/frmConfig.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sorlent {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The whole prompt text the close-files question must show; the test compares it exactly, so its
// wording must match the command's.
constexpr const char* CloseFilesQuestion
    = "All open files must be closed in to edit the format template. "
      "Do you wish to close all open files (Yes) or cancel this process (No)?";

class TemplateCommands : public testing::Test
{
protected:
    // The state is rooted at the temporary folder, so every file name the commands use resolves
    // inside it.
    TemplateCommands()
        : state(folder.Path())
    {
        // The template is written before it is loaded, so each test starts from a template whose
        // only group is Current; later checks look for that group rather than at the load result.
        test::WriteText(folder, "ESTemplate.ini", "[Current]\r\n");
        (void)state.LoadFormatTemplate();
    }

    // Declared before state, because members are built in declaration order and state's
    // initializer reads this folder's path.
    test::TempDir folder;
    // Queued Answers are given to the questions in order, and Messages records each message shown,
    // which is what the tests inspect.
    test::ScriptedMessageService messages;
    ApplicationState state;
};

TEST_F(TemplateCommands, editConfigFileOpensTheEditorOnTheProgramFolderAndReloadsTheTemplate)
{
    const auto shared = state.FormatTemplate; // the workspace holds the same object
    test::ModalDriver<frmConfig> edit([&](frmConfig& form) {
        EXPECT_EQ(form.windowTitle(), "ESTemplate.ini");
        EXPECT_EQ(state.CurrentConfigPath, (folder / "ESTemplate.ini").string());
        form.InsertGroup();
        form.SaveConfig(false);
        form.close();
    });
    // The editor runs modally: the driver's lambda acts while the form is open, and the call
    // returns only after it closes.
    EditConfigFile(state, "ESTemplate.ini", nullptr);
    EXPECT_EQ(edit.Acted(), 1);
    EXPECT_TRUE(state.CurrentConfigPath.empty());
    // The pointer was copied before the editor ran, so finding the new group through it shows the
    // template was reloaded into the same object, not replaced.
    EXPECT_TRUE(shared->GroupExists("@NewGroup1")) << "read again after the editor closed";

    test::ModalDriver<frmConfig> other([&](frmConfig& form) {
        EXPECT_EQ(form.windowTitle(), "New.ini");
        form.close();
    });
    // The template on disk is changed before another file is edited, so a reload would wrongly
    // make the group Changed appear.
    test::WriteText(folder, "ESTemplate.ini", "[Changed]\r\n");
    EditConfigFile(state, "", nullptr);
    EXPECT_EQ(other.Acted(), 1);
    EXPECT_FALSE(shared->GroupExists("Changed")) << "only the template's name reloads the template";
}

TEST_F(TemplateCommands, editingTheTemplateClosesOpenFilesOnlyWhenTheUserAgrees)
{
    int closes = 0;
    // Counts each call and always reports success, since the pre-incremented count is above zero.
    const auto close = [&closes] { return ++closes > 0; };

    messages.Answers = { MsgAnswer::No };
    // Answering No makes the command return false without calling the close callback.
    EXPECT_FALSE(EditFormatTemplate(state, true, close, nullptr));
    EXPECT_THAT(messages.Texts(), ElementsAre(CloseFilesQuestion));
    EXPECT_EQ(closes, 0);

    messages.Answers = { MsgAnswer::Yes };
    // A close callback that returns false makes the command fail even after the user agrees.
    EXPECT_FALSE(EditFormatTemplate(
        state, true, [] { return false; }, nullptr))
        << "a file stayed open";

    messages.Messages.clear();
    messages.Answers = { MsgAnswer::Yes };
    test::ModalDriver<frmConfig> edit([](frmConfig& form) { form.close(); });
    EXPECT_TRUE(EditFormatTemplate(state, true, close, nullptr));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(edit.Acted(), 1);

    messages.Messages.clear();
    test::ModalDriver<frmConfig> noFiles([](frmConfig& form) { form.close(); });
    // With the second argument false, no question is asked and the close callback is not called,
    // so the count stays at 1.
    EXPECT_TRUE(EditFormatTemplate(state, false, close, nullptr));
    EXPECT_TRUE(messages.Messages.empty()) << "only the clipboard file is open: nothing to ask";
    EXPECT_EQ(closes, 1);
}

TEST_F(TemplateCommands, revertingTheTemplateReportsAMissingDefaultAndChangesNothing)
{
    messages.Answers = { MsgAnswer::Yes };
    // With no ESTemplate.def, a Yes to the confirmation gives Failed, and a second message names
    // the missing file while the .ini keeps its contents.
    EXPECT_EQ(RevertFormatTemplate(state, false), TemplateRevert::Failed);
    ASSERT_EQ(messages.Messages.size(), 2u);
    EXPECT_EQ(messages.Messages[0].Caption, "Confirm File Revert");
    EXPECT_THAT(messages.Messages[1].Text, HasSubstr("ESTemplate.def"));
    EXPECT_EQ(test::ReadText(folder / "ESTemplate.ini"), "[Current]\r\n");

    test::WriteText(folder, "ESTemplate.def", "[Default]\r\n");
    messages.Answers = { MsgAnswer::No };
    // With the default present, answering No gives Cancelled and leaves the .ini as it was.
    EXPECT_EQ(RevertFormatTemplate(state, false), TemplateRevert::Cancelled);
    EXPECT_EQ(test::ReadText(folder / "ESTemplate.ini"), "[Current]\r\n");
}

TEST_F(TemplateCommands, aRevertedTemplateIsReadAgainUnlessFilesAreOpen)
{
    test::WriteText(folder, "ESTemplate.def", "[Default]\r\n");
    messages.Answers = { MsgAnswer::Yes };
    // With files open, the default is still copied over the .ini, but the loaded template is not
    // read again, so the result is ReloadPending.
    EXPECT_EQ(RevertFormatTemplate(state, true), TemplateRevert::ReloadPending);
    EXPECT_EQ(test::ReadText(folder / "ESTemplate.ini"), "[Default]\r\n");
    EXPECT_TRUE(state.FormatTemplate->GroupExists("Current")) << "open files keep their template";
    ASSERT_EQ(messages.Messages.size(), 2u);
    EXPECT_THAT(messages.Messages[1].Text, HasSubstr("closed"));

    // Puts the first contents back so the second revert starts from the same file as the first.
    test::WriteText(folder, "ESTemplate.ini", "[Current]\r\n");
    messages.Messages.clear();
    messages.Answers = { MsgAnswer::Yes };
    // Without open files the template is read again at once, and only the confirmation is shown.
    EXPECT_EQ(RevertFormatTemplate(state, false), TemplateRevert::Reloaded);
    EXPECT_TRUE(state.FormatTemplate->GroupExists("Default"));
    EXPECT_FALSE(state.FormatTemplate->GroupExists("Current"));
    EXPECT_EQ(messages.Messages.size(), 1u);
}

} // namespace
} // namespace sorlent
