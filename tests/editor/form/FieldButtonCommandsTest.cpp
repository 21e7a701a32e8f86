/*
 * Tests the commands behind the form's field buttons: file lookup, ID lookup and go-to, parent
 * lookup and go-to, text editing and preview. The fixture builds a data folder on disk and
 * replaces each dialog with a lambda that records what it was asked and returns an answer the test
 * has set. It then hands FieldButtonCommands the state, window, controller and pane, and routes
 * the pane's button handler to Run. Tests either call Run with a button and a row position, or
 * click the drawn buttons so the pane's handler is exercised too.
 */
#include "FieldRowsFixture.h"

#include "editor/form/FieldBoxes.h"
#include "editor/form/FieldButtonCommands.h"

#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

namespace fs = std::filesystem;

/// The form's template with two reference rules and two file fields: a model below "Meshes" and any
/// file of the data folder.
std::string ButtonTemplate()
{
    // Gives FNAM's Name a reference rule over SPEL and NPC_. Under the file lookup section it adds
    // Model, limited to the Meshes folder with a .nif filter, and Any, whose folder "." is the
    // data folder itself.
    return FieldTemplate("NPC_.FNAM.Name = SPEL,NPC_\n",
        "[@FILELOOKUP]\nNPC_.MODL.Model = Meshes,NetImmerse Models (*.nif)|*.nif\n"
        "NPC_.MODL.Any = .,All (*.*)|*.*\n");
}

/// The fields' buttons at work, with dialogs that answer as a test says and note what they were asked.
class FieldButtonCommandsTest : public FieldRowsTest
{
protected:
    FieldButtonCommandsTest()
        : FieldRowsTest(ButtonTemplate())
    {
        // The data folder sits below the test's folder_, so folder_ itself is outside it.
        state_.DataFilesPath = folder_ / "Data Files";
        for (const char* folder : { "meshes/a", "meshes/c", "textures" })
            fs::create_directories(state_.DataFilesPath / folder);
        // Real files are written so the chosen paths exist on disk.
        for (const char* file : { "meshes/c/d.nif", "textures/t.dds" })
            std::ofstream(state_.DataFilesPath / file) << "x";

        FieldButtonDialogs dialogs;
        // An empty chosenFile_ plays the dialog's cancel.
        dialogs.ChooseFile = [this](const FileChoice& choice) {
            choices_.push_back(choice);
            return chosenFile_;
        };
        // An empty chosenId_ stands for nothing chosen, and the command then leaves the entry
        // alone.
        dialogs.LookupId = [this](const esLLFormEntry&, const std::string&, const std::string& current) {
            asked_.push_back("id " + current);
            return chosenId_;
        };
        // Returning the record's present parent acts as a cancel.
        dialogs.LookupParent = [this](const std::string&, const std::string& recordKey) {
            asked_.push_back("parent " + recordKey);
            return chosenParent_;
        };
        // Only the text's length is noted, so a 32001-character text gives a short record. Without
        // editedText_ the text comes back unchanged, which is the editor's cancel.
        dialogs.EditText = [this](const esLLFormEntry&, const std::string& text) {
            asked_.push_back("edit " + std::to_string(text.size()));
            return editedText_ ? *editedText_ : text;
        };
        dialogs.PreviewHtml = [this](std::string_view text, std::string_view background) {
            asked_.push_back("preview " + std::string(text) + " on " + std::string(background));
        };
        // commands_ is an optional so it can be built in the constructor body once the dialogs are
        // filled in. The handler below captures this and calls through commands_, so it relies on
        // the fixture outliving the pane's button use.
        commands_.emplace(state_, *window_, *controller_, *pane_, std::move(dialogs));
        pane_->SetFieldButtonHandler(
            [this](FieldButton button, std::int32_t position) { commands_->Run(button, position); });
    }

    /// Opens a master of the shown file from the data folder, holding spells named `ids`.
    void OpenMaster(const std::vector<const char*>& ids)
    {
        DataFileBuilder builder;
        builder.Header();
        for (const char* id : ids)
            builder.Record("SPEL").SubZ("NAME", id);
        // The master gets the same template and is loaded from a file built in the data folder. It
        // is then listed as a master of the shown file and added to the open files under its
        // FileName. That name becomes masterKey_, which appears in the expected navigation calls.
        auto master = std::make_shared<esfile>();
        master->FormatTemplate = state_.FormatTemplate;
        LoadBuilt(*master, builder, state_.DataFilesPath / "Master.esm");
        window_->CurrentFile->esMasterFiles->Add("MASTER.ESM", 0);
        EXPECT_NE(files_->Add(master->FileName, master), nullptr);
        masterKey_ = master->FileName;
    }

