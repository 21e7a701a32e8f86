/*
 * Tests the Change File Type dialog opened by the main window's menu handler, on files opened
 * through the SavingTest fixture. Each case writes a data file whose header stores a given type
 * code, opens it and marks it saved. A modal driver then records which option buttons were set
 * when the dialog came up and acts on it. The checks cover the option shown, the type after OK,
 * Cancel or Escape, whether the file becomes changed, where the keyboard focus starts, files
 * without a header, and rebuilding the record form of the selected header.
 */
#include "shell/frmChangeFileType.h"
#include "editor/tree/EditorWindowFixture.h"
#include "shell/SavingFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace sorlent::test {
namespace {

// The object names of the four option buttons, in the order Checked reports them.
const char* const Options[] = { "optMaster", "optPlugin", "optSave", "optUnknown" };

/// The option buttons that are set.
std::vector<std::string> Checked(const QDialog& dialog)
{
    // Names are collected in Options order, so a dialog with one option set gives a vector of one
    // name.
    std::vector<std::string> checked;
    for (const char* name : Options) {
        if (dialog.findChild<QRadioButton*>(QString::fromLatin1(name))->isChecked())
            checked.emplace_back(name);
    }
    return checked;
}

class ChangeFileTypeTest : public SavingTest
{
protected:
    /// Opens a file whose header stores `typeCode` and runs the command, acting on the dialog with `act`.
    /// Returns the option buttons set when the dialog came up.
    std::vector<std::string> ChangeType(std::int32_t typeCode, const std::function<void(QDialog&)>& act)
    {
        // The file name includes the code, so each case writes its own file.
        file_ = OpenChanged(DataFile(dataFiles_ / ("Type" + std::to_string(typeCode) + ".esp"), typeCode));
        // Marking the file saved here means Changed later reflects only what the dialog did.
        file_->MarkSaved();
        std::vector<std::string> shown;
        ModalDriver<frmChangeFileType> driver([&](frmChangeFileType& dialog) {
            shown = Checked(dialog);
            act(dialog);
        });
        // The handler runs the dialog modally; the driver's lambda acts while it is open, and
        // Acted checks that it opened exactly once.
        window_->mnuFileChangeType_Click();
        EXPECT_EQ(driver.Acted(), 1);
        return shown;
    }

    static std::function<void(QDialog&)> Choose(const char* option)
    {
        // The option pointer is captured by value; the string literals it is given outlive the
        // returned function.
        return [option](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        };
    }

