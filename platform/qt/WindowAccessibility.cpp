#include "platform/qt/WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace sorlent {

namespace {

/// A plain widget as screen readers meet it: a window or a dialog while it is one, a part of its window
/// once it is placed in another widget. The role is read at each question, for a widget made without an
/// owner and placed later (a control a grid's cell takes over) keeps the interface it was first given.
class PlainWidgetAccessible final : public QAccessibleWidget
{
public:
    explicit PlainWidgetAccessible(QWidget* widget)
        : QAccessibleWidget(widget)
    { }

    [[nodiscard]] QAccessible::Role role() const override
    {
        switch (widget()->windowType()) {
        case Qt::Window:
            return QAccessible::Window;
        case Qt::Dialog:
            return QAccessible::Dialog;
        default:
            return QAccessibleWidget::role();
        }
    }
};

QAccessibleInterface* PlainWindowAccessible(const QString& className, QObject* object)
{
    // Qt asks for each class of the object from the most derived one up: a class of its own that Qt knows
    // (a combo box, a dialog, a main window) gets its fitting interface before the question reaches
    // QWidget, which only a plain widget, or a class of ours made directly from it, reaches.
    if (className != QLatin1String("QWidget"))
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    return widget ? new PlainWidgetAccessible(widget) : nullptr;
}

} // namespace

void AnnouncePlainWindows()
{
    QAccessible::installFactory(PlainWindowAccessible);
}

} // namespace sorlent
