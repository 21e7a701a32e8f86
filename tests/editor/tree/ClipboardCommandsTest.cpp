/*
 * Tests the editor window's clipboard commands: delete, cut and copy of the selection or of the
 * marked entries, paste, and clearing the clipboard. A RecordingEngine stands in for the
 * ClipboardEngine. Each mark, copy or delete is logged into Calls, together with whether the
 * window was locked and in an edit at that moment, and is then passed to the real engine so the
 * files really change. The fixture reads plug-ins A and B and the clipboard with ClipboardTemplate
 * in one workspace, with safe editing off. Each test selects tree nodes or ticks marks, runs a
 * window or Commands() entry point, then checks the logged call order, each file's records, the
 * changed and marked flags, the selection, the form calls, and that the lock count is back to
 * zero.
 */
#include "editor/tree/ClipboardCommands.h"

#include "controls/frmMergeOptions.h"
#include "editor/form/RecordFormController.h"
#include "editor/tree/BrowsingFixture.h"
#include "editor/tree/NodeAppearance.h"
#include "engine/FieldCodec.h"
#include "engine/TemplateStore.h"
#include "support/ModalDriver.h"
#include "support/RecordLines.h"

#include <QPushButton>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorlent::test {
namespace {

using Lines = std::vector<std::string>;

/// A header, people whose ID is their NAME and books whose ID is their NAME; only one header per file.
const char* const ClipboardTemplate = R"([TES3]
@Unique = True
[TES3.HEDR]
@Requirement = 2
@Unique = True
Version = SINGLE,4
FileType = LONG,4
Author = STRING,32
Description = STRING,256
NumRecords = LONG,4
[NPC_]
PropID = NAME:ID
[NPC_.NAME]
@Requirement = 2
ID = STRING,0
[NPC_.FNAM]
Name = STRING,0
[BOOK]
PropID = NAME:ID
[BOOK.NAME]
@Requirement = 2
ID = STRING,0
[BOOK.TEXT]
Text = STRING,0
)";

/// TES30 "A file", NPC_1 fargoth, NPC_2 vivec, BOOK3 bk_a.
DataFileBuilder PluginA()
{
    DataFileBuilder builder;
    builder.Header(0, "", "A file");
    // The NPC_ records carry an FNAM after NAME, which gives the second child that the subrecord
    // tests act on.
    builder.Record("NPC_").SubZ("NAME", "fargoth").SubZ("FNAM", "Fargoth");
    builder.Record("NPC_").SubZ("NAME", "vivec").SubZ("FNAM", "Vivec");
    builder.Record("BOOK").SubZ("NAME", "bk_a").SubZ("TEXT", "hello");
    return builder;
}

/// TES30 "B file", BOOK1 bk_b.
DataFileBuilder PluginB()
{
    DataFileBuilder builder;
    builder.Header(0, "", "B file");
    builder.Record("BOOK").SubZ("NAME", "bk_b");
    return builder;
}

/// What a clipboard can hold after a copy saved as a data file: TES30 "clip", NPC_1 jiub, BOOK2 bk_b with
/// a text.
DataFileBuilder ClipboardContents()
{
    DataFileBuilder builder;
    builder.Header(0, "", "clip");
    builder.Record("NPC_").SubZ("NAME", "jiub").SubZ("FNAM", "Jiub");
    builder.Record("BOOK").SubZ("NAME", "bk_b").SubZ("TEXT", "more");
    return builder;
}

// A key starting with "<", such as "<Clipboard>", is kept as it is; a path is cut down to its file
// name so that log lines read "A.esp".
std::string FileNameOf(const std::string& key)
{
    return key.starts_with("<") ? key : std::filesystem::path(key).filename().string();
}

/// The plug-ins A and B and the clipboard, read with ClipboardTemplate, in the editor window with its own
/// navigation and clipboard commands; safe editing is off. The calls that mark, copy and delete are noted
/// in Calls as "MarkForCopy NPC_1.FNAM", "CopyMarked A.esp><Clipboard>" and so on.
class ClipboardCommandsTest : public BrowsingTest
{
protected:
    // Every override logs first and then calls the base engine, except CopyMarked. CopyMarked logs
    // after the base call, so its line shows DestFileKey, a reference the call receives, as the
    // call left it.
    class RecordingEngine final : public ClipboardEngine
    {
    public:
        explicit RecordingEngine(ClipboardCommandsTest& test)
            : test_(test)
        { }

        void MarkForCopy(esfile& file, const std::string& RecordKey, const std::string& SubRecordKey) override
        {
            Note("MarkForCopy " + MarkKey(RecordKey, SubRecordKey));
            ClipboardEngine::MarkForCopy(file, RecordKey, SubRecordKey);
        }
        void MarkAsDeleted(
            esfile& file, const std::string& RecordKey, const std::string& SubRecordKey) override
        {
            Note("MarkAsDeleted " + MarkKey(RecordKey, SubRecordKey));
            ClipboardEngine::MarkAsDeleted(file, RecordKey, SubRecordKey);
        }
        void DeleteMarked(esfile& file, ProgressCallback* progress) override
        {
            Note("DeleteMarked " + FileNameOf(file.FileName));
            ClipboardEngine::DeleteMarked(file, progress);
        }
        void CopyMarked(ShellWorkspace& files, const std::string& SourceFileKey, std::string& DestFileKey,
            ProgressCallback* progress, bool ReplaceClipboard, bool& MergeRecords,
            const std::string& DestRecordKey, PasteMergeTypes PasteMergeType) override
        {
            // Runs before the real copy, so a test can act while a copy is underway, as the
            // delete-key test does.
            if (test_.DuringCopy)
                test_.DuringCopy();
            ClipboardEngine::CopyMarked(files, SourceFileKey, DestFileKey, progress, ReplaceClipboard,
                MergeRecords, DestRecordKey, PasteMergeType);
            Note("CopyMarked " + FileNameOf(SourceFileKey) + ">" + FileNameOf(DestFileKey)
                + (ReplaceClipboard ? " replacing" : "")
                + (DestRecordKey.empty() ? "" : " into " + DestRecordKey) + " type "
                + std::to_string(PasteMergeType));
        }

