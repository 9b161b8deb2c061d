// The route workshop through its real window, with the simulator around it:
// a route typed in, saved and set from the console shows on the board what
// the fare tool makes of the same table; paste, undo and redo; failed saves.
#include "UiFixture.h"
#include "ToolRun.h"
#include "FakeSpeech.h"

#include "app/WorkshopEntry.h"
#include "authoring/FareTableCsv.h"
#include "board/BoardPresenter.h"
#include "workshop/RouteDocument.h"
#include "workshop/RouteWorkshop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

using workshop::RouteWorkshop;

namespace {

// One simulator with the workshop entry attached, made afresh by each test that uses it. The order
// of the members matters: entry takes ui.ctx, so ui has to be built before it and destroyed after
// it. The constructor swaps the window's message and unsaved-changes dialogs for functions that
// record the call, so neither stops a test at a modal box.
struct Workshop {
    UiFixture ui;
    WorkshopEntry entry{ui.ctx};
    QStringList said;  // what the window told the user
    // One entry per message, appended together with said; the two match index by index until a
    // test clears said alone.
    QList<bool> critical;
    // Cancel by default, so a window with unsaved edits refuses to close. Tests that finish with
    // edits pending switch this to Discard.
    QMessageBox::StandardButton unsavedAnswer = QMessageBox::Cancel;
    int unsavedAsked = 0;

    Workshop()
    {
        // The announcement test looks for 16tp.csv and 16yomi.csv in this directory.
        ui.ctx.settings().folders.broadcastFolder = ui.dir.path();
        // The hooks must be in place before the window reads its files:
        // aFareFileThatIsNoTableIsNotOpened expects a message even though open() hands back no
        // window.
        entry.prepare = [this](RouteWorkshop &w) {
            w.showMessage = [this](const QString &text, bool isCritical) {
                said << text;
                critical << isCritical;
            };
            w.askUnsaved = [this] {
                ++unsavedAsked;
                return unsavedAnswer;
            };
        };
    }

    RouteWorkshop &open(const QString &route)
    {
        RouteWorkshop *w = entry.open(route);
        // QVERIFY returns without a value when it fails, which a function returning a reference
        // cannot do; the lambda gives it a void body to return from.
        [&] { QVERIFY(w); }();
        w->activateWindow();
        // Focus needs an active window: type() finds the cell editor through
        // QApplication::focusWidget().
        [&] { QVERIFY(QTest::qWaitForWindowActive(w)); }();
        return *w;
    }

    static QTableView *view(RouteWorkshop &w, const char *name) { return w.findChild<QTableView *>(QString::fromLatin1(name)); }

    // F2 on the cell, the text typed, Enter: as a user edits a cell.
    static void type(QTableView *v, int row, int column, const QString &text)
    {
        v->setFocus();
        v->setCurrentIndex(v->model()->index(row, column));
        QTest::keyClick(v, Qt::Key_F2);
        // F2 opens an editor and moves the focus into it. If the focus is still on the table, or
        // nowhere, the cell did not go into editing and the typing is given up.
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != v);
        // Selects what the cell already held, so typing 230 over 200 gives 230 and not a mixture
        // of the two.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // Latin keys as keys, Japanese as the input method commits it.
        for (QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(editor, char(ch.unicode()));
            } else {
                QInputMethodEvent commit;
                // One commit per UTF-16 unit, which suits the names here because none needs a
                // surrogate pair.
                commit.setCommitString(QString(ch));
                QApplication::sendEvent(editor, &commit);
            }
        }
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the edit from its event queue.
        QCoreApplication::processEvents();
    }

    // Ctrl is the default modifier, so key(stops, Qt::Key_Insert) means Ctrl+Insert; a plain key
    // such as Delete has to pass Qt::NoModifier.
    static void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) { QTest::keyClick(w, k, m); }
};

