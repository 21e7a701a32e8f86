#pragma once

#include "app/EditorPage.h"
#include "app/FindTarget.h"
#include "editor/tree/EditorClipboard.h"
#include "editor/tree/EditorForm.h"
#include "editor/tree/EditorNavigation.h"
#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/TextScanner.h"
#include "editor/tree/TreeNodeRef.h"
#include "editor/tree/esHistory.h"
#include "engine/AutoNew.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace sorlent {

class ApplicationState;
class EditorHost;
class RecordTreeView;
class esfile;

/// The editor window: the tree `Tree1` of the shown file's categories, records and subrecords on the left,
/// the record form's pane `picEdit` on the right, and the splitter `DragImage` between them. It fills the
/// main window's page area and shows one open file at a time.
///
/// The window is made once. Form_Load and Form_Unload are its two states: each load starts from the
/// designed layout with an empty history; each unload drops the history, the shown file's marks and the
/// tree. Lengths of the layout are in twips (15 to a pixel).
class frmLowLevelEdit final : public QWidget, public EditorPage, public FindTarget
{
    Q_OBJECT

public:
    /// Where the splitter stands after each load, and the left edge it must pass to move.
    static constexpr int DesignedSplitterLeft = 4050;
    static constexpr int MinimumSplitterLeft = 1850;
    static constexpr int SplitterWidth = 90;
    /// The border, in pixels, that the form pane keeps free around the form and marks while it has the
    /// focus.
    static constexpr int FocusFrameWidth = 2;

    /// A window that is not loaded yet; `host` is the main window around it.
    frmLowLevelEdit(ApplicationState& state, std::unique_ptr<EditorHost> host, QWidget* parent = nullptr);
    ~frmLowLevelEdit() override;

    // ---- load and unload ---------------------------------------------------------------------------

    /// Becomes the page that receives the main window's commands, resets the layout, takes the current
    /// file (unless it is a clipboard file) and names it in the caption, and shows it (Showfile).
    void Form_Load();
    /// Packs the open record, disables the commands that need a shown file, drops the file's marks, the
    /// history and every tree node with "Unloading Interface" progress, and hides the window.
    void Form_Unload();
    [[nodiscard]] bool Loaded() const noexcept { return loaded_; }

    // ---- what the main window calls ----------------------------------------------------------------

    /// True while the tree or the record form is being built.
    [[nodiscard]] bool Busy() const override;
    /// Shows the open file named by CurrentFileKey: keeps the node selected in the file shown so far as
    /// that file's place, commits and clears the form, closes the open nodes, rebuilds the category tree,
    /// returns to the file's last category, record and subrecord (its first node when it has no place
    /// yet) and builds the form. False, changing nothing, while the window is busy.
    [[nodiscard]] bool Showfile() override;
    /// Lets go of the shown file: commits the form, empties the tree and the form, removes the file's
    /// history items. The workspace keeps the file; the main window closes it.
    void CloseFile() override;
    /// Commits the record form's pending edits; the main window saves the file next.
    void Save() override;
    /// After the main window changed the file type: the form of the selected file header is built again,
    /// so that it shows the new type; any other selection is left as it is.
    void ChangeType() override;
    /// Opens the sort dialog for the selected record (of a record or subrecord node) and goes to the record
    /// again, which lists its subrecords in their new order; nothing happens without a selected record.
    void SortSubrecords() override;
    /// Opens the raw data window for the selected subrecord, or for the whole selected record, and shows
    /// the selection's form again, decoded from the bytes as edited; nothing happens without a selected
    /// record.
    void EditRaw() override;
    /// Shows a fresh Find All Instances dialog for the shown file, closing one still loaded, and returns when
    /// it has closed.
    void FindAll() override;
    /// Opens the raw data window for the subrecord `SubRecordKey` of the record `RecordKey`, or for the whole
    /// record when `SubRecordKey` is empty, and shows the selection's form again from its first position,
    /// decoded from the bytes as edited. Bytes that no longer split into subrecords are reported, and the
    /// record stays packed.
    void EditRawData(const std::string& RecordKey, const std::string& SubRecordKey);
    /// Opens the reference browser for the selected record; nothing happens without one.
    void FindRefs() override;
    /// Opens the reference browser for the record `RecordKey` of the shown file, then the status bar shows
    /// the file again.
    void BrowseReferences(const std::string& RecordKey);
    /// Packs the record of the open record node again (unless the file keeps records unpacked) and removes
    /// the child nodes of the last selected node; a failure ends it quietly.
    void CloseOpenNodes();
    /// Fills the main window's page area.
    void ResizeMe();
    /// In debug mode, composes the diagnostic text of the subrecord `SubRecKey` of the record `RecKey` of
    /// the shown file (SubrecordDiagnostic) and gives it back; the window shows and keeps nothing of it.
    /// Outside debug mode it does nothing and gives an empty text.
    std::string DebugSubRecord(const std::string& RecKey, const std::string& SubRecKey);

