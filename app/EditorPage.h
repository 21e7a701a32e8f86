#pragma once

#include "model/esTypes.h"

#include <cstdint>
#include <string>

namespace sorlent {

/// The members of a page that the main window's menus and tool bars call. A page names those it carries
/// out (EditorPage::Offers); the main window enables a command that calls one only while the page shown
/// offers it, so a command never reaches a page that would ignore it.
enum class PageMember
{
    MarkAll,
    ShowMarked,
    UnMark,
    CopyCutDelete,
    Paste,
    ClearClipboard,
    EditRaw,
    Find,
    FindAll,
    FindRefs,
    SortSubrecords,
    AddRecord,
    AddSubrecord,
    UpdateSupportFiles,
    Dump,
    Back,
    Forward,
    UpLevel
};

/// The page the main window shows, the editor window or the Credits page: the receiver of the commands
/// the main window forwards (`CurrentEditorForm`). The editing commands join as the editor window gets
/// them; a page that cannot carry out a command gives the answer its member documents (Showfile answers
/// False), and a page that has no part in a command leaves it alone (the defaults below).
class EditorPage
{
public:
    virtual ~EditorPage() = default;

    /// True while the page builds its tree or its record form; the main window then switches no file.
    [[nodiscard]] virtual bool Busy() const = 0;

    /// Shows the open file whose key is the application state's CurrentFileKey and answers True; answers
    /// False, changing nothing, when the page is busy or cannot show a file.
    [[nodiscard]] virtual bool Showfile() = 0;

    /// Writes the pending edits of the record form into the records; the main window saves afterwards. A
    /// page without a record form has nothing to write.
    virtual void Save() { }
    /// Lets go of the shown file, which the main window closes next. A page that shows no file does
    /// nothing.
    virtual void CloseFile() { }
    /// Shows the current file again after the main window changed its file type. A page that shows no
    /// file does nothing.
    virtual void ChangeType() { }
    /// "Back" and "Forward" of the tool bar `tbNav`: the previous or next entry of the page's history.
    virtual void Back() { }
    virtual void Forward() { }
    /// "UpLevel" of `tbNav`: one level up in the page's tree.
    virtual void UpLevel() { }
    /// "Sort subrecords": lets the user put the subrecords of the selected record in a new order. A page
    /// without records does nothing.
    virtual void SortSubrecords() { }
    /// "Edit/Analyse Raw Data": shows the bytes of the selected record or subrecord for editing. A page
    /// without records does nothing.
    virtual void EditRaw() { }
    /// Takes over the options of the tree's hot tracking and of the background picture, after the
    /// options dialog.
    virtual void SetHotTracking() { }
    virtual void LoadbgImage() { }

    // ---- the editing commands of the main window's menus and tool bars ----------------------------

    /// Whether the page carries out `member`; a page offers none unless it says so.
    [[nodiscard]] virtual bool Offers(PageMember /*member*/) const { return false; }
    /// "Mark All", "Edit Marked Entries" and "Unmark": marks every category, toggles the marked view,
    /// drops every mark.
    virtual void MarkAll() { }
    virtual void ShowMarked() { }
    virtual void UnMark() { }
    /// Deletes, cuts or copies (`Action`) the marked entries, or the selection when nothing is marked.
    virtual void CopyCutDelete(EditAction /*Action*/) { }
    /// Pastes the clipboard into the shown file: replacing records with the same IDs, or merging them
    /// (`MergeRecords`, after the merge-options dialog), or putting the marked clipboard subrecords into
    /// the selected record (`PasteInto`, with `MergeRecords`).
    virtual void Paste(bool /*MergeRecords*/, bool /*PasteInto*/) { }
    /// Empties every clipboard file.
    virtual void ClearClipboard() { }
    /// The search dialog, the search through all open files, the reference browser of the selected record.
    virtual void Find() { }
    virtual void FindAll() { }
    virtual void FindRefs() { }
    /// Inserts a record of a chosen type, or a subrecord of a chosen type into the selected record.
    virtual void AddRecord() { }
    virtual void AddSubrecord() { }
    /// The support-files dialog; the main window rebuilds its file buttons afterwards.
    virtual void UpdateSupportFiles() { }
    /// The dialog that writes the shown file as text.
    virtual void Dump() { }
    /// Shows the selection again with its tree and form built anew, after the format template changed. A
    /// page without a tree does nothing.
    virtual void RefreshForm() { }
    /// Brings the editing commands that follow the selection and the options up to date, as after a
    /// change of "Enable Deleting".
    virtual void EnableEditingButtons() { }
    // ---- what the reference browser asks of the page: a page without a tree has no part in it -------

    /// Holds (True) or frees the page's tree. While held a user's click returns the selection to the node
    /// selected when the hold began (or reached by a later GotoRecord, Back or Forward), and only those
    /// three move the page. Freeing also enables the tree.
    virtual void HoldNavigation(bool /*held*/) { }
    /// Opens category `CatKey`, record `RecordKey` and subrecord `SubRecordKey` (empty: none) of the open
    /// file `FileKey` (empty: the file shown), adding one history step when `AddToHistory`, and builds the
    /// form; the tree takes the focus unless `NoTreeFocus`. True when the page went there.
    virtual bool GotoRecord(const std::string& /*CatKey*/, const std::string& /*RecordKey*/,
        const std::string& /*FileKey*/, const std::string& /*SubRecordKey*/, bool /*AddToHistory*/,
        bool /*ForceNewNavigate*/, bool /*NoTreeFocus*/)
    {
        return false;
    }
    /// Reads the selected entry into SelectedCategoryKey and SelectedRecordKey.
    virtual void GetSelection() { }
    /// The category key and the record key GetSelection read; empty where the selection has no such level.
    [[nodiscard]] virtual std::string SelectedCategoryKey() const { return {}; }
    [[nodiscard]] virtual std::string SelectedRecordKey() const { return {}; }
    /// Enables the main window's Back and Forward buttons from the page's history.
    virtual void SetNavButtons() { }
    /// The history's 1-based current position (0 while it is empty) and its number of entries.
    [[nodiscard]] virtual std::int32_t HistoryPosition() const { return 0; }
    [[nodiscard]] virtual std::int32_t HistoryCount() const { return 0; }
};

} // namespace sorlent
