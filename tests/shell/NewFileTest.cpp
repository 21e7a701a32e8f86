/*
 * Tests the template dialog and the "&New" command. TemplateDialog drives frmSelectTemplate
 * through ModalDriver over a temporary Templates folder and checks what ShowSelectTemplate returns
 * for the listing, the selection, OK, Cancel, Escape and a double-click. NewFileTest builds on
 * OpenFilesTest, copies the shipped templates in, and checks that a new file takes the first free
 * key, is changed but not on disk, becomes the current file and stays off the recent list.
 */
#include "shell/NewFile.h"
#include "shell/OpenFilesFixture.h"
#include "shell/frmSelectTemplate.h"
#include "support/Accessible.h"
#include "support/ModalDriver.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace sorlent::test {
namespace {

// Collects every row's text in list order, so a whole listing can be compared in one check.
QStringList Texts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

class TemplateDialog : public testing::Test
{
protected:
    TemplateDialog() { std::filesystem::create_directory(templates_); }

    TempDir folder_;
    std::filesystem::path templates_ = folder_ / "Templates";
    // ShowSelectTemplate finds its templates in the Templates folder under this state's program
    // folder.
    ApplicationState state_ { folder_.Path() };
};

TEST_F(TemplateDialog, listsEveryTemplateByNameWithoutItsExtension)
{
    for (const char* name : { "Blank Plugin.EST", "a master.est", "xyz" })
        WriteText(folder_, "Templates/" + std::string(name), "");
    std::filesystem::create_directory(templates_ / "folder.EST");
    // A stale dialog key is left in the state; the result below must come from the dialog's
    // choice, not from this value.
    state_.DlgFileKey = "left from before";

    std::string chosen;
    ModalDriver<frmSelectTemplate> driver([](frmSelectTemplate& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstTemplate"));
        // "a master" comes ahead of "Blank Plugin", so the names are ordered without regard to
        // case, and they are shown without their extension.
        EXPECT_EQ(Texts(*list),
            (QStringList { QStringLiteral("a master"), QStringLiteral("Blank Plugin"), QString() }));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Template for New File"));
        EXPECT_EQ(AccessibleName(list), QStringLiteral("Templates"));

        EXPECT_EQ(list->selectedItems().size(), 1) << "the first template stands selected";
        // Clearing the starting selection lets the next OK click test the case of nothing
        // selected.
        list->clearSelection();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        EXPECT_TRUE(dialog.isVisible()) << "OK does nothing while no template is selected";

        // Row 1 is "Blank Plugin" in the sorted list, and the returned name carries the extension
        // back: "Blank Plugin.EST".
        list->setCurrentRow(1);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    // Runs the dialog modally; the driver's callback acts on it once it is shown, and the call
    // returns the chosen file name.
    chosen = ShowSelectTemplate(state_, nullptr);
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(chosen, "Blank Plugin.EST");
}

TEST_F(TemplateDialog, cancelEscapeAndAnEmptyFolderChooseNothing)
{
    // The Templates folder is still empty at this point, so the list has no rows.
    ModalDriver<frmSelectTemplate> cancel([](frmSelectTemplate& dialog) {
        EXPECT_EQ(dialog.findChild<QListWidget*>(QStringLiteral("lstTemplate"))->count(), 0);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_EQ(ShowSelectTemplate(state_, nullptr), "");

    WriteText(folder_, "Templates/Blank Master.EST", "");
    ModalDriver<frmSelectTemplate> escape([](frmSelectTemplate& dialog) {
        dialog.findChild<QListWidget*>(QStringLiteral("lstTemplate"))->setCurrentRow(0);
        // Escape rejects the dialog even with a row selected, so a selection alone chooses
        // nothing.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowSelectTemplate(state_, nullptr), "");
}

TEST_F(TemplateDialog, aDoubleClickOnATemplateChoosesIt)
{
    WriteText(folder_, "Templates/Blank Master.EST", "");
    ModalDriver<frmSelectTemplate> driver([](frmSelectTemplate& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstTemplate"));
        list->setCurrentRow(0);
        // Emits the double-click signal directly with no OK click after it, so the choice can only
        // come from the signal.
        emit list->itemDoubleClicked(list->item(0));
    });
    EXPECT_EQ(ShowSelectTemplate(state_, nullptr), "Blank Master.EST");
}

/// The program with the shipped record templates in its "Templates" folder.
class NewFileTest : public OpenFilesTest
{
protected:
    NewFileTest()
    {
        // Merges the shipped templates into the program folder, creating Templates if needed and
        // replacing files of the same name.
        std::filesystem::copy(std::filesystem::path(SORLENT_SOURCE_DIR) / "data" / "Templates",
            folder_ / "Templates",
            std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    }

    /// "&New" with the template `name` chosen in the dialog.
    void NewFrom(const QString& name)
    {
        // The callback captures name by reference; that is sound because it runs during the modal
        // dialog that the trigger below opens, while NewFrom is still running.
        ModalDriver<frmSelectTemplate> driver([&name](frmSelectTemplate& dialog) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstTemplate"));
            const auto found = list->findItems(name, Qt::MatchExactly);
            // Exactly one exact match is required; otherwise the test records a failure and
            // rejects the dialog, so the command ends without making a file.
            if (found.size() != 1) {
                ADD_FAILURE() << "no template " << name.toStdString();
                dialog.reject();
                return;
            }
            list->setCurrentItem(found.front());
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        Command(CommandId::mnuFileNew)->trigger();
        EXPECT_EQ(driver.Acted(), 1);
    }
};

TEST_F(NewFileTest, aNewFileTakesTheFirstFreeKeyAndIsShownUnsaved)
{
    NewFrom(QStringLiteral("Blank Plugin"));
    // OpenKeys skips the clipboard file, so a single key means exactly one new file.
    ASSERT_EQ(OpenKeys(), std::vector<std::string> { "NewFile" });
    const auto file = files_->Item("NewFile");
    EXPECT_EQ(file->FileTitle, "NewFile");
    EXPECT_EQ(file->SaveFileName, "NewFile");
    EXPECT_FALSE(file->FileExists);
    // Changed but not FileExists: the file has never been written, so saving it has to ask for a
    // name.
    EXPECT_TRUE(file->Changed());
    EXPECT_FALSE(file->IsSupport);
    EXPECT_FALSE(file->Clipboard);
    EXPECT_EQ(state_.CurrentFileKey, "NewFile");
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("NewFile - Morrowind Sorlent Editor 0.91 beta"));
    // The template's header appears as the one TES3 record in the editor's tree.
    EXPECT_EQ(Editor().TreeModel().Find("TES3")->Data.Text, "~File Header  (1)");

    NewFrom(QStringLiteral("Blank Master"));
    // The second file gets NewFile001 because NewFile is still open.
    EXPECT_EQ(OpenKeys(), (std::vector<std::string> { "NewFile", "NewFile001" }));
    EXPECT_EQ(state_.CurrentFileKey, "NewFile001");
    EXPECT_TRUE(RecentFilesMenu::Of(*window_).List().Entries().empty()) << "new files are not recent files";
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(NewFileTest, noTemplateChosenMakesNoFile)
{
    ModalDriver<frmSelectTemplate> driver([](frmSelectTemplate& dialog) { dialog.reject(); });
    Command(CommandId::mnuFileNew)->trigger();
    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_TRUE(OpenKeys().empty());
    // With no file made, the current file stays the clipboard file.
    EXPECT_EQ(state_.CurrentFileKey, "<Clipboard>");
}

} // namespace
} // namespace sorlent::test