// The fares of the 6-stop route: name, ticket, then the fares from each
// earlier stop. 市役所 and 中央公園 are one zone (ticket 3), 降車口 issues none.
struct TypedStop {
    const char16_t *name;
    // Empty means that nothing is typed into the ticket cell.
    const char16_t *ticket;
    // Entry c is the fare from stop c and goes to column c, so the stop at row r has r entries and
    // the first has none.
    std::vector<const char16_t *> fares;
};
// ２１０ in full width and 190円 with its unit have to be read as plain 210 and 190. Later rows give
// the two stops of the zone equal fares (190 and 190 at 降車口, 210 and 210 at 車庫), since they share
// ticket 3 and so one cell on the board.
const std::vector<TypedStop> kRoute = {
    {u"駅前", u"1", {}},
    {u"本町", u"2", {u"170"}},
    {u"市役所", u"3", {u"190", u"170"}},
    {u"中央公園", u"", {u"２１０", u"190円", u"170"}},
    {u"降車口", u"", {u"240", u"210", u"190", u"190"}},
    {u"車庫", u"4", {u"260", u"240", u"210", u"210", u"170"}},
};

// The value fare cell i of the simulator's board shows.
QVariant boardCell(Workshop &ws, int i)
{
    // i counts from 1, as in the widgets' object names; the tests read 1 to 24.
    return ws.ui.board().findChild<M_Degit *>(QStringLiteral("Degit_%1").arg(i))->Value();
}

} // namespace

