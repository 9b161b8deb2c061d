// The settings file in a folder everybody may write to (sticky, as /tmp),
// where another user has planted a link to a file of ours: the real exit
// refuses to save through it, with its message, and no file of ours changes.
// Run as root (the link is then `nobody`'s) and again as `nobody`.
#include "UiFixture.h"
#include "RecordFixture.h"
#include "SharedFolder.h"
#include "settings/SettingsCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

class TestSharedFolder : public QObject {
    Q_OBJECT

private slots:
    void plantedLinkIsNotWrittenThrough()
    {
        QTemporaryDir base;
        QTemporaryDir own; // private: the user's own file
        const QString shared = fixture::makeSharedFolder(base);
        QVERIFY(!shared.isEmpty());
        const QString mine = own.filePath(u"mine.in4"_s);
        const QByteArray keep = settings::encodeSettings(Settings{});
        {
            QFile f(mine);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(keep);
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        const QString link = QDir(shared).filePath(u"FB2400.in4"_s);
        QVERIFY(fixture::plantLink(mine, link));
        if (::geteuid() == 0) QCOMPARE(fixture::ownerOf(link), uid_t(65534));

        UiFixture ui(link);
        QCOMPARE(ui.messages, QStringList());
        ui.ctx.settings().console.lateNightFare = true; // something to save
        ui.ctl().confirmExit = [] { return true; };
        QVERIFY(ui.ctl().close());

        QCOMPARE(ui.messages, QStringList{u"エラー Code:70\r\n内容:書き込みできません。"_s});
        QFile f(mine);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), keep);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{u"FB2400.in4"_s});
        QCOMPARE(QDir(own.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{u"mine.in4"_s});
    }
};

QTEST_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