    // ---- navigation and options the main window forwards (see EditorNavigation) --------------------

    void Back() override;
    void Forward() override;
    void UpLevel() override;
    void SetHotTracking() override;
    void LoadbgImage() override;

    // ---- the editing commands the main window forwards ----------------------------------------------

    /// The members built so far: navigation, sorting, raw data, the reference browser, inserting, the dump
    /// and the support files.
    [[nodiscard]] bool Offers(PageMember member) const override;
    /// Sets the editing commands that follow the selection and the options (see EditorNavigation).
    void EnableEditingButtons() override;
    /// Delete, cut and copy of the selection or the marks, paste and the emptying of the clipboard: the
    /// window's clipboard commands (see ClipboardCommands).
    void CopyCutDelete(EditAction Action) override;
    void Paste(bool MergeRecords, bool PasteInto) override;
    void ClearClipboard() override;
    /// Ticks every category node of the file, building the form once at the end.
    void MarkAll() override;
    /// Switches the form between the selection and every marked entry.
    void ShowMarked() override;
    /// Drops every mark; the form is built again only when it no longer shows what it should.
    void UnMark() override;
    /// After the reference browser marked entries: every listed node's check box follows the marks (a
    /// node is ticked by its own mark or one above it), and the form is built when the file gained its
    /// first mark or lost its last. Nothing while ReferenceMarksChanged is False.
    void UpdateMarked();
    // ---- what the reference browser asks (see EditorPage) ------------------------------------------

    /// Sets NavigationLocked; holding makes the selected node LastSelectedNode, freeing enables Tree1.
    void HoldNavigation(bool held) override;
    /// The navigation's GotoRecord.
    bool GotoRecord(const std::string& CatKey, const std::string& RecordKey, const std::string& FileKey,
        const std::string& SubRecordKey, bool AddToHistory, bool ForceNewNavigate, bool NoTreeFocus) override;
    void GetSelection() override;
    [[nodiscard]] std::string SelectedCategoryKey() const override { return SelectedType; }
    [[nodiscard]] std::string SelectedRecordKey() const override { return SelectedRecord; }
    void SetNavButtons() override;
    [[nodiscard]] std::int32_t HistoryPosition() const override;
    [[nodiscard]] std::int32_t HistoryCount() const override;

    // ---- inserting, finding and the window's housekeeping ------------------------------------------

    /// Asks for a record type and adds a record of it to the shown file, with its required subrecords;
    /// the new record is selected. A type the file may hold only once, and holds, is refused with a
    /// message. Nothing happens while the window is busy or when the dialog is cancelled.
    void AddRecord() override;
    /// Asks for a subrecord type and adds a subrecord of it to the selected record (of a record or
    /// subrecord node); the new subrecord is selected. A type the record may hold only once, and holds, is
    /// refused with a message and the selection's form is shown again. A selected category disables the
    /// command instead.
    void AddSubrecord() override;
    /// Starts a new search (from the shown file's start, not cancelled, no criteria) and shows the Find
    /// dialog, whose presses come to FindCallback and FindCallbackCancel.
    void Find() override;
    /// Finds and selects the next subrecord of the criteria after the kept position, in the shown file
    /// (from its start again up to the position when nothing follows it) or, with `bFindInFiles`, in every
    /// open file once, in workspace order, the file where the search began last. A record type alone opens
    /// that category. The main window stays locked meanwhile.
    void FindCallback(const std::string& RecordType, const std::string& SubRecordType,
        const std::string& Text, bool MatchCase, bool WholePhrase, bool bFindInFiles) override;
    /// Stops the running search, and every later one until the next Find.
    void FindCallbackCancel() override;
    /// Commits the form's pending edits, so that the dump shows them, and shows the dump dialog.
    void Dump() override;
    /// Commits the form's pending edits, shows the support files manager and returns to the selection.
    void UpdateSupportFiles() override;
    /// Goes to the selection again, which rebuilds the tree and the form (after the template changed).
    void RefreshForm() override;