    std::optional<FieldButtonCommands> commands_;
    std::vector<FileChoice> choices_;
    std::optional<fs::path> chosenFile_;
    std::string chosenId_;
    std::string chosenParent_;
    std::optional<std::string> editedText_;
    std::vector<std::string> asked_;
    std::string masterKey_;
};

TEST_F(FieldButtonCommandsTest, aFileIsChosenBelowItsFolderAndStoredRelativeToIt)
{
    // The stored value a\b.nif is relative to Meshes, so the dialog should open in meshes/a with
    // b.nif as its file name.
    auto& model = Field(FileNameRow, std::string("a\\b.nif"), "Model", "MODL");
    pane_->DrawForm(false);
    const fs::path meshes = state_.DataFilesPath / "meshes";

    // The template spells the folder "Meshes"; the disk "meshes": they are the same folder.
    chosenFile_ = meshes / "c" / "d.nif";
    // Position 1 is the first and only field row drawn.
    commands_->Run(FieldButton::FileLookup, 1);
    ASSERT_EQ(choices_.size(), 1U);
    EXPECT_EQ(choices_[0].Folder, meshes / "a");
    EXPECT_EQ(choices_[0].FileName, "b.nif");
    EXPECT_EQ(choices_[0].FilterText, "NetImmerse Models (*.nif)");
    EXPECT_EQ(choices_[0].Extensions, (std::vector<std::string> { "nif" }));
    // The chosen meshes/c/d.nif is stored relative to the folder and with backslashes, giving
    // c\d.nif.
    EXPECT_EQ(std::get<std::string>(model.Data), "c\\d.nif");
    EXPECT_EQ(At<FieldTextBox>("txtFileLookupEntry", 1)->text(), "c\\d.nif");
    EXPECT_TRUE(model.Changed);

    // Outside the folder: the message, and the field stays.
    model.Changed = false;
    chosenFile_ = state_.DataFilesPath / "textures" / "t.dds";
    commands_->Run(FieldButton::FileLookup, 1);
    // meshes / "" gives the folder with a trailing separator, as the message shows it.
    EXPECT_EQ(messages_.Texts(),
        (std::vector<std::string> { "This type of entry may only refer to a file in the directory '"
            + (meshes / "").string() + "' or one of its subdirectories." }));
    EXPECT_EQ(std::get<std::string>(model.Data), "c\\d.nif");
    EXPECT_FALSE(model.Changed);

    // Cancel changes nothing and says nothing.
    chosenFile_.reset();
    commands_->Run(FieldButton::FileLookup, 1);
    // Still one message: the count includes the earlier refusal, and the cancel added none.
    EXPECT_EQ(messages_.Messages.size(), 1U);
    EXPECT_FALSE(model.Changed);
}

TEST_F(FieldButtonCommandsTest, theDataFolderItselfTakesAnyFileBelowIt)
{
    // An empty Any field has no folder of its own to start in, so the dialog starts at the data
    // folder. The *.* filter yields no extension list.
    auto& any = Field(FileNameRow, std::string(), "Any", "MODL");
    pane_->DrawForm(false);
    chosenFile_ = state_.DataFilesPath / "textures" / "t.dds";
    commands_->Run(FieldButton::FileLookup, 1);
    EXPECT_EQ(choices_.at(0).Folder, state_.DataFilesPath);
    EXPECT_TRUE(choices_.at(0).Extensions.empty()) << "every file";
    EXPECT_EQ(std::get<std::string>(any.Data), "textures\\t.dds");

    // folder_ is the data folder's parent, so a file directly in it lies outside.
    chosenFile_ = folder_ / "Form.esp";
    commands_->Run(FieldButton::FileLookup, 1);
    EXPECT_EQ(messages_.Messages.size(), 1U) << "the data folder's own parent is outside";
    EXPECT_EQ(std::get<std::string>(any.Data), "textures\\t.dds");
}

