/*
 * Installs a yield hook that runs Qt's processEvents, doing nothing while no application object
 * exists.
 */
#include "platform/qt/QtYieldHook.h"

#include <QCoreApplication>

namespace sorlent {

namespace {

void ProcessPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

QtYieldHook::QtYieldHook()
    : installed_(ProcessPendingEvents)
{ }

} // namespace sorlent
