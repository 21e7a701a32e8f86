#pragma once

#include "editor/form/RecordFormView.h"
#include "editor/form/esLLFormEntry.h"
#include "editor/tree/EditorForm.h"
#include "editor/tree/RecordTreeModel.h"
#include "editor/tree/TreeNodeRef.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sorlent {

class ApplicationState;
class ProgressCallback;
class esProperty;
class esfile;

/// What the record form works on, as the editor window hands it over: the file it shows, the tree whose
/// record nodes carry the IDs, and the progress window of long work.
struct RecordFormContext
{
    /// The window's handle of the file it shows, read at each use: the form's edits and its commit write
    /// into that file directly. None, or an empty handle, for no file.
    const std::shared_ptr<esfile>* ShownFile = nullptr;
    RecordTreeModel* Tree = nullptr;
    std::function<ProgressCallback*()> Progress;
    /// The tree's selected node; none when nothing is selected.
    std::function<RecordTreeModel::Node*()> SelectedNode;
    /// The window's memory of the node whose form was built last, which navigation sets and clears too;
    /// none keeps it inside the form.
    TreeNodeRef* FormNode = nullptr;
    /// While it answers True a build does nothing (a command marking many entries at once).
    std::function<bool()> BuildSuppressed;
    /// The window's part of the end of every build: the edit commands follow the selection and the tree
    /// takes the focus.
    std::function<void()> BuildEnded;
};

/// The record form of the editor window without its widgets: the form entries, the commit that writes
/// their edits into the shown file, the clearing of the form and the look-ups the rows need. The rows
/// plug in through a RecordFormView.
class RecordFormController final : public EditorForm
{
public:
    RecordFormController(ApplicationState& state, RecordFormContext context);
    ~RecordFormController() override;

    /// Installs the rows on screen; none leaves a form without rows.
    void SetView(std::unique_ptr<RecordFormView> view);

    // ---- the editor window's calls -----------------------------------------------------------------

    void SetBackColours() override;
    void ResizeEditPane() override;
    /// Writes the changed entries into their subrecords, carries a changed ID into the tree and the ID
    /// index or refuses it, offers the reference scan and rebuilds the reference index when needed.
    void CommitFormEntries() override;
    /// Empties the form, committing first when `Commit`. A call while one runs returns at once.
    void ClearForm(bool Commit) override;
    void DropFormEntries() override;
    void KeepPaneVisible() override { KeepEditPaneVisible = true; }
    [[nodiscard]] bool FormBuilding() const override { return formBuilding_; }
    /// Builds the form of the selection, of the marked entries (the file's marked view) or, in
    /// `ChildMode`, of the child records of `ParentKey`, the page that begins with unit `Offset`. The
    /// form stays as it is when the same node is selected again with the same page and marks, unless
    /// `ForceBuild` or the marked view. A call during a build does nothing. The main window stays locked
    /// meanwhile.
    void BuildForm(
        std::int32_t Offset, bool ForceBuild, bool ChildMode, const std::string& ParentKey) override;

    // ---- the fields' edits ---------------------------------------------------------------------------

    /// Stores a field's new value in the entry at a 1-based position and marks the entry, the form and the
    /// shown file changed (the commit takes the file's mark back when the edits come to nothing). Nothing is
    /// stored while the form is cleared, built or drawn: what the form fills in then is no edit.
    void SetEntryData(std::int32_t EntryNumber, PropertyValue Value);
    /// Stores one byte of a byte-array or flag field, marking as SetEntryData does. An offset outside the
    /// entry's bytes changes no byte.
    void SetEntryByte(std::int32_t EntryNumber, std::int32_t Offset, std::uint8_t Value);
    /// Sends a byte-array field back to its property's present data, marking as SetEntryData does.
    void UndoEntryBytes(std::int32_t EntryNumber);
    /// Marks the shown file changed by an edit made beside the fields (a new parent record): a commit
    /// whose field edits come to nothing leaves the file marked.
    void MarkFileChanged();
    /// True when the format template makes records of the type follow a parent record.
    [[nodiscard]] bool FollowsParent(std::string_view RecordType) const;

    // ---- look-ups of the rows ----------------------------------------------------------------------

    /// Fills LookupTypes with the record types whose IDs the property may hold, as the reference rules
    /// of the format template list them; none when there is no rule.
    void GetTextLookupTypes(
        std::string_view RecordType, std::string_view SubrecordType, std::string_view PropertyName);
    /// A record a reference field's ID names, and the workspace key of the file that holds it (empty for
    /// the shown file).
    struct LookupTarget
    {
        std::string FileKey;
        std::string RecordType;
        std::string RecordKey;
    };
    /// The record `ID` names among the property's look-up types, in their order: in the shown file first,
    /// then in each of its masters open from the game's data folder; none when no file holds it.
    [[nodiscard]] std::optional<LookupTarget> TextLookupTarget(std::string_view RecordType,
        std::string_view SubrecordType, std::string_view PropertyName, std::string_view ID);
    /// True when TextLookupTarget finds a record.
    [[nodiscard]] bool TextLookupTargetExists(std::string_view RecordType, std::string_view SubrecordType,
        std::string_view PropertyName, std::string_view ID);
    /// The ID of the record's parent; empty when it has none or the parent is gone.
    [[nodiscard]] std::string GetParentID(std::string_view RecordKey) const;

