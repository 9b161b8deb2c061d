// Qt's Japanese catalogue is found where this Qt keeps its translations and,
// once installed, Qt's standard button and colour chooser texts read Japanese.
#include "platform/QtTranslations.h"

#include <QCoreApplication>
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
    }
    void standardTextsReadJapanese()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, english);
        QFETCH(QString, japanese);
        static const bool installed = installQtJapanese(*QCoreApplication::instance());
        QVERIFY(installed);
        QCOMPARE(QCoreApplication::translate(context.constData(), english.constData()), japanese);
    }
};

QTEST_GUILESS_MAIN(TstQtTranslations)
#include "tst_qttranslations.moc"
