/*
 * Keeps the main window's commands in one X-macro list that is expanded three times: into the
 * CommandId enumerators, into CommandCount, and, in CommandName's source file, into the table of
 * names. Every expansion walks the same list in the same order, so the nth enumerator, the nth
 * name and the count always agree. To add a command, add one X line; the enum, the count and the
 * name table follow without further edits.
 */
#pragma once

#include <cstddef>
#include <string_view>

namespace sorlent {

// The main window's commands, each named after its control: the menus and menu items by their control
// names, the tool-bar buttons that run no menu item by their keys. The name is the QAction's objectName.
// Listed once here, so the identifier and its name cannot disagree.
#define SORLENT_MAIN_COMMANDS(X)                                                                             \
    X(mnuFile)                                                                                               \
    X(mnuFileNew)                                                                                            \
    X(mnuFileOpen)                                                                                           \
    X(mnuFileClose)                                                                                          \
    X(mnuFileSave)                                                                                           \
    X(mnuFileSaveAs)                                                                                         \
    X(mnuFileChangeType)                                                                                     \
    X(mnuSupportFiles)                                                                                       \
    X(mnuFileEnableEdit)                                                                                     \
    X(mnuFileIndex)                                                                                          \
    X(mnuFileIndexManager)                                                                                   \
    X(mnuFileStatistics)                                                                                     \
    X(mnuFileDump)                                                                                           \
    X(mnuFileExit)                                                                                           \
    X(mnuEdit)                                                                                               \
    X(mnuEditMarkAll)                                                                                        \
    X(mnuEditEditMarked)                                                                                     \
    X(mnuEditUnmark)                                                                                         \
    X(mnuEditDelete)                                                                                         \
    X(mnuEditCut)                                                                                            \
    X(mnuEditCopy)                                                                                           \
    X(mnuEditPaste)                                                                                          \
    X(mnuEditPasteAdd)                                                                                       \
    X(mnuEditPasteSubrecords)                                                                                \
    X(mnuClearClipboard)                                                                                     \
    X(mnuEditRawData)                                                                                        \
    X(mnuEditFind)                                                                                           \
    X(mnuEditFindAll)                                                                                        \
    X(mnuEditFindRefs)                                                                                       \
    X(mnuEditSortSubrecords)                                                                                 \
    X(mnuEditOptions)                                                                                        \
    X(mnuEditEnableDelete)                                                                                   \
    X(mnuEditConfirmDelete)                                                                                  \
    X(mnuEditConfirmCut)                                                                                     \
    X(mnuEditClipboardMode)                                                                                  \
    X(mnuEditSafeEditing)                                                                                    \
    X(mnuInsert)                                                                                             \
    X(mnuInsertRecord)                                                                                       \
    X(mnuInsertSubRecord)                                                                                    \
    X(mnuTools)                                                                                              \
    X(mnuToolsOptions)                                                                                       \
    X(mnuToolsFormat)                                                                                        \
    X(mnuToolsFormatEdit)                                                                                    \
    X(mnuToolsFormatRevert)                                                                                  \
    X(mnuATManage)                                                                                           \
    X(mnuHelp)                                                                                               \
    X(mnuLLEdit)                                                                                             \
    X(mnuLLEditMarkAll)                                                                                      \
    X(mnuLLEditEditMarked)                                                                                   \
    X(mnuLLEditUnmark)                                                                                       \
    X(mnuLLEditDelete)                                                                                       \
    X(mnuLLEditCut)                                                                                          \
    X(mnuLLEditCopy)                                                                                         \
    X(mnuLLEditPasteReplace)                                                                                 \
    X(mnuLLEditPasteMerge)                                                                                   \
    X(mnuLLEditPasteSubrecords)                                                                              \
    X(mnuLLEditInsertRecord)                                                                                 \
    X(mnuLLEditInsertSubrecord)                                                                              \
    X(mnuLLFind)                                                                                             \
    X(mnuLLFindAll)                                                                                          \
    X(mnuLLFindReferences)                                                                                   \
    X(mnuLLSortSubrecords)                                                                                   \
    X(Back)                                                                                                  \
    X(Forward)                                                                                               \
    X(UpLevel)                                                                                               \
    X(SafeEditing)                                                                                           \
    X(Debug)                                                                                                 \
    X(Orientation)

/// A command of the main window. Code names a command through this type, so a misspelt name does not
/// compile.
enum class CommandId
{
// Each X(name) becomes the enumerator "name,", numbered from 0 in list order: mnuFile is 0,
// mnuFileNew 1, mnuFileOpen 2, and Orientation, the last, is CommandCount - 1. Inserting a line in
// the middle shifts the value of every command after it by one, so only a command's position in
// the list ties it to its name. The trailing comma after the last enumerator is allowed in an
// enum.
#define SORLENT_COMMAND_ENUMERATOR(name) name,
    // Listing a name twice declares the same enumerator twice and stops the build, so each command
    // name occurs once. Names that differ only by a prefix, such as mnuEditSafeEditing and
    // SafeEditing, are separate commands. The count below expands each entry to +1 after a
    // starting 0, giving 68 for this list. The name table is an array of exactly that size.
    SORLENT_MAIN_COMMANDS(SORLENT_COMMAND_ENUMERATOR)
#undef SORLENT_COMMAND_ENUMERATOR
};

/// How many commands there are.
inline constexpr std::size_t CommandCount = 0
#define SORLENT_COMMAND_COUNT(name) +1
    SORLENT_MAIN_COMMANDS(SORLENT_COMMAND_COUNT)
#undef SORLENT_COMMAND_COUNT
    ;

/// The command's control name.
[[nodiscard]] std::string_view CommandName(CommandId command);

} // namespace sorlent
