#include "dialogs/ZanfoRes.h"
#include "dialogs/QtDialogState.h"

#include <QDir>
#include <QFileDialog>

QString ZanfoFolderDlg(QWidget *owner, const QString &title)
{
    keepQtDialogStateOutOfUserSettings();
    QFileDialog dlg(owner, title);
    dlg.setObjectName(QStringLiteral("ZanfoFolderDlg"));
    dlg.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::Directory);
    if (dlg.exec() != QDialog::Accepted) return {};
    return QDir::toNativeSeparators(dlg.selectedFiles().value(0));
}
