#pragma once

namespace sorlent {

/// The page the main window shows, the editor window or the Credits page: the receiver of the commands
/// the main window forwards (`CurrentEditorForm`). The editing commands join as the editor window gets
/// them; a page that cannot carry out a command answers as the command's description says.
class EditorPage
{
public:
    virtual ~EditorPage() = default;

    /// True while the page builds its tree or its record form; the main window then switches no file.
    [[nodiscard]] virtual bool Busy() const = 0;

    /// Shows the open file whose key is the application state's CurrentFileKey and answers True; answers
    /// False, changing nothing, when the page is busy or cannot show a file.
    [[nodiscard]] virtual bool Showfile() = 0;
};

} // namespace sorlent