    private:
        void Note(std::string call)
        {
            test_.Calls.push_back(std::move(call));
            // Each logged call also stores whether an edit was in progress with the main form
            // locked; the tests expect true for every call.
            test_.LockedDuringCalls.push_back(
                test_.window_->EditInProgress && test_.state_.MainFormLockCount > 0);
        }

        ClipboardCommandsTest& test_;
    };

    // The Indices folder is created first because every file's IndexFolder points into it. The
    // clipboard is the workspace item "<Clipboard>", which is also set as the state's clipboard
    // file.
    ClipboardCommandsTest()
    {
        std::filesystem::create_directories(folder_ / "Indices");
        files_->SetConfig(template_);
        clip_ = files_->Item("<Clipboard>");
        clip_->FormatTemplate = template_;
        clip_->IndexFolder = folder_ / "Indices";
        state_.ClipboardFile = clip_;
        // With safe editing off, the actions reach the engine rather than the scan wizard; delete
        // is enabled so that delete and cut are allowed.
        state_.Options.EnableSafeEdit = false;
        state_.Options.EnableDelete = true;
        // The window's own clipboard commands are replaced by ones driven by the recording engine.
        window_->SetClipboardCommands(
            std::make_unique<ClipboardCommands>(*window_, std::make_unique<RecordingEngine>(*this)));
        // A is loaded before B. Its records get the keys NPC_1, NPC_2 and BOOK3 that the tests
        // use, and B's book is BOOK1.
        a_ = Load("A.esp", PluginA());
        b_ = Load("B.esp", PluginB());
    }

    // Builds the plug-in into the folder, then adds it to the workspace under its FileName and
    // fails the test if the add returns null.
    std::shared_ptr<esfile> Load(const std::string& name, const DataFileBuilder& builder)
    {
        auto file = std::make_shared<esfile>();
        file->FormatTemplate = template_;
        file->FileTitle = name;
        file->IndexFolder = folder_ / "Indices";
        LoadBuilt(*file, builder, folder_ / name);
        EXPECT_NE(files_->Add(file->FileName, file), nullptr);
        return file;
    }

    /// Fills the clipboard with ClipboardContents.
    void FillClipboard()
    {
        // The clipboard's name is set back to "<Clipboard>" after loading from Clip.esp, so its
        // log lines read the same as before the fill.
        LoadBuilt(*clip_, ClipboardContents(), folder_ / "Clip.esp");
        clip_->FileName = "<Clipboard>";
    }

    /// Shows `file` and clicks the nodes `path` names, top down.
    void Select(const esfile& file, const Lines& path)
    {
        // Clicks each key of the path in turn, then asserts that the last one is selected; an
        // empty path expects no selection.
        ASSERT_TRUE(Show(file.FileName));
        for (const auto& key : path)
            Click(key);
        ASSERT_EQ(SelectedKey(), path.empty() ? "" : path.back());
    }

    [[nodiscard]] ClipboardCommands& Commands() const
    {
        // The cast relies on the window still holding the ClipboardCommands installed in the
        // constructor.
        return static_cast<ClipboardCommands&>(window_->ClipboardCommands());
    }

    static Lines Contents(const esfile& file) { return RecordLines(file); }

    /// The subrecord types of a record, in order.
    static Lines SubrecordTypes(esfile& file, const std::string& recordKey)
    {
        // The record is unpacked before its SubRecords list is read.
        file.UnPackRecord(recordKey, false);
        Lines types;
        for (const auto& subRecord : *file.Record(recordKey).SubRecords)
            types.emplace_back(subRecord->SubRecordType.view());
        return types;
    }

    /// A text field of the record's first subrecord of type `type`.
    static std::string Text(
        esfile& file, const std::string& recordKey, const std::string& type, const std::string& property)
    {
        file.UnPackRecord(recordKey, false);
        for (const auto& subRecord : *file.Record(recordKey).SubRecords) {
            if (subRecord->SubRecordType.view() != type)
                continue;
            // Only the first subrecord of the type is read, and it is unpacked before its
            // properties are touched.
            EXPECT_TRUE(file.UnpackSubRecord(recordKey, std::string(subRecord->Key.view())));
            return ValueText(subRecord->Properties()->Item(property)->Data);
        }
        // When the type is absent, a readable "no TYPE" is returned, so a comparison fails with a
        // clear value.
        return "no " + type;
    }

    /// The record key of the file's record of type `type` with the ID `id`; empty when there is none.
    static std::string KeyOf(const esfile& file, const std::string& type, const std::string& id)
    {
        // Returns the first match. An empty `id` matches a record without an ID, such as the
        // header or a copied subrecord that lacks its NAME.
        for (std::int32_t index = 0; index <= file.RecordCount; ++index) {
            const auto& record = file.RecordView(index);
            if (record.RecordType == type && record.ID == id)
                return record.Key;
        }
        return {};
    }

    /// The record form itself in place of the recording one.
    RecordFormController& InstallRecordForm()
    {
        // Wires a real RecordFormController to the window's shown file, tree, selection and form
        // node, with no progress, so that a field edit left pending in the form can reach a copy.
        auto form = std::make_unique<RecordFormController>(state_,
            RecordFormContext { .ShownFile = &window_->CurrentFile,
                .Tree = &window_->TreeModel(),
                .Progress = [] { return nullptr; },
                .SelectedNode = [this] { return window_->SelectedNode(); },
                .FormNode = &window_->FormNode,
                .BuildSuppressed = [this] { return window_->FormBuildSuppressed; },
                .BuildEnded = [] {} });
        RecordFormController& controller = *form;
        window_->SetRecordForm(std::move(form));
        return controller;
    }

