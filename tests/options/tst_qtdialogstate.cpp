// Qt's own file, folder and colour dialogs keep state in a QtProject.conf in
// the user's configuration folder. A run that opens and confirms every one
// of our pickers leaves no such file, nor any other, behind there. The pickers
// run in a child process with a fresh HOME, so that what Qt writes at exit is
// seen too.
#include "ModalDriver.h"
#include "dialogs/ZanfoRes.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The child: every picker once, each confirmed.
int runEveryPicker(int argc, char **argv, const QString &folder)
{
    // Destroyed when this function returns, so what Qt does as the application shuts down also
    // happens inside the child.
    QApplication app(argc, argv);
    whenModal<QFileDialog>([folder](QFileDialog *d) {
        d->setDirectory(folder);
        static_cast<QDialog *>(d)->accept();
    });
    // Each picker has its own exit code, 3 to 7, so the parent's failure message tells which one
    // came back unconfirmed.
    if (ZanfoFolderDlg(nullptr, QStringLiteral("フォルダー")).isEmpty()) return 3;

    const QString file = QDir(folder).filePath(QStringLiteral("チャイム.wav"));
    whenModal<QFileDialog>([file](QFileDialog *d) {
        chooseFile(d, file);
        static_cast<QDialog *>(d)->accept();
    });
    const QString z(QChar(u'\0'));
    if (ZanfoFileDlg(nullptr, 0, QStringLiteral("Wave(*.wav)") + z + QStringLiteral("*.wav") + z + z, QString(), QStringLiteral("ファイル")).isEmpty()) return 4;

    std::uint32_t colour = 0x123456;
    CustomColors cust{};
    whenModal<QColorDialog>([](QColorDialog *d) {
        d->setCurrentColor(QColor(1, 2, 3));
        // A changed well is the kind of state Qt's colour dialog would store, so the run has to
        // include one.
        QColorDialog::setCustomColor(3, QColor(4, 5, 6));
        static_cast<QDialog *>(d)->accept();
    });
    if (!ZanfoChooseColor(nullptr, colour, cust)) return 5;

    SystemTime date{};
    whenModal<QDialog>([](QDialog *d) { static_cast<QDialog *>(d)->accept(); });
    if (!Call_dlg111(nullptr, date)) return 6;

    std::int16_t zeroMode = 0, shift = 0, fillZero = 0;
    whenModal<QDialog>([](QDialog *d) { static_cast<QDialog *>(d)->accept(); });
    if (!Call_dlg100(nullptr, 3, zeroMode, shift, fillZero)) return 7;
    return 0;
}

} // namespace

class TestQtDialogState : public QObject {
    Q_OBJECT
private slots:
    void everyPickerLeavesNoQtState();

public:
    // The path of this program, set by main before the test runs, so that the test can start it
    // again as the child.
    QString self;
};

void TestQtDialogState::everyPickerLeavesNoQtState()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("work")));
    // Made before the child starts, because the child picks this file but does not create it.
    QFile wav(home.filePath(QStringLiteral("work/チャイム.wav")));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    wav.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    // An inherited value could point outside the temporary home, where the search below would not
    // see what was written.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // The offscreen platform lets the child open its dialogs without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(self, {QStringLiteral("--every-picker"), home.filePath(QStringLiteral("work"))});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QString::number(child.exitCode()) + QString::fromLocal8Bit(child.readAllStandardError())));

    QStringList written;
    // Files whose names start with a dot are skipped unless Hidden is given. Folders are not
    // listed, so the empty config folder does not count.
    QDirIterator it(home.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (!f.endsWith(QStringLiteral("チャイム.wav"))) written << QDir(home.path()).relativeFilePath(f);
    }
    // Joined into one string so that a failure prints the names of the files left behind.
    QCOMPARE(written.join(u' '), QString());
}

int main(int argc, char **argv)
{
    // Checked before any application object exists: the child makes its own QApplication, and a
    // process may hold only one. Other arguments go on to QTest.
    if (argc == 3 && qstrcmp(argv[1], "--every-picker") == 0) return runEveryPicker(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestQtDialogState t;
    // applicationFilePath needs the application object, so this comes after it.
    t.self = QCoreApplication::applicationFilePath();
    return QTest::qExec(&t, argc, argv);
}

#include "tst_qtdialogstate.moc"
