#pragma once
// Drives a modal dialog that a call is about to open: once the dialog of
// type D is the active modal widget, runs act on it (which should accept or
// reject it). Gives up, rejecting whatever is modal, after about 5 seconds.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <functional>

template <class D> void whenModal(std::function<void(D *)> act, int triesLeft = 500)
{
    QTimer::singleShot(10, qApp, [act, triesLeft] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *d = qobject_cast<D *>(modal)) {
            act(d);
            return;
        }
        if (triesLeft > 0) {
            whenModal<D>(act, triesLeft - 1);
            return;
        }
        if (auto *other = qobject_cast<QDialog *>(modal)) other->reject();
    });
}

inline void rejectModal()
{
    whenModal<QDialog>([](QDialog *d) { d->reject(); });
}

// Picks path in a file dialog as a user would: go to its folder and type its
// name. selectFile() alone leaves the name box alone while it has the focus,
// which depends on what ran before.
inline void chooseFile(QFileDialog *d, const QString &path)
{
    const QFileInfo info(path);
    d->setDirectory(info.absolutePath());
    // As a click on the file would: the list's selection follows, so a file
    // the picker had preselected is not what it returns.
    d->selectFile(info.fileName());
    d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(info.fileName());
}