    /// The texts of the progress lines the main window showed.
    [[nodiscard]] Lines ProgressTexts() const
    {
        Lines texts;
        // Progress calls without action text are skipped, leaving only the lines that were shown.
        for (const auto& call : host_->Calls.Calls)
            if (!call.Action.empty())
                texts.push_back(call.Action);
        return texts;
    }

    // Parsed once per test and shared by the workspace, the clipboard and every loaded file.
    std::shared_ptr<Config> template_ = TemplateFromText(ClipboardTemplate);
    std::shared_ptr<esfile> clip_;
    std::shared_ptr<esfile> a_;
    std::shared_ptr<esfile> b_;
    Lines Calls;
    // One entry per entry of Calls, in the same order.
    std::vector<bool> LockedDuringCalls;
    /// Runs as a copy starts, where the copy's progress reports let events in.
    std::function<void()> DuringCopy;
};

// ---- delete, cut and copy of the selection --------------------------------------------------------------

struct ActionCase
{
    const char* Name;
    EditAction Action;
    // The engine calls expected, in order, as RecordingEngine logs them.
    Lines Calls;
    Lines Left; ///< A's records afterwards
    Lines Clipboard;
    bool Rebuilt; ///< the tree was built again, which leaves the category selected
};

// Lets gtest name each parameter row by its Name.
void PrintTo(const ActionCase& row, std::ostream* out)
{
    *out << row.Name;
}

class SelectionActions : public ClipboardCommandsTest, public testing::WithParamInterface<ActionCase>
{ };

// Record lines read "TYPE:ID", in the file's order.
const Lines EveryoneInA { "NPC_:fargoth", "NPC_:vivec", "BOOK:bk_a" };
const Lines AWithoutFargoth { "NPC_:vivec", "BOOK:bk_a" };

TEST_P(SelectionActions, marksCopiesAndDeletesInThisOrderAndFlagsTheFileOnlyWhenSomethingWent)
{
    const ActionCase& row = GetParam();
    Select(*a_, { "NPC_", "NPC_1" });
    // Clears the changed flag, so Changed() afterwards reflects only the action.
    a_->MarkSaved();
    // Baselines, so that only what the action adds is compared.
    const int forcedBuilds = form_->ForcedBuilds;
    const int statusTexts = host_->StatusTexts;

    window_->CopyCutDelete(row.Action);

    EXPECT_EQ(Calls, row.Calls);
    EXPECT_EQ(LockedDuringCalls, std::vector<bool>(row.Calls.size(), true));
    EXPECT_EQ(Contents(*a_), row.Left);
    EXPECT_EQ(Contents(*clip_), row.Clipboard);
    // A copy leaves the source unchanged; a delete or cut flags it.
    EXPECT_EQ(a_->Changed(), row.Action != EditCopy);
    // A delete or cut builds the tree again, leaving the category NPC_ selected and forcing
    // exactly one form build; a copy keeps NPC_1 selected.
    EXPECT_EQ(SelectedKey(), row.Rebuilt ? "NPC_" : "NPC_1");
    EXPECT_EQ(form_->ForcedBuilds, forcedBuilds + (row.Rebuilt ? 1 : 0));
    EXPECT_FALSE(window_->EditInProgress);
    EXPECT_EQ(state_.MainFormLockCount, 0);
    // Every action sets the status text exactly once.
    EXPECT_EQ(host_->StatusTexts, statusTexts + 1);
}

// A cut marks for copy and for deletion, copies to the clipboard and only then deletes from A; a
// delete never touches the clipboard.
INSTANTIATE_TEST_SUITE_P(Table, SelectionActions,
    testing::Values(ActionCase { "delete", EditDelete, { "MarkAsDeleted NPC_1", "DeleteMarked A.esp" },
                        AWithoutFargoth, {}, true },
        ActionCase { "cut", EditCut,
            { "MarkForCopy NPC_1", "MarkAsDeleted NPC_1", "CopyMarked A.esp><Clipboard> type 0",
                "DeleteMarked A.esp" },
            AWithoutFargoth, { "NPC_:fargoth" }, true },
        ActionCase { "copy", EditCopy, { "MarkForCopy NPC_1", "CopyMarked A.esp><Clipboard> type 0" },
            EveryoneInA, { "NPC_:fargoth" }, false }));

TEST_F(ClipboardCommandsTest, aCopyOfASubrecordTakesOnlyItAndRebuildsNothing)
{
    Select(*a_, { "NPC_", "NPC_1" });
    // The second child of NPC_1 is its FNAM subrecord, after NAME.
    const std::string name = ChildKeys("NPC_1").at(1);
    Click(name);
    const int formCalls = static_cast<int>(form_->Calls.size());

    window_->CopyCutDelete(EditCopy);

    EXPECT_EQ(Calls, (Lines { "MarkForCopy NPC_1." + name, "CopyMarked A.esp><Clipboard> type 0" }));
    // The copied FNAM becomes a clipboard record of its own, with an empty ID because NAME was not
    // copied.
    const std::string copied = KeyOf(*clip_, "NPC_", "");
    ASSERT_FALSE(copied.empty()) << "the copy is a record of its own, without the NAME that gives an ID";
    EXPECT_EQ(SubrecordTypes(*clip_, copied), Lines { "FNAM" });
    EXPECT_EQ(SubrecordTypes(*a_, "NPC_1"), (Lines { "NAME", "FNAM" }));
    EXPECT_EQ(SelectedKey(), name);
    EXPECT_EQ(ChildKeys("NPC_1").size(), 2U) << "the tree was not built again";
    // The one form call is the commit of pending edits before the copy.
    EXPECT_EQ(form_->Calls.size(), static_cast<std::size_t>(formCalls + 1)) << "only the commit";
    EXPECT_FALSE(a_->Changed());
}