    // ---- state -------------------------------------------------------------------------------------

    esLLFormEntries FormEntries;
    /// The form holds edits not yet committed.
    bool FormChanged = false;
    bool ClearingForm = false;
    /// The rows are being drawn; the rows' own events do no work meanwhile.
    bool FormDrawing = false;
    /// The pane stays visible while its rows are replaced, for the drawings up to the next one outside a
    /// clearing of the form.
    bool KeepEditPaneVisible = false;
    /// A page of the form reached its entry limit.
    bool FormFull = false;
    /// The arguments of the last build, which the page buttons pass on.
    bool ShowChildren = false;
    std::string ParentRecordKey;
    /// The position of the last unit the page shows whole; the next page begins after it.
    std::int32_t LastShownOffset = 0;
    /// The page the last build that passed the rebuild check asked for.
    std::int32_t LastBuildOffset = 0;
    /// The look-up types of the last GetTextLookupTypes; only the first LookupTypeCount are valid.
    std::vector<std::string> LookupTypes;
    std::int32_t LookupTypeCount = 0;
    /// The form's background colours, as 0xBBGGRR.
    std::array<std::uint32_t, 3> BackColours {};

private:
    /// The file the window shows; none when it shows none.
    [[nodiscard]] std::shared_ptr<esfile> ShownFile() const;
    /// The record node of `RecordKey`; none when the tree has none.
    [[nodiscard]] RecordTreeModel::Node* GetNodeByKey(std::string_view Key) const;
    void SetNodeText(std::string_view RecordKey, std::string_view RecordType, std::string_view ID) const;
    /// Writes `value` into the property of the entry's subrecord, unpacking the subrecord for it and packing
    /// it again when it was packed. False when the record, subrecord or property is gone.
    bool WriteProperty(esfile& file, esLLFormEntry& entry, const PropertyValue& value);
    /// Hands the property of the entry's subrecord to `use`, unpacking the subrecord for it and packing it
    /// again when it was packed. False when the record, subrecord or property is gone.
    bool UseProperty(esfile& file, esLLFormEntry& entry, const std::function<void(esProperty&)>& use);
    /// The entry at a 1-based position when a field's edit may be stored in it; none while the form is
    /// cleared, built or drawn.
    [[nodiscard]] esLLFormEntry* EntryToStore(std::int32_t EntryNumber);
    void MarkEdited(esLLFormEntry& entry);
    /// Sends every identity property of the record back to its value at build time, with its entry.
    void RestoreIdentity(esfile& file, const std::string& RecordKey);
    /// True when a reference rule lets other records refer to a record of a type listed in SharedEntryList.
    [[nodiscard]] bool ReferencedTypeChanged() const;
    /// The workspace key a master named `name` has when open from the game's data folder: that folder
    /// joined with the name as spelled on disk. Found once per form, not on every key typed into a look-up
    /// field: finding it lists the folder, which holds thousands of files.
    [[nodiscard]] const std::string& MasterKey(const std::string& name);
    /// The record of the look-up types that `ID` names in `file`; none when it holds none.
    [[nodiscard]] std::optional<LookupTarget> IdInFile(const esfile& file, std::string_view ID) const;
    /// True when the form already shows what a build would show.
    [[nodiscard]] bool FormIsCurrent(const esfile& file, std::int32_t Offset, bool ForceBuild) const;
    void Build(esfile& file, std::int32_t Offset);
    [[nodiscard]] TreeNodeRef& FormNode() { return context_.FormNode ? *context_.FormNode : ownFormNode_; }
    [[nodiscard]] const TreeNodeRef& FormNode() const
    {
        return context_.FormNode ? *context_.FormNode : ownFormNode_;
    }

    ApplicationState& state_;
    RecordFormContext context_;
    std::unique_ptr<RecordFormView> view_;
    TreeNodeRef ownFormNode_;
    bool formBuilding_ = false;
    /// Whether the shown file had unsaved changes before the first of the edits the next commit writes;
    /// none while no edit waits.
    std::optional<bool> fileChangedBeforeEdits_;
    /// MasterKey's answers by data folder and master name, until the form is cleared.
    std::map<std::pair<std::string, std::string>, std::string> masterKeys_;
};

} // namespace sorlent
