#pragma once

#include <QStatusBar>

#include <array>

class QLabel;

namespace sorlent {

/// A window's status bar: the keyboard-state panels NUM, INS, CAPS and SCRL, then a text panel that takes
/// the rest of the width. A panel shows its caption in the normal text colour while its state is on and
/// greyed while it is off or while the display server gives no state; its accessible name and tip say
/// which ("Caps Lock: on", "Caps Lock: state not available"), so that screen readers read the state too.
class KeyStatusBar final : public QStatusBar
{
    Q_OBJECT

public:
    /// `textPanelName` is the object name of the text panel.
    KeyStatusBar(const QString& textPanelName, QWidget* parent);

    /// The text panel (panel 5).
    [[nodiscard]] QLabel* TextPanel() const noexcept { return textPanel_; }

private:
    void ShowStates();

    std::array<QLabel*, 4> keyPanels_ {};
    QLabel* textPanel_ = nullptr;
};

} // namespace sorlent
