// The folder, file, colour and date pickers: filter lists, cancel leaves the
// in/out arguments alone, confirm fills them; the file list reads Japanese
// with its columns whole, and a picker opens where its field's path lies.
#include "ModalDriver.h"
#include "gui/Colors.h"
#include "dialogs/ZanfoRes.h"
#include "dialogs/FileFilter.h"
#include "platform/QtTranslations.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace Qt::StringLiterals;
namespace {
// The separator of the filter lists. A QString keeps its own length, so a NUL joined into the
// middle does not end the text.
QString nul() { return QString(QChar(u'\0')); }

// A folder to pick in: a sub-folder 運賃 holding a 1,500-byte チャイム.wav
// last changed on 5 March 2008 at 14:07.
struct PickFolder {
    // QTemporaryDir deletes the folder and its contents when it is destroyed, so a PickFolder has
    // to live until the picker has returned.
    QTemporaryDir dir;
    QString sub, wav;
    PickFolder()
    {
        sub = dir.filePath(u"運賃"_s);
        wav = sub + u"/チャイム.wav"_s;
        QDir(dir.path()).mkdir(u"運賃"_s);
        QFile f(wav);
        if (f.open(QIODevice::WriteOnly)) {
            // At one decimal 1,500 bytes read as 1.5 whether they are divided by 1000 (1.5) or by
            // 1024 (1.46).
            f.write(QByteArray(1500, 'x'));
            f.flush(); // a write after the time would change it again
            f.setFileTime(QDateTime(QDate(2008, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime);
        }
    }
};

// The detail list of a file dialog once it holds the names wanted: each
// row's cells by name, with the column heads under "".
QMap<QString, QStringList> listedRows(QFileDialog *d, const QStringList &names)
{
    // The name Qt's own file dialog gives its detail list. Without that view the map comes back
    // empty, and the caller's check of the column heads fails.
    auto *view = d->findChild<QTreeView *>(u"treeView"_s);
    QMap<QString, QStringList> rows;
    if (!view) return rows;
    // The file model fills its rows in the background, so the reading starts afresh on each try
    // while qWaitFor keeps the event loop running in between.
    auto read = [&] {
        rows.clear();
        const QAbstractItemModel *m = view->model();
        QStringList heads;
        // The model is a tree, and the view's root index stands for the folder on show, so columns
        // and rows are counted below that index.
        for (int c = 0; c < m->columnCount(view->rootIndex()); ++c) heads << m->headerData(c, Qt::Horizontal).toString();
        rows.insert(QString(), heads);
        for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
            QStringList cells;
            for (int c = 0; c < heads.size(); ++c) cells << m->index(r, c, view->rootIndex()).data().toString();
            rows.insert(cells.value(0), cells);
        }
        // Both value() calls fall back to something empty, so a row that is not there yet and a
        // row still without its type both mean another try. With no names wanted, the first
        // reading is accepted.
        for (const QString &n : names)
            if (rows.value(n).value(2).isEmpty()) return false; // the type comes last
        return true;
    };
    // After five seconds the last reading is returned all the same, so the caller's comparison can
    // show what was missing.
    if (!QTest::qWaitFor(read, 5000)) qWarning("the list never held every name asked for");
    return rows;
}

// Every column but the name shows its head and its widest cell whole,
// inside the list's visible width.
QString columnCutOff(QFileDialog *d)
{
    // An empty result means that nothing is cut off; otherwise the text gives the measurements of
    // the first column that fails.
    auto *view = d->findChild<QTreeView *>(u"treeView"_s);
    if (!view || !view->isVisible()) return u"no detail list"_s;
    // sizeHintForColumn is public in QAbstractItemView but protected in QTreeView, so the call has
    // to go through the base class.
    const QAbstractItemView &items = *view;
    const QHeaderView *header = view->header();
    for (int c = 1; c < 4; ++c) {
        const int need = std::max(items.sizeHintForColumn(c), header->sectionSizeHint(c));
        // The second half adds the width needed, not the section's own. At position 300 with 120
        // needed in a viewport of 400, the text would end at 420 and counts as cut off, while
        // spare width past the edge does not matter.
        if (header->sectionSize(c) < need || header->sectionViewportPosition(c) + need > view->viewport()->width())
            return u"column %1: %2 wide at %3, needs %4 in %5"_s.arg(c).arg(header->sectionSize(c)).arg(header->sectionViewportPosition(c)).arg(need).arg(view->viewport()->width());
    }
    return {};
}
} // namespace

// A picker call returns only when its dialog has closed, so whenModal is set up before the call
// and its handler has to accept or reject. What a handler stores through its captures is checked
// after the picker returns.
class TstPickers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Sends the QStandardPaths locations to test folders, so it has to come before the first
        // dialog asks for one.
        QStandardPaths::setTestModeEnabled(true);
        // As the program starts: Qt's texts and the locale Japanese.
        QVERIFY(installQtJapanese(*QCoreApplication::instance()));
    }

    // A list is made of label, NUL, pattern, NUL, and an empty label ends it. Each pair becomes
    // "label (patterns)", the form QFileDialog takes.
    void filterList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("filters");
        const QString z = nul();
        // The label is kept whole even though it already shows its pattern, so the brackets appear
        // twice. Qt reads the patterns from the last pair.
        QTest::newRow("sounds") << u"Waveサウンド(*.wav)"_s + z + u"*.wav"_s + z + u"MP3サウンド(*.mp3)"_s + z + u"*.mp3"_s + z +
                                       u"MIDIシーケンス(*.mid)"_s + z + u"*.mid"_s + z + z
                                << QStringList{u"Waveサウンド(*.wav) (*.wav)"_s, u"MP3サウンド(*.mp3) (*.mp3)"_s,
                                               u"MIDIシーケンス(*.mid) (*.mid)"_s};
        QTest::newRow("one pair") << u"整理券プラグイン(*.4SP)"_s + z + u"*.4SP"_s + z + z
                                  << QStringList{u"整理券プラグイン(*.4SP) (*.4SP)"_s};
        // Semicolons, with or without a space after them, turn into single spaces between the
        // patterns.
        QTest::newRow("several patterns") << u"画像"_s + z + u"*.bmp;*.gif; *.jpg"_s + z + z
                                          << QStringList{u"画像 (*.bmp *.gif *.jpg)"_s};
        // The end of the string closes the last pair just as a NUL would.
        QTest::newRow("no closing NULs") << u"A"_s + z + u"*.a"_s << QStringList{u"A (*.a)"_s};
        // B comes after the end mark and must not become a filter.
        QTest::newRow("ends at the double NUL") << u"A"_s + z + u"*.a"_s + z + z + u"B"_s + z + u"*.b"_s + z + z
                                                << QStringList{u"A (*.a)"_s};
        // The half pair at the end is dropped, and the complete one before it stays.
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
            // QFileDialog makes accept() protected. Called through QDialog it is public, and being
            // virtual it still runs the file dialog's own version.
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
            // filterList checks the conversion itself; here it only matters that the dialog was
            // given its result.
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

    // Both pickers list in Japanese: heads, sizes, dates and the folder type,
    // whatever language the system runs in, with no column cut off.
    void listReadsJapanese_data()
    {
        QTest::addColumn<bool>("folders");
        QTest::newRow("file picker") << false;
        QTest::newRow("folder picker") << true;
    }
    void listReadsJapanese()
    {
        QFETCH(bool, folders);
        PickFolder at;
        // Gives both pickers a folder row to list, since PickFolder puts nothing but a file in
        // there.
        QVERIFY(QDir(at.sub).mkdir(u"サブ"_s));
        QMap<QString, QStringList> rows;
        QString cutOff;
        // The folder picker is not asked for the sound file, because waiting for a row it may not
        // list would use up the whole five seconds.
        const QStringList names = folders ? QStringList{u"サブ"_s} : QStringList{u"サブ"_s, u"チャイム.wav"_s};
        whenModal<QFileDialog>([&](QFileDialog *d) {
            // Has to run before columnCutOff: it waits until the cells are filled, and the widths
            // measured next depend on their text.
            rows = listedRows(d, names);
            cutOff = columnCutOff(d);
            d->reject();
        });
        if (folders) ZanfoFolderDlg(nullptr, u"t"_s, at.sub);
        else ZanfoFileDlg(nullptr, 0, QString(), at.wav, u"t"_s);
        // Compares the whole list, so an extra column or another order fails too.
        QCOMPARE(rows.value(QString()), QStringList({u"名前"_s, u"サイズ"_s, u"タイプ"_s, u"更新日"_s}));
        const QStringList sub = rows.value(u"サブ"_s);
        QCOMPARE(sub.value(1), QString());
        QCOMPARE(sub.value(2), u"フォルダー"_s);
        // The folder was made during this run, so its time is not known beforehand and only the
        // form is checked. The hour may have one digit or two.
        QVERIFY2(QRegularExpression(u"^\\d{4}/\\d{2}/\\d{2} \\d{1,2}:\\d{2}$"_s).match(sub.value(3)).hasMatch(), qPrintable(sub.value(3)));
        if (!folders) {
            const QStringList wav = rows.value(u"チャイム.wav"_s);
            QCOMPARE(wav.value(1), u"1.5 KB"_s);
            QCOMPARE(wav.value(3), u"2008/03/05 14:07"_s);
        }
        QVERIFY2(cutOff.isEmpty(), qPrintable(cutOff));
    }

    // A picker opens in the folder of the path in its field, or in the
    // nearest folder above it that exists; the file picker on the file.
    void opensWhereTheFieldPoints_data()
    {
        QTest::addColumn<bool>("folders");
        QTest::addColumn<QString>("field");     // "@" is the temporary folder
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("selected");  // the file picker's file name box
        QTest::newRow("folder: the folder") << true << u"@/運賃"_s << u"@/運賃"_s << QString();
        // Two levels are missing, so the search has to climb more than once.
        QTest::newRow("folder: missing below it") << true << u"@/運賃/無い/もっと無い"_s << u"@/運賃"_s << QString();
        QTest::newRow("folder: a file in it") << true << u"@/運賃/チャイム.wav"_s << u"@/運賃"_s << QString();
        // The path goes up and down again: without the dots it is @/運賃/無い, whose nearest existing
        // folder is @/運賃.
        QTest::newRow("folder: with dots") << true << u"@/運賃/../運賃/無い"_s << u"@/運賃"_s << QString();
        QTest::newRow("file: the file") << false << u"@/運賃/チャイム.wav"_s << u"@/運賃"_s << u"チャイム.wav"_s;
        // The name of a file that does not exist is not carried into the name box.
        QTest::newRow("file: missing file") << false << u"@/運賃/無い.wav"_s << u"@/運賃"_s << QString();
        // The file picker opens inside the folder, not in its parent with the folder selected.
        QTest::newRow("file: a folder") << false << u"@/運賃"_s << u"@/運賃"_s << QString();
        QTest::newRow("file: missing folders") << false << u"@/無い/無い/x.mid"_s << u"@"_s << QString();
    }
    void opensWhereTheFieldPoints()
    {
        QFETCH(bool, folders);
        QFETCH(QString, field);
        QFETCH(QString, opens);
        QFETCH(QString, selected);
        PickFolder at;
        const QString root = at.dir.path();
        QString opened, typed;
        whenModal<QFileDialog>([&](QFileDialog *d) {
            // Qt gives this path with forward slashes, so it is compared with root as it stands,
            // not with the native form passed to the picker.
            opened = d->directory().absolutePath();
            if (auto *name = d->findChild<QLineEdit *>(u"fileNameEdit"_s)) typed = name->text();
            d->reject();
        });
        // replace() changes the string it is called on, hence the copy of field.
        const QString path = QDir::toNativeSeparators(QString(field).replace(u'@', root));
        if (folders) ZanfoFolderDlg(nullptr, u"t"_s, path);
        else ZanfoFileDlg(nullptr, 0, QString(), path, u"t"_s);
        QCOMPARE(opened, QString(opens).replace(u'@', root));
        if (!folders) QCOMPARE(typed, selected);
    }

    void colourCancelKeepsArguments()
    {
        std::uint32_t colour = 0x123456;
        CustomColors cust{};
        // Each entry gets its own grey, 0x010101 for the first and 0x020202 for the second, so a
        // table loaded one place off would show. A grey reads the same in either byte order;
        // colourConfirm covers the order.
        for (size_t i = 0; i < cust.size(); ++i) cust[i] = std::uint32_t(0x010101 * (i + 1));
        const CustomColors before = cust;
        bool shown = false;
        whenModal<QColorDialog>([&](QColorDialog *d) {
            shown = d->objectName() == QStringLiteral("ZanfoChooseColor");
            // The table's entries are on the custom wells.
            for (int i = 0; i < QColorDialog::customCount(); ++i)
                if (QColorDialog::customColor(i) != fromBgr(cust[size_t(i)])) shown = false;
            // Both the colour and a well are changed before the cancel, so a picker that wrote
            // back regardless would be caught below.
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
        // A marker in the entry past the last well, to show that a confirm leaves it alone.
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
        // The lowest byte holds red: red 0x10, green 0x20 and blue 0x30 give 0x302010.
        QCOMPARE(colour, 0x302010u);
        QCOMPARE(cust[2], 0x1E140Au);
        QCOMPARE(cust[16], 0xABCDEFu); // no well for the 17th entry
    }

    void dateCancelKeepsRecord()
    {
        SystemTime date{};
        // The year and hour are set while month and day stay 0, so a cancel that filled in a date
        // or cleared the record would show.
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
            // Closing the dialog lets the picker return 0, so the test fails at the check below
            // and does not hang.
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
            // The date record still holds the day confirmed above. If no calendar were found,
            // opened would keep today's date and the last comparison would fail.
            if (auto *calendar = d->findChild<QCalendarWidget *>()) opened = calendar->selectedDate();
            static_cast<QDialog *>(d)->accept();
        });
        QVERIFY(Call_dlg111(nullptr, date) != 0);
        QCOMPARE(opened, QDate(2008, 3, 5));
    }
};

QTEST_MAIN(TstPickers)
#include "tst_pickers.moc"