TEST_F(ClipboardCommandsTest, aRecordThatOutlivesADeleteOrCutIsSelectedAgainWithItsFormBuilt)
{
    // The wizard does nothing, so the safe-edit case below removes nothing.
    state_.ShowScanRelatives = [](EditAction, bool, const std::string&, const std::string&,
                                   const std::string&, const std::string&) {
        // The user cancels the wizard: nothing goes.
    };
    const struct
    {
        const char* Name;
        EditAction Action;
        bool SafeEdit;
        const char* Category;
        const char* Record;
        bool OfItsSubrecord; ///< the second subrecord is selected and acted on, else the record
    } cases[] = {
        { "delete of a subrecord", EditDelete, false, "NPC_", "NPC_1", true },
        { "cut of a subrecord", EditCut, false, "NPC_", "NPC_2", true },
        { "cancelled wizard", EditDelete, true, "BOOK", "BOOK3", false },
    };
    // In every case the record is selected again afterwards and its form is force-built, as
    // "1|force||".
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        state_.Options.EnableSafeEdit = each.SafeEdit;
        Select(*a_, { each.Category, each.Record });
        if (each.OfItsSubrecord)
            Click(ChildKeys(each.Record).at(1));

        window_->CopyCutDelete(each.Action);

        EXPECT_EQ(SelectedKey(), each.Record);
        ASSERT_FALSE(form_->Builds.empty());
        EXPECT_EQ(form_->Builds.back(), "1|force||");
        if (each.OfItsSubrecord) {
            // In the subrecord cases only the second subrecord went, and the record remains with
            // its NAME.
            EXPECT_EQ(SubrecordTypes(*a_, each.Record), Lines { "NAME" });
        }
    }
}

TEST_F(ClipboardCommandsTest, aRefusedConfirmationChangesNothingAndStillUnlocks)
{
    state_.Options.ConfirmDelete = true;
    state_.Options.ConfirmCut = true;
    Select(*a_, { "NPC_", "NPC_1" });
    // Each refused question must leave A untouched and release both the lock and the edit flag.
    for (const auto& [action, question] : { std::pair { EditDelete, "Delete marked Records?" },
             std::pair { EditCut, "Cut marked Records?" } }) {
        a_->MarkSaved();
        messages_.Messages.clear();
        // The next question is answered No.
        messages_.Answers = { MsgAnswer::No };
        window_->CopyCutDelete(action);
        EXPECT_EQ(messages_.Texts(), Lines { question });
        EXPECT_EQ(messages_.Messages.at(0).Buttons, MsgButtons::YesNo);
        EXPECT_TRUE(Calls.empty()) << question;
        EXPECT_EQ(Contents(*a_), EveryoneInA) << question;
        EXPECT_FALSE(a_->Changed()) << question;
        EXPECT_EQ(state_.MainFormLockCount, 0);
        EXPECT_FALSE(window_->EditInProgress);
    }

    messages_.Messages.clear();
    window_->CopyCutDelete(EditCopy);
    // Even with both confirmations on, a copy shows no message.
    EXPECT_TRUE(messages_.Messages.empty()) << "a copy is never asked about";
}

struct ConfirmCase
{
    const char* Name;
    EditAction Action;
    bool ConfirmDelete;
    bool ConfirmCut;
    const char* Question; ///< none when the action asks nothing
};

void PrintTo(const ConfirmCase& row, std::ostream* out)
{
    *out << row.Name;
}

class ConfirmOptions : public ClipboardCommandsTest, public testing::WithParamInterface<ConfirmCase>
{ };

// Each action asks only under its own option; the other option has no effect on it.
TEST_P(ConfirmOptions, eachActionAsksUnderItsOwnOptionOnly)
{
    const ConfirmCase& row = GetParam();
    state_.Options.ConfirmDelete = row.ConfirmDelete;
    state_.Options.ConfirmCut = row.ConfirmCut;
    messages_.Answers = { MsgAnswer::Yes };
    Select(*a_, { "NPC_", "NPC_1" });

    window_->CopyCutDelete(row.Action);

    EXPECT_EQ(messages_.Texts(), row.Question ? Lines { row.Question } : Lines {});
    // Whether asked and answered Yes or not asked, fargoth is removed in every row.
    EXPECT_EQ(Contents(*a_), AWithoutFargoth) << "asked and answered Yes, or not asked, it went ahead";
}

INSTANTIATE_TEST_SUITE_P(Table, ConfirmOptions,
    testing::Values(
        ConfirmCase { "delete confirming deletes", EditDelete, true, false, "Delete marked Records?" },
        ConfirmCase { "delete confirming cuts", EditDelete, false, true, nullptr },
        ConfirmCase { "cut confirming cuts", EditCut, false, true, "Cut marked Records?" },
        ConfirmCase { "cut confirming deletes", EditCut, true, false, nullptr }));

TEST_F(ClipboardCommandsTest, safeEditingHandsTheSelectionToTheWizardAndDoesNothingElse)
{
    state_.Options.EnableSafeEdit = true;
    state_.Options.ConfirmDelete = true;
    state_.Options.ConfirmCut = true;
    Lines wizard;
    // Logs each hand-off as the operation number, whether it was of the marks, the file name, the
    // record, the subrecord and the type.
    state_.ShowScanRelatives
        = [&](EditAction operation, bool marked, const std::string& file, const std::string& record,
              const std::string& subrecord, const std::string& type) {
              wizard.push_back(std::to_string(operation) + (marked ? " marked " : " ") + FileNameOf(file)
                  + " " + record + " " + subrecord + " " + type);
          };
    Select(*a_, { "NPC_", "NPC_1" });
    const std::string name = ChildKeys("NPC_1").at(1);
    Click(name);

    // Delete, cut and copy run in that order on the same subrecord.
    for (const EditAction action : { EditDelete, EditCut, EditCopy }) {
        window_->CopyCutDelete(action);
        // The tree is built again after a delete or cut: the subrecord is chosen again for the next one.
        if (SelectedKey() != name) {
            Click("NPC_1");
            Click(name);
        }
    }
    // The operations print as 0, 1 and 2 for delete, cut and copy, each unmarked and naming the
    // selected subrecord of NPC_1 and its type NPC_.
    EXPECT_EQ(wizard,
        (Lines { "0 A.esp NPC_1 " + name + " NPC_", "1 A.esp NPC_1 " + name + " NPC_",
            "2 A.esp NPC_1 " + name + " NPC_" }));
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(messages_.Messages.empty()) << "the wizard shows what goes; the window asks nothing";
    EXPECT_EQ(Contents(*a_), EveryoneInA);
    EXPECT_FALSE(a_->Changed()) << "what the wizard does is flagged by the work it does";
}

