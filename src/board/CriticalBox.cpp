/*
 * Turns CR LF into plain line feeds, then blocks in a modal error box over the active window.
 */
#include "board/CriticalBox.h"

#include <QApplication>
#include <QMessageBox>

void showCriticalBox(const QString &title, const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Critical, title, shown, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
