/*
 * Carries out the work of the buttons beside the form's fields. Run checks the 1-based position
 * and dispatches each FieldButton to one private method. Each method reads the entry at that
 * position from the form controller and finds the row's control in the pane by its name and
 * position. It then opens a dialog through the replaceable FieldButtonDialogs and hands the result
 * back. The result goes into the box as the user's own edit (SetUserText), or straight into the
 * file and the form when a box cannot carry it. RecordFieldDialogs builds the default dialogs; the
 * go-to buttons move through the window's navigation.
 */
#include "editor/form/FieldButtonCommands.h"

#include "app/ApplicationState.h"
#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "controls/HtmlPreview.h"
#include "controls/frmEditText.h"
#include "controls/frmLookup.h"
#include "controls/frmParentLookup.h"
#include "editor/form/FieldBoxes.h"
#include "editor/form/RecordFormController.h"
#include "editor/form/RecordFormPane.h"
#include "editor/tree/EditorNavigation.h"
#include "editor/tree/frmLowLevelEdit.h"
#include "engine/esfile.h"
#include "model/esError.h"
#include "platform/MessageBoxService.h"
#include "platform/WindowsPath.h"
#include "platform/qt/Windows1252.h"

#include <QPushButton>

#include <system_error>
#include <utility>

namespace sorlent {

namespace fs = std::filesystem;

namespace {

// Gives an empty string when the entry's data holds no string.
[[nodiscard]] std::string EntryText(const esLLFormEntry& entry)
{
    const auto* text = std::get_if<std::string>(&entry.Data);
    return text ? *text : std::string();
}

/// A stored path split at its last backslash: the folders before it and the file name after it.
[[nodiscard]] std::pair<std::string, std::string> SplitStoredPath(std::string_view text)
{
    // Example: "meshes\clutter\a.nif" splits into "meshes\clutter" and "a.nif"; a text with no
    // backslash is all file name, with empty folders.
    const auto last = text.rfind('\\');
    if (last == std::string_view::npos)
        return { {}, std::string(text) };
    return { std::string(text.substr(0, last)), std::string(text.substr(last + 1)) };
}

/// The filter a file field's template gives, "description|pattern;pattern", as the dialog takes it.
void ReadFilter(std::string_view filter, FileChoice& choice)
{
    // Example: "Models (*.nif)|*.nif;*.*" gives the filter text "Models (*.nif)" and the extension
    // "nif". "*.*" is skipped because the dialog offers every file anyway. With no bar, substr(0,
    // npos) makes the whole text the filter text and no extensions are read.
    const auto bar = filter.find('|');
    choice.FilterText = QString::fromStdString(std::string(filter.substr(0, bar)));
    if (bar == std::string_view::npos)
        return;
    std::string_view patterns = filter.substr(bar + 1);
    while (!patterns.empty()) {
        const auto end = patterns.find(';');
        std::string_view pattern = patterns.substr(0, end);
        // The last pattern has no semicolon after it, so the rest becomes empty and the loop ends.
        patterns = end == std::string_view::npos ? std::string_view() : patterns.substr(end + 1);
        if (pattern.starts_with("*.") && pattern != "*.*")
            choice.Extensions.emplace_back(pattern.substr(2));
    }
}

/// The path of `chosen` below `base` with backslashes, as a data file stores it; none when `chosen` does
/// not lie below `base`. Both are compared as the disk names them.
[[nodiscard]] std::optional<QString> StoredPathBelow(const fs::path& chosen, const fs::path& base)
{
    // Any error in resolving either path gives none, so an unreadable path is never stored.
    std::error_code error;
    const fs::path realBase = fs::weakly_canonical(base, error);
    if (error)
        return std::nullopt;
    const fs::path realChosen = fs::weakly_canonical(chosen, error);
    if (error)
        return std::nullopt;
    const fs::path relative = realChosen.lexically_relative(realBase);
    // The relative path is empty when the roots differ, starts with ".." when the file lies
    // outside the base, and is "." when the base itself was chosen. Example: base C:\Data and
    // chosen C:\Data\meshes\a.nif give "meshes\a.nif".
    if (relative.empty() || *relative.begin() == ".." || relative == ".")
        return std::nullopt;
    QStringList names;
    for (const auto& name : relative)
        names << QString::fromStdString(name.string());
    return names.join(QLatin1Char('\\'));
}

} // namespace

FieldButtonDialogs RecordFieldDialogs(ApplicationState& state, QWidget* owner)
{
    FieldButtonDialogs dialogs;
    // The lambdas hold `state` by reference, so the returned dialogs must not be used after that
    // state is gone.
    dialogs.LookupId = [&state, owner](const esLLFormEntry& entry, const std::string& fileKey,
                           const std::string& current) {
        return ShowLookup(
            state, fileKey, entry.RecordKey, entry.SubRecordKey, entry.PropertyName, current, owner);
    };
    dialogs.LookupParent = [&state, owner](const std::string& fileKey, const std::string& recordKey) {
        return ShowParentLookup(state, fileKey, recordKey, owner);
    };
    dialogs.EditText = [&state, owner](const esLLFormEntry& entry, const std::string& text) {
        return ShowEditText(state, text, entry.RecordType, entry.SubrecordType, entry.PropertyName, owner);
    };
    dialogs.PreviewHtml = [&state](std::string_view text, std::string_view background) {
        PreviewHtml(state, text, background);
    };
    return dialogs;
}

FieldButtonCommands::FieldButtonCommands(ApplicationState& state, frmLowLevelEdit& window,
    RecordFormController& form, RecordFormPane& pane, FieldButtonDialogs dialogs)
    : state_(state)
    , window_(window)
    , form_(form)
    , pane_(pane)
    , dialogs_(std::move(dialogs))
{ }

void FieldButtonCommands::Run(FieldButton button, std::int32_t position)
{
    // Nothing happens for a position outside 1..Count or when the window shows no file.
    if (position < 1 || position > form_.FormEntries.Count() || !window_.CurrentFile)
        return;
    // A button value that no case names falls out of the switch and does nothing.
    switch (button) {
    case FieldButton::FileLookup:
        return LookUpFile(position);
    case FieldButton::ParentLookup:
        return LookUpParent(position);
    case FieldButton::ParentLookupGoto:
        return GoToParent(position);
    case FieldButton::TextLookup:
        return LookUpId(position);
    case FieldButton::TextLookupGoto:
        return GoToReference(position);
    case FieldButton::TextEdit:
        return EditText(position);
    case FieldButton::TextPreview:
        return Preview(position);
    }
}

void FieldButtonCommands::LookUpFile(std::int32_t position)
{
    const auto& entry = *form_.FormEntries.Item(position);
    auto* box = pane_.RowControl<FieldTextBox>("txtFileLookupEntry", position);
    const std::string name = FieldEntryName(entry.RecordType, entry.SubrecordType, entry.PropertyName);
    const auto variable
        = state_.FormatTemplate ? state_.FormatTemplate->FindVar(TemplateGroup::FileLookup, name) : nullptr;
    // The base folder is found as the disk spells it, and never outside the data folder.
    const std::string folder = variable ? variable->Value1() : std::string();
    // "." names the data folder itself; any other folder is mapped below it, and a folder that
    // cannot be mapped leaves `base` empty.
    const auto base = folder == "." ? std::optional<fs::path>(state_.DataFilesPath)
                                    : MapStoredPath(state_.DataFilesPath, folder);
    if (!box || !variable || !base) {
        // The message starts with the KeyNotFound error number and a colon.
        ShowMessage(std::to_string(static_cast<int>(esErrorNumber::KeyNotFound))
            + ":The format template names no folder below the data folder for the file field " + name);
        return;
    }

    const auto [folders, fileName] = SplitStoredPath(box->text().toStdString());
    FileChoice choice;
    // Folders in the box that cannot be mapped below the base are dropped, so the dialog opens in
    // the base.
    choice.Folder = folders.empty() ? *base : MapStoredPath(*base, folders).value_or(*base);
    choice.FileName = QString::fromStdString(fileName);
    ReadFilter(variable->Value2(), choice);
    // With ChooseFile unset (as RecordFieldDialogs leaves it), the button acts as if Cancel were
    // chosen.
    const auto chosen = dialogs_.ChooseFile ? dialogs_.ChooseFile(choice) : std::nullopt;
    if (!chosen || chosen->empty())
        return;
    if (const auto stored = StoredPathBelow(*chosen, *base)) {
        // Put in as the user's edit, so the box reports it through Edited and finishes it like
        // typing.
        box->SetUserText(*stored);
        return;
    }
    // Appending an empty name gives the base a trailing separator in the message.
    ShowMessage("This type of entry may only refer to a file in the directory '" + (*base / "").string()
        + "' or one of its subdirectories.");
}

void FieldButtonCommands::LookUpParent(std::int32_t position)
{
    const std::string recordKey = form_.FormEntries.Item(position)->RecordKey;
    const auto file = window_.CurrentFile;
    // Empty when the dialog is unset, or after Cancel on a record with no parent.
    const std::string chosen
        = dialogs_.LookupParent ? dialogs_.LookupParent(file->FileName, recordKey) : std::string();
    if (chosen.empty())
        return;
    // A cancel gives the present parent back: nothing changes then.
    if (chosen != file->RecordView(recordKey).ParentRecord.view()) {
        file->SetParentRecord(recordKey, chosen);
        form_.MarkFileChanged();
    }
    // The parent is already stored in the file, so the box only shows the new ID (ShowText) and
    // reports no edit.
    if (auto* box = pane_.RowControl<FieldTextBox>("txtParentLookupEntry", position))
        box->ShowText(FromWindows1252(form_.GetParentID(recordKey)));
}

void FieldButtonCommands::GoToParent(std::int32_t position)
{
    if (window_.NavigationLocked)
        return;
    const std::string recordKey = form_.FormEntries.Item(position)->RecordKey;
    // Commits the pending edits of the form before the window moves to another record.
    form_.CommitFormEntries();
    const auto file = window_.CurrentFile;
    file->SetShowMarked(false);
    const std::string parent(file->RecordView(recordKey).ParentRecord.view());
    // Nothing happens when the record has no parent or its key is not in the file's record index.
    if (parent.empty() || !file->esRecArrayIndex->Exists(parent))
        return;
    const std::string parentType = file->RecordView(parent).RecordType;
    window_.Navigation().GotoRecord(parentType, parent, {}, {}, true, false, false);
}

void FieldButtonCommands::LookUpId(std::int32_t position)
{
    const esLLFormEntry entry = *form_.FormEntries.Item(position);
    auto* box = pane_.RowControl<FieldTextBox>("txtTextLookupEntry", position);
    if (!box || !dialogs_.LookupId)
        return;
    // The box takes the focus first, so the text the dialog puts in is finished when the user
    // leaves the box, as a typed edit would be.
    box->setFocus();
    const std::string id
        = dialogs_.LookupId(entry, window_.CurrentFile->FileName, ToWindows1252(box->text()));
    if (!id.empty())
        box->SetUserText(FromWindows1252(id));
}

void FieldButtonCommands::GoToReference(std::int32_t position)
{
    if (window_.NavigationLocked)
        return;
    window_.CurrentFile->SetShowMarked(false);
    const esLLFormEntry entry = *form_.FormEntries.Item(position);
    auto* box = pane_.RowControl<FieldTextBox>("txtTextLookupEntry", position);
    if (!box)
        return;
    // The ID may name a record in another file (FileKey); with no target found, nothing happens.
    const auto target = form_.TextLookupTarget(
        entry.RecordType, entry.SubrecordType, entry.PropertyName, ToWindows1252(box->text()));
    if (target)
        window_.Navigation().GotoRecord(
            target->RecordType, target->RecordKey, target->FileKey, {}, true, false, false);
}

void FieldButtonCommands::EditText(std::int32_t position)
{
    const esLLFormEntry entry = *form_.FormEntries.Item(position);
    auto* box = pane_.RowControl<FieldTextBox>("txtTextEntry", position);
    if (!box || !dialogs_.EditText)
        return;
    const std::string stored = EntryText(entry);
    // Up to LongestBoxText bytes the box holds the whole stored text, so it can be edited through
    // the box.
    if (stored.size() <= static_cast<std::size_t>(LongestBoxText)) {
        // The box holds the whole text: the edit goes through it as typing would.
        const std::string shown = ToWindows1252(box->text());
        const std::string edited = dialogs_.EditText(entry, shown);
        // After Cancel the dialog gives the text back unchanged, so nothing is put in.
        if (edited != shown)
            box->SetUserText(FromWindows1252(edited));
        return;
    }
    // Too long for the box: the whole text is edited and stored, and the box shows what it can.
    const std::string edited = dialogs_.EditText(entry, stored);
    if (edited == stored)
        return;
    // Stores the whole text in the form's entry directly, bypassing the box.
    form_.SetEntryData(position, edited);
    // Example: a 40000-byte text shows only its first 32000 bytes. The box is then disabled, so
    // the cut text it shows is never taken as an edit.
    box->ShowText(FromWindows1252(std::string_view(edited).substr(0, LongestBoxText)));
    if (edited.size() > static_cast<std::size_t>(LongestBoxText))
        box->setEnabled(false);
}

void FieldButtonCommands::Preview(std::int32_t position)
{
    // The page background comes from the button's "Background" property. The preview shows the
    // entry's stored text, not the text in the box.
    const auto* button = pane_.RowControl<QPushButton>("cmdTextPreview", position);
    if (button && dialogs_.PreviewHtml) {
        dialogs_.PreviewHtml(EntryText(*form_.FormEntries.Item(position)),
            ToWindows1252(button->property("Background").toString()));
    }
}

} // namespace sorlent
