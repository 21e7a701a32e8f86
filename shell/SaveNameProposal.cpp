#include "shell/SaveNameProposal.h"

#include "model/TextCompare.h"
#include "shell/FirstFreeName.h"

#include <algorithm>

namespace sorlent {

namespace {

constexpr std::size_t ExtensionLength = 4;
constexpr std::size_t NumberLength = 3;

bool EndsInNumber(std::string_view base)
{
    return base.size() >= NumberLength
        && std::all_of(base.end() - NumberLength, base.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string ProposeSaveName(std::string_view FileTitle, std::string_view TypeExtension,
    const std::function<bool(std::string_view name)>& NameTaken)
{
    // A title without an extension (a new file's "NewFile") takes its type's, so that the open dialog's
    // filters show the saved file afterwards.
    std::string_view base = FileTitle;
    std::string_view extension = TypeExtension;
    if (FileTitle.find('.') != std::string_view::npos) {
        // A title shorter than an extension is all extension.
        const auto split = FileTitle.size() - std::min(FileTitle.size(), ExtensionLength);
        base = FileTitle.substr(0, split);
        extension = FileTitle.substr(split);
        if (!EqualsNoCase(extension, TypeExtension))
            extension = TypeExtension;
    }
    if (EndsInNumber(base))
        base.remove_suffix(NumberLength);
    const std::string stem(base);
    const std::string suffix(extension);
    return FirstFreeName([&](unsigned number) { return stem + ThreeDigits(number) + suffix; }, NameTaken);
}

} // namespace sorlent
