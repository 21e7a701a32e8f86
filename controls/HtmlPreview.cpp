/*
 * Turns windows-1252 book text into an HTML preview page, writes it over one file in the program
 * folder and opens it with the desktop. The "@" and "#" markers are replaced first, then image
 * sources are prefixed with the BookArt folder. The page wraps the result in a table with the
 * field's background. IsHtmlProperty and HtmlBackground read the format template's HTML group for
 * a field.
 */
#include "controls/HtmlPreview.h"

#include "app/ApplicationState.h"
#include "app/ShellText.h"
#include "config/Config.h"
#include "config/TemplateVocabulary.h"
#include "platform/FileOpener.h"
#include "platform/MessageBoxService.h"
#include "platform/WindowsPath.h"
#include "platform/qt/Windows1252.h"

#include <algorithm>

namespace sorlent {

namespace {

constexpr std::string_view BookArtFolderName = "BookArt";
/// The start of an image whose source the page looks up in the BookArt folder (case as written).
constexpr std::string_view ImageSource = "<IMG SRC=\"";
constexpr std::string_view ColourOn = "<FONT COLOR = 0000ff>";
constexpr std::string_view ColourOff = "</FONT>";
/// Each line of the page ends in CR LF; the fixed lines carry a line feed of their own before it.
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view FixedLineEnd = "\n\r\n";

constexpr const char* NoBrowserText = "No program was found to open the preview page ";

/// `text` with every `from` replaced by `to`.
std::string ReplaceAll(std::string_view text, char from, std::string_view to)
{
    // The reserve is only a lower bound, since `to` may be longer than one character: "a@b"
    // becomes "a<FONT COLOR = 0000ff>b".
    std::string replaced;
    replaced.reserve(text.size());
    for (const char c : text) {
        if (c == from)
            replaced += to;
        else
            replaced += c;
    }
    return replaced;
}

/// Every image source of `text` looked up in `bookArtFolder`.
std::string PlaceImageSources(std::string_view text, std::string_view bookArtFolder)
{
    // Example with folder F: <IMG SRC="art\a.tga"> becomes <IMG SRC="F/art/a.tga">. The match is
    // case-sensitive, so a lower-case img tag is left unchanged.
    std::string placed;
    for (;;) {
        const auto found = text.find(ImageSource);
        if (found == std::string_view::npos)
            return placed += text;
        const auto sourceStart = found + ImageSource.size();
        // When there is no closing quote, find gives npos and the source runs to the end of the
        // text.
        const auto sourceEnd = std::min(text.find('"', sourceStart), text.size());
        placed += text.substr(0, sourceStart);
        placed += bookArtFolder;
        placed += '/';
        auto source = std::string(text.substr(sourceStart, sourceEnd - sourceStart));
        std::replace(source.begin(), source.end(), '\\', '/');
        placed += source;
        // The closing quote stays at the front of the remaining text and is copied in the next
        // round.
        text.remove_prefix(sourceEnd);
    }
}

} // namespace

bool IsHtmlProperty(const Config& formatTemplate, std::string_view recordType, std::string_view subrecordType,
    std::string_view propertyKey)
{
    return formatTemplate.FindVar(TemplateGroup::Html, FieldEntryName(recordType, subrecordType, propertyKey))
        != nullptr;
}

std::optional<std::string> HtmlBackground(const Config& formatTemplate, std::string_view recordType,
    std::string_view subrecordType, std::string_view propertyKey)
{
    // With no record type there is no field name to look up.
    if (recordType.empty())
        return std::nullopt;
    const auto entry
        = formatTemplate.FindVar(TemplateGroup::Html, FieldEntryName(recordType, subrecordType, propertyKey));
    if (!entry)
        return std::nullopt;
    return entry->Value1();
}

std::string HtmlPreviewPage(
    std::string_view text, std::string_view background, std::string_view bookArtFolder)
{
    const auto converted
        = PlaceImageSources(ReplaceAll(ReplaceAll(text, '@', ColourOn), '#', ColourOff), bookArtFolder);
    std::string page;
    page.append("<HTML> <BODY>").append(FixedLineEnd);
    page.append("<TABLE background='")
        .append(background)
        .append("' width = 393 CELLPADDING=20>")
        .append(FixedLineEnd);
    page.append("<td>").append(FixedLineEnd);
    page.append(converted).append(LineEnd);
    page.append("</td></tr></Table>").append(FixedLineEnd);
    page.append("</BODY> </HTML>").append(FixedLineEnd);
    return page;
}

std::string BookArtFolderText(const std::filesystem::path& dataFilesPath)
{
    // The folder is found in `dataFilesPath` without regard to case, then converted to
    // windows-1252 for the page.
    const auto folder = FindBelowNoCase(dataFilesPath, { std::string(BookArtFolderName) });
    return ToWindows1252(ShellText(folder.string()));
}

std::filesystem::path HtmlPreviewFile(const ApplicationState& state)
{
    return state.ProgramFile(HtmlPreviewFileName);
}

SafeWriteResult WriteHtmlPreview(
    const ApplicationState& state, std::string_view text, std::string_view background)
{
    return WriteFileSafely(
        HtmlPreviewFile(state), HtmlPreviewPage(text, background, BookArtFolderText(state.DataFilesPath)));
}

void PreviewHtml(const ApplicationState& state, std::string_view text, std::string_view background)
{
    const auto page = HtmlPreviewFile(state);
    // A failed write is reported and the page is not opened, so an older page left in the file is
    // not shown.
    if (const auto written = WriteHtmlPreview(state, text, background); written.Error != 0) {
        ShowMessage(SafeWriteFailureText(page, written), MsgButtons::OK, MsgIcon::Warning);
        return;
    }
    if (!OpenWithDesktop(page))
        ShowMessage(NoBrowserText + page.string() + ".", MsgButtons::OK, MsgIcon::Warning);
}

} // namespace sorlent
