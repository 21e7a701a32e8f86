/*
 * Builds the bar of checkable tool buttons, one per open file, laid out by a FlowLayout and made
 * mutually exclusive by a QButtonGroup. Each button carries its file key, picture number and
 * unescaped caption as dynamic properties, which the static Key, Image and Caption read back, so a
 * caller needs only the button pointer. buttons_ keeps the buttons in the order they were added;
 * Find, Press, ButtonWidth and RemoveAll walk it. Clicks reach the group and are passed on as
 * ButtonClicked.
 */
#include "shell/FileButtonBar.h"

#include "app/ShellText.h"
#include "shell/FlowLayout.h"

#include <QButtonGroup>
#include <QToolButton>

#include <algorithm>

namespace sorlent {

namespace {
// Names of the dynamic properties set on each button; reading one from a button without it gives
// an invalid QVariant, so Image answers 0 and Caption an empty string.
constexpr const char* KeyProperty = "sorlentFileKey";
constexpr const char* CaptionProperty = "sorlentCaption";
constexpr const char* ImageProperty = "sorlentImage";
} // namespace

FileButtonBar::FileButtonBar(QWidget* parent)
    : QWidget(parent)
    , layout_(new FlowLayout(this, 2, 2))
    , group_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("Toolbar1"));
    setAccessibleName(QStringLiteral("Open files"));
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::buttonClicked, this,
        [this](QAbstractButton* button) { emit ButtonClicked(static_cast<QToolButton*>(button)); });
    // Ignored horizontally so that the window, not the total width of the buttons, decides the
    // bar's width; the height follows the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QToolButton* FileButtonBar::AddButton(
    const QString& caption, std::string_view key, int image, const QIcon& icon, const QString& toolTip)
{
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(icon);
    button->setToolTip(toolTip);
    // KeyBytes and KeyText convert the key to and from the QByteArray held in the property.
    button->setProperty(KeyProperty, KeyBytes(key));
    button->setProperty(ImageProperty, image);
    SetCaption(button, caption);
    group_->addButton(button);
    layout_->addWidget(button);
    // Shown at once, not when the event loop comes round, so that the bar is measured with it.
    button->show();
    // The list keeps insertion order, which Find, Press and ButtonWidth rely on when walking the
    // buttons.
    buttons_.append(button);
    return button;
}

void FileButtonBar::RemoveAll()
{
    // From the last to the first. A button may be removed from inside its own click, so it is only
    // hidden now and deleted once control is back in the event loop.
    while (!buttons_.isEmpty()) {
        QToolButton* button = buttons_.takeLast();
        group_->removeButton(button);
        layout_->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
}

QToolButton* FileButtonBar::Pressed() const
{
    // The group is exclusive, so at most one button is checked; null when none is, as after
    // Press(nullptr).
    return static_cast<QToolButton*>(group_->checkedButton());
}

QToolButton* FileButtonBar::Find(std::string_view key) const
{
    const auto found = std::find_if(
        buttons_.begin(), buttons_.end(), [key](const QToolButton* button) { return Key(button) == key; });
    return found != buttons_.end() ? *found : nullptr;
}

void FileButtonBar::Press(QToolButton* button)
{
    if (button) {
        // With exclusivity on, checking this button unchecks the one checked before; setChecked
        // does not emit clicked, so ButtonClicked is not raised.
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button pressed; releasing all needs the group open for a moment.
    group_->setExclusive(false);
    for (QToolButton* each : buttons_)
        each->setChecked(false);
    group_->setExclusive(true);
}

std::string FileButtonBar::Key(const QAbstractButton* button)
{
    return button ? KeyText(button->property(KeyProperty).toByteArray()) : std::string();
}

int FileButtonBar::Image(const QAbstractButton* button)
{
    return button ? button->property(ImageProperty).toInt() : 0;
}

QString FileButtonBar::Caption(const QAbstractButton* button)
{
    return button ? button->property(CaptionProperty).toString() : QString();
}

void FileButtonBar::SetCaption(QToolButton* button, const QString& caption)
{
    button->setProperty(CaptionProperty, caption);
    // Qt reads a single ampersand in button text as a mnemonic marker; doubling it shows it
    // literally, so "A&B" is displayed as "A&B". The unescaped text goes into the property so
    // Caption returns it unchanged.
    button->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
}

void FileButtonBar::SetWrap(bool wrap)
{
    // An unchanged value returns early, sparing a layout invalidation and a geometry request to
    // the parent.
    if (layout_->Wrap() == wrap)
        return;
    layout_->SetWrap(wrap);
    // Wrapping changes the layout's height-for-width and minimum size, so the parent layout must
    // ask for the bar's size hints again.
    updateGeometry();
}

bool FileButtonBar::Wrap() const
{
    return layout_->Wrap();
}

int FileButtonBar::ButtonWidth() const
{
    int width = 0;
    for (const QToolButton* button : buttons_)
        width = std::max(width, button->sizeHint().width());
    return width;
}

int FileButtonBar::LastButtonLeft() const
{
    // Adds the layout's left margin to the start along the line: buttons 80 and 60 wide with the
    // gap of 2 give 2 + (80 + 2) = 84.
    return layout_->contentsMargins().left() + layout_->LastItemStartInOneLine();
}

} // namespace sorlent
