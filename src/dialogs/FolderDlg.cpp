#include "dialogs/ZanfoRes.h"

#include <QDir>
#include <QFileDialog>

QString ZanfoFolderDlg(QWidget *owner, const QString &title)
{
    QFileDialog dlg(owner, title);
    dlg.setObjectName(QStringLiteral("ZanfoFolderDlg"));
    dlg.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::Directory);
    if (dlg.exec() != QDialog::Accepted) return {};
    return QDir::toNativeSeparators(dlg.selectedFiles().value(0));
}