TEST_F(ClipboardCommandsTest, aRecordAFormButtonNamesIsTakenEvenWhileEntriesAreMarked)
{
    // Ticking BOOK leaves marks in A that the explicit target below must pass over.
    Select(*a_, { "BOOK" });
    Tick("BOOK", true);
    ASSERT_TRUE(a_->Marked());

    // The record key given by the form button overrides the marks: only NPC_2 goes.
    Commands().CopyCutDelete(EditDelete, "NPC_2", "");
    EXPECT_EQ(Calls, (Lines { "MarkAsDeleted NPC_2", "DeleteMarked A.esp" }));
    EXPECT_EQ(Contents(*a_), (Lines { "NPC_:fargoth", "BOOK:bk_a" }));
    EXPECT_TRUE(a_->Marked()) << "the marks were not the target";
}

TEST_F(ClipboardCommandsTest, aCopyReplacesTheClipboardsContentsOnlyWhenTheOptionSaysSo)
{
    ASSERT_TRUE(Show(a_->FileName));
    // Without replace, the second copy is added after the first: vivec, then fargoth.
    for (const bool replace : { false, true }) {
        clip_->ClearRecords(nullptr);
        state_.Options.ReplaceClipboard = replace;
        Commands().CopyCutDelete(EditCopy, "NPC_2", "");
        Commands().CopyCutDelete(EditCopy, "NPC_1", "");
        const Lines expected = replace ? Lines { "NPC_:fargoth" } : Lines { "NPC_:vivec", "NPC_:fargoth" };
        EXPECT_EQ(Contents(*clip_), expected) << "replace " << replace;
    }
}

TEST_F(ClipboardCommandsTest, aPendingFieldEditIsInTheCopy)
{
    // Two routes to a copy: the selection, and CutCopyDeleteMarked with remove off and copy on.
    const auto copies = std::to_array<std::pair<const char*, std::function<void()>>>({
        { "the selection", [this] { window_->CopyCutDelete(EditCopy); } },
        { "the marked entries", [this] { Commands().CutCopyDeleteMarked(false, true); } },
    });
    for (const auto& [what, copy] : copies) {
        RecordFormController& form = InstallRecordForm();
        Select(*a_, { "NPC_", "NPC_1" });
        // Only the marked route ticks NPC_1, so the selection route copies the selection and not
        // the marks.
        Tick("NPC_1", std::string_view(what) == "the marked entries");
        // The Name field is changed in the form without a commit, so the copy itself must commit
        // the edit first.
        form.BuildForm(1, true, false, {});
        const auto entry = std::find_if(form.FormEntries.begin(), form.FormEntries.end(),
            [](const auto& each) { return each->PropertyName == "Name"; });
        ASSERT_NE(entry, form.FormEntries.end());
        (*entry)->Data = std::string("Fargoth the Edited");
        (*entry)->Changed = true;
        form.FormChanged = true;

        // Replacing the clipboard leaves only this run's copy for KeyOf to find.
        state_.Options.ReplaceClipboard = true;
        copy();

        EXPECT_EQ(Text(*clip_, KeyOf(*clip_, "NPC_", "fargoth"), "FNAM", "Name"), "Fargoth the Edited")
            << what;
    }
}

// ---- the marked entries -----------------------------------------------------------------------------------

struct MarkedCase
{
    const char* Name;
    EditAction Action;
    Lines Calls;
    Lines Left; ///< A's records afterwards
    Lines Clipboard;
};

void PrintTo(const MarkedCase& row, std::ostream* out)
{
    *out << row.Name;
}

class MarkedActions : public ClipboardCommandsTest, public testing::WithParamInterface<MarkedCase>
{ };

TEST_P(MarkedActions, markEachEntryForDeletionBeforeCopyingThenCopyAndDeleteOnce)
{
    const MarkedCase& row = GetParam();
    Select(*a_, { "NPC_", "NPC_1" });
    // The child key of NPC_1's FNAM subrecord, ticked with BOOK and NPC_2.
    const std::string name = ChildKeys("NPC_1").at(1);
    Tick("BOOK", true);
    Tick("NPC_2", true);
    Tick(name, true);
    a_->MarkSaved();
    // Host progress calls are cleared so that only the action's progress lines remain.
    host_->Calls.Calls.clear();

    window_->CopyCutDelete(row.Action);

    // The rows spell the subrecord as "FNAM"; those last four characters are swapped for the child
    // key that the tree gave.
    Lines calls = row.Calls;
    for (auto& call : calls)
        if (call.ends_with(".FNAM"))
            call.replace(call.size() - 4, 4, name);
    EXPECT_EQ(Calls, calls);
    EXPECT_EQ(LockedDuringCalls, std::vector<bool>(calls.size(), true));
    Lines progress = ProgressTexts();
    // Only the first three progress lines are compared.
    progress.resize(std::min<std::size_t>(progress.size(), 3));
    EXPECT_EQ(progress,
        (Lines { "Marking Record BOOK bk_a", "Marking Record NPC_ vivec",
            "Cutting SubRecord NPC_/" + name + " fargoth" }));
    EXPECT_EQ(Contents(*a_), row.Left);
    EXPECT_EQ(Contents(*clip_), row.Clipboard);
    const bool removed = row.Action != EditCopy;
    EXPECT_EQ(a_->Changed(), removed);
    // A delete or cut drops every mark in the file and the tree, while a copy keeps them.
    EXPECT_EQ(a_->Marked(), !removed);
    EXPECT_EQ(a_->CheckedNodes->Count() == 0, removed);
    EXPECT_EQ(Checked("BOOK"), !removed) << "the tree's ticks follow the marks";
    EXPECT_EQ(state_.MainFormLockCount, 0);
    EXPECT_FALSE(window_->EditInProgress);
}

