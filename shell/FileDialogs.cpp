/*
 * Helpers shared by the main window's open and save dialogs: name filters that match extensions in
 * any letter case, one configuration for every QFileDialog, and conversion of paths between
 * std::filesystem and the QString the dialog works with, through Qt's local 8-bit file name
 * encoding in both directions.
 */
#include "shell/FileDialogs.h"

#include <QFile>
#include <QStringList>

namespace sorlent {

QString FileDialogFilter(const char* shown, std::initializer_list<const char*> extensions)
{
    return FileDialogFilter(
        QString::fromLatin1(shown), std::vector<std::string>(extensions.begin(), extensions.end()));
}

QString FileDialogFilter(const QString& shown, const std::vector<std::string>& extensions)
{
    QStringList patterns;
    for (const std::string& extension : extensions) {
        QString pattern = QStringLiteral("*.");
        for (const QChar letter : QString::fromStdString(extension))
            pattern += QLatin1Char('[') + letter.toLower() + letter.toUpper() + QLatin1Char(']');
        patterns << pattern;
    }
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    // Example: ("Plugins", {"esp"}) gives "Plugins (*.[eE][sS][pP])"; several extensions are
    // joined by spaces inside the parentheses.
    return shown + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void PrepareFileDialog(QFileDialog& cdlg, const char* title, QFileDialog::AcceptMode acceptMode,
    QFileDialog::FileMode fileMode, const std::filesystem::path& folder)
{
    cdlg.setObjectName(QStringLiteral("cdlg"));
    cdlg.setWindowTitle(QString::fromLatin1(title));
    cdlg.setOption(QFileDialog::DontUseNativeDialog);
    cdlg.setOption(QFileDialog::HideNameFilterDetails);
    cdlg.setAcceptMode(acceptMode);
    cdlg.setFileMode(fileMode);
    // The folder goes through DialogPath, so it is decoded the same way as paths shown elsewhere
    // in the dialog.
    cdlg.setDirectory(DialogPath(folder));
}

QString DialogPath(const std::filesystem::path& path)
{
    // path.string() yields narrow characters; decodeName reads them in the local 8-bit encoding,
    // which encodeName in ChosenPath reverses.
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path ChosenPath(const QString& chosen)
{
    return QFile::encodeName(chosen).toStdString();
}

} // namespace sorlent
