// frmLowLevelEdit: the tree's events. A click lists the children of the clicked node on demand, packs and
// unpacks records, records the step in the history and has the form built; the keys move among the nodes.

#include "editor/tree/frmLowLevelEdit.h"

#include "app/MainFormLockGuard.h"
#include "editor/tree/CategoryTreeBuild.h"
#include "editor/tree/EditorHost.h"
#include "editor/tree/NodeAppearance.h"
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/SubrecordDiagnostic.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "platform/YieldHook.h"

#include <QItemSelectionModel>
#include <QLabel>

#include <exception>
#include <optional>

namespace sorlent {

namespace {

using Node = RecordTreeModel::Node;
using NodeLevel = RecordTreeModel::NodeLevel;

/// Progress is reported after every so many record or subrecord nodes.
constexpr int RecordNodesPerReport = 31;
constexpr int SubrecordNodesPerReport = 44;

/// Runs one step of a sequence whose steps each go ahead whatever the one before met. The program's own
/// error is passed over; the first other failure is held in `unexpected`, for the sequence to throw again
/// once its steps are done, so that the window's guard reports it.
template <class Step> void PassOver(Step&& step, std::exception_ptr& unexpected)
{
    try {
        step();
    } catch (const esError&) {
    } catch (const std::exception&) {
        if (!unexpected)
            unexpected = std::current_exception();
    }
}

/// The check state of a node listed below a parent whose check state is `parentChecked`: a marked parent
/// marks each child as it is listed; otherwise the child shows its own mark.
bool ListedChecked(esCheckedEntries& marks, bool parentChecked, const std::string& key)
{
    if (parentChecked)
        (void)marks.Add(key, EditNone);
    return parentChecked || marks.GetChecked(key);
}

/// Counts added nodes and reports "Building node " and the key after every `interval` of them.
class NodeProgress
{
public:
    NodeProgress(ProgressCallback* progress, int interval, std::int64_t count)
        : progress_(progress)
        , interval_(interval)
        , count_(count)
    { }

