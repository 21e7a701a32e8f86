// What the main window's page asks of the editor window: the navigation commands, the members it offers,
// the held navigation and the history's place, most of them handed on to the tree's navigation.
#include "editor/tree/frmLowLevelEdit.h"

#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/RecordTreeView.h"
#include "editor/tree/esHistory.h"

#include <algorithm>

namespace sorlent {

void frmLowLevelEdit::Back()
{
    navigation_->Back();
}

void frmLowLevelEdit::Forward()
{
    navigation_->Forward();
}

void frmLowLevelEdit::UpLevel()
{
    navigation_->UpLevel();
}

void frmLowLevelEdit::SetHotTracking()
{
    navigation_->SetHotTracking();
}

void frmLowLevelEdit::LoadbgImage()
{
    navigation_->LoadbgImage();
}

// Only the members listed below are offered; any other page member, including one added to the
// enum later, falls to the default and is not offered.
bool frmLowLevelEdit::Offers(PageMember member) const
{
    switch (member) {
    case PageMember::Back:
    case PageMember::Forward:
    case PageMember::UpLevel:
    case PageMember::FindRefs:
    case PageMember::SortSubrecords:
    case PageMember::EditRaw:
    case PageMember::Find:
    case PageMember::FindAll:
    case PageMember::AddRecord:
    case PageMember::AddSubrecord:
    case PageMember::UpdateSupportFiles:
    case PageMember::Dump:
    case PageMember::CopyCutDelete:
    case PageMember::Paste:
    case PageMember::ClearClipboard:
    case PageMember::MarkAll:
    case PageMember::ShowMarked:
    case PageMember::UnMark:
        return true;
    default:
        return false;
    }
}

void frmLowLevelEdit::EnableEditingButtons()
{
    navigation_->EnableEditingButtons();
}

// While held, a click on the tree puts the selection back on LastSelectedNode, so the node
// selected now is remembered here; releasing it only enables the tree again.
void frmLowLevelEdit::HoldNavigation(bool held)
{
    NavigationLocked = held;
    if (!held) {
        Tree1_->setEnabled(true);
        return;
    }
    // With nothing selected, LastSelectedNode keeps the node it held before.
    if (const RecordTreeModel::Node* node = SelectedNode()) {
        const QModelIndex index = model_->IndexOf(node);
        LastSelectedNode = { QPersistentModelIndex(index), node->Data.Key, true };
    }
}

// Every argument goes to the navigation unchanged, and its result is returned as it is.
bool frmLowLevelEdit::GotoRecord(const std::string& CatKey, const std::string& RecordKey,
    const std::string& FileKey, const std::string& SubRecordKey, bool AddToHistory, bool ForceNewNavigate,
    bool NoTreeFocus)
{
    return navigation_->GotoRecord(
        CatKey, RecordKey, FileKey, SubRecordKey, AddToHistory, ForceNewNavigate, NoTreeFocus);
}

void frmLowLevelEdit::GetSelection()
{
    navigation_->GetSelection();
}

void frmLowLevelEdit::SetNavButtons()
{
    navigation_->SetNavButtons();
}

// Example: a position of 7 with 5 entries left gives 5; a position of 3 with 5 entries gives 3.
std::int32_t frmLowLevelEdit::HistoryPosition() const
{
    // Removing entries leaves the position where it was; it counts as the last entry then.
    return std::min(NavHistory->CurrentItemIndex(), NavHistory->Count());
}

std::int32_t frmLowLevelEdit::HistoryCount() const
{
    return NavHistory->Count();
}

// The pane's paint event draws this picture at its top left, so update() is needed to show the new
// one at once.
void frmLowLevelEdit::SetEditPicture(const QPixmap& picture)
{
    editPicture_ = picture;
    picEdit_->update();
}

} // namespace sorlent
