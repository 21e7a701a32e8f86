#include "platform/qt/WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace sorlent {

namespace {

QAccessibleInterface* PlainWindowAccessible(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Only plain widgets: a QDialog, a QMainWindow or any other Qt widget has its own, fitting interface.
    const QMetaObject* type = widget->metaObject();
    if (type != &QWidget::staticMetaObject && type->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    switch (widget->windowType()) {
    case Qt::Window:
        return new QAccessibleWidget(widget, QAccessible::Window);
    case Qt::Dialog:
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    default:
        return nullptr;
    }
}

} // namespace

void AnnouncePlainWindows()
{
    QAccessible::installFactory(PlainWindowAccessible);
}

} // namespace sorlent