    void Added(std::int64_t position, const std::string& key)
    {
        if (++counter_ < interval_)
            return;
        counter_ = 0;
        if (progress_)
            progress_->Waiting(RoundedPercent(position, count_), "Building node " + key);
    }

private:
    ProgressCallback* progress_;
    int interval_;
    std::int64_t count_;
    int counter_ = 0;
};

} // namespace

// ---- nodes --------------------------------------------------------------------------------------------

RecordTreeModel::Node* frmLowLevelEdit::SelectedNode() const
{
    const QModelIndexList selected = Tree1_->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : model_->NodeAt(selected.first());
}

void frmLowLevelEdit::SelectNode(const RecordTreeModel::Node* node)
{
    Tree1_->selectionModel()->setCurrentIndex(model_->IndexOf(node), QItemSelectionModel::ClearAndSelect);
}

bool frmLowLevelEdit::Expanded(const RecordTreeModel::Node& node) const
{
    return !node.Children.empty() && Tree1_->isExpanded(model_->IndexOf(&node));
}

void frmLowLevelEdit::HideTreeAndYield()
{
    Tree1_->hide();
    YieldToEventLoop();
}

// ---- the click ----------------------------------------------------------------------------------------

void frmLowLevelEdit::Tree1_NodeClick(const QModelIndex& Node)
{
    RecordTreeModel::Node* node = model_->NodeAt(Node);
    if (!node)
        return;
    if (NavigationLocked && !GotoInProgress) {
        // The reference browser holds the tree: the selection goes back to the node clicked last.
        if (LastSelectedNode.Index.isValid())
            Tree1_->selectionModel()->setCurrentIndex(
                LastSelectedNode.Index, QItemSelectionModel::ClearAndSelect);
        return;
    }

    const std::string key = node->Data.Key;
    const NodeLevel level = model_->LevelOf(*node);
    std::optional<MainFormLockGuard> lock;
    bool failed = false;
    std::exception_ptr unexpected;
    try {
        HideTreeAndYield();
        lock.emplace(state_);
        host_->Report(NoRecordOpen {});
        // The events that just ran may have rebuilt the tree: the node is taken afresh by its key.
        node = model_->Find(key);
        if (!node || !CurrentFile)
            throw esError(esErrorNumber::KeyNotFound, "The tree no longer holds the node " + key);
        SelectNode(node);

        const bool sameNodeAgain
            = LastSelectedNode.Index.isValid() && LastSelectedNode.Index == model_->IndexOf(node);
        if (!sameNodeAgain) {
            if (!GotoInProgress) {
                if (!CurrentFile->ShowMarked()) {
                    const auto entry = model_->KeysOf(*node);
                    (void)NavHistory->Add(
                        CurrentFile->FileName, entry.Category, entry.Record, entry.Subrecord);
                }
                navigation_->SetNavButtons();
            }
            if (!CurrentFile->ShowMarked())
                form_->ClearForm(true);
            switch (level) {
            case NodeLevel::Category:
                ListCategory(key);
                break;
            case NodeLevel::Record:
                OpenRecord(*node);
                break;
            case NodeLevel::Subrecord:
                SelectSubrecord(*node);
                if (state_.DebugMode && node->Parent)
                    (void)DebugSubRecord(node->Parent->Data.Key, key);
                break;
            }
        }
    } catch (const esError&) {
        // A click never fails in the user's face: it ends as a click ends, and the form is built anew.
        failed = true;
    } catch (const std::exception&) {
        // Any other failure is a fault: the click still ends as a click ends, and the guard then reports it.
        failed = true;
        unexpected = std::current_exception();
    }
    EndNodeClick(key, level, failed);
    lock.reset();
    // A failed click first hands the focus to the pane, so that the tree takes it afresh.
    if (failed)
        picEdit_->setFocus();
    Tree1_->setFocus();
    if (unexpected)
        std::rethrow_exception(unexpected);
}

void frmLowLevelEdit::EndNodeClick(const std::string& key, RecordTreeModel::NodeLevel level, bool failed)
{
    // However the steps below fare, the click leaves no busy flag set and the main window unlocked.
    const AtScopeEnd release([this] {
        BuildingNodes = false;
        GotoInProgress = false;
    });

    std::exception_ptr unexpected;
    Node* node = model_->Find(key);
    const QModelIndex index = model_->IndexOf(node);
    if (node)
        PassOver([&] { Tree1_->scrollTo(index); }, unexpected);
    PassOver([&] { navigation_->GetSelection(); }, unexpected);
    lblPleaseWait_->hide();
    if (level == NodeLevel::Category)
        PassOver([&] { host_->Report(CategorySelected { node && Expanded(*node) }); }, unexpected);
    LastSelectedNode = { QPersistentModelIndex(index), key, true };
    // The selection stays shown while the tree does not have the focus (the view's own behaviour).
    Tree1_->show();
    PassOver(
        [&] {
            if (ProgressCallback* progress = host_->Progress())
                progress->DoneWaiting();
        },
        unexpected);
    BuildingNodes = false;
    const bool markedView = CurrentFile && CurrentFile->ShowMarked();
    if (failed || (!markedView && !GotoInProgress))
        PassOver([&] { form_->BuildForm(1, false, false, std::string()); }, unexpected);
    if (unexpected)
        std::rethrow_exception(unexpected);
}

void frmLowLevelEdit::PackOpenRecord()
{
    if (CurrentFile && !CurrentFile->LeaveRecordsUnpacked
        && CurrentFile->esRecArrayIndex->Exists(OpenRecordNode.Key)
        && CurrentFile->RecordView(OpenRecordNode.Key).Loaded)
        CurrentFile->PackRecord(OpenRecordNode.Key, false);
}

void frmLowLevelEdit::ListCategory(const std::string& key)
{
    esfile& file = *CurrentFile;
    if (!GotoInProgress)
        file.SetCurrentEntry(key, {}, {});
    BuildingNodes = true;
    if (OpenRecordNode.Set) {
        PackOpenRecord();
        OpenRecordNode.Clear();
    }

    // Only one category's records are ever listed: the category level is built afresh first.
    BuildTree();
    Node* category = model_->Find(key);
    if (!category)
        throw esError(esErrorNumber::KeyNotFound, "The category " + key + " is not in the tree");
    SelectNode(category);
    HideTreeAndYield();

    const auto listed = file.esRecArrayCatIndex->Item(key);
    if (!listed)
        return;
    const auto& members = *listed->esRecArrayCatEntries;
    esCheckedEntries& marks = *file.CheckedNodes;
    const bool checked = category->Data.Checked;
    NodeProgress progress(host_->Progress(), RecordNodesPerReport, members.Count());

    std::vector<RecordTreeModel::NodeData> records;
    records.reserve(static_cast<std::size_t>(members.Count()));
    std::int64_t position = 0;
    for (const auto& member : members) {
        const tesRecord& record = file.RecordView(member->IndexNumber);
        RecordTreeModel::NodeData data;
        data.Key = record.Key;
        data.Text = RecordNodeText(record.RecordType, record.ID);
        data.Image = category->Data.Image;
        data.Checked = ListedChecked(marks, checked, record.Key);
        progress.Added(++position, record.Key);
        records.push_back(std::move(data));
    }
    // The records go in together and are sorted once, the tree hidden meanwhile.
    category = model_->Find(key);
    model_->AddChildren(category, std::move(records));
    if (!category->Children.empty()) {
        Tree1_->expand(model_->IndexOf(category));
        model_->SetSorted(category, true);
        HideTreeAndYield();
    }
}

void frmLowLevelEdit::OpenRecord(RecordTreeModel::Node& node)
{
    esfile& file = *CurrentFile;
    const std::string key = node.Data.Key;
    host_->Report(RecordNodeOpened {});
    if (!GotoInProgress)
        file.SetCurrentEntry(file.CurrentCatKey(), key, {});

    // Only one record's subrecords are ever listed: the record opened before is packed and closed.
    if (OpenRecordNode.Set) {
        PackOpenRecord();
        if (Node* open = model_->NodeAt(OpenRecordNode.Index))
            model_->RemoveChildren(open);
    }
    if (!file.RecordView(key).Loaded)
        file.LoadRecord(key);
    if (file.RecordView(key).Packed)
        file.UnPackRecord(key, false);

    const auto subRecords = file.RecordView(key).SubRecords;
    esCheckedEntries& marks = *file.CheckedNodes;
    const bool checked = node.Data.Checked;
    const std::int64_t count = subRecords ? subRecords->Count() : 0;
    NodeProgress progress(host_->Progress(), SubrecordNodesPerReport, count);
    SubrecordBands bands;

    std::vector<RecordTreeModel::NodeData> children;
    children.reserve(static_cast<std::size_t>(count));
    std::int64_t position = 0;
    if (subRecords) {
        for (const auto& subRecord : *subRecords) {
            RecordTreeModel::NodeData data;
            data.Key = subRecord->Key;
            data.Text = subRecord->SubRecordType;
            data.Image = std::string(SubrecordImage(subRecord->RequirementLevel));
            data.BackColor = QColor(QRgb(bands.Next(subRecord->GroupNumber)));
            data.Checked = ListedChecked(marks, checked, MarkKey(key, subRecord->Key));
            progress.Added(++position, subRecord->Key);
            children.push_back(std::move(data));
        }
    }
    Node* record = model_->Find(key);
    if (!record)
        throw esError(esErrorNumber::KeyNotFound, "The record " + key + " is not in the tree");
    model_->AddChildren(record, std::move(children));
    if (!record->Children.empty()) {
        Tree1_->expand(model_->IndexOf(record));
        Tree1_->scrollTo(model_->IndexOf(record->Children.back().get()));
        HideTreeAndYield();
    }
    OpenRecordNode = { QPersistentModelIndex(model_->IndexOf(record)), key, true };
}

void frmLowLevelEdit::SelectSubrecord(const RecordTreeModel::Node& node)
{
    host_->Report(RecordNodeOpened {});
    if (!GotoInProgress)
        CurrentFile->SetCurrentEntry(
            CurrentFile->CurrentCatKey(), CurrentFile->CurrentRecordKey(), node.Data.Key);
}

std::string frmLowLevelEdit::DebugSubRecord(const std::string& RecKey, const std::string& SubRecKey)
{
    if (!state_.DebugMode || !CurrentFile)
        return {};
    return SubrecordDiagnostic(*CurrentFile, RecKey, SubRecKey);
}

// ---- keys and mouse -----------------------------------------------------------------------------------

bool frmLowLevelEdit::Tree1_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    if (BuildingNodes || EditInProgress)
        return true;
    if (KeyCode == Qt::Key_Menu || (KeyCode == Qt::Key_F10 && Shift == Qt::ShiftModifier)) {
        Tree1_ContextMenuKey();
        return true;
    }
    const bool arrow = KeyCode == Qt::Key_Left || KeyCode == Qt::Key_Up || KeyCode == Qt::Key_Right
        || KeyCode == Qt::Key_Down;
    if (KeyCode == Qt::Key_Delete) {
        if (host_->CommandEnabled(CommandId::mnuEditDelete))
            clipboard_->CopyCutDelete(EditDelete, std::string(), std::string());
        return false;
    }
    // Every other key (a modifier, a menu key, a letter) is the tree's own or goes on, and the focus stays.
    if (!arrow)
        return false;