// Per entry, a cut marks for deletion before marking for copy, then copies once and deletes once.
// The copied FNAM reaches the clipboard as an ID-less NPC_ record.
INSTANTIATE_TEST_SUITE_P(Table, MarkedActions,
    testing::Values(MarkedCase { "delete", EditDelete,
                        { "MarkAsDeleted BOOK3", "MarkAsDeleted NPC_2", "MarkAsDeleted NPC_1.FNAM",
                            "DeleteMarked A.esp" },
                        { "NPC_:fargoth" }, {} },
        MarkedCase { "cut", EditCut,
            { "MarkAsDeleted BOOK3", "MarkForCopy BOOK3", "MarkAsDeleted NPC_2", "MarkForCopy NPC_2",
                "MarkAsDeleted NPC_1.FNAM", "MarkForCopy NPC_1.FNAM", "CopyMarked A.esp><Clipboard> type 0",
                "DeleteMarked A.esp" },
            { "NPC_:fargoth" }, { "NPC_:", "NPC_:vivec", "BOOK:bk_a" } },
        MarkedCase { "copy", EditCopy,
            { "MarkForCopy BOOK3", "MarkForCopy NPC_2", "MarkForCopy NPC_1.FNAM",
                "CopyMarked A.esp><Clipboard> type 0" },
            EveryoneInA, { "NPC_:", "NPC_:vivec", "BOOK:bk_a" } }));

TEST_F(ClipboardCommandsTest, aMarkedRecordIsCopiedWholeEvenWithItsListedSubrecordsMarked)
{
    Select(*a_, { "NPC_", "NPC_1" });
    Tick("NPC_1", true);
    // Ticking a record also ticks its two listed subrecords, giving three marks.
    ASSERT_EQ(a_->CheckedNodes->Count(), 3) << "the record and its two listed subrecords";

    Commands().CutCopyDeleteMarked(false, true);

    // Only the record is marked for copy, and it arrives whole with NAME and FNAM.
    EXPECT_EQ(Calls, (Lines { "MarkForCopy NPC_1", "CopyMarked A.esp><Clipboard> type 0" }));
    EXPECT_EQ(SubrecordTypes(*clip_, KeyOf(*clip_, "NPC_", "fargoth")), (Lines { "NAME", "FNAM" }));
}

// With only subrecords marked no record goes, and the file itself keeps the marks of the subrecords that
// went: the delete or cut of the marks drops every mark, so that the next delete takes the selection.
TEST_F(ClipboardCommandsTest, aDeleteOrCutOfMarkedSubrecordsAloneLeavesNoMarkBehind)
{
    for (const auto& [action, record] :
        { std::pair { EditDelete, "NPC_1" }, std::pair { EditCut, "NPC_2" } }) {
        SCOPED_TRACE(record);
        Select(*a_, { "NPC_", record });
        const std::string name = ChildKeys(record).at(1);
        Tick(name, true);
        ASSERT_TRUE(a_->Marked());

        window_->CopyCutDelete(action);

        EXPECT_EQ(SubrecordTypes(*a_, record), Lines { "NAME" });
        EXPECT_EQ(a_->CheckedNodes->Count(), 0);
        EXPECT_FALSE(a_->Marked());
    }
    // With no marks left, a delete takes the selection, BOOK3.
    Select(*a_, { "BOOK", "BOOK3" });
    Calls.clear();
    window_->CopyCutDelete(EditDelete);
    EXPECT_EQ(Calls, (Lines { "MarkAsDeleted BOOK3", "DeleteMarked A.esp" }));
    EXPECT_EQ(Contents(*a_), (Lines { "NPC_:fargoth", "NPC_:vivec" }));
}

TEST_F(ClipboardCommandsTest, aCopyOfTheMarksKeepsTheClipboardUnlessTheOptionReplacesIt)
{
    for (const bool replace : { false, true }) {
        clip_->ClearRecords(nullptr);
        state_.Options.ReplaceClipboard = replace;
        Select(*a_, { "NPC_" });
        // Copies NPC_2 by an explicit key before the marked BOOK is copied.
        Commands().CopyCutDelete(EditCopy, "NPC_2", "");
        Tick("BOOK", true);
        window_->CopyCutDelete(EditCopy);
        // Unticks BOOK so the next round starts with no marks.
        Tick("BOOK", false);
        const Lines expected = replace ? Lines { "BOOK:bk_a" } : Lines { "NPC_:vivec", "BOOK:bk_a" };
        EXPECT_EQ(Contents(*clip_), expected) << "replace " << replace;
    }
}

TEST_F(ClipboardCommandsTest, safeEditingHandsTheMarksToTheWizardAndDoesNothingElse)
{
    state_.Options.EnableSafeEdit = true;
    Lines wizard;
    state_.ShowScanRelatives
        = [&](EditAction operation, bool marked, const std::string& file, const std::string& record,
              const std::string& subrecord, const std::string& type) {
              wizard.push_back(std::to_string(operation) + (marked ? " marked " : " ") + FileNameOf(file)
                  + "|" + record + "|" + subrecord + "|" + type);
          };
    Select(*a_, { "NPC_" });
    Tick("BOOK", true);
    // Delete, cut and copy of the marks print as 0, 1 and 2, marked, with an empty record,
    // subrecord and type.
    for (const auto& [remove, copy] :
        { std::pair { true, false }, std::pair { true, true }, std::pair { false, true } })
        Commands().CutCopyDeleteMarked(remove, copy);
    EXPECT_EQ(wizard, (Lines { "0 marked A.esp|||", "1 marked A.esp|||", "2 marked A.esp|||" }));
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Contents(*a_), EveryoneInA);
    EXPECT_TRUE(a_->Marked());
}

