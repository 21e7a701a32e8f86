#include "editor/tree/CommandState.h"

namespace sorlent {

namespace {

/// Appends commands in the order they are set, so the lists read as the state table.
class StateWriter
{
public:
    explicit StateWriter(CommandState& state)
        : state_(state)
    { }

    StateWriter& Menu(std::string_view name, bool enabled)
    {
        state_.Enabled.push_back({ {}, name, enabled });
        return *this;
    }
    /// A menu item and the tool-bar button that runs the same command.
    StateWriter& MenuAndButton(
        std::string_view name, std::string_view toolBar, std::string_view key, bool enabled)
    {
        Menu(name, enabled);
        state_.Enabled.push_back({ toolBar, key, enabled });
        return *this;
    }
    StateWriter& Caption(std::string_view name, std::string caption)
    {
        state_.Captions.push_back({ name, std::move(caption) });
        return *this;
    }

private:
    CommandState& state_;
};

} // namespace

CommandState EditingButtonsState(const SelectionState& selection)
{
    const bool R = selection.RecordSelected;
    const bool A = selection.Marked;
    const bool S = selection.Support;
    const bool C = selection.Clipboard;
    const bool D = selection.EnableDelete;
    // Delete, cut and copy act on the marks when there are any, else on the selected record.
    const bool target = A || R;
    const bool pasteHere = !S && !C;

    CommandState state;
    StateWriter(state)
        .Menu("mnuEditMarkAll", true)
        .Menu("mnuEditUnmark", A)
        .Menu("mnuEditEditMarked", A)
        .MenuAndButton("mnuEditDelete", "tbClipboard", "Delete", target && D && !S)
        .MenuAndButton("mnuEditCut", "tbClipboard", "Cut", target && !C && !S)
        .MenuAndButton("mnuEditCopy", "tbClipboard", "Copy", target && !C)
        .MenuAndButton("mnuEditPaste", "tbClipboard", "PasteReplace", pasteHere)
        .MenuAndButton("mnuEditPasteAdd", "tbClipboard", "PasteMerge", pasteHere)
        .MenuAndButton("mnuEditPasteSubrecords", "tbClipboard", "PasteInto", R && pasteHere)
        .MenuAndButton("mnuInsertSubRecord", "tbInsert", "InsertSubrecord", R)
        .Menu("mnuEditFindRefs", R)
        .Menu("mnuEditSortSubrecords", R)
        .Menu("mnuEditRawData", R);
    return state;
}

std::vector<CommandCaption> RecordCommandCaptions(const SelectionState& selection)
{
    if (!selection.RecordSelected)
        return { { "mnuEditFindRefs", "Browse Record References" },
            { "mnuEditSortSubrecords", "Sort Record Subrecords" } };
    const std::string record = selection.RecordType + " " + selection.RecordID;
    return { { "mnuEditFindRefs", "Browse references for " + record },
        { "mnuEditSortSubrecords", "Sort subrecords of " + record } };
}

CommandState EditCommandsState(const SelectionState& selection)
{
    const bool A = selection.Marked;
    const bool S = selection.Support;
    const bool C = selection.Clipboard;

    CommandState state;
    StateWriter writer(state);
    for (const std::string_view always : { "mnuEdit", "mnuInsert", "mnuTools", "mnuFileNew", "mnuFileOpen",
             "mnuFileChangeType", "mnuSupportFiles", "mnuFileIndexManager", "mnuEditFindAll", "mnuFileSaveAs",
             "mnuFileStatistics", "mnuFileDump", "mnuEditFind" })
        writer.Menu(always, true);
    // The clipboard file is never saved or closed on its own; a support file is saved only once it was
    // made editable.
    writer.Menu("mnuFileClose", !C)
        .Menu("mnuFileIndex", !C)
        .Menu("mnuFileSave", !C && !S)
        .Menu("mnuFileEnableEdit", S && !C)
        .MenuAndButton("mnuInsertRecord", "tbInsert", "InsertRecord", true);

    const CommandState editing = EditingButtonsState(selection);
    state.Enabled.insert(state.Enabled.end(), editing.Enabled.begin(), editing.Enabled.end());

    state.Captions = RecordCommandCaptions(selection);
    writer.Caption("mnuEditCopy", A ? "&Copy Marked" : "&Copy")
        .Caption("mnuEditCut", A ? "C&ut Marked" : "C&ut")
        .Caption("mnuEditDelete", A ? "&Delete Marked" : "&Delete");
    // Once marks exist the item keeps this caption, also after they are gone.
    if (A)
        writer.Caption("mnuEditEditMarked", "&Edit Selected");
    return state;
}

} // namespace sorlent
