/*
 * Builds a status bar with four key panels of one fixed width and a text panel that stretches, and
 * keeps the panels in step with the shared KeyboardStates. The constructor connects to its Changed
 * signal, reads the locks once and draws the first state; ShowStates then sets each panel's
 * colour, accessible name and tip again. KeyPanels, PanelStates and keyPanels_ share one order, so
 * index n in each is the same key.
 */
#include "app/KeyStatusBar.h"

#include "app/KeyboardStates.h"

#include <QLabel>

#include <optional>

namespace sorlent {

namespace {

struct KeyPanel
{
    const char* Caption;
    const char* ObjectName;
    const char* KeyName;
};

constexpr std::array<KeyPanel, 4> KeyPanels { {
    { "NUM", "StatusNum", "Num Lock" },
    { "INS", "StatusIns", "Insert" },
    { "CAPS", "StatusCaps", "Caps Lock" },
    { "SCRL", "StatusScrl", "Scroll Lock" },
} };

/// The panels' states in the order of KeyPanels.
std::array<std::optional<bool>, 4> PanelStates(const KeyboardStates& states)
{
    const auto& locks = states.Locks();
    // InsertOn is a plain bool, so the Insert panel always reads on or off and never "state not
    // available".
    return { locks.NumLock, states.InsertOn(), locks.CapsLock, locks.ScrollLock };
}

} // namespace

KeyStatusBar::KeyStatusBar(const QString& textPanelName, QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    int panelWidth = 0;
    for (std::size_t index = 0; index < KeyPanels.size(); ++index) {
        auto* panel = new QLabel(QString::fromLatin1(KeyPanels[index].Caption), this);
        panel->setObjectName(QString::fromLatin1(KeyPanels[index].ObjectName));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panelWidth = std::max(panelWidth, panel->sizeHint().width());
        keyPanels_[index] = panel;
    }
    // One width for all, so that the panels stand still whatever they show.
    for (auto* panel : keyPanels_) {
        // The widest caption's hint plus two average characters of padding.
        panel->setFixedWidth(panelWidth + panel->fontMetrics().averageCharWidth() * 2);
        addPermanentWidget(panel);
    }
    textPanel_ = new QLabel(this);
    textPanel_->setObjectName(textPanelName);
    // A long path must not widen the window.
    textPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addPermanentWidget(textPanel_, 1);

    auto& states = KeyboardStates::Instance();
    connect(&states, &KeyboardStates::Changed, this, &KeyStatusBar::ShowStates);
    // The locks are read again because they may have changed since the shared instance was made;
    // ShowStates follows directly because ReadLocks emits Changed only when a lock differs.
    states.ReadLocks();
    ShowStates();
}

void KeyStatusBar::ShowStates()
{
    const auto states = PanelStates(KeyboardStates::Instance());
    for (std::size_t index = 0; index < keyPanels_.size(); ++index) {
        auto* panel = keyPanels_[index];
        const auto& state = states[index];
        // A missing state is drawn like off; only the accessible name and tip tell the two apart.
        const bool on = state.value_or(false);
        // Greyed, not disabled: a disabled panel would be announced as unavailable.
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText,
            colours.color(on ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        panel->setPalette(colours);
        const QString name = QString::fromLatin1(KeyPanels[index].KeyName) + QStringLiteral(": ")
            + (state ? (on ? QStringLiteral("on") : QStringLiteral("off"))
                     : QStringLiteral("state not available"));
        panel->setAccessibleName(name);
        panel->setToolTip(name);
    }
}

} // namespace sorlent
