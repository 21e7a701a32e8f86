// frmLowLevelEdit: marks. A node's check box shows whether the shown file's marks hold the node's key;
// ticking a node marks its listed descendants with it.

#include "editor/tree/frmLowLevelEdit.h"

#include "app/ApplicationState.h"
#include "editor/tree/NodeAppearance.h"
#include "editor/tree/RecordTreeView.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "platform/AtScopeEnd.h"
#include "platform/ScopedFlag.h"

#include <string>
#include <vector>

namespace sorlent {

namespace {

void ClearChecks(RecordTreeModel& model, const RecordTreeModel::Node& level)
{
    for (const auto& child : level.Children) {
        if (child->Data.Checked)
            model.SetChecked(child.get(), false);
        ClearChecks(model, *child);
    }
}

/// Gives every node below `level` the check state its key or a key above it has in `marks`.
void FollowMarks(RecordTreeModel& model, const RecordTreeModel::Node& level, const esCheckedEntries& marks)
{
    for (const auto& child : level.Children) {
        bool checked = false;
        switch (model.LevelOf(*child)) {
        case RecordTreeModel::NodeLevel::Category:
            checked = marks.Exists(child->Data.Key);
            break;
        case RecordTreeModel::NodeLevel::Record:
            checked = marks.Exists(child->Data.Key) || marks.Exists(child->Parent->Data.Key);
            break;
        case RecordTreeModel::NodeLevel::Subrecord:
            checked = marks.Exists(child->Parent->Data.Key) || marks.Exists(child->Parent->Parent->Data.Key)
                || marks.Exists(MarkKey(child->Parent->Data.Key, child->Data.Key));
            break;
        }
        if (child->Data.Checked != checked)
            model.SetChecked(child.get(), checked);
        FollowMarks(model, *child, marks);
    }
}

} // namespace

void frmLowLevelEdit::Tree1_NodeCheck(const QModelIndex& Node)
{
    RecordTreeModel::Node* node = model_->NodeAt(Node);
    if (!node || !CurrentFile)
        return;
    UpdateCheckedEntry(*node);
    if (model_->LevelOf(*node) == RecordTreeModel::NodeLevel::Category
        && !CurrentFile->esRecArrayCatIndex->CatExists(node->Data.Key))
        return;

    if (!node->Data.Checked) {
        // A record or category marked whole would still take the cleared entry along: every mark above
        // it goes too. The other entries below those keep their own marks.
        for (RecordTreeModel::Node* above = node->Parent; above != &model_->Root(); above = above->Parent) {
            model_->SetChecked(above, false);
            UpdateCheckedEntry(*above);
        }
    }
    PropagateCheck(*node);
    UpdateMarkedFlag();
    navigation_->EnableEditingButtons();
    form_->BuildForm(1, false, false, std::string());
}

std::string frmLowLevelEdit::MarkKeyOf(const RecordTreeModel::Node& node) const
{
    const bool subrecord = model_->LevelOf(node) == RecordTreeModel::NodeLevel::Subrecord;
    return subrecord ? MarkKey(node.Parent->Data.Key, node.Data.Key) : node.Data.Key;
}

void frmLowLevelEdit::UpdateCheckedEntry(RecordTreeModel::Node& node)
{
    const std::string key = MarkKeyOf(node);
    if (node.Data.Checked)
        CurrentFile->Mark(key);
    else
        CurrentFile->Unmark(key);
}

void frmLowLevelEdit::PropagateCheck(RecordTreeModel::Node& node)
{
    // Clearing a category listed whole takes tens of thousands of marks off: they leave the list at once.
    std::vector<std::string> unmarked;
    PassCheckDown(node, unmarked);
    CurrentFile->Unmark(unmarked);
}

void frmLowLevelEdit::PassCheckDown(RecordTreeModel::Node& node, std::vector<std::string>& unmarked)
{
    for (const auto& child : node.Children) {
        if (child->Data.Checked != node.Data.Checked)
            model_->SetChecked(child.get(), node.Data.Checked);
        if (node.Data.Checked)
            CurrentFile->Mark(MarkKeyOf(*child));
        else
            unmarked.push_back(MarkKeyOf(*child));
        PassCheckDown(*child, unmarked);
    }
}

void frmLowLevelEdit::UpdateMarkedFlag()
{
    CurrentFile->RecountMarks();
}

void frmLowLevelEdit::ClearMarks()
{
    ClearChecks(*model_, model_->Root());
    CurrentFile->ClearMarks();
}

// ---- the commands on every mark -----------------------------------------------------------------------

void frmLowLevelEdit::MarkAll()
{
    {
        // Each category's tick would build the form; it is built once at the end instead.
        const ScopedFlag suppressed(FormBuildSuppressed);
        Tree1_->hide();
        picEdit_->hide();
        const AtScopeEnd showAgain([this] {
            Tree1_->show();
            picEdit_->show();
        });
        if (CurrentFile) {
            std::vector<std::string> categories;
            for (const auto& category : *CurrentFile->esRecArrayCatIndex)
                categories.push_back(category->Key);
            for (const std::string& key : categories) {
                // A category that fails is passed over; the others are still marked. Any other failure is a
                // fault for the window's guard to report.
                try {
                    RecordTreeModel::Node* node = model_->Find(key);
                    if (!node || node->Data.Checked)
                        continue;
                    model_->SetChecked(node, true);
                    Tree1_NodeCheck(model_->IndexOf(node));
                } catch (const esError&) { }
            }
        }
    }
    form_->BuildForm(1, true, false, std::string());
}

void frmLowLevelEdit::ShowMarked()
{
    if (!CurrentFile)
        return;
    picEdit_->setFocus();
    CurrentFile->SetShowMarked(!CurrentFile->ShowMarked());
    navigation_->SetNavButtons();
    form_->BuildForm(1, true, false, std::string());
}

void frmLowLevelEdit::UnMark()
{
    if (!CurrentFile)
        return;
    ClearMarks();
    navigation_->EnableEditingButtons();
    form_->BuildForm(1, false, false, std::string());
}

void frmLowLevelEdit::UpdateMarked()
{
    if (!state_.ReferenceMarksChanged || !CurrentFile)
        return;
    FollowMarks(*model_, model_->Root(), *CurrentFile->CheckedNodes);
    const bool marked = CurrentFile->Marked();
    UpdateMarkedFlag();
    if (CurrentFile->Marked() != marked)
        form_->BuildForm(1, false, false, std::string());
}

} // namespace sorlent