    // The file opened by the last ChangeType call, for the checks that follow.
    std::shared_ptr<esfile> file_;
};

TEST_F(ChangeFileTypeTest, theDialogShowsTheFilesTypeAndOkWritesAnotherOneAndMarksTheFile)
{
    const struct
    {
        std::int32_t StoredCode;
        const char* Shown;
        const char* Chosen;
        std::int32_t TypeAfter;
        bool Changed;
    } cases[] = {
        { 1, "optMaster", "optPlugin", esfile::FileTypePlugin, true },
        { 0, "optPlugin", "optSave", esfile::FileTypeSavedGame, true },
        { 32, "optSave", "optMaster", esfile::FileTypeMaster, true },
        { 0, "optPlugin", "optPlugin", esfile::FileTypePlugin, false },
        // Other bits of the type byte stay while the type is kept.
        { 5, "optMaster", "optMaster", esfile::FileTypeMaster, false },
        { 2, "optUnknown", "optUnknown", -1, false },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.StoredCode) + " to " + each.Chosen);
        EXPECT_EQ(ChangeType(each.StoredCode, Choose(each.Chosen)), std::vector<std::string> { each.Shown });
        EXPECT_EQ(file_->FileType(), each.TypeAfter);
        EXPECT_EQ(file_->Changed(), each.Changed);
        // A file the dialog did not change must save back to the same bytes it was read from.
        if (!each.Changed) {
            // Nothing was written: saving gives back the same bytes.
            const auto path = file_->SaveFileName;
            const Bytes before = ReadWholeFile(path);
            ASSERT_TRUE(file_->Save({}, {}, false, nullptr));
            EXPECT_EQ(ReadWholeFile(path), before);
        }
        // Each case removes its file so the next case's file is the one the menu acts on.
        files_->Remove(file_->FileName);
    }
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(ChangeFileTypeTest, theFocusStartsOnTheFilesTypeAndTheArrowKeysChooseFromThere)
{
    const struct
    {
        std::int32_t StoredCode;
        // Arrow keys move between options in the order master, plugin, saved game: Down from
        // plugin (code 0) gives saved game, Up from saved game (32) gives plugin, and Down from
        // master (1) gives plugin.
        Qt::Key Key;
        std::int32_t TypeAfter;
    } cases[] = {
        { 0, Qt::Key_Down, esfile::FileTypeSavedGame },
        { 32, Qt::Key_Up, esfile::FileTypePlugin },
        { 1, Qt::Key_Down, esfile::FileTypePlugin },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.StoredCode);
        ChangeType(each.StoredCode, [&each](QDialog& dialog) {
            // The dialog must be the active window for focusWidget to report the focus inside it.
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            auto* focus = qobject_cast<QRadioButton*>(QApplication::focusWidget());
            EXPECT_TRUE(focus && focus->isChecked()) << "the focus starts on the option of the file's type";
            if (focus)
                QTest::keyClick(focus, each.Key);
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        EXPECT_EQ(file_->FileType(), each.TypeAfter);
        files_->Remove(file_->FileName);
    }
}

TEST_F(ChangeFileTypeTest, cancelAndEscapeChangeNothing)
{
    // Both ways of leaving pick saved game first, so the test shows that the pick is dropped.
    for (const auto& leave : std::vector<std::function<void(QDialog&)>> {
             [](QDialog& dialog) {
                 dialog.findChild<QRadioButton*>(QStringLiteral("optSave"))->setChecked(true);
                 dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
             },
             [](QDialog& dialog) {
                 dialog.findChild<QRadioButton*>(QStringLiteral("optSave"))->setChecked(true);
                 QTest::keyClick(&dialog, Qt::Key_Escape);
             } }) {
        ChangeType(1, leave);
        EXPECT_EQ(file_->FileType(), esfile::FileTypeMaster);
        EXPECT_FALSE(file_->Changed());
        files_->Remove(file_->FileName);
    }
}

TEST_F(ChangeFileTypeTest, aFileWithoutAHeaderShowsIndeterminateAndGetsNoHeaderFromOk)
{
    // A new file has no header, so it shows type -1 and the unknown option.
    const auto file = NewChanged("NewFile");
    file->MarkSaved();
    std::vector<std::string> shown;
    ModalDriver<frmChangeFileType> driver([&](frmChangeFileType& dialog) {
        shown = Checked(dialog);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    window_->mnuFileChangeType_Click();
    EXPECT_EQ(shown, std::vector<std::string> { "optUnknown" });
    EXPECT_EQ(file->FileType(), -1);
    EXPECT_FALSE(file->Changed());
    // OK adds no header record: the count equals that of a newly built esfile.
    EXPECT_EQ(file->RecordCount, esfile().RecordCount);
}

TEST_F(ChangeFileTypeTest, theEditorWindowBuildsTheFormOfTheSelectedHeaderAgain)
{
    // The reference is taken before ownership moves to the editor, so the test can still read the
    // recorded calls.
    auto form = std::make_unique<RecordingForm>();
    RecordingForm& recorded = *form;
    Editor().SetRecordForm(std::move(form));
    const auto file = OpenChanged(DataFile(dataFiles_ / "Header.esp"));

    for (const auto& [type, record, rebuilt] :
        { std::tuple { "TES3", "TES30", true }, std::tuple { "GMST", "GMST1", false } }) {
        SCOPED_TRACE(record);
        ASSERT_TRUE(Editor().Navigation().GotoRecord(type, record, "", "", true, false, false));
        recorded.Calls.clear();
        ModalDriver<frmChangeFileType> driver(Choose("optSave"));
        window_->mnuFileChangeType_Click();
        EXPECT_EQ(driver.Acted(), 1);
        // Selecting the TES3 header record must give exactly one BuildForm 1 call, and the GMST
        // record none.
        EXPECT_EQ(recorded.Calls,
            rebuilt ? std::vector<std::string> { "BuildForm 1" } : std::vector<std::string> {});
    }
    // The last choice was optSave, so the file ends as a saved game.
    EXPECT_EQ(file->FileType(), esfile::FileTypeSavedGame);
}

class ChangeFileTypeWithFakePage : public MainWindowTest
{
protected:
    ChangeFileTypeWithFakePage()
    {
        // Fake pages must be chosen before Start builds the window.
        hooks_->UseFakePages = true;
        Start();
    }
};

TEST_F(ChangeFileTypeWithFakePage, thePageShowsTheChangeWhateverTheDialogDid)
{
    ModalDriver<frmChangeFileType> driver([](frmChangeFileType& dialog) { dialog.reject(); });
    window_->mnuFileChangeType_Click();
    EXPECT_EQ(driver.Acted(), 1);
    // The command acts on the clipboard file, and the page records ChangeType even though the
    // dialog was rejected.
    EXPECT_EQ(state_.DlgFileKey, std::string(ClipboardKey));
    EXPECT_EQ(hooks_->LastPage->Calls, std::vector<std::string> { "ChangeType" });
}

} // namespace
} // namespace sorlent::test
