/*
 * Runs Qt's own folder dialog modally over the owner and turns a confirmed choice into a path with
 * native separators; a cancel gives an empty string.
 */
#include "dialogs/ZanfoRes.h"
#include "dialogs/PickerColumns.h"
#include "dialogs/QtDialogState.h"
#include "dialogs/StartFolder.h"

#include <QDir>
#include <QFileDialog>

QString ZanfoFolderDlg(QWidget *owner, const QString &title, const QString &startPath)
{
    keepQtDialogStateOutOfUserSettings();
    QFileDialog dlg(owner, title, pickerStartFolder(startPath));
    dlg.setObjectName(QStringLiteral("ZanfoFolderDlg"));
    dlg.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::Directory);
    // Works only with the widget-based dialog chosen above, whose tree view it sizes.
    setPickerColumns(dlg);
    if (dlg.exec() != QDialog::Accepted) return {};
    return QDir::toNativeSeparators(dlg.selectedFiles().value(0));
}