// Each private slot is one test, run by QTEST_MAIN. They share no objects: all but the last build
// a Workshop of their own and use a route number of their own. The clipboard belongs to the whole
// process, so each paste is preceded by setting its text.
class TestWorkshopWindow : public QObject {
    Q_OBJECT

private slots:
    void entriesInBothWindowsOpenTheWorkshop()
    {
        Workshop ws;
        // The board's context menu offers it, the console holds it with its key.
        QStringList entries;
        // Stands in for running the menu: the texts are noted, and the null action says that
        // nothing was chosen.
        ws.ui.ctx.presenter().runMenu = [&](QMenu &menu, QPoint) -> QAction * {
            for (QAction *a : menu.actions()) entries << a->text();
            return nullptr;
        };
        ws.ui.ctx.presenter().showContextMenu({10, 10});
        QVERIFY(entries.contains(QStringLiteral("路線データの編集...")));
        QVERIFY(ws.ui.ctl().actions().contains(ws.entry.action()));
        // The console's right click shows it below the console's own entries.
        QStringList consoleEntries;
        // Queued before the signal, because the menu runs its own event loop inside the emit
        // below. The timer fires there, reads the entries and closes the menu; otherwise the emit
        // would not return.
        QTimer::singleShot(0, &ws.ui.ctl(), [&consoleEntries] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction *a : menu->actions()) consoleEntries << a->text();
            menu->close();
        });
        emit ws.ui.ctl().customContextMenuRequested(QPoint(300, 120));
        QVERIFY(consoleEntries.contains(QStringLiteral("降車ボタン表示")));
        QVERIFY(consoleEntries.contains(QStringLiteral("路線データの編集...")));
        QCOMPARE(ws.entry.action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));

        int asked = 0;
        // Replaces the question for a route number. The count of 1 shows that Ctrl+E reached the
        // action once, and the answer 21 decides the file name checked at the end, 21.hy3.
        ws.entry.askRoute = [&] {
            ++asked;
            return QStringLiteral("21");
        };
        ws.ui.ctl().activateWindow();
        // The shortcut belongs to the console window, so the key has to wait until that window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&ws.ui.ctl()));
        QTest::keyClick(&ws.ui.ctl(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QVERIFY(ws.entry.window() && ws.entry.window()->isVisible());
        QCOMPARE(QFileInfo(ws.entry.window()->paths().fareFile).fileName(), QStringLiteral("21.hy3"));
        QVERIFY(ws.entry.window()->windowTitle().contains(QStringLiteral("路線データの編集")));
    }

    void typedRouteSavedAndSetShowsTheFareToolsCells()
    {
        Workshop ws;
        RouteWorkshop &w = ws.open(QStringLiteral("12"));
        QTableView *stops = Workshop::view(w, "stopList");
        QTableView *fares = Workshop::view(w, "fareTable");
        QVERIFY(stops && fares);

        stops->setFocus();
        // Ctrl+Insert adds one empty stop per press; the rows have to exist before type() can edit
        // them.
        for (size_t i = 0; i < kRoute.size(); ++i) Workshop::key(stops, Qt::Key_Insert);
        QCOMPARE(w.document().stopCount(), 6);
        for (size_t i = 0; i < kRoute.size(); ++i) {
            Workshop::type(stops, int(i), 0, QString::fromUtf16(kRoute[i].name));
            // The two stops with an empty ticket are skipped: 中央公園 gets its number from the zone
            // step below and 降車口 keeps none.
            if (*kRoute[i].ticket) Workshop::type(stops, int(i), 1, QString::fromUtf16(kRoute[i].ticket));
        }
        // The zone: 中央公園 takes 市役所's ticket.
        stops->setFocus();
        stops->selectionModel()->clearSelection();
        // Row 2 is made current and selected first, then row 3 is added without clearing, so
        // Ctrl+G sees both rows and stop 3 takes over ticket 3 from stop 2.
        stops->setCurrentIndex(stops->model()->index(2, 0));
        stops->selectionModel()->select(stops->model()->index(3, 0), QItemSelectionModel::Select);
        Workshop::key(stops, Qt::Key_G);
        QCOMPARE(w.document().stop(3).ticket, 3);
        for (size_t r = 0; r < kRoute.size(); ++r)
            for (size_t c = 0; c < kRoute[r].fares.size(); ++c)
                Workshop::type(fares, int(r), int(c), QString::fromUtf16(kRoute[r].fares[c]));
        // Typed as ２１０ in full-width digits, stored as the number 210.
        QCOMPARE(w.document().cell(workshop::Grid::Fares, 3, 0), 210);

        // The checks ran as the table was typed: nothing in the way.
        QTRY_VERIFY(w.lastBuild().loadable());
        // The preview follows the chosen stop, as the board would show it.
        fares->setCurrentIndex(fares->model()->index(4, 0));
        // Polled for, as the preview may follow the selection with a delay. Row 4 is 降車口, whose
        // preview cells are read further down.
        QTRY_COMPARE(w.previewStop(), 4);
        // The preview only shows: a drag on it leaves it where it is.
        QWidget *preview = w.findChild<QWidget *>(QStringLiteral("Form1"));
        QVERIFY(preview);
        const QPoint at = preview->pos();
        // Through the window, as the mouse comes: the window finds the widget under it.
        const QPoint from = preview->mapTo(&w, QPoint(5, 5)), to = preview->mapTo(&w, QPoint(60, 40));
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(w.windowHandle(), to);
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, to);
        QCOMPARE(preview->pos(), at);

        Workshop::key(fares, Qt::Key_S);
        // A successful save says nothing; if a message did come, its text becomes the failure
        // output.
        QVERIFY2(ws.said.isEmpty(), qPrintable(ws.said.join(u'\n')));
        QVERIFY(!w.isModified());
        QVERIFY(QFileInfo::exists(ws.ui.dir.filePath(QStringLiteral("12.hy3"))));

        // The fare tool's records of the same table.
        const QByteArray csv = w.document().tableCsv(workshop::Grid::Fares);
        const faretable::Result tool = faretable::fromTable({csv, QStringLiteral("12.csv")}, std::nullopt, {});
        QVERIFY(tool.ok());
        // What the preview showed for 降車口 is what the board shows there.
        QStringList previewCells;
        // Taken now, while the preview still shows stop 4, and compared in the loop below when s
        // reaches 4.
        for (int i = 1; i <= 24; ++i)
            previewCells << w.findChild<M_Degit *>(QStringLiteral("Degit_%1").arg(i))->Value().toString();

        ws.ui.setRoute(QStringLiteral("12"));
        QVERIFY2(ws.ui.messages.isEmpty(), qPrintable(ws.ui.messages.join(u'\n')));
        QCOMPARE(ws.ui.ctx.route().RecordCount, std::int16_t(6));
        // Record s and the board advance together: the board stands at the first stop once the
        // route is set and is stepped once at the end of each pass. col is indexed like the cells,
        // from 1.
        for (size_t s = 0; s < tool.records.size(); ++s) {
            QCOMPARE(ws.ui.chimei(), tool.records[s].name);
            for (int i = 1; i <= 24; ++i) QCOMPARE(boardCell(ws, i).toInt(), int(tool.records[s].col[size_t(i)]));
            if (s == 4)
                for (int i = 1; i <= 24; ++i) QCOMPARE(boardCell(ws, i).toString(), previewCells[i - 1]);
            // The sixth step comes after the last stop; the check under the loop expects 車庫 to be
            // still on the board.
            ws.ui.step(1);
        }
        QCOMPARE(boardCell(ws, 3).toInt(), 210); // 車庫: ticket 3 from 市役所
    }

    void pasteUndoToTheEmptyTableAndRedoToTheEnd()
    {
        Workshop ws;
        RouteWorkshop &w = ws.open(QStringLiteral("30"));
        QTableView *stops = Workshop::view(w, "stopList");
        QTableView *fares = Workshop::view(w, "fareTable");
        // Stop names pasted as a column grow the list.
        QGuiApplication::clipboard()->setText(QStringLiteral("駅前\t1\n本町\t2\n市役所\t3\n"));
        stops->setFocus();
        Workshop::key(stops, Qt::Key_V);
        // Three lines give three stops: the line end after the last one does not add a fourth.
        QCOMPARE(w.document().stopCount(), 3);
        QCOMPARE(w.document().stop(2).ticket, 3);
        // The block lands with its corner at row 1, column 0, and its lines differ in length: 180
        // goes to (1,0), then 180 and 200 to (2,0) and (2,1).
        QGuiApplication::clipboard()->setText(QStringLiteral("180円\n１８０\t200\n"));
        fares->setFocus();
        fares->setCurrentIndex(fares->model()->index(1, 0));
        Workshop::key(fares, Qt::Key_V);
        QCOMPARE(w.document().cell(workshop::Grid::Fares, 1, 0), 180);
        QCOMPARE(w.document().cell(workshop::Grid::Fares, 2, 0), 180);
        QCOMPARE(w.document().cell(workshop::Grid::Fares, 2, 1), 200);
        // The block copied back out, as a spreadsheet takes it.
        fares->setCurrentIndex(fares->model()->index(1, 0));
        fares->selectionModel()->select(QItemSelection(fares->model()->index(1, 0), fares->model()->index(2, 1)), QItemSelectionModel::Select);
        Workshop::key(fares, Qt::Key_C);
        // Cell (1,1) lies on the diagonal and holds no fare, so it comes out empty after the tab.
        // The figures come out as plain digits, without the 円 they were pasted with.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("180\t\n180\t200\n"));
        Workshop::type(fares, 2, 1, QStringLiteral("210"));
        fares->setCurrentIndex(fares->model()->index(2, 0));
        Workshop::key(fares, Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(w.document().cell(workshop::Grid::Fares, 2, 0), workshop::kBlank);
        // Kept as the state that the redos have to reach again.
        const workshop::TableContent end = w.document().content();
        QVERIFY(w.isModified());

        // Counts the steps back to the empty table. The limit of 20 ends the loop if an undo
        // changes nothing.
        int undos = 0;
        while (w.document().stopCount() > 0 || w.document().undoStack().canUndo()) {
            Workshop::key(fares, Qt::Key_Z);
            QVERIFY(++undos < 20);
            if (!w.document().undoStack().canUndo()) break;
        }
        QCOMPARE(w.document().stopCount(), 0);
        // Undone to the state it was opened in, the document counts as unmodified.
        QVERIFY(!w.isModified());
        // Four edits were made: the stops pasted, the fares pasted, 210 typed and a cell cleared.
        // Copying adds no undo step.
        QCOMPARE(undos, 4);
        // Sent to the stop list, while the undos went to the fare table: both views work on one
        // undo history.
        for (int i = 0; i < undos; ++i) Workshop::key(stops, Qt::Key_Y);
        QCOMPARE(w.document().content(), end);
        ws.unsavedAnswer = QMessageBox::Discard;
    }

    void aRowIsFilledWithAFareStep()
    {
        Workshop ws;
        RouteWorkshop &w = ws.open(QStringLiteral("31"));
        QGuiApplication::clipboard()->setText(QStringLiteral("A\t1\nB\nC\nD\nE\n"));
        QTableView *stops = Workshop::view(w, "stopList");
        stops->setFocus();
        Workshop::key(stops, Qt::Key_V);
        QTableView *fares = Workshop::view(w, "fareTable");
        fares->setFocus();
        // Column A from B down: 170, 200, 230, 260 (cells on the diagonal's
        // other side are left out of the selection's use).
        fares->setCurrentIndex(fares->model()->index(1, 0));
        // The selection starts at row 0, which has no fare in column 0. The fill has to pass over
        // it and put the start value in row 1; counted from row 0, row 1 would get 200.
        fares->selectionModel()->select(QItemSelection(fares->model()->index(0, 0), fares->model()->index(4, 0)), QItemSelectionModel::Select);
        // Queued first because Ctrl+F opens a modal dialog, and the key call does not come back
        // until that is closed.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QSpinBox *>(QStringLiteral("startValue"))->setValue(170);
            dialog->findChild<QSpinBox *>(QStringLiteral("stepValue"))->setValue(30);
            dialog->accept();
        });
        Workshop::key(fares, Qt::Key_F);
        // The start value plus 30 for each row after the first: 170 at row 1, 260 at row 4.
        for (int r = 1; r <= 4; ++r) QCOMPARE(w.document().cell(workshop::Grid::Fares, r, 0), 140 + 30 * r);
        w.activateWindow(); // the dialog gone, the window takes the keys again
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Workshop::key(fares, Qt::Key_Z);
        // One undo is sent for the whole fill, and the last filled row is blank again.
        QCOMPARE(w.document().cell(workshop::Grid::Fares, 4, 0), workshop::kBlank);
        ws.unsavedAnswer = QMessageBox::Discard;
    }

    void failedAndRefusedSavesSayWhyAndKeepTheFiles()
    {
        Workshop ws;
        RouteWorkshop &w = ws.open(QStringLiteral("8"));
        QTableView *stops = Workshop::view(w, "stopList");
        QGuiApplication::clipboard()->setText(QStringLiteral("駅前\t1\n"));
        stops->setFocus();
        Workshop::key(stops, Qt::Key_V);
        // One stop: the route set refuses such a route, so it is not saved.
        Workshop::key(stops, Qt::Key_S);
        QCOMPARE(ws.said.size(), 1);
        QVERIFY(ws.critical.front());
        QVERIFY(ws.said.front().contains(QStringLiteral("保存できません")));
        QVERIFY(!QFileInfo::exists(ws.ui.dir.filePath(QStringLiteral("8.hy3"))));

        // Pasted below the last stop, a name adds a stop.
        QGuiApplication::clipboard()->setText(QStringLiteral("本町\t\n"));
        // An invalid index leaves no current cell, so the paste has no row to start from and goes
        // after the last stop.
        stops->setCurrentIndex({});
        Workshop::key(stops, Qt::Key_V);
        QCOMPARE(w.document().stopCount(), 2);
        Workshop::type(Workshop::view(w, "fareTable"), 1, 0, QStringLiteral("200"));
        QVERIFY2(w.save(), qPrintable(ws.said.join(u'\n')));
        // The bytes of the good save, to be compared after the failed one.
        const QByteArray before = [&] {
            QFile f(ws.ui.dir.filePath(QStringLiteral("8.hy3")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        Workshop::type(Workshop::view(w, "fareTable"), 1, 0, QStringLiteral("230"));
        // Writing fails from here on, so the fare 230 stays unsaved and the closing checks below
        // have an edit to ask about.
        w.writeBytes = [](QIODevice &, QByteArrayView) { return false; };
        // Emptied so that the count of 1 below belongs to the failed save alone.
        ws.said.clear();
        Workshop::key(stops, Qt::Key_S);
        QCOMPARE(ws.said.size(), 1);
        QVERIFY(ws.said.front().contains(QStringLiteral("8.hy3")));
        QVERIFY(w.isModified());
        QFile f(ws.ui.dir.filePath(QStringLiteral("8.hy3")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The failed save must leave the earlier file as it was, byte for byte.
        QCOMPARE(f.readAll(), before);

        // Closing asks; Cancel keeps the window and the edit.
        ws.unsavedAnswer = QMessageBox::Cancel;
        // close() returns false when the window turns the request down.
        QVERIFY(!w.close());
        QCOMPARE(ws.unsavedAsked, 1);
        QVERIFY(w.isVisible());
        // So does closing the console, which would end the program: the
        // console's own question comes only once the edit is settled.
        int exitAsked = 0;
        // Counts its calls and refuses, so the console would stay open even if it were asked. The
        // count has to stay 0: the Cancel given for the workshop ends the closing first.
        ws.ui.ctl().confirmExit = [&] {
            ++exitAsked;
            return false;
        };
        ws.ui.ctl().close();
        QCOMPARE(ws.unsavedAsked, 2);
        QCOMPARE(exitAsked, 0);
        QVERIFY(w.isVisible() && w.isModified());
        ws.unsavedAnswer = QMessageBox::Discard;
        QVERIFY(w.close());
    }

    void anExportedTableIsWhatTheFareToolMakesTheSavedFileFrom()
    {
        Workshop ws;
        RouteWorkshop &w = ws.open(QStringLiteral("15"));
        QTableView *stops = Workshop::view(w, "stopList");
        QGuiApplication::clipboard()->setText(QStringLiteral("駅前\t1\n本町\t2\n港\t\n"));
        stops->setFocus();
        Workshop::key(stops, Qt::Key_V);
        QTableView *fares = Workshop::view(w, "fareTable");
        QGuiApplication::clipboard()->setText(QStringLiteral("170\n200\t170\n"));
        fares->setFocus();
        fares->setCurrentIndex(fares->model()->index(1, 0));
        Workshop::key(fares, Qt::Key_V);
        // The small table has a view of its own and is pasted the same way: 9 at (1,0), then 10
        // and 9 in row 2.
        QTableView *small = Workshop::view(w, "smallTable");
        QGuiApplication::clipboard()->setText(QStringLiteral("9\n10\t9\n"));
        small->setFocus();
        small->setCurrentIndex(small->model()->index(1, 0));
        Workshop::key(small, Qt::Key_V);
        QVERIFY(w.save());

        const QString csv = ws.ui.dir.filePath(QStringLiteral("15-table.csv"));
        // Answers both the export and the import with the same path. shiftJis is an output: set
        // for the export, left as passed in for the import.
        w.chooseCsvFile = [&](bool save, bool &shiftJis) {
            if (save) shiftJis = true;
            return csv;
        };
        w.findChild<QAction *>(QStringLiteral("actionExportCsv"))->trigger();
        // One export writes two files; the second takes the chosen name with -small before the
        // extension.
        QVERIFY(QFileInfo::exists(ws.ui.dir.filePath(QStringLiteral("15-table-small.csv"))));
        const QString out = ws.ui.dir.filePath(QStringLiteral("from-tool.hy3"));
        // The tool turns the exported pair into a fare file of its own. Equal bytes with the
        // 15.hy3 saved by the window mean that both ways lead to the same file.
        const ToolRun<QString> tool = runTool<QString>(QStringLiteral(HY3_TOOL),
            {QStringLiteral("from-table"), QStringLiteral("--small"), ws.ui.dir.filePath(QStringLiteral("15-table-small.csv")), csv, out});
        QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
        QFile a(out), b(ws.ui.dir.filePath(QStringLiteral("15.hy3")));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), b.readAll());

        // Read back in, the table is the one written out.
        const workshop::TableContent written = w.document().content();
        // Changed away from the exported 200, so that the import has something to put back.
        Workshop::type(fares, 2, 0, QStringLiteral("999"));
        w.findChild<QAction *>(QStringLiteral("actionImportCsv"))->trigger();
        QCOMPARE(w.document().content(), written);
        // The import is a single undo step: taking it back brings 999 into the cell again.
        Workshop::key(fares, Qt::Key_Z);
        QCOMPARE(w.document().cell(workshop::Grid::Fares, 2, 0), 999);
        ws.unsavedAnswer = QMessageBox::Discard;
    }

    void announcementsAreWrittenListenedToAndUndone()
    {
        Workshop ws;
        RouteWorkshop &w = ws.open(QStringLiteral("16"));
        QStringList spoken;
        FakeSpeech voice(spoken);
        w.setSpeech(&voice);
        QTableView *stops = Workshop::view(w, "stopList");
        // The third column is the stop's reading: ほんまち for 本町. The other two stops have none.
        QGuiApplication::clipboard()->setText(QStringLiteral("駅前\t1\n本町\t\tほんまち\n港行き\t\n"));
        stops->setFocus();
        Workshop::key(stops, Qt::Key_V);
        QTableView *fares = Workshop::view(w, "fareTable");
        QGuiApplication::clipboard()->setText(QStringLiteral("170\n200\n"));
        fares->setFocus();
        fares->setCurrentIndex(fares->model()->index(1, 0));
        Workshop::key(fares, Qt::Key_V);

        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("scriptNextStops")), Qt::LeftButton);
        QTableView *script = Workshop::view(w, "scriptView");
        // Three stops give two lines, since the first stop is never the next one.
        QCOMPARE(script->model()->rowCount(), 2);
        QCOMPARE(script->model()->index(0, 0).data().toString(), QStringLiteral("次は、本町です。"));
        QCOMPARE(script->model()->index(0, 1).data().toInt(), 1);
        // The route's own reading of 行き besides the stop's reading of 本町.
        QTableView *readings = Workshop::view(w, "readingsView");
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("readingAdd")), Qt::LeftButton);
        // Lets go of the focus the click left behind, before type() moves it to the table.
        QApplication::focusWidget()->clearFocus();
        Workshop::type(readings, 0, 0, QStringLiteral("行き"));
        Workshop::type(readings, 0, 1, QStringLiteral("ゆき"));
        Workshop::type(script, 1, 0, QStringLiteral("次は、港行きです。"));

        // The current row chooses the line that is spoken.
        script->setCurrentIndex(script->model()->index(0, 0));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("scriptListen")), Qt::LeftButton);
        QCOMPARE(spoken.last(), QStringLiteral("say 次は、ほんまちです。"));
        script->setCurrentIndex(script->model()->index(1, 0));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("scriptListen")), Qt::LeftButton);
        // 行き is replaced inside 港行き by the route's own reading. The substitution is for the voice
        // alone: the saved line checked below still has 行き.
        QCOMPARE(spoken.last(), QStringLiteral("say 次は、港ゆきです。"));

        // The edit of the line, then the generated lines, undo one by one.
        Workshop::key(script, Qt::Key_Z);
        QCOMPARE(script->model()->index(1, 0).data().toString(), QStringLiteral("次は、港行きです。"));
        Workshop::key(script, Qt::Key_Z);
        Workshop::key(script, Qt::Key_Z);
        Workshop::key(script, Qt::Key_Z);
        QCOMPARE(readings->model()->rowCount(), 0);
        Workshop::key(script, Qt::Key_Z);
        QCOMPARE(script->model()->rowCount(), 0);
        // Five undos were sent above (one, three, one), so five redos return to the state that is
        // saved next.
        for (int i = 0; i < 5; ++i) Workshop::key(script, Qt::Key_Y);
        QCOMPARE(script->model()->rowCount(), 2);

        QVERIFY(w.save());
        // The saved script is parsed back. A file that cannot be opened gives an empty array, and
        // the check for two lines then fails.
        const std::optional<tape::TapeLines> saved = tape::parseTapeScript([&] {
            QFile f(ws.ui.dir.filePath(QStringLiteral("16tp.csv")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
        QVERIFY(saved && saved->size() == 2);
        QCOMPARE((*saved)[1].text, QStringLiteral("次は、港行きです。"));
        QFile list(ws.ui.dir.filePath(QStringLiteral("16yomi.csv")));
        QVERIFY(list.open(QIODevice::ReadOnly));
        // The stop's reading and the route's own end up in one list, the stop's first.
        QCOMPARE(QString::fromUtf8(list.readAll()), QStringLiteral("本町,ほんまち\n行き,ゆき\n"));

        // The running simulator's broadcast reads the same list.
        QCOMPARE(ws.ui.ctx.broadcast().LoadTapeData(ws.ui.dir.path() + u'/', QStringLiteral("16")), Broadcast::LoadResult::Loaded);
    }

    void aFareFileThatIsNoTableIsNotOpened()
    {
        Workshop ws;
        std::vector<hy3::Record> records = UiFixture::route(3); // fares at the first stop: not a table
        ws.ui.writeRoute(44, records);
        // No window comes back, but the reason, naming the file, has gone through showMessage.
        QVERIFY(!ws.entry.open(QStringLiteral("44")));
        QCOMPARE(ws.said.size(), 1);
        QVERIFY(ws.said.front().contains(QStringLiteral("44.hy3")));
    }

    void theWindowKeepsItsSize()
    {
        QTemporaryDir dir;
        const QString prefs = dir.filePath(QStringLiteral("workshop.ini"));
        Settings settings;
        {
            // Built directly on a preferences file in a temporary folder. The inner scope closes
            // and destroys this window before the second one reads the file. Nothing was edited,
            // so close() goes through although askUnsaved is not replaced here.
            RouteWorkshop w(settings, prefs);
            w.resize(900, 640);
            QVERIFY(w.close());
        }
        RouteWorkshop again(settings, prefs);
        QCOMPARE(again.size(), QSize(900, 640));
    }
};

// Supplies main() with the QApplication that widgets need. The moc output is included after it
// because a Q_OBJECT class defined in a .cpp file needs its meta-object code in the same unit.
QTEST_MAIN(TestWorkshopWindow)
#include "tst_workshop_window.moc"
