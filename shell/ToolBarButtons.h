#pragma once

#include "app/CommandId.h"

#include <QStyle>

#include <optional>
#include <string_view>

namespace sorlent {

/// The tool bars of the cool bar, in the order they stand on it.
enum class ToolBarId
{
    tbNav,
    tbFile,
    tbClipboard,
    tbInsert,
    tbDebug,
    tbOrientation
};

/// The tool bar's control name, its objectName.
[[nodiscard]] constexpr std::string_view ToolBarName(ToolBarId bar)
{
    switch (bar) {
    case ToolBarId::tbNav:
        return "tbNav";
    case ToolBarId::tbFile:
        return "tbFile";
    case ToolBarId::tbClipboard:
        return "tbClipboard";
    case ToolBarId::tbInsert:
        return "tbInsert";
    case ToolBarId::tbDebug:
        return "tbDebug";
    case ToolBarId::tbOrientation:
        return "tbOrientation";
    }
    return {};
}

/// One tool-bar button: the bar it stands on, the command it runs, its key (the button's objectName), tool
/// tip, icon and the short text shown when there is no icon.
struct ToolBarButton
{
    ToolBarId Bar;
    CommandId Command;
    const char* Key;
    const char* ToolTip;
    const char* ThemeName;
    std::optional<QStyle::StandardPixmap> Fallback;
    const char* ShortText;
};

/// Every tool-bar button, in the order of the bars and of the buttons on each. A button of a menu item
/// shows the item's own QAction; a button of a command of kind Button has a QAction of its own.
inline constexpr ToolBarButton ToolBarButtons[] = {
    { ToolBarId::tbNav, CommandId::Back, "Back", "Back", "go-previous", QStyle::SP_ArrowBack, "Back" },
    { ToolBarId::tbNav, CommandId::Forward, "Forward", "Forward", "go-next", QStyle::SP_ArrowForward,
        "Forward" },
    { ToolBarId::tbNav, CommandId::UpLevel, "UpLevel", "Navigate up one level", "go-up", QStyle::SP_ArrowUp,
        "Up" },
    { ToolBarId::tbFile, CommandId::mnuFileNew, "FileNew", "New", "document-new", QStyle::SP_FileIcon,
        "New" },
    { ToolBarId::tbFile, CommandId::mnuFileOpen, "FileOpen", "Open", "document-open",
        QStyle::SP_DialogOpenButton, "Open" },
    { ToolBarId::tbFile, CommandId::mnuSupportFiles, "FileSupport", "Support Files", "document-properties",
        QStyle::SP_FileDialogInfoView, "Support" },
    { ToolBarId::tbFile, CommandId::mnuFileIndexManager, "FileManageIndices", "Manage ID Indices",
        "accessories-dictionary", QStyle::SP_FileDialogListView, "Indices" },
    { ToolBarId::tbFile, CommandId::mnuFileSave, "FileSave", "Save", "document-save",
        QStyle::SP_DialogSaveButton, "Save" },
    { ToolBarId::tbClipboard, CommandId::mnuEditDelete, "Delete", "Delete selection", "edit-delete",
        QStyle::SP_TrashIcon, "Delete" },
    { ToolBarId::tbClipboard, CommandId::mnuEditCopy, "Copy", "Copy selection", "edit-copy", std::nullopt,
        "Copy" },
    { ToolBarId::tbClipboard, CommandId::mnuEditCut, "Cut", "Cut selection", "edit-cut", std::nullopt,
        "Cut" },
    { ToolBarId::tbClipboard, CommandId::mnuEditPaste, "PasteReplace",
        "Paste - Replace records with same IDs", "edit-paste", std::nullopt, "Paste" },
    { ToolBarId::tbClipboard, CommandId::mnuEditPasteAdd, "PasteMerge", "Paste - Merge records with same IDs",
        "insert-text", std::nullopt, "Merge" },
    { ToolBarId::tbClipboard, CommandId::mnuEditPasteSubrecords, "PasteInto",
        "Paste marked subrecords on clipboard into record", "insert-object", std::nullopt, "Into" },
    { ToolBarId::tbClipboard, CommandId::mnuEditFind, "Find", "Find Text/Record/Subrecord", "edit-find",
        std::nullopt, "Find" },
    { ToolBarId::tbClipboard, CommandId::mnuEditFindAll, "FindAll",
        "Find all Occurences of Text/Record/Subrecord ", "system-search", std::nullopt, "Find All" },
    { ToolBarId::tbClipboard, CommandId::SafeEditing, "SafeEditing", "Toggle Safe Editing Mode",
        "security-high", QStyle::SP_DialogApplyButton, "Safe" },
    { ToolBarId::tbInsert, CommandId::mnuInsertRecord, "InsertRecord", "Insert a new record", "list-add",
        std::nullopt, "Record" },
    { ToolBarId::tbInsert, CommandId::mnuInsertSubRecord, "InsertSubrecord",
        "Insert a new subrecord into the selected record", "format-indent-more", std::nullopt, "Subrecord" },
    { ToolBarId::tbDebug, CommandId::Debug, "Debug", "Developer's Debug Window", "utilities-terminal",
        std::nullopt, "Debug" },
    { ToolBarId::tbOrientation, CommandId::Orientation, "Orientation", "Change Layout", "object-rotate-right",
        QStyle::SP_BrowserReload, "Layout" },
};

} // namespace sorlent
