/*
 * Shows a text in a modal dialog, with CR LF line ends reduced to LF.
 */
#include "dialogs/ZanfoRes.h"
#include "ui_Dlg110.h"

#include <QDialog>

void Call_dlg110(QWidget *owner, int /*kind*/, const QString &text)
{
    QDialog dlg(owner);
    Ui::dlg110 ui;
    ui.setupUi(&dlg);
    ui.text->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    dlg.exec();
}
