#pragma once

#include "editor/form/FormButtons.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace sorlent {

class ApplicationState;
class RecordFormController;
class RecordFormPane;
class frmLowLevelEdit;
struct esLLFormEntry;

/// What the open-file dialog of a file field is asked: the folder it opens in, the file name it
/// presets, and the field's own filter, which it offers after "All Files" and selects.
struct FileChoice
{
    std::filesystem::path Folder;
    QString FileName;
    QString FilterText; ///< the filter as the dialog names it, "Models (*.nif)"
    std::vector<std::string> Extensions; ///< "nif"; none for every file
};

/// The dialogs the field buttons open. Each can be replaced, so that tests never block.
struct FieldButtonDialogs
{
    /// The chosen file; none after Cancel.
    std::function<std::optional<std::filesystem::path>(const FileChoice&)> ChooseFile;
    /// The ID chosen for a reference field starting from `current`; empty when nothing was chosen.
    std::function<std::string(
        const esLLFormEntry& entry, const std::string& fileKey, const std::string& current)>
        LookupId;
    /// The parent chosen for a record; its present parent after Cancel (empty when it has none).
    std::function<std::string(const std::string& fileKey, const std::string& recordKey)> LookupParent;
    /// The text after the multi-line editor; `text` itself after Cancel.
    std::function<std::string(const esLLFormEntry& entry, const std::string& text)> EditText;
    /// Shows a book text on its page background.
    std::function<void(std::string_view text, std::string_view background)> PreviewHtml;
};

/// The record dialogs over `owner`; ChooseFile stays unset (the main window owns the file dialog).
[[nodiscard]] FieldButtonDialogs RecordFieldDialogs(ApplicationState& state, QWidget* owner);

/// The work of the buttons beside the form's fields: choosing a file, an ID or a parent, going to the
/// parent or to the record an ID names (in the shown file or an open master), editing a long text and
/// previewing a book text. The go-to buttons do nothing while the window's navigation is locked.
class FieldButtonCommands
{
public:
    FieldButtonCommands(ApplicationState& state, frmLowLevelEdit& window, RecordFormController& form,
        RecordFormPane& pane, FieldButtonDialogs dialogs);

    /// Runs a button's work for the field at a 1-based position of the form's entries.
    void Run(FieldButton button, std::int32_t position);

private:
    void LookUpFile(std::int32_t position);
    void LookUpParent(std::int32_t position);
    void GoToParent(std::int32_t position);
    void LookUpId(std::int32_t position);
    void GoToReference(std::int32_t position);
    void EditText(std::int32_t position);
    void Preview(std::int32_t position);

    ApplicationState& state_;
    frmLowLevelEdit& window_;
    RecordFormController& form_;
    RecordFormPane& pane_;
    FieldButtonDialogs dialogs_;
};

} // namespace sorlent
