#include "app/DialogParts.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QWidget>

namespace sorlent {

QLabel* Note(const char* name, const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QPushButton* Command(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QTableWidgetItem* ReadOnlyCell(const QString& text)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

DisabledWhile::DisabledWhile(QWidget& widget)
    : widget_(widget)
    // Its own setting, not what its parents make of it: a disabled parent must not leave it disabled.
    , wasEnabled_(!widget.testAttribute(Qt::WA_ForceDisabled))
{
    widget_.setEnabled(false);
}

DisabledWhile::~DisabledWhile()
{
    widget_.setEnabled(wasEnabled_);
}

} // namespace sorlent
