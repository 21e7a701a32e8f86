#pragma once

namespace sorlent {

/// From the first call on, screen readers are told that a window made of a plain widget (a tool window, a
/// progress window, the setup program's window) is a window or a dialog, as its window type says, instead
/// of an unnamed filler. Dialogs and main windows keep the roles Qt gives them.
void AnnouncePlainWindows();

} // namespace sorlent
