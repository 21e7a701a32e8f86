#pragma once

#include <vector>

class QWidget;

namespace sorlent {

/// One part of a window that F6 steps to: the area it covers and the control that takes the focus there
/// (none: the area's first control that Tab reaches, or else the area itself).
struct FocusPane
{
    QWidget* Area = nullptr;
    QWidget* Entry = nullptr;
};

/// Moves the keyboard focus to the pane after the one that holds it (before it when `forward` is False),
/// from the last round to the first; from outside every pane, to the first (the last). A pane that is
/// hidden or disabled is passed over. False when no pane takes the focus.
bool MoveToNextPane(const std::vector<FocusPane>& panes, bool forward);

} // namespace sorlent