// ---- paste --------------------------------------------------------------------------------------------

struct PasteCase
{
    const char* Name;
    // Clipboard node keys ticked before the paste.
    Lines ClipboardMarks;
    bool Merge;
    bool Into;
    // Empty when no button names a record.
    std::string Destination; ///< the record a form button names
    const char* MergeButton; ///< the merge dialog's button pressed; none when it is not shown
    Lines Calls;
    Lines InB; ///< B's records afterwards
    Lines BookOfB; ///< the subrecords of B's book
    const char* Description = "B file"; ///< of B's header afterwards
};

void PrintTo(const PasteCase& row, std::ostream* out)
{
    *out << row.Name;
}

class Pastes : public ClipboardCommandsTest, public testing::WithParamInterface<PasteCase>
{ };

const Lines BookWithText { "NAME", "TEXT" };

TEST_P(Pastes, markTheClipboardAndCopyItIntoTheShownFileOrOneOfItsRecords)
{
    const PasteCase& row = GetParam();
    FillClipboard();
    for (const auto& mark : row.ClipboardMarks)
        (void)clip_->CheckedNodes->Add(mark, EditNone);
    Select(*b_, { "BOOK", "BOOK1" });
    b_->MarkSaved();
    form_->Calls.clear();

    // The driver exists only when the row names a button, which it presses when frmMergeOptions
    // opens.
    std::optional<ModalDriver<frmMergeOptions>> driver;
    if (row.MergeButton)
        driver.emplace([&](frmMergeOptions& dialog) {
            dialog.findChild<QPushButton*>(QString::fromLatin1(row.MergeButton))->click();
        });
    Commands().Paste(row.Merge, row.Into, row.Destination);

    EXPECT_EQ(Calls, row.Calls);
    EXPECT_EQ(Contents(*b_), row.InB);
    EXPECT_EQ(SubrecordTypes(*b_, "BOOK1"), row.BookOfB);
    EXPECT_EQ(Text(*b_, KeyOf(*b_, "TES3", ""), "HEDR", "Description"), row.Description);
    // A row without calls is a cancel: B must stay unflagged and get no commit.
    const bool cancelled = row.Calls.empty();
    EXPECT_EQ(b_->Changed(), !cancelled);
    EXPECT_EQ(form_->Calls.empty(), cancelled) << "no commit after a cancel";
    if (!cancelled) {
        EXPECT_EQ(SelectedKey(), "BOOK1") << "the selection is shown again";
    }
}

// Without marks, everything but the header is pasted. A marked header replaces B's, so B's
// description reads "clip", and with BOOK2 unmarked B's book keeps only NAME. A cancelled merge
// copies nothing.
INSTANTIATE_TEST_SUITE_P(Table, Pastes,
    testing::Values(PasteCase { "withoutMarksEverythingButTheHeader", {}, false, false, "", nullptr,
                        { "MarkForCopy NPC_1", "MarkForCopy BOOK2", "CopyMarked <Clipboard>>B.esp type 1" },
                        { "BOOK:bk_b", "NPC_:jiub" }, BookWithText },
        PasteCase { "aMarkedCategory", { "BOOK" }, false, false, "", nullptr,
            { "MarkForCopy BOOK2", "CopyMarked <Clipboard>>B.esp type 1" }, { "BOOK:bk_b" }, BookWithText },
        PasteCase { "aMarkedHeaderIsPasted", { "TES30", "NPC_1" }, false, false, "", nullptr,
            { "MarkForCopy TES30", "MarkForCopy NPC_1", "CopyMarked <Clipboard>>B.esp type 1" },
            { "BOOK:bk_b", "NPC_:jiub" }, { "NAME" }, "clip" },
        PasteCase { "aMarkedSubrecord", { "BOOK2.TEXT" }, false, false, "", nullptr,
            { "MarkForCopy BOOK2.TEXT", "CopyMarked <Clipboard>>B.esp type 1" }, { "BOOK:bk_b" },
            BookWithText },
        PasteCase { "intoTheSelectedRecord", {}, true, true, "", "cmdOK",
            { "MarkForCopy NPC_1", "MarkForCopy BOOK2", "CopyMarked <Clipboard>>B.esp into BOOK1 type 0" },
            { "BOOK:bk_b" }, BookWithText },
        PasteCase { "intoTheRecordAFormButtonNames", { "BOOK2" }, true, true, "BOOK1", "cmdOK",
            { "MarkForCopy BOOK2", "CopyMarked <Clipboard>>B.esp into BOOK1 type 0" }, { "BOOK:bk_b" },
            BookWithText },
        PasteCase { "aCancelledMerge", {}, true, false, "", "cmdCancel", {}, { "BOOK:bk_b" }, { "NAME" } }));