TEST_F(FieldButtonCommandsTest, goingToAnIdPrefersTheShownFileAndSwitchesToAMasterOnlyForItsOwn)
{
    OpenMaster({ "vivec", "mark" });
    struct Case
    {
        const char* Property;
        const char* Subrecord;
        const char* Id;
        std::vector<std::string> Calls;
    };
    // Name follows the SPEL,NPC_ rule, while SpellID looks only for spells. A spell found only in
    // the master carries masterKey_ in the navigation call, and an unknown ID makes no call at
    // all.
    const Case cases[] = {
        // Spells come first, but the shown file's person wins over the master's spell.
        { "Name", "FNAM", "vivec", { "GotoRecord NPC_|NPC_4|||history" } },
        { "SpellID", "NPCS", "fireball", { "GotoRecord SPEL|SPEL1|||history" } },
        { "SpellID", "NPCS", "mark", { "GotoRecord SPEL|SPEL2|" + masterKey_ + "||history" } },
        { "SpellID", "NPCS", "nobody", {} },
    };
    for (const Case& c : cases) {
        // Clearing the entries each round keeps the new field at position 1.
        controller_->FormEntries.clear();
        navigation_->Calls.clear();
        Field(ReferenceRow, std::string(c.Id), c.Property, c.Subrecord);
        pane_->DrawForm(false);
        // Marked view is switched on before each run so that every case, found or not, must switch
        // it off.
        window_->CurrentFile->SetShowMarked(true);
        commands_->Run(FieldButton::TextLookupGoto, 1);
        EXPECT_EQ(navigation_->Calls, c.Calls) << c.Id;
        EXPECT_FALSE(window_->CurrentFile->ShowMarked()) << "the marked view ends, found or not";
    }
}

TEST_F(FieldButtonCommandsTest, whileNavigationIsLockedOnlyTheGoToButtonsRest)
{
    // Gives NPC_3 the parent NPC_4. The reference field takes position 1 and the parent field
    // position 2.
    window_->CurrentFile->SetParentRecord("NPC_3", "NPC_4");
    Field(ReferenceRow, std::string("fireball"));
    Field(ParentReferenceRow, std::int16_t { 0 });
    pane_->DrawForm(false);
    window_->NavigationLocked = true;
    commands_->Run(FieldButton::TextLookupGoto, 1);
    commands_->Run(FieldButton::ParentLookupGoto, 2);
    EXPECT_TRUE(navigation_->Calls.empty());
    commands_->Run(FieldButton::TextLookup, 1);
    commands_->Run(FieldButton::ParentLookup, 2);
    // The parent dialog is handed the key of the record being edited, NPC_3, not its present
    // parent.
    EXPECT_EQ(asked_, (std::vector<std::string> { "id fireball", "parent NPC_3" }));

    // Once unlocked, the same parent go-to navigates to NPC_4.
    window_->NavigationLocked = false;
    commands_->Run(FieldButton::ParentLookupGoto, 2);
    EXPECT_EQ(navigation_->Calls, (std::vector<std::string> { "GotoRecord NPC_|NPC_4|||history" }));
}

TEST_F(FieldButtonCommandsTest, theChosenIdGoesIntoTheBoxAndIsStored)
{
    auto& entry = Field(ReferenceRow, std::string("nobody"));
    pane_->DrawForm(false);
    // The go-to starts disabled because no record has the ID nobody. It turns on once frostbite, a
    // known spell ID, is chosen.
    EXPECT_FALSE(At("cmdTextLookupGoto", 1)->isEnabled());
    chosenId_ = "frostbite";
    // Clicking the drawn button goes through the pane's handler. processEvents lets any posted
    // events run before the checks.
    At<QPushButton>("cmdTextLookup", 1)->click();
    QApplication::processEvents();
    EXPECT_EQ(asked_, (std::vector<std::string> { "id nobody" }));
    EXPECT_EQ(At<FieldTextBox>("txtTextLookupEntry", 1)->text(), "frostbite");
    EXPECT_EQ(std::get<std::string>(entry.Data), "frostbite");
    EXPECT_TRUE(entry.Changed);
    EXPECT_TRUE(At("cmdTextLookupGoto", 1)->isEnabled()) << "the chosen ID names a record";

    // Nothing chosen: nothing changes.
    chosenId_.clear();
    entry.Changed = false;
    commands_->Run(FieldButton::TextLookup, 1);
    EXPECT_FALSE(entry.Changed);
}

