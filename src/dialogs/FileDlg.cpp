#include "dialogs/ZanfoRes.h"
#include "dialogs/FileFilter.h"
#include "dialogs/PickerColumns.h"
#include "dialogs/QtDialogState.h"
#include "dialogs/StartFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QStringList fileDialogFilters(const QString &list)
{
    const QStringList items = list.split(QChar(u'\0'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QString &label = items[i];
        const QString &pattern = items[i + 1];
        if (label.isEmpty() || pattern.isEmpty()) break;
        QStringList patterns = pattern.split(QChar(u';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) p = p.trimmed();
        patterns.removeAll(QString());
        if (patterns.isEmpty()) continue;
        // Qt reads the patterns from the last parentheses; the label keeps its own.
        filters << label + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

namespace {
// Where the next dialog opens when the caller names no folder.
QString &lastFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ZanfoFileDlg(QWidget *owner, int /*flags*/, const QString &filter, const QString &initialPath,
                     const QString &title)
{
    keepQtDialogStateOutOfUserSettings();
    // It opens where the path given lies (on the file itself when it exists),
    // else where the last choice was.
    const QString start = pickerStartFolder(initialPath);
    QFileDialog dlg(owner, title, start.isEmpty() ? lastFolder() : start);
    dlg.setObjectName(QStringLiteral("ZanfoFileDlg"));
    dlg.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = fileDialogFilters(filter);
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
    setPickerColumns(dlg);
    if (QFileInfo(QDir::fromNativeSeparators(initialPath)).isFile()) dlg.selectFile(QFileInfo(initialPath).fileName());
    if (dlg.exec() != QDialog::Accepted) return {};
    const QString chosen = dlg.selectedFiles().value(0);
    if (chosen.isEmpty()) return {};
    lastFolder() = QFileInfo(chosen).absolutePath();
    return QDir::toNativeSeparators(chosen);
}
