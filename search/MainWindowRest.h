#pragma once

namespace sorlent {

class ProgressCallback;
class StatusTextCallback;

/// Puts the main window's status text, then its progress bar, back to rest, as the search dialogs do when
/// they close and after they moved the editor window; a window given as none is left alone. A failure of
/// either is dropped: they only bring the display up to date.
void RestMainWindow(StatusTextCallback* statusText, ProgressCallback* progress) noexcept;

} // namespace sorlent
