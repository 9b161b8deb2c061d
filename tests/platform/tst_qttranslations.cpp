// Qt's Japanese catalogue is found where this Qt keeps its translations and,
// once installed, Qt's standard button, colour chooser and file list texts
// read Japanese, also those the catalogue lacks, in a Japanese locale.
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTest>

class TstQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void standardTextsReadJapanese_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("english");
        QTest::addColumn<QString>("japanese");
        // Message box buttons come from the platform theme's catalogue entries.
        QTest::newRow("yes") << QByteArray("QPlatformTheme") << QByteArray("&Yes") << QStringLiteral("はい(&Y)");
        QTest::newRow("no") << QByteArray("QPlatformTheme") << QByteArray("&No") << QStringLiteral("いいえ(&N)");
        QTest::newRow("cancel") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QStringLiteral("キャンセル");
        QTest::newRow("basic colors") << QByteArray("QColorDialog") << QByteArray("&Basic colors")
                                      << QStringLiteral("基本カラー(&B)");
        // Qt 6 names a folder's type under a context its catalogue lacks.
        QTest::newRow("folder type") << QByteArray("QAbstractFileIconProvider") << QByteArray("Folder")
                                     << QStringLiteral("フォルダー");
        QTest::newRow("file list head") << QByteArray("QFileSystemModel") << QByteArray("Date Modified")
                                        << QStringLiteral("更新日");
    }
    void standardTextsReadJapanese()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, english);
        QFETCH(QString, japanese);
        static const bool installed = installQtJapanese(*QCoreApplication::instance());
        QVERIFY(installed);
        QCOMPARE(QCoreApplication::translate(context.constData(), english.constData()), japanese);
        QCOMPARE(QLocale().language(), QLocale::Japanese);
        QCOMPARE(QLocale().toString(QDate(2008, 3, 5), QLocale::ShortFormat), QStringLiteral("2008/03/05"));
    }
};

QTEST_GUILESS_MAIN(TstQtTranslations)
#include "tst_qttranslations.moc"
