// frmLowLevelEdit: marks. A node's check box shows whether the shown file's marks hold the node's key;
// ticking a node marks its listed descendants with it.

#include "editor/tree/frmLowLevelEdit.h"

#include "editor/tree/NodeAppearance.h"
#include "engine/esfile.h"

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

void frmLowLevelEdit::UpdateCheckedEntry(RecordTreeModel::Node& node)
{
    const bool subrecord = model_->LevelOf(node) == RecordTreeModel::NodeLevel::Subrecord;
    const std::string key = subrecord ? MarkKey(node.Parent->Data.Key, node.Data.Key) : node.Data.Key;
    if (node.Data.Checked)
        (void)CurrentFile->CheckedNodes->Add(key, EditNone);
    else
        CurrentFile->CheckedNodes->Remove(key);
}

void frmLowLevelEdit::PropagateCheck(RecordTreeModel::Node& node)
{
    for (const auto& child : node.Children) {
        if (child->Data.Checked != node.Data.Checked)
            model_->SetChecked(child.get(), node.Data.Checked);
        UpdateCheckedEntry(*child);
        PropagateCheck(*child);
    }
}

void frmLowLevelEdit::UpdateMarkedFlag()
{
    CurrentFile->Marked = CurrentFile->CheckedNodes->Count() >= 1;
}

void frmLowLevelEdit::ClearMarks()
{
    ClearChecks(*model_, model_->Root());
    CurrentFile->CheckedNodes->clear();
    CurrentFile->Marked = false;
}

} // namespace sorlent
