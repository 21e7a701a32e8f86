// The editor window's file: showing a file in the tree, the commands on the record selected in it, and
// closing the file.
#include "editor/tree/frmLowLevelEdit.h"

#include "app/ApplicationState.h"
#include "controls/frmRawData.h"
#include "controls/frmSortSubrecords.h"
#include "editor/tree/CategoryTreeBuild.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/RecordTreeView.h"
#include "engine/DataFileFormat.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "platform/MessageBoxService.h"
#include "workspace/ShellWorkspace.h"

#include <QSignalBlocker>

namespace sorlent {

namespace {

/// Grey for a category the file holds no record of.
const QColor EmptyCategoryColour(0xA0, 0xA0, 0xA0);

} // namespace

// ---- file display -------------------------------------------------------------------------------------

bool frmLowLevelEdit::Busy() const
{
    return TreeBuilding || form_->FormBuilding();
}

bool frmLowLevelEdit::Showfile()
{
    if (Busy() || !state_.Files)
        return false;

    const auto file = state_.Files->Item(state_.CurrentFileKey);
    // The file shown so far keeps its place; the file shown again goes where its place was set (an insert
    // sets it to the new entry).
    if (file != CurrentFile)
        RememberShownEntry();
    ShownFileKey = state_.CurrentFileKey;
    state_.CurrentFileIsClipboard = file->Clipboard;
    form_->ClearForm(true);
    CloseOpenNodes();
    CurrentFile = file;
    host_->Report(FileShown { CurrentFile->IsSupport });

    BuildTree();
    // An empty file key means the file just shown: the place last seen in it opens again.
    navigation_->GotoRecord(CurrentFile->CurrentCatKey(), CurrentFile->CurrentRecordKey(), std::string(),
        CurrentFile->CurrentSubRecordKey(), true, false, false);
    // A file never seen before, or whose place is gone, starts at its first node: the arrows then have a
    // node to move from.
    const auto& roots = model_->Root().Children;
    if (!SelectedNode() && !roots.empty())
        SelectNode(roots.front().get());
    navigation_->SetNavButtons();
    navigation_->UpdateEditCommands();
    form_->BuildForm(1, false, false, std::string());
    return true;
}

void frmLowLevelEdit::RememberShownEntry()
{
    // However the node was reached (a click, the keys, a search), the file opens at it again.
    const RecordTreeModel::Node* node = SelectedNode();
    if (!CurrentFile || !node)
        return;
    auto entry = model_->KeysOf(*node);
    CurrentFile->SetCurrentEntry(
        std::move(entry.Category), std::move(entry.Record), std::move(entry.Subrecord));
}

void frmLowLevelEdit::Save()
{
    form_->CommitFormEntries();
}

void frmLowLevelEdit::ChangeType()
{
    navigation_->GetSelection();
    if (std::string_view(SelectedRecord).starts_with(FileHeaderType))
        form_->BuildForm(1, true, false, std::string());
}

void frmLowLevelEdit::SortSubrecords()
{
    navigation_->GetSelection();
    if (SelectedRecord.empty() || !CurrentFile)
        return;
    const std::string type = SelectedType;
    const std::string record = SelectedRecord;
    // The dialog packs the record: pending edits of the form go into its subrecords first.
    form_->CommitFormEntries();
    ShowSortSubrecords(state_, CurrentFile->FileName, record, window());
    (void)navigation_->GotoRecord(type, record, std::string(), std::string(), false, true, false);
    // The same record node is selected again, but its subrecords have new positions and keys: a form
    // kept from before would write its edits into the wrong subrecords.
    form_->BuildForm(1, true, false, std::string());
}

void frmLowLevelEdit::EditRaw()
{
    navigation_->GetSelection();
    if (SelectedRecord.empty() || !CurrentFile)
        return;
    EditRawData(SelectedRecord, SelectedSubrecord);
}

void frmLowLevelEdit::EditRawData(const std::string& RecordKey, const std::string& SubRecordKey)
{
    if (!CurrentFile)
        return;
    // Copies: the keys may live in the form entries the clearing drops.
    const std::string record = RecordKey;
    const std::string subrecord = SubRecordKey;
    // The window packs what it shows: pending edits go into the subrecords first, and no form entry is
    // left to write its older values over the bytes edited there.
    form_->ClearForm(true);
    ShowRawData(state_, CurrentFile->FileName, record, subrecord, window());
    try {
        if (subrecord.empty())
            CurrentFile->UnPackRecord(record, false);
        else
            (void)CurrentFile->UnpackSubRecord(record, subrecord);
    } catch (const esError& failure) {
        // The unpacking keeps the record as it was: packed, with the edited bytes, which are saved as
        // they are. The form shows what can still be shown.
        ShowMessage("The edited bytes of " + record + " no longer divide into subrecords; the record is "
                + "kept as raw bytes.\n" + failure.what(),
            MsgButtons::OK, MsgIcon::Warning);
    }
    form_->BuildForm(1, true, false, std::string());
}

void frmLowLevelEdit::FindAll()
{
    if (state_.ShowFindAll)
        state_.ShowFindAll();
}

void frmLowLevelEdit::FindRefs()
{
    navigation_->GetSelection();
    if (!SelectedRecord.empty())
        BrowseReferences(SelectedRecord);
}

void frmLowLevelEdit::BrowseReferences(const std::string& RecordKey)
{
    if (!CurrentFile)
        return;
    const tesRecord& record = CurrentFile->RecordView(RecordKey);
    if (state_.ShowReferences)
        state_.ShowReferences(CurrentFile->FileName, record.ID, record.RecordType);
    host_->SetStatusText();
}

void frmLowLevelEdit::CloseFile()
{
    form_->CommitFormEntries();
    Tree1_->hide();
    CloseOpenNodes();
    form_->ClearForm(true);
    model_->Clear();
    Tree1_->show();

    if (CurrentFile) {
        esHistory& history = *NavHistory;
        for (std::int32_t position = history.Count(); position >= 1; --position) {
            if (history.Item(position)->FileKey == CurrentFile->FileName)
                history.Remove(position);
        }
    }
    navigation_->SetNavButtons();
    CurrentFile = nullptr;
}

void frmLowLevelEdit::CloseOpenNodes()
{
    try {
        if (OpenRecordNode.Set) {
            PackOpenRecord();
            OpenRecordNode.Clear();
        }
        if (LastSelectedNode.Set) {
            // A node that a rebuild removed has no children left in the tree.
            if (RecordTreeModel::Node* node = model_->NodeAt(LastSelectedNode.Index)) {
                const QSignalBlocker quiet(Tree1_);
                model_->RemoveChildren(node);
            }
            LastSelectedNode.Clear();
            // The form is built again for the next selection, even for the same node.
            FormNode.Clear();
        }
    } catch (const esError&) {
        // The housekeeping is best effort: what failed stays as it was, the rest is skipped. Any other
        // failure is a fault for the window's guard to report.
    }
}

// ---- the category tree --------------------------------------------------------------------------------

void frmLowLevelEdit::BuildTree()
{
    Tree1_->hide();
    host_->SetPageTabsEnabled(false);
    TreeBuilding = true;
    const AtScopeEnd finish([this] {
        host_->SetPageTabsEnabled(true);
        Tree1_->show();
        TreeBuilding = false;
    });
    // The tree's own signals stay quiet: a rebuild made by code is no click, expansion or check.
    const QSignalBlocker quiet(Tree1_);

    ReportTreeUnload(model_->NodeCount(), host_->Progress());
    if (!CurrentFile) {
        model_->Clear();
        return;
    }

    std::vector<RecordTreeModel::NodeData> roots;
    for (CategoryNode& category :
        BuildCategoryNodes(*CurrentFile, state_.FormatTemplate.get(), state_.Options.ViewRecordTypes)) {
        RecordTreeModel::NodeData node;
        node.Key = std::move(category.Key);
        node.Text = std::move(category.Text);
        node.Image = std::move(category.Image);
        node.ForeColor = category.HasRecords ? QColor(Qt::black) : EmptyCategoryColour;
        node.Checked = category.Checked;
        roots.push_back(std::move(node));
    }
    model_->ReplaceRoots(std::move(roots), true);
}

} // namespace sorlent
