#pragma once

#include "config/SafeWrite.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sorlent {

class ApplicationState;
class Config;

/// The page every preview writes into the program folder, replacing the last one.
inline constexpr std::string_view HtmlPreviewFileName = "temp.html";

/// True when the format template lists the field REC "." SUB "." PROP in its group "@HTML" (names
/// compared without regard to case): the field holds book text, whose markup is keyed and previewed.
[[nodiscard]] bool IsHtmlProperty(const Config& formatTemplate, std::string_view recordType,
    std::string_view subrecordType, std::string_view propertyKey);

/// The page background of a book-text field: the first comma-separated part of its "@HTML" variable.
/// Nothing when no record type is given or the field is not listed.
[[nodiscard]] std::optional<std::string> HtmlBackground(const Config& formatTemplate,
    std::string_view recordType, std::string_view subrecordType, std::string_view propertyKey);

/// The preview page of a book text, as windows-1252 bytes like the text and the background. The game's
/// markup becomes HTML: "@" opens a blue font, "#" closes it, and an image source written as
/// <IMG SRC="..."> is looked up in `bookArtFolder` (its own backslashes turned into "/", so that a
/// browser here finds it). The text stands in a table with the background picture.
[[nodiscard]] std::string HtmlPreviewPage(
    std::string_view text, std::string_view background, std::string_view bookArtFolder);

/// The game's "BookArt" folder in `dataFilesPath`, spelled as on disk (found without regard to case),
/// in windows-1252 for the page.
[[nodiscard]] std::string BookArtFolderText(const std::filesystem::path& dataFilesPath);

/// The preview page's file: "temp.html" in the program folder.
[[nodiscard]] std::filesystem::path HtmlPreviewFile(const ApplicationState& state);

/// Writes the preview page of `text` (windows-1252) over HtmlPreviewFile without ever leaving it half
/// written; images are looked up in the game's data folder.
[[nodiscard]] SafeWriteResult WriteHtmlPreview(
    const ApplicationState& state, std::string_view text, std::string_view background);

/// Writes the preview page and opens it in the desktop's web browser. A page that cannot be written, or
/// no program to open it, is reported in a message box.
void PreviewHtml(const ApplicationState& state, std::string_view text, std::string_view background);

} // namespace sorlent
