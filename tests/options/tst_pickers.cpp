// The folder, file, colour and date pickers: filter lists, cancel leaves the
// in/out arguments alone, confirm fills them.
#include "ModalDriver.h"
#include "gui/Colors.h"
#include "dialogs/ZanfoRes.h"
#include "dialogs/FileFilter.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>


using namespace Qt::StringLiterals;
namespace {
QString nul() { return QString(QChar(u'\0')); }
} // namespace

class TstPickers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void filterList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("filters");
        const QString z = nul();
        QTest::newRow("sounds") << u"Waveサウンド(*.wav)"_s + z + u"*.wav"_s + z + u"MP3サウンド(*.mp3)"_s + z + u"*.mp3"_s + z +
                                       u"MIDIシーケンス(*.mid)"_s + z + u"*.mid"_s + z + z
                                << QStringList{u"Waveサウンド(*.wav) (*.wav)"_s, u"MP3サウンド(*.mp3) (*.mp3)"_s,
                                               u"MIDIシーケンス(*.mid) (*.mid)"_s};
        QTest::newRow("one pair") << u"整理券プラグイン(*.4SP)"_s + z + u"*.4SP"_s + z + z
                                  << QStringList{u"整理券プラグイン(*.4SP) (*.4SP)"_s};
        QTest::newRow("several patterns") << u"画像"_s + z + u"*.bmp;*.gif; *.jpg"_s + z + z
                                          << QStringList{u"画像 (*.bmp *.gif *.jpg)"_s};
        QTest::newRow("no closing NULs") << u"A"_s + z + u"*.a"_s << QStringList{u"A (*.a)"_s};
        QTest::newRow("ends at the double NUL") << u"A"_s + z + u"*.a"_s + z + z + u"B"_s + z + u"*.b"_s + z + z
                                                << QStringList{u"A (*.a)"_s};
        QTest::newRow("label without pattern") << u"A"_s + z + u"*.a"_s + z + u"B"_s << QStringList{u"A (*.a)"_s};
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("only NULs") << z + z << QStringList{};
    }
    void filterList()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, filters);
        QCOMPARE(fileDialogFilters(list), filters);
    }

    void folderCancelAndConfirm()
    {
        whenModal<QFileDialog>([](QFileDialog *d) {
            QCOMPARE(d->objectName(), QStringLiteral("ZanfoFolderDlg"));
            QCOMPARE(d->windowTitle(), QStringLiteral("フォルダーを選択してください"));
            d->reject();
        });
        QCOMPARE(ZanfoFolderDlg(nullptr, QStringLiteral("フォルダーを選択してください")), QString());

        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("運賃")));
        const QString target = dir.filePath(QStringLiteral("運賃"));
        whenModal<QFileDialog>([target](QFileDialog *d) {
            d->setDirectory(target);
            static_cast<QDialog *>(d)->accept();
        });
        QCOMPARE(ZanfoFolderDlg(nullptr, QStringLiteral("t")), QDir::toNativeSeparators(target));
    }

    void fileCancelAndConfirm()
    {
        const QString z = nul();
        const QString list = u"Waveサウンド(*.wav)"_s + z + u"*.wav"_s + z + u"MP3サウンド(*.mp3)"_s + z + u"*.mp3"_s + z + z;
        whenModal<QFileDialog>([list](QFileDialog *d) {
            QCOMPARE(d->objectName(), QStringLiteral("ZanfoFileDlg"));
            QCOMPARE(d->windowTitle(), QStringLiteral("サウンドの選択"));
            QCOMPARE(d->nameFilters(), fileDialogFilters(list));
            d->reject();
        });
        QCOMPARE(ZanfoFileDlg(nullptr, 0, list, QString(), QStringLiteral("サウンドの選択")), QString());

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("チャイム.wav"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        whenModal<QFileDialog>([file](QFileDialog *d) {
            chooseFile(d, file);
            static_cast<QDialog *>(d)->accept();
        });
        QCOMPARE(ZanfoFileDlg(nullptr, 0, list, QString(), QStringLiteral("t")), QDir::toNativeSeparators(file));
    }

    void colourCancelKeepsArguments()
    {
        std::uint32_t colour = 0x123456;
        CustomColors cust{};
        for (size_t i = 0; i < cust.size(); ++i) cust[i] = std::uint32_t(0x010101 * (i + 1));
        const CustomColors before = cust;
        bool shown = false;
        whenModal<QColorDialog>([&](QColorDialog *d) {
            shown = d->objectName() == QStringLiteral("ZanfoChooseColor");
            // The table's entries are on the custom wells.
            for (int i = 0; i < QColorDialog::customCount(); ++i)
                if (QColorDialog::customColor(i) != fromBgr(cust[size_t(i)])) shown = false;
            d->setCurrentColor(QColor(1, 2, 3));
            QColorDialog::setCustomColor(0, Qt::red);
            d->reject();
        });
        QCOMPARE(ZanfoChooseColor(nullptr, colour, cust), 0);
        QVERIFY(shown);
        QCOMPARE(colour, 0x123456u);
        QVERIFY(cust == before);
    }

    void colourConfirm()
    {
        std::uint32_t colour = 0x123456;
        CustomColors cust{};
        cust[16] = 0xABCDEF;
        bool startedOnColour = false;
        whenModal<QColorDialog>([&](QColorDialog *d) {
            startedOnColour = d->currentColor() == fromBgr(0x123456);
            d->setCurrentColor(QColor(0x10, 0x20, 0x30));
            QColorDialog::setCustomColor(2, QColor(0x0A, 0x14, 0x1E));
            static_cast<QDialog *>(d)->accept();
        });
        QVERIFY(ZanfoChooseColor(nullptr, colour, cust) != 0);
        QVERIFY(startedOnColour);
        QCOMPARE(colour, 0x302010u);
        QCOMPARE(cust[2], 0x1E140Au);
        QCOMPARE(cust[16], 0xABCDEFu); // no well for the 17th entry
    }

    void dateCancelKeepsRecord()
    {
        SystemTime date{};
        date.wYear = 1999;
        date.wHour = 7;
        whenModal<QDialog>([](QDialog *d) { d->reject(); });
        QCOMPARE(Call_dlg111(nullptr, date), 0);
        QCOMPARE(date.wYear, 1999);
        QCOMPARE(date.wMonth, 0);
        QCOMPARE(date.wDay, 0);
        QCOMPARE(date.wHour, 7);
    }

    void dateConfirm()
    {
        SystemTime date{};
        QDate opened;
        whenModal<QDialog>([&opened](QDialog *d) {
            auto *calendar = d->findChild<QCalendarWidget *>(QStringLiteral("calendar"));
            if (!calendar) return d->reject();
            opened = calendar->selectedDate();
            calendar->setSelectedDate(QDate(2008, 3, 5));
            static_cast<QDialog *>(d)->accept();
        });
        QVERIFY(Call_dlg111(nullptr, date) != 0);
        QCOMPARE(opened, QDate::currentDate()); // a zeroed record opens on today
        QCOMPARE(date.wYear, 2008);
        QCOMPARE(date.wMonth, 3);
        QCOMPARE(date.wDay, 5);
        QCOMPARE(date.wDayOfWeek, 3); // a Wednesday

        // A record that holds a date opens on it.
        whenModal<QDialog>([&opened](QDialog *d) {
            if (auto *calendar = d->findChild<QCalendarWidget *>()) opened = calendar->selectedDate();
            static_cast<QDialog *>(d)->accept();
        });
        QVERIFY(Call_dlg111(nullptr, date) != 0);
        QCOMPARE(opened, QDate(2008, 3, 5));
    }
};

QTEST_MAIN(TstPickers)
#include "tst_pickers.moc"
