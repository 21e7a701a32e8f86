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

/// The look of one tool-bar button, in the order of the bars: its bar and key, tool tip, icon and the
/// short text shown when there is no icon. The command it runs is the one whose row names this button.
struct ButtonSpec
{
    const char* ToolBar;
    const char* Key;
    const char* ToolTip;
    const char* ThemeName;
    std::optional<QStyle::StandardPixmap> Fallback;
    const char* ShortText;
};

const ButtonSpec Buttons[] = {
    { "tbNav", "Back", "Back", "go-previous", QStyle::SP_ArrowBack, "Back" },
    { "tbNav", "Forward", "Forward", "go-next", QStyle::SP_ArrowForward, "Forward" },
    { "tbNav", "UpLevel", "Navigate up one level", "go-up", QStyle::SP_ArrowUp, "Up" },
    { "tbFile", "FileNew", "New", "document-new", QStyle::SP_FileIcon, "New" },
    { "tbFile", "FileOpen", "Open", "document-open", QStyle::SP_DialogOpenButton, "Open" },
    { "tbFile", "FileSupport", "Support Files", "document-properties", QStyle::SP_FileDialogInfoView,
        "Support" },
    { "tbFile", "FileManageIndices", "Manage ID Indices", "accessories-dictionary",
        QStyle::SP_FileDialogListView, "Indices" },
    { "tbFile", "FileSave", "Save", "document-save", QStyle::SP_DialogSaveButton, "Save" },
    { "tbClipboard", "Delete", "Delete selection", "edit-delete", QStyle::SP_TrashIcon, "Delete" },
    { "tbClipboard", "Copy", "Copy selection", "edit-copy", std::nullopt, "Copy" },
    { "tbClipboard", "Cut", "Cut selection", "edit-cut", std::nullopt, "Cut" },
    { "tbClipboard", "PasteReplace", "Paste - Replace records with same IDs", "edit-paste", std::nullopt,
        "Paste" },
    { "tbClipboard", "PasteMerge", "Paste - Merge records with same IDs", "insert-text", std::nullopt,
        "Merge" },
    { "tbClipboard", "PasteInto", "Paste marked subrecords on clipboard into record", "insert-object",
        std::nullopt, "Into" },
    { "tbClipboard", "Find", "Find Text/Record/Subrecord", "edit-find", std::nullopt, "Find" },
    { "tbClipboard", "FindAll", "Find all Occurences of Text/Record/Subrecord ", "system-search",
        std::nullopt, "Find All" },
    { "tbClipboard", "SafeEditing", "Toggle Safe Editing Mode", "security-high", QStyle::SP_DialogApplyButton,
        "Safe" },
    { "tbInsert", "InsertRecord", "Insert a new record", "list-add", std::nullopt, "Record" },
    { "tbInsert", "InsertSubrecord", "Insert a new subrecord into the selected record", "format-indent-more",
        std::nullopt, "Subrecord" },
    { "tbDebug", "Debug", "Developer's Debug Window", "utilities-terminal", std::nullopt, "Debug" },
    { "tbOrientation", "Orientation", "Change Layout", "object-rotate-right", QStyle::SP_BrowserReload,
        "Layout" },
};

/// A tool bar's name in the code and the name screen readers read for it.
struct BandName
{
    const char* Name;
    const char* Spoken;
};

const BandName BandNames[] = { { "tbNav", "Navigation" }, { "tbFile", "File" }, { "tbClipboard", "Edit" },
    { "tbInsert", "Insert" } };
const BandName EndNames[] = { { "tbDebug", "Debug" }, { "tbOrientation", "Layout" } };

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

/// Gives a tool bar's button its look from its ButtonSpec: icon, tool tip and short text (the menu keeps its
/// own caption and shows no icon).
void Dress(QAction* action, const ButtonSpec& spec)
{
    action->setIconText(QString::fromLatin1(spec.ShortText));
    action->setToolTip(QString::fromLatin1(spec.ToolTip));
    action->setIcon(WithFadedDisabledPicture(ThemeIcon(spec.ThemeName, spec.Fallback)));
    action->setIconVisibleInMenu(false);
}

/// The QAction of a button whose command is its own, named after its command.
QAction* OwnCommand(QToolBar* bar, const ButtonSpec& spec, CommandId command)
{
    auto* action = new QAction(QString::fromLatin1(spec.ShortText), bar);
    const std::string_view name = CommandName(command);
    action->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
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
    bar->setObjectName(QString::fromLatin1(name.Name));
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
    for (const ButtonSpec& spec : Buttons) {
        QToolBar* bar = Band(QString::fromLatin1(spec.ToolBar));
        const MainCommand* row = FindButtonCommand(commands, spec.ToolBar, spec.Key);
        QAction* action = nullptr;
        if (row && row->Kind == CommandKind::Button)
            action = actions.at(static_cast<std::size_t>(row->Id)) = OwnCommand(bar, spec, row->Id);
        else if (row)
            action = actions.at(static_cast<std::size_t>(row->Id));
        if (!action) {
            unknown.append(
                QString::fromLatin1(spec.ToolBar) + QLatin1Char('/') + QString::fromLatin1(spec.Key));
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
