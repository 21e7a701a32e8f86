#include "editor/tree/TreeNavigation.h"

#include "app/ApplicationState.h"
#include "app/MainFormLockGuard.h"
#include "app/ShellText.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "platform/ScopedFlag.h"

#include <algorithm>

namespace sorlent {

TreeNavigation::TreeNavigation(frmLowLevelEdit& window)
    : window_(window)
{ }

// ---- going to an entry --------------------------------------------------------------------------------

bool TreeNavigation::GotoRecord(const std::string& RecordType, const std::string& RecordKey,
    const std::string& FileKey, const std::string& SubRecordKey, bool addtohistory, bool ForceNewNavigate,
    bool bNoSetFocus)
{
    // A GotoRecord started meanwhile (the file display's, when this one switches files) leaves the
    // selection to this one.
    if (window_.GotoInProgress)
        return false;
    // Copies: a caller may pass the window's own selection, which the click on the first level reads
    // anew (a category click leaves no record selected).
    const std::string recordType = RecordType;
    const std::string recordKey = RecordKey;
    const std::string subRecordKey = SubRecordKey;
    ApplicationState& state = window_.State();
    bool arrived = false;
    {
        const MainFormLockGuard lock(state);
        const ScopedFlag going(window_.GotoInProgress);
        try {
            std::string fileKey = FileKey;
            if (fileKey.empty()) {
                if (!window_.CurrentFile)
                    throw esError(esErrorNumber::KeyNotFound, "The editor window shows no file");
                fileKey = window_.CurrentFile->FileName;
            } else if (fileKey == window_.ShownFileKey) {
                // Every category starts collapsed, so each level given is clicked afresh.
                window_.BuildTree();
            } else {
                window_.Host().ClickFileButton(fileKey);
                // Going on in the file shown before would open its entries of the same keys instead.
                if (window_.ShownFileKey != fileKey)
                    throw esError(esErrorNumber::KeyNotFound, "The file " + fileKey + " could not be shown");
            }

            // The form's rebuild check compares the node this ends on with the one it starts from.
            if (const RecordTreeModel::Node* start = window_.SelectedNode())
                window_.FormNode
                    = { QPersistentModelIndex(window_.TreeModel().IndexOf(start)), start->Data.Key, true };
            else
                window_.FormNode.Clear();

            // The window's last clicked node and open record stay as the clicks left them: a node selected
            // with the keys was never listed, and the open record must be the one whose subrecords are in
            // the tree, so the next record's click packs it and removes them.
            if (!recordType.empty()) {
                OpenLevel(recordType, ForceNewNavigate);
                if (!recordKey.empty()) {
                    OpenLevel(recordKey, ForceNewNavigate);
                    if (!subRecordKey.empty())
                        OpenLevel(subRecordKey, ForceNewNavigate);
                }
            }

            if (addtohistory) {
                if (!window_.CurrentFile->ShowMarked())
                    (void)window_.NavHistory->Add(fileKey, recordType, recordKey, subRecordKey);
                SetNavButtons();
            }
            window_.RecordForm().BuildForm(1, false, false, std::string());
            arrived = true;
        } catch (const esError&) {
            // The levels opened so far stay open; nothing is told. Any other failure is a fault for the
            // window's guard to report.
        }
    }
    if (!bNoSetFocus && state.MainFormLockCount == 0)
        window_.Tree1()->setFocus();
    return arrived;
}

void TreeNavigation::OpenLevel(const std::string& key, bool force)
{
    // Each click clears the flag at its end; set again, it keeps the click from adding history, changing
    // the file's current keys and building the form, which GotoRecord does once for all levels.
    window_.GotoInProgress = true;
    RecordTreeModel& model = window_.TreeModel();
    const RecordTreeModel::Node* node = model.Find(key);
    if (!node)
        throw esError(esErrorNumber::KeyNotFound, "The tree holds no node " + key);
    if (window_.Expanded(*node) && !force)
        return;
    window_.Tree1()->show();
    window_.Tree1_NodeClick(model.IndexOf(node));
}

void TreeNavigation::Back()
{
    GoThroughHistory(&esHistory::Back);
}

void TreeNavigation::Forward()
{
    GoThroughHistory(&esHistory::Forward);
}

void TreeNavigation::GoThroughHistory(void (esHistory::*step)())
{
    ApplicationState& state = window_.State();
    {
        const AtScopeEnd unlock([&state] {
            state.MainFormLockCount = 0;
            state.EnableMainForm();
        });
        esHistory& history = *window_.NavHistory;
        (history.*step)();
        if (const auto item = history.CurrentItem())
            (void)GotoRecord(
                item->CatKey, item->RecordKey, item->FileKey, item->SubRecordKey, false, false, false);
    }
    SetNavButtons();
}

void TreeNavigation::UpLevel()
{
    const RecordTreeModel::Node* node = window_.SelectedNode();
    if (!node)
        return;
    RecordTreeModel& model = window_.TreeModel();
    if (window_.Expanded(*node)) {
        window_.Tree1()->collapse(model.IndexOf(node));
    } else if (model.LevelOf(*node) != RecordTreeModel::NodeLevel::Category) {
        window_.Tree1_NodeClick(model.IndexOf(node->Parent));
    } else {
        window_.Host().Report(CategorySelected { false });
    }
}

void TreeNavigation::SetNavButtons()
{
    if (!window_.CurrentFile)
        return;
    const esHistory& history = *window_.NavHistory;
    const bool markedView = window_.CurrentFile->ShowMarked();
    // Removing items leaves the position where it was, so it may stand past the last item: the buttons
    // follow the item CurrentItem would give, and Back has nowhere to go once every item is gone.
    const std::int32_t position = std::min(history.CurrentItemIndex(), history.Count());
    window_.Host().Report(
        HistoryMoved { position > 1 && !markedView, position < history.Count() && !markedView });
}

// ---- the selection and the commands that follow it ----------------------------------------------------

void TreeNavigation::GetSelection()
{
    RecordTreeModel& model = window_.TreeModel();
    const RecordTreeModel::Node* node = window_.SelectedNode();
    if (!node && !model.Root().Children.empty())
        node = model.Root().Children.front().get();

    window_.SelectedType.clear();
    window_.SelectedRecord.clear();
    window_.SelectedSubrecord.clear();
    if (node) {
        auto entry = model.KeysOf(*node);
        // A category counts as selected only while the file holds records of it.
        const auto category
            = window_.CurrentFile ? window_.CurrentFile->esRecArrayCatIndex->Item(entry.Category) : nullptr;
        const bool holdsRecords = category && category->esRecArrayCatEntries->Count() >= 1;
        if (!entry.Record.empty() || holdsRecords) {
            window_.SelectedType = std::move(entry.Category);
            window_.SelectedRecord = std::move(entry.Record);
            window_.SelectedSubrecord = std::move(entry.Subrecord);
        }
    }
    EnableEditingButtons();
}

SelectionState TreeNavigation::Selection() const
{
    const auto& file = window_.CurrentFile;
    const ApplicationState& state = window_.State();
    SelectionState selection;
    selection.RecordSelected = !window_.SelectedRecord.empty();
    selection.Marked = file && file->Marked();
    selection.Support = file && file->IsSupport;
    selection.Clipboard = state.CurrentFileIsClipboard;
    selection.EnableDelete = state.Options.EnableDelete;
    if (selection.RecordSelected) {
        selection.RecordType = window_.SelectedRecord.substr(0, 4);
        if (file && file->esRecArrayIndex->Exists(window_.SelectedRecord))
            selection.RecordID = file->RecordView(window_.SelectedRecord).ID;
    }
    return selection;
}

void TreeNavigation::EnableEditingButtons()
{
    window_.Host().Report(SelectionShown { Selection(), SelectionScope::EditingButtons });
}

void TreeNavigation::UpdateEditCommands()
{
    GetSelection();
    EditorHost& host = window_.Host();
    host.SetCoolBarEnabled(true);
    if (window_.State().RecentFileCount > 0)
        host.ShowRecentFileItems();
    host.Report(SelectionShown { Selection(), SelectionScope::EditCommands });
}

void TreeNavigation::ShowPopupMenu(std::optional<ScreenPoint> at)
{
    GetSelection();
    EditorHost& host = window_.Host();
    host.Report(SelectionShown { Selection(), SelectionScope::PopupMenu });
    host.PopupContextMenu(at);
}

// ---- window options -----------------------------------------------------------------------------------

void TreeNavigation::SetHotTracking()
{
    window_.Tree1()->SetHotTracking(window_.State().Options.HotTracking);
}

void TreeNavigation::LoadbgImage()
{
    const std::string& file = window_.State().Options.BackGroundImage;
    if (file.empty()) {
        window_.SetEditPicture({});
        return;
    }
    QPixmap picture;
    if (picture.load(ShellText(file)))
        window_.SetEditPicture(picture);
}

} // namespace sorlent
