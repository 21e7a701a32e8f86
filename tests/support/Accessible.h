#pragma once

#include <QAccessible>
#include <QObject>
#include <QStringList>

namespace sorlent::test {

/// The role a screen reader is told for `object`.
inline QAccessible::Role AccessibleRole(QObject* object)
{
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

/// The name a screen reader reads for `object`.
inline QString AccessibleName(QObject* object)
{
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

/// The names a screen reader reads for the children of `object`, in their order.
inline QStringList AccessibleChildNames(QObject* object)
{
    QStringList names;
    if (const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object)) {
        for (int child = 0; child < accessible->childCount(); ++child)
            names.append(accessible->child(child)->text(QAccessible::Name));
    }
    return names;
}

} // namespace sorlent::test