    /// The search's position, files and last criteria, kept from one Find Next to the next.
    SearchPosition FindPosition;
    bool FindCancelled = false;
    bool FindInFiles = false;
    std::int32_t FindFileIndex = 0; ///< 1-based position in the workspace of the file searched
    std::int32_t FindStartFileIndex = 0; ///< where a search through every open file began
    std::string LastFindType;
    std::string LastFindSubType;
    std::string LastFindText;

    // ---- the tree ----------------------------------------------------------------------------------

    /// Rebuilds the tree's top level for CurrentFile: every node goes ("Unloading Tree Node " progress),
    /// then the category nodes come with their counts, sorted by text, without the hidden categories.
    void BuildTree();

    /// Moves the splitter to the window coordinate `X` (twips) when the dragged control is the splitter
    /// and `X` is above MinimumSplitterLeft, and lays out both panes.
    void SplitterDragOver(const QWidget* Source, double X);

    // ---- the tree's events -------------------------------------------------------------------------

    /// The click on a node (by the user, by the Right key, by GotoRecord and UpLevel). A category lists its
    /// records (after a rebuild of the category level), a record is unpacked and lists its subrecords after
    /// the record opened before is packed again, a subrecord is selected; the step goes into the history
    /// and the form is built. A click on the node the last click handled only builds the form. While
    /// GotoInProgress is set the click adds no history, keeps the file's current keys and builds no form,
    /// and it clears GotoInProgress at its end. A failure is passed over: the click ends as usual.
    void Tree1_NodeClick(const QModelIndex& Node);
    /// The user ticked or cleared a node's check box: the node's mark follows, its listed descendants
    /// follow it, clearing a mark clears the marks of every node above, then the marked flag, the editing
    /// commands and the form follow.
    void Tree1_NodeCheck(const QModelIndex& Node);
    /// The window's own handling of a key typed in the tree (a Qt key code and the modifiers held); True
    /// when the key is consumed. The arrow keys move among the nodes without running a click (but Right
    /// on a collapsed node clicks it), first committing the form's pending edits; Delete deletes the
    /// selection while deleting is enabled; the menu key and Shift+F10 show the context menu. The focus
    /// stays in the tree. Every key is consumed while a category lists its records or an edit command
    /// runs.
    bool Tree1_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift = {});
    /// The right button shows the context menu for the selected node.
    void Tree1_MouseUp(Qt::MouseButton Button);
    /// The menu key or Shift+F10 typed in the tree shows the context menu at the selected node.
    void Tree1_ContextMenuKey();
    /// Adds or removes the node's mark as its check box says.
    void UpdateCheckedEntry(RecordTreeModel::Node& node);
    /// Gives every listed descendant of the node the node's check state and mark.
    void PropagateCheck(RecordTreeModel::Node& node);
    /// PropagateCheck below `node`, marking at once and collecting the keys to unmark in `unmarked`.
    void PassCheckDown(RecordTreeModel::Node& node, std::vector<std::string>& unmarked);
    /// The key of the node's mark: a record's or category's key, or the record key and subrecord key.
    [[nodiscard]] std::string MarkKeyOf(const RecordTreeModel::Node& node) const;
    /// The shown file's Marked becomes True exactly when it holds a mark.
    void UpdateMarkedFlag();
    /// Clears every check box of the tree and every mark of the shown file.
    void ClearMarks();

    // ---- the window's fields -----------------------------------------------------------------------

    std::shared_ptr<esfile> CurrentFile; ///< the open file shown; none before the first and after CloseFile
    std::string ShownFileKey; ///< its workspace key; written only by Showfile
    std::string SavedCaption; ///< the caption as designed
    bool TreeBuilding = false;
    bool BuildingNodes = false; ///< a category is listing its records; Escape clears it
    TreeNodeRef LastSelectedNode; ///< the node the last click handled
    TreeNodeRef OpenRecordNode; ///< the record node whose subrecords are listed
    TreeNodeRef FormNode; ///< the node whose form was built last; the form keeps it while it stays selected
    /// While set the record form is not built (a command marking many entries at once).
    bool FormBuildSuppressed = false;
    AutoNew<esHistory> NavHistory; ///< made on first use, dropped at each unload
    /// Set by the reference browser while it is open: a user's click returns to LastSelectedNode.
    bool NavigationLocked = false;
    /// A GotoRecord runs; set again before each click it makes, cleared by every click's end.
    bool GotoInProgress = false;
    /// An edit command (delete, cut, copy) runs; the tree ignores keys meanwhile.
    bool EditInProgress = false;
    /// The selection as GetSelection read it: category key, record key, subrecord key.
    std::string SelectedType;
    std::string SelectedRecord;
    std::string SelectedSubrecord;

    /// The record form, the navigation and the clipboard commands. The form and the clipboard commands
    /// do nothing until they are built; the navigation is the window's TreeNavigation unless one is given.
    void SetRecordForm(std::unique_ptr<EditorForm> form);
    void SetNavigation(std::unique_ptr<EditorNavigation> navigation);
    void SetClipboardCommands(std::unique_ptr<EditorClipboard> clipboard);
    [[nodiscard]] EditorForm& RecordForm() const noexcept { return *form_; }
    [[nodiscard]] EditorNavigation& Navigation() const noexcept { return *navigation_; }
    [[nodiscard]] EditorClipboard& ClipboardCommands() const noexcept { return *clipboard_; }

    // ---- controls ----------------------------------------------------------------------------------

    [[nodiscard]] RecordTreeView* Tree1() const noexcept { return Tree1_; }
    [[nodiscard]] RecordTreeModel& TreeModel() const noexcept { return *model_; }
    [[nodiscard]] QWidget* picEdit() const noexcept { return picEdit_; }
    [[nodiscard]] QWidget* DragImage() const noexcept { return DragImage_; }
    [[nodiscard]] EditorHost& Host() const noexcept { return *host_; }
    [[nodiscard]] ApplicationState& State() const noexcept { return state_; }
    /// The node selected in the tree; none when nothing is selected.
    [[nodiscard]] RecordTreeModel::Node* SelectedNode() const;
    /// Selects a node without running its click.
    void SelectNode(const RecordTreeModel::Node* node);
    /// Whether a node shows its children.
    [[nodiscard]] bool Expanded(const RecordTreeModel::Node& node) const;
    /// The picture drawn at the top left of the record pane behind the form; none draws nothing.
    void SetEditPicture(const QPixmap& picture);
    [[nodiscard]] const QPixmap& EditPicture() const noexcept { return editPicture_; }
    /// The splitter's left edge in twips.
    [[nodiscard]] int SplitterLeft() const noexcept { return splitterLeft_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The three kinds of node click (see Tree1_NodeClick). A category is listed after a rebuild of the
    /// category level, so it is named by its key.
    void ListCategory(const std::string& key);
    void OpenRecord(RecordTreeModel::Node& node);
    void SelectSubrecord(const RecordTreeModel::Node& node);
    /// The end of every click that was not held back; a failed click ends a little differently
    /// (`failed`). Every step runs whatever the others met.
    void EndNodeClick(const std::string& key, RecordTreeModel::NodeLevel level, bool failed);
    /// Packs the record of OpenRecordNode again unless the file keeps records unpacked or no longer has
    /// the record.
    void PackOpenRecord();
    /// Makes the selected node the shown file's current entry, where the file is shown again; nothing
    /// without a selected node.
    void RememberShownEntry();
    /// Hides the tree and lets pending events run once, as before and after adding many nodes.
    void HideTreeAndYield();
    /// The shown file's 1-based position in the workspace; none when it is not open there.
    [[nodiscard]] std::optional<std::int32_t> ShownFilePosition() const;
    /// One pass of the search over the file at `fileIndex`, from FindPosition up to `end` (none: the file's
    /// end); a hit is selected. True when it found one.
    bool ScanForText(
        const SearchCriteria& criteria, std::optional<SearchPosition> end, std::int32_t fileIndex);

    void Form_Resize();
    /// Escape clears BuildingNodes; every key goes on to the control that has the focus.
    void Form_KeyDown(int keyCode);
    void ResizeTreePane();
    void ResizeEditPane();
    /// Puts a control at a rectangle given in twips.
    static void Place(QWidget* control, int left, int top, int width, int height);
    [[nodiscard]] int ClientWidth() const;
    [[nodiscard]] int ClientHeight() const;

    ApplicationState& state_;
    std::unique_ptr<EditorHost> host_;
    std::unique_ptr<EditorForm> form_;
    std::unique_ptr<EditorNavigation> navigation_;
    std::unique_ptr<EditorClipboard> clipboard_;

    RecordTreeView* Tree1_ = nullptr;
    RecordTreeModel* model_ = nullptr;
    QLabel* lblTreeBack_ = nullptr;
    QLabel* lblPleaseWait_ = nullptr;
    QWidget* DragImage_ = nullptr;
    QWidget* picEdit_ = nullptr;

    QPixmap editPicture_;
    int splitterLeft_ = DesignedSplitterLeft;
    bool loaded_ = false;
};

} // namespace sorlent
