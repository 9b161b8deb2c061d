#include "dialogs/ZanfoRes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

void Call_dlg110(QWidget *owner, int /*kind*/, const QString &text)
{
    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("dlg110"));
    dlg.setWindowTitle(QStringLiteral("バージョン情報"));
    auto *layout = new QVBoxLayout(&dlg);
    auto *label = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), &dlg);
    label->setObjectName(QStringLiteral("text"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    layout->addWidget(buttons);
    dlg.exec();
}
