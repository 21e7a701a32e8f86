/*
 * Checks two things. The main window builds its record editor page once and keeps the same object
 * across tab switches: it unloads the page while the credits tab is shown and loads it back with
 * the same file. The Sort Subrecords and Raw Data commands stay off until enabled, then call the
 * page. The second fixture swaps in fake pages that record their calls before the window starts.
 */
#include "editor/tree/frmLowLevelEdit.h"
#include "shell/MainWindowFixture.h"

#include <QTabBar>

namespace sorlent::test {
namespace {

TEST_F(MainWindowTest, theEditorWindowIsMadeOnceAndUnloadsWhileTheCreditsPageIsShown)
{
    auto plugin = Open("/data/Plugin.esp", "Plugin.esp");
    Start();
    auto* editor = dynamic_cast<frmLowLevelEdit*>(window_->CurrentPage());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Loaded());
    EXPECT_EQ(state_.CurrentEditorForm, editor);
    EXPECT_TRUE(Command(CommandId::mnuEditEnableDelete)->isEnabled());
    EXPECT_TRUE(Command(CommandId::mnuInsertRecord)->isEnabled())
        << "the load offers the insertion of records";

    window_->ClickFileButton("/data/Plugin.esp");
    EXPECT_EQ(editor->CurrentFile, plugin);
    // Marks the shown file, so the unload can be seen to drop the mark.
    plugin->CheckedNodes->Add("GMST", 0);

    auto* tabs = window_->findChild<QTabBar*>(QStringLiteral("EditTab"));
    // Tab 1 is the credits page.
    tabs->setCurrentIndex(1);
    EXPECT_FALSE(editor->Loaded());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(plugin->CheckedNodes.IsHeld()) << "the unload drops the shown file's marks";

    tabs->setCurrentIndex(0);
    EXPECT_EQ(window_->CurrentPage(), editor);
    EXPECT_TRUE(editor->Loaded());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(state_.CurrentEditorForm, editor);
    EXPECT_EQ(editor->ShownFileKey, "/data/Plugin.esp");
    EXPECT_TRUE(messages_.Messages.empty());
}

class SortCommandWithFakePage : public MainWindowTest
{
protected:
    SortCommandWithFakePage()
    {
        // Must be set before Start, which makes the pages.
        hooks_->UseFakePages = true;
        Start();
    }
};

TEST_F(SortCommandWithFakePage, sortSubrecordsGoesToThePageOnceTheSelectionEnablesIt)
{
    QAction* sort = Command(CommandId::mnuEditSortSubrecords);
    EXPECT_FALSE(sort->isEnabled()) << "off until a record is selected";
    // Enabling the command by hand does what a record selection would.
    window_->SetCommandEnabled(CommandId::mnuEditSortSubrecords, true);
    ASSERT_TRUE(sort->isEnabled()) << "a command with work to do";
    sort->trigger();
    EXPECT_EQ(hooks_->LastPage->Calls, std::vector<std::string> { "SortSubrecords" });
}

TEST_F(SortCommandWithFakePage, rawDataGoesToThePageOnceTheSelectionEnablesIt)
{
    QAction* raw = Command(CommandId::mnuEditRawData);
    EXPECT_FALSE(raw->isEnabled()) << "off until a record is selected";
    window_->SetCommandEnabled(CommandId::mnuEditRawData, true);
    ASSERT_TRUE(raw->isEnabled());
    raw->trigger();
    EXPECT_EQ(hooks_->LastPage->Calls, std::vector<std::string> { "EditRaw" });
}

} // namespace
} // namespace sorlent::test
