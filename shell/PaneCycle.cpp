#include "shell/PaneCycle.h"

#include <QApplication>
#include <QWidget>

#include <cstddef>

namespace sorlent {

namespace {

[[nodiscard]] bool TakesInput(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->isEnabled();
}

/// The control that takes the focus when the cycle reaches `pane`; none when the pane takes no input.
[[nodiscard]] QWidget* EntryOf(const FocusPane& pane)
{
    if (!TakesInput(pane.Area))
        return nullptr;
    if (pane.Entry)
        return TakesInput(pane.Entry) ? pane.Entry : nullptr;
    if (pane.Area->focusPolicy() & Qt::TabFocus)
        return pane.Area;
    for (QWidget* next = pane.Area->nextInFocusChain(); next && next != pane.Area;
         next = next->nextInFocusChain()) {
        if (pane.Area->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && TakesInput(next))
            return next;
    }
    return pane.Area;
}

/// The position of the pane holding the focus; the count of panes when none does.
[[nodiscard]] std::size_t FocusedPane(const std::vector<FocusPane>& panes)
{
    const QWidget* focused = QApplication::focusWidget();
    for (std::size_t position = 0; position < panes.size(); ++position) {
        const QWidget* area = panes[position].Area;
        if (focused && area && (focused == area || area->isAncestorOf(focused)))
            return position;
    }
    return panes.size();
}

} // namespace

bool MoveToNextPane(const std::vector<FocusPane>& panes, bool forward)
{
    const std::size_t count = panes.size();
    if (count == 0)
        return false;
    const std::size_t from = FocusedPane(panes);
    // From outside every pane, the first step lands on the first pane (the last going back).
    std::size_t position = from == count ? (forward ? count - 1 : 0) : from;
    for (std::size_t step = 0; step < count; ++step) {
        position = forward ? (position + 1) % count : (position + count - 1) % count;
        if (QWidget* entry = EntryOf(panes[position])) {
            entry->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace sorlent
