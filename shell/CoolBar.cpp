#include "shell/CoolBar.h"

#include "app/ThemeIcon.h"
#include "app/Twips.h"
#include "shell/FlowLayout.h"

#include <QAction>
#include <QBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QResizeEvent>
#include <QToolButton>

#include <optional>

namespace sorlent {

namespace {

/// A tool bar's name in the code and the name screen readers read for it.
struct BandName
{
    ToolBarId Bar;
    const char* Spoken;
};

const BandName BandNames[] = { { ToolBarId::tbNav, "Navigation" }, { ToolBarId::tbFile, "File" },
    { ToolBarId::tbClipboard, "Edit" }, { ToolBarId::tbInsert, "Insert" } };
const BandName EndNames[] = { { ToolBarId::tbDebug, "Debug" }, { ToolBarId::tbOrientation, "Layout" } };

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

/// The sizes of the pictures a button's faded disabled picture is made for: the tool bars' icon size and
/// twice that for screens of double density.
constexpr int IconSides[] = { 16, 32 };

/// `icon` with a disabled picture of its own: grey and mostly transparent. The style's disabled rendering
/// of some pictures of the icon theme is hard to tell from the enabled one, so a disabled button looked
/// as if it could be clicked.
QIcon WithFadedDisabledPicture(const QIcon& icon)
{
    if (icon.isNull())
        return icon;
    QIcon faded;
    for (const int side : IconSides) {
        const QPixmap normal = icon.pixmap(QSize(side, side));
        faded.addPixmap(normal, QIcon::Normal);
        QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(line[x]);
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
            }
        }
        faded.addPixmap(QPixmap::fromImage(image), QIcon::Disabled);
    }
    return faded;
}

/// Gives a tool bar's button its look: icon, tool tip and short text (the menu keeps its own caption and
/// shows no icon).
void Dress(QAction* action, const ToolBarButton& spec)
{
    action->setIconText(QString::fromLatin1(spec.ShortText));
    action->setToolTip(QString::fromLatin1(spec.ToolTip));
    action->setIcon(WithFadedDisabledPicture(ThemeIcon(spec.ThemeName, spec.Fallback)));
    action->setIconVisibleInMenu(false);
}

/// The QAction of a button whose command is its own, named after its command.
QAction* OwnCommand(QToolBar* bar, const ToolBarButton& spec)
{
    auto* action = new QAction(QString::fromLatin1(spec.ShortText), bar);
    action->setObjectName(Latin1(CommandName(spec.Command)));
    return action;
}

/// Puts `action` on `bar` as the button `key`.
void AddButton(QToolBar* bar, QAction* action, const char* key)
{
    bar->addAction(action);
    bar->widgetForAction(action)->setObjectName(QString::fromLatin1(key));
}

/// An empty tool bar; its buttons join with AddButtons.
QToolBar* MakeToolBar(const BandName& name, QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(Latin1(ToolBarName(name.Bar)));
    bar->setAccessibleName(QString::fromLatin1(name.Spoken));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bar;
}

} // namespace

CoolBar::CoolBar(QWidget* parent)
    : QWidget(parent)
    , layout_(new FlowLayout(this, 1, Twips(90)))
{
    setObjectName(QStringLiteral("CoolBar1"));
    setAccessibleName(QStringLiteral("Tool bars"));
    layout_->SetWrap(true);
    layout_->SetLastItemAtEnd(true);
    for (const BandName& name : BandNames)
        layout_->addWidget(MakeToolBar(name, this));

    // tbDebug and tbOrientation stay together at the far end of the bar.
    auto* end = new QWidget(this);
    end_ = new QBoxLayout(QBoxLayout::LeftToRight, end);
    end_->setContentsMargins(0, 0, 0, 0);
    end_->setSpacing(0);
    for (const BandName& name : EndNames)
        end_->addWidget(MakeToolBar(name, end));
    layout_->addWidget(end);
}

QStringList CoolBar::AddButtons(std::span<const MainCommand> commands, CommandActions& actions)
{
    QStringList unknown;
    for (const ToolBarButton& spec : ToolBarButtons) {
        QToolBar* bar = Band(spec.Bar);
        const MainCommand* row = FindCommandRow(commands, spec.Command);
        QAction* action = nullptr;
        if (row && row->Kind == CommandKind::Button)
            action = actions.at(static_cast<std::size_t>(row->Id)) = OwnCommand(bar, spec);
        else if (row)
            action = actions.at(static_cast<std::size_t>(row->Id));
        if (!action) {
            unknown.append(Latin1(ToolBarName(spec.Bar)) + QLatin1Char('/') + QString::fromLatin1(spec.Key));
            continue;
        }
        Dress(action, spec);
        AddButton(bar, action, spec.Key);
    }
    return unknown;
}

QToolBar* CoolBar::Band(const QString& name) const
{
    return findChild<QToolBar*>(name);
}

QToolBar* CoolBar::Band(ToolBarId bar) const
{
    return Band(Latin1(ToolBarName(bar)));
}

QAction* CoolBar::Button(const QString& toolBar, const QString& key) const
{
    // An empty name would match any button.
    const QToolBar* bar = key.isEmpty() ? nullptr : Band(toolBar);
    const auto* button = bar ? bar->findChild<QToolButton*>(key, Qt::FindDirectChildrenOnly) : nullptr;
    return button ? button->defaultAction() : nullptr;
}

QString CoolBar::Key(const QToolBar* toolBar, const QAction* button)
{
    const QWidget* widget = toolBar ? toolBar->widgetForAction(const_cast<QAction*>(button)) : nullptr;
    return widget ? widget->objectName() : QString();
}

void CoolBar::SetVertical(bool vertical)
{
    const Qt::Orientation orientation = vertical ? Qt::Vertical : Qt::Horizontal;
    for (QToolBar* bar : findChildren<QToolBar*>()) {
        bar->setOrientation(orientation);
        bar->updateGeometry();
    }
    end_->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout_->SetOrientation(orientation);
    if (vertical) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        FitWidthToHeight();
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    updateGeometry();
}

bool CoolBar::Vertical() const
{
    return layout_->Orientation() == Qt::Vertical;
}

void CoolBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (Vertical())
        FitWidthToHeight();
}

void CoolBar::FitWidthToHeight()
{
    const int width = layout_->CrossExtentFor(height());
    if (width != minimumWidth() || width != maximumWidth())
        setFixedWidth(width);
}

} // namespace sorlent