TEST_F(ClipboardCommandsTest, pasteMergeAddsTheClipboardRecordsSubrecordsToTheRecordWithItsID)
{
    // C's book has its own text and record flags, which the clipboard's book lacks; jiub is not in C.
    DataFileBuilder builder;
    builder.Header(0, "", "C file");
    // C's book carries record flags and its own TEXT, against which merge and replace are
    // compared.
    builder.Record("BOOK", 0x400).SubZ("NAME", "bk_b").SubZ("TEXT", "mine");
    const auto c = Load("C.esp", builder);
    FillClipboard();
    Select(*c, { "BOOK", "BOOK1" });
    ModalDriver<frmMergeOptions> driver(
        [](frmMergeOptions& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); });

    Commands().Paste(true, false, {});

    EXPECT_EQ(driver.Acted(), 1);
    EXPECT_EQ(Contents(*c), (Lines { "BOOK:bk_b", "NPC_:jiub" }));
    // The merge appends the clipboard's TEXT after C's own, so C's text and flags stay first and
    // unchanged.
    EXPECT_EQ(SubrecordTypes(*c, "BOOK1"), (Lines { "NAME", "TEXT", "TEXT" }));
    EXPECT_EQ(Text(*c, "BOOK1", "TEXT", "Text"), "mine");
    EXPECT_EQ(c->RecordView("BOOK1").Flags, 0x400);
    EXPECT_EQ(SubrecordTypes(*c, KeyOf(*c, "NPC_", "jiub")), (Lines { "NAME", "FNAM" }));
    EXPECT_TRUE(c->Changed());

    // Replace, by contrast, puts the clipboard's book in the place of C's.
    Select(*c, { "BOOK", "BOOK1" });
    // Replace, without merge, on the same book.
    Commands().Paste(false, false, {});
    EXPECT_EQ(SubrecordTypes(*c, "BOOK1"), (Lines { "NAME", "TEXT" }));
    EXPECT_EQ(Text(*c, "BOOK1", "TEXT", "Text"), "more");
    EXPECT_EQ(c->RecordView("BOOK1").Flags, 0);
}

TEST_F(ClipboardCommandsTest, copyingFromOneFileAndPastingIntoAnotherFlagsOnlyTheDestination)
{
    Select(*a_, { "NPC_", "NPC_1" });
    a_->MarkSaved();
    window_->CopyCutDelete(EditCopy);
    Select(*b_, { "BOOK", "BOOK1" });
    b_->MarkSaved();

    window_->Paste(false, false);

    // fargoth, copied from A, is added after B's book.
    EXPECT_EQ(Contents(*b_), (Lines { "BOOK:bk_b", "NPC_:fargoth" }));
    EXPECT_FALSE(a_->Changed()) << "copying out of a file leaves nothing to save in it";
    EXPECT_TRUE(b_->Changed());
}

TEST_F(ClipboardCommandsTest, aDeleteKeyPressedWhilePastingDeletesNothing)
{
    FillClipboard();
    Select(*b_, { "BOOK", "BOOK1" });
    // The delete command is enabled and unconfirmed, so only the lock can stop the key.
    host_->Commands[CommandId::mnuEditDelete] = true;
    state_.Options.ConfirmDelete = false;
    int lockedDuringCopy = -1;
    // Presses Delete on the tree while the copy runs, and records the lock count at that moment.
    DuringCopy = [this, &lockedDuringCopy] {
        lockedDuringCopy = state_.MainFormLockCount;
        (void)window_->Tree1_KeyDown(Qt::Key_Delete);
    };

    window_->Paste(false, false);

    EXPECT_EQ(Contents(*b_), (Lines { "BOOK:bk_b", "NPC_:jiub" })) << "B's own book stays where it was";
    EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "DeleteMarked B.esp"), 0);
    // The paste holds one lock during the copy and releases it afterwards.
    EXPECT_EQ(lockedDuringCopy, 1) << "the main window is locked while the paste copies";
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

// ---- clearing -------------------------------------------------------------------------------------------

TEST_F(ClipboardCommandsTest, clearingTheShownClipboardEmptiesItsTreeAndDropsItsMarks)
{
    FillClipboard();
    // A second clipboard file, which clearing must empty along with the first, while A stays as it
    // is.
    auto second = files_->Add("<Clipboard1>");
    second->Clipboard = true;
    LoadBuilt(*second, PluginB(), folder_ / "Second.esp");
    Select(*clip_, { "NPC_" });
    Tick("NPC_", true);
    // Counts the root categories that show a record count.
    const auto counted = [this] {
        const Lines texts = RootTexts();
        return std::count_if(texts.begin(), texts.end(),
            [](const std::string& text) { return text.find("  (") != std::string::npos; });
    };
    ASSERT_EQ(counted(), 3) << "header, people and books";

    window_->ClearClipboard();

    EXPECT_EQ(Contents(*clip_), Lines {});
    EXPECT_EQ(Contents(*second), Lines {});
    EXPECT_EQ(Contents(*a_), EveryoneInA);
    EXPECT_EQ(counted(), 0) << "no category holds a record";
    EXPECT_FALSE(clip_->Marked());
    EXPECT_EQ(clip_->CheckedNodes->Count(), 0);
    // The form is cleared last.
    EXPECT_EQ(form_->Calls.back(), "ClearForm");

    Select(*b_, { "BOOK", "BOOK1" });
    window_->Paste(false, false);
    EXPECT_EQ(Contents(*b_), Lines { "BOOK:bk_b" }) << "an empty clipboard pastes nothing";
    EXPECT_FALSE(b_->Changed());
}

TEST_F(ClipboardCommandsTest, aDeleteOfTheMarksPassesOverAMarkOfARecordTheFileNoLongerHolds)
{
    Select(*a_, { "NPC_", "NPC_1" });
    Tick("NPC_2", true);
    (void)a_->CheckedNodes->Add("NPC_9", EditNone); // left by a record that is gone
    Click("BOOK");
    Tick("BOOK3", true);
    a_->MarkSaved();

    window_->CopyCutDelete(EditDelete);

    EXPECT_EQ(Contents(*a_), Lines { "NPC_:fargoth" });
    EXPECT_TRUE(messages_.Messages.empty()) << messages_.Messages.front().Text;
    EXPECT_EQ(a_->CheckedNodes->Count(), 0);
    EXPECT_FALSE(a_->Marked());
    EXPECT_TRUE(a_->Changed());
    EXPECT_EQ(state_.MainFormLockCount, 0);
}

} // namespace
} // namespace sorlent::test
