/*
 * Names and creates further clipboard files: NextClipboardKey has FirstFreeName try numbered keys
 * against the workspace, and AddClipboardFile adds a file under the chosen key, titling and
 * marking it.
 */
#include "shell/ClipboardFiles.h"

#include "engine/esfile.h"
#include "shell/FirstFreeName.h"
#include "workspace/ShellWorkspace.h"

namespace sorlent {

std::string NextClipboardKey(const std::function<bool(std::string_view)>& KeyExists)
{
    return FirstFreeName(
        [](unsigned number) { return "<Clipboard" + std::to_string(number) + ">"; }, KeyExists);
}

std::shared_ptr<esfile> AddClipboardFile(ShellWorkspace& files, std::string_view key)
{
    auto file = files.Add(key);
    if (file) {
        file->FileTitle = std::string(ClipboardTitle);
        file->Clipboard = true;
    }
    return file;
}

} // namespace sorlent
