#pragma once

#include "shell/MainCommands.h"
#include "shell/ToolBarButtons.h"

#include <QStringList>
#include <QToolBar>
#include <QWidget>

class QAction;
class QBoxLayout;

namespace sorlent {

class FlowLayout;

/// The cool bar `CoolBar1`: the tool bars `tbNav`, `tbFile`, `tbClipboard` and `tbInsert` in this order,
/// and at its far end `tbDebug` and `tbOrientation`. Each button is a tool button named after its key,
/// with the key's tool tip and an icon of the desktop theme (a standard icon, or its short text, where the
/// theme has none). A button that runs a menu item's command shows that item's own QAction, so button and
/// item are enabled alike and run one handler; the other buttons have QActions of their own. The bar lies
/// along any edge of the window: horizontal along the top or bottom edge, vertical along a side; when the
/// edge is too short the tool bars continue on a further row or column, so every button stays in sight.
class CoolBar final : public QWidget
{
    Q_OBJECT

public:
    /// The tool bars, still without buttons.
    explicit CoolBar(QWidget* parent = nullptr);

    /// Puts the buttons of ToolBarButtons on the tool bars, each running its command's row of `commands`: a
    /// button of a menu item shows that item's QAction from `actions`, a button of its own gets a QAction
    /// of its own, noted in `actions`. Called once, after the menus are built. Returns the buttons
    /// ("bar/key") whose command has no row in `commands`, or whose menu item was not built; they are left
    /// out.
    [[nodiscard]] QStringList AddButtons(std::span<const MainCommand> commands, CommandActions& actions);

    /// One of the six tool bars.
    [[nodiscard]] QToolBar* Band(ToolBarId bar) const;
    /// One of the six tool bars, by its objectName; none for another name.
    [[nodiscard]] QToolBar* Band(const QString& name) const;
    /// The QAction of the button `key` of the tool bar `toolBar`; none when there is no such button.
    [[nodiscard]] QAction* Button(const QString& toolBar, const QString& key) const;
    /// The key of the button that shows `button` on `toolBar`; empty when it shows none.
    [[nodiscard]] static QString Key(const QToolBar* toolBar, const QAction* button);

    /// Lays the cool bar and every tool bar on it out vertically (True) or horizontally.
    void SetVertical(bool vertical);
    [[nodiscard]] bool Vertical() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// A vertical bar takes the width its columns need for its height.
    void FitWidthToHeight();

    FlowLayout* layout_;
    QBoxLayout* end_;
};

} // namespace sorlent