    // An edit the form still holds goes into its subrecord before the selection moves. The focus stays in
    // the tree throughout, so that a screen reader hears only the node the key reaches.
    form_->CommitFormEntries();
    Node* node = SelectedNode();
    // A node chosen with the keys is selected and shown in the form; it is not clicked.
    const auto choose = [&](Node* chosen, bool collapse) {
        SelectNode(chosen);
        if (collapse)
            Tree1_->collapse(model_->IndexOf(chosen));
        form_->BuildForm(1, false, false, std::string());
    };

    if (!node) {
        // Nothing selected yet: any arrow starts at the first node, where the selection is read from.
        if (!model_->Root().Children.empty())
            choose(model_->Root().Children.front().get(), false);
    } else if (KeyCode == Qt::Key_Left) {
        if (Expanded(*node))
            Tree1_->collapse(model_->IndexOf(node));
        else if (model_->LevelOf(*node) != NodeLevel::Category)
            choose(node->Parent, false);
    } else if (KeyCode == Qt::Key_Up) {
        if (node->Row > 0)
            choose(node->Parent->Children[static_cast<std::size_t>(node->Row - 1)].get(), true);
    } else if (KeyCode == Qt::Key_Right) {
        if (!Expanded(*node)) {
            Tree1_->expand(model_->IndexOf(node));
            Tree1_NodeClick(model_->IndexOf(node));
        } else {
            choose(node->Children.front().get(), false);
        }
    } else if (static_cast<std::size_t>(node->Row) + 1 < node->Parent->Children.size()) { // Down
        choose(node->Parent->Children[static_cast<std::size_t>(node->Row + 1)].get(), true);
    }
    navigation_->GetSelection();
    return true;
}

void frmLowLevelEdit::Tree1_MouseUp(Qt::MouseButton Button)
{
    if (Button == Qt::RightButton)
        navigation_->ShowPopupMenu(std::nullopt);
}

void frmLowLevelEdit::Tree1_ContextMenuKey()
{
    // The menu opens beside the selected node, where the user's eyes are, and not at the mouse pointer.
    QPoint place(0, 0);
    if (const Node* node = SelectedNode()) {
        Tree1_->scrollTo(model_->IndexOf(node));
        place = Tree1_->visualRect(model_->IndexOf(node)).bottomLeft();
    }
    const QPoint onScreen = Tree1_->viewport()->mapToGlobal(place);
    navigation_->ShowPopupMenu(ScreenPoint { onScreen.x(), onScreen.y() });
}

} // namespace sorlent