TEST_F(FieldButtonCommandsTest, aNewParentFlagsTheFileAndACancelDoesNot)
{
    window_->CurrentFile->SetParentRecord("NPC_3", "NPC_4");
    Field(ParentReferenceRow, std::int16_t { 0 });
    pane_->DrawForm(false);
    chosenParent_ = "NPC_4"; // a cancel gives the present parent
    commands_->Run(FieldButton::ParentLookup, 1);
    EXPECT_FALSE(window_->CurrentFile->Changed());
    // SPEL1 is a new parent, so the file is flagged, and the box shows that record's ID rather
    // than its key.
    chosenParent_ = "SPEL1";
    commands_->Run(FieldButton::ParentLookup, 1);
    EXPECT_TRUE(window_->CurrentFile->Changed());
    EXPECT_EQ(At<FieldTextBox>("txtParentLookupEntry", 1)->text(), "fireball");
    EXPECT_EQ(window_->CurrentFile->RecordView("NPC_3").ParentRecord.view(), "SPEL1");
}

TEST_F(FieldButtonCommandsTest, aTextTooLongForTheBoxIsEditedWholeAndCommitted)
{
    // 32001 characters with IDEntry off makes a text the box draws disabled, so the editor button
    // is the only way to change it.
    auto& entry = Field(TextRow, std::string(32001, 'x'), "Name", "FNAM");
    entry.IDEntry = false;
    pane_->DrawForm(false);
    editedText_ = std::string(40, 'y');
    commands_->Run(FieldButton::TextEdit, 1);
    EXPECT_EQ(asked_, (std::vector<std::string> { "edit 32001" })) << "the editor gets the whole text";
    auto* box = At<FieldTextBox>("txtTextEntry", 1);
    EXPECT_EQ(box->text(), QString(40, QLatin1Char('y')));
    EXPECT_FALSE(box->isEnabled()) << "the box keeps its state";
    EXPECT_TRUE(entry.Changed);
    // Committing writes the entry, which clears its Changed flag and leaves the file flagged.
    controller_->CommitFormEntries();
    EXPECT_FALSE(entry.Changed) << "written";
    EXPECT_EQ(std::get<std::string>(entry.Data), std::string(40, 'y'));
    EXPECT_TRUE(window_->CurrentFile->Changed());
}

TEST_F(FieldButtonCommandsTest, theEditorAndThePreviewWorkOnTheTextAsTyped)
{
    auto& entry = Field(TextRow, std::string("Fargoth"), "Name", "FNAM");
    pane_->DrawForm(false);
    // The window must be active for the typed keys to reach the box.
    area_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area_));
    auto* box = At<FieldTextBox>("txtTextEntry", 1);
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("!"));
    // The preview is given the box's text including the typed "!", drawn on Paper.bmp.
    At<QPushButton>("cmdTextPreview", 1)->click();
    QApplication::processEvents();
    EXPECT_EQ(asked_, (std::vector<std::string> { "preview Fargoth! on Paper.bmp" }));

    // The editor's cancel gives the text back unchanged: no edit.
    entry.Changed = false;
    // With no editedText_ the editor returns the text unchanged, and an unchanged result is not an
    // edit.
    commands_->Run(FieldButton::TextEdit, 1);
    EXPECT_FALSE(entry.Changed);
    editedText_ = "Fargoth the Elder";
    commands_->Run(FieldButton::TextEdit, 1);
    EXPECT_EQ(box->text(), "Fargoth the Elder");
    EXPECT_EQ(std::get<std::string>(entry.Data), "Fargoth the Elder");
}

TEST_F(FieldButtonCommandsTest, aDoubleClickOnTheGoToEditorAndPreviewButtonsActsOnce)
{
    Field(TextRow, std::string("Fargoth"), "Name", "FNAM");
    Field(ReferenceRow, std::string("fireball"));
    pane_->DrawForm(false);
    // Each button gets a click followed by a double-click. The expected results allow exactly one
    // action per button: "edit 7" for the seven letters of Fargoth, one preview and one navigation
    // to SPEL1.
    for (const char* name : { "cmdTextEntry", "cmdTextPreview", "cmdTextLookupGoto" }) {
        auto* button = Rows()->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_EQ(asked_, (std::vector<std::string> { "edit 7", "preview Fargoth on Paper.bmp" }));
    EXPECT_EQ(navigation_->Calls, (std::vector<std::string> { "GotoRecord SPEL|SPEL1|||history" }));
}

} // namespace
} // namespace sorlent::test
