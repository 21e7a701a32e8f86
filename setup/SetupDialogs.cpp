/*
 * Opens the real Qt boxes behind SetupDialogs: a modal message box, and the system folder picker.
 */
#include "setup/SetupDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tallisk {

void QtSetupDialogs::ShowMessage(QWidget* owner, const QString& text)
{
    QMessageBox box(owner);
    box.setWindowTitle(QString::fromLatin1(SetupTitle));
    // Plain text, so that paths or messages holding markup characters are shown as they are.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString QtSetupDialogs::ChooseFolder(QWidget* owner, const QString& start)
{
    return QFileDialog::getExistingDirectory(
        owner, QStringLiteral("Select the Sorlent Editor folder"), start);
}

} // namespace tallisk
