/*
 * Opens files through QDesktopServices while a QtFileOpener lives. The handler turns each path
 * into a local-file URL and reports openUrl's result.
 */
#include "platform/qt/QtFileOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace sorlent {

namespace {

bool OpenWithDesktopHandler(const std::filesystem::path& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

} // namespace

QtFileOpener::QtFileOpener()
    : installed_(OpenWithDesktopHandler)
{ }

} // namespace sorlent
