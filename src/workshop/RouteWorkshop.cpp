/*
 * Runs the window in which a route is edited. One RouteDocument is shown as a stop list and two
 * triangles of cells, next to a script and a reading list, and all of them share the document's
 * undo stack. Changes to the document lead to scheduleChecks, which rebuilds the records and
 * findings once the current action is done. The preview and saving work from that last build, so
 * both run pending checks first. The stack's clean mark decides whether the title shows unsaved
 * changes and whether closing asks about them.
 */
#include "workshop/RouteWorkshop.h"

#include "ui_RouteWorkshop.h"
#include "ui_FillStepDialog.h"

#include "board/Form1.h"
#include "operation/SectionRules.h"
#include "platform/RegularFile.h"
#include "platform/ShiftJis.h"
#include "sound/SpeechVoice.h"
#include "workshop/RouteDocument.h"
#include "workshop/ScriptModels.h"
#include "workshop/TableModels.h"
#include "workshop/WorkshopTranslation.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <set>

namespace workshop {
namespace {

QString nativePath(const QString &path) { return QDir::toNativeSeparators(path); }

// The block of a view's selection: its cells in rows and columns.
struct Block {
    // Empty by default: with bottom and right at -1, loops from top to bottom do nothing and the
    // test bottom >= top fails.
    int top = 0, left = 0, bottom = -1, right = -1;
};

// Gives the smallest rectangle around the selected cells, or the current cell alone when nothing
// is selected. Cells at (1,2) and (4,0) give rows 1 to 4 and columns 0 to 2, so the block can take
// in cells that are not selected themselves.
Block selectedBlock(const QTableView &view)
{
    Block b;
    const QModelIndexList cells = view.selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        const QModelIndex cur = view.currentIndex();
        if (cur.isValid()) b = {cur.row(), cur.column(), cur.row(), cur.column()};
        return b;
    }
    b = {cells.front().row(), cells.front().column(), cells.front().row(), cells.front().column()};
    for (const QModelIndex &i : cells) {
        b.top = std::min(b.top, i.row());
        b.left = std::min(b.left, i.column());
        b.bottom = std::max(b.bottom, i.row());
        b.right = std::max(b.right, i.column());
    }
    return b;
}

} // namespace

RouteWorkshop::RouteWorkshop(const Settings &settings, const QString &prefsFile, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::RouteWorkshop>()), settings_(settings), previewSettings_(settings),
      prefsFile_(prefsFile), doc_(new RouteDocument(this))
{
    installWorkshopTranslation();
    ui->setupUi(this);
    setObjectName(QStringLiteral("RouteWorkshop"));
    // Closing only hides the window; the object lives on until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    stopModel_ = new StopListModel(*doc_, this);
    fareModel_ = new FareGridModel(*doc_, Grid::Fares, this);
    smallModel_ = new FareGridModel(*doc_, Grid::Small, this);
    scriptModel_ = new ScriptModel(this);
    readingsModel_ = new ReadingsModel(this);
    ui->stopList->setModel(stopModel_);
    ui->fareTable->setModel(fareModel_);
    ui->smallTable->setModel(smallModel_);
    ui->scriptView->setModel(scriptModel_);
    ui->readingsView->setModel(readingsModel_);
    for (QTableView *v : {ui->fareTable, ui->smallTable}) {
        v->horizontalHeader()->setDefaultSectionSize(56);
        v->verticalHeader()->setDefaultSectionSize(22);
        // The filter gives Enter its spreadsheet meaning in the two tables and the stop list; the
        // script and the reading list do not get it.
        v->installEventFilter(this);
    }
    ui->stopList->installEventFilter(this);
    ui->stopList->horizontalHeader()->setStretchLastSection(true);
    ui->stopList->setColumnWidth(StopListModel::Name, 150);
    ui->stopList->setColumnWidth(StopListModel::Ticket, 56);
    ui->stopList->setColumnWidth(StopListModel::Reading, 120);
    ui->scriptView->horizontalHeader()->setSectionResizeMode(ScriptModel::Text, QHeaderView::Stretch);
    ui->readingsView->horizontalHeader()->setStretchLastSection(true);
    ui->splitter->setStretchFactor(1, 1);
    ui->splitter->setSizes({470, 700});

    // The undo and redo entries follow the stack's own texts, so they are
    // made here rather than in the form.
    QAction *undo = doc_->undoStack().createUndoAction(this, tr("元に戻す"));
    QAction *redo = doc_->undoStack().createRedoAction(this, tr("やり直し"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    undo->setShortcut(QKeySequence::Undo);
    // Ctrl+Y comes first, then the platform's own redo keys. The test keeps out a second Ctrl+Y
    // where the platform already uses it, as a key bound twice would be ambiguous.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence &k : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(k)) redoKeys << k;
    redo->setShortcuts(redoKeys);
    // Both calls insert before the copy entry, so the menu reads undo, redo, separator, copy.
    ui->menuEdit->insertActions(ui->actionCopy, {undo, redo});
    ui->menuEdit->insertSeparator(ui->actionCopy);
    addAction(undo);
    addAction(redo);

    // The preview: the simulator's own board, fed by the section rules the
    // running route uses, on a copy of the settings.
    preview_ = new Form1(previewSettings_);
    // With Qt::Widget as its flags the board becomes a plain child inside the holder instead of a
    // window of its own. Reparenting hides a widget, hence the show() below.
    preview_->setParent(ui->previewHolder, Qt::Widget);
    preview_->move(0, 0);
    preview_->InitDegits();
    preview_->InitDisplayDefaults();
    preview_->applyDigitColors(previewSettings_.digitColors);
    preview_->applyStopNameStyle(previewSettings_.stopName);
    preview_->setTicketLabelsVisible(false);
    // It only shows: the board window's drag and its digits' settings
    // dialogs belong to the real board.
    preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
    preview_->show();

    // The dialogs are kept in function members, so one can be exchanged without touching the code
    // that asks. The [*] of the window title is cut out because it is only a placeholder for the
    // modified mark.
    showMessage = [this](const QString &text, bool critical) {
        if (critical) QMessageBox::critical(this, windowTitle().remove(QStringLiteral("[*]")), text);
        else QMessageBox::information(this, windowTitle().remove(QStringLiteral("[*]")), text);
    };
    askUnsaved = [this] {
        return QMessageBox::question(this, tr("路線データの編集"), tr("変更が保存されていません。保存しますか？"),
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    };
    // shiftJis goes both ways: coming in it picks the preselected filter, going out it tells which
    // one the user chose. The open dialog does not use the filter, so there the value comes back
    // unchanged. The path is empty when the user cancels.
    chooseCsvFile = [this](bool save, bool &shiftJis) {
        const QString utf8 = tr("CSV（UTF-8）(*.csv)"), sjis = tr("CSV（Shift-JIS）(*.csv)");
        QString filter = shiftJis ? sjis : utf8;
        const QString file = save ? QFileDialog::getSaveFileName(this, tr("運賃表を CSV に書き出す"), {}, utf8 + QStringLiteral(";;") + sjis, &filter)
                                  : QFileDialog::getOpenFileName(this, tr("CSV から運賃表を読み込む"), {}, tr("CSV (*.csv);;すべてのファイル (*)"));
        shiftJis = filter == sjis;
        return file;
    };

    connect(doc_, &RouteDocument::structureChanged, this, &RouteWorkshop::scheduleChecks);
    connect(doc_, &RouteDocument::stopsChanged, this, &RouteWorkshop::scheduleChecks);
    connect(doc_, &RouteDocument::cellsChanged, this, &RouteWorkshop::scheduleChecks);
    connect(&doc_->undoStack(), &QUndoStack::cleanChanged, this, &RouteWorkshop::updateTitle);
    // With one stack for all the models, undo walks back through table, script and reading edits
    // in the order they were made, and a change to the script alone also makes the route count as
    // modified.
    scriptModel_->setUndoStack(&doc_->undoStack());
    readingsModel_->setUndoStack(&doc_->undoStack());
    // A refused entry is explained in the status bar for five seconds, so that typing is not
    // interrupted by a box.
    for (FareGridModel *m : {fareModel_, smallModel_})
        connect(m, &FareGridModel::refused, this, [this](const QString &why) { statusBar()->showMessage(why, 5000); });

    // The chosen stop: a row of the stop list or of either table.
    const auto follow = [this](const QModelIndex &current) {
        if (current.isValid()) showPreview(current.row());
    };
    connect(ui->stopList->selectionModel(), &QItemSelectionModel::currentChanged, this, follow);
    connect(ui->fareTable->selectionModel(), &QItemSelectionModel::currentChanged, this, follow);
    connect(ui->smallTable->selectionModel(), &QItemSelectionModel::currentChanged, this, follow);
    connect(ui->findingsList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const int row = item->data(Qt::UserRole).toInt();
        // A finding about the whole route has row -1 and moves nothing. For a stop, changing the
        // current row also brings it up in the preview, through the connection above.
        if (row >= 0) ui->stopList->setCurrentIndex(stopModel_->index(row, StopListModel::Check));
    });
    connect(ui->findingsList, &QListWidget::itemClicked, ui->findingsList, &QListWidget::itemActivated);

    connect(ui->actionSave, &QAction::triggered, this, &RouteWorkshop::save);
    connect(ui->actionClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionImportCsv, &QAction::triggered, this, &RouteWorkshop::importCsv);
    connect(ui->actionExportCsv, &QAction::triggered, this, &RouteWorkshop::exportCsv);
    connect(ui->actionCopy, &QAction::triggered, this, &RouteWorkshop::copySelection);
    connect(ui->actionPaste, &QAction::triggered, this, &RouteWorkshop::pasteClipboard);
    connect(ui->actionClear, &QAction::triggered, this, &RouteWorkshop::clearSelection);
    connect(ui->actionInsertStop, &QAction::triggered, this, &RouteWorkshop::insertStop);
    connect(ui->actionRemoveStop, &QAction::triggered, this, &RouteWorkshop::removeStops);
    connect(ui->actionMoveUp, &QAction::triggered, this, [this] { moveStop(-1); });
    connect(ui->actionMoveDown, &QAction::triggered, this, [this] { moveStop(1); });
    connect(ui->actionFillStep, &QAction::triggered, this, &RouteWorkshop::fillStep);
    connect(ui->actionMakeZone, &QAction::triggered, this, &RouteWorkshop::makeZone);

    connect(ui->scriptAdd, &QPushButton::clicked, this, [this] {
        const QModelIndex cur = ui->scriptView->currentIndex();
        // The new line goes below the current one, or to the end when there is none.
        const int at = cur.isValid() ? cur.row() + 1 : scriptModel_->rowCount();
        scriptModel_->insertLine(at);
        ui->scriptView->setCurrentIndex(scriptModel_->index(at, ScriptModel::Text));
        ui->scriptView->edit(ui->scriptView->currentIndex());
    });
    connect(ui->scriptRemove, &QPushButton::clicked, this, [this] {
        const Block b = selectedBlock(*ui->scriptView);
        // Removes every row from the first selected to the last, including unselected ones between
        // them.
        if (b.bottom >= b.top) scriptModel_->removeLines(b.top, b.bottom - b.top + 1);
    });
    connect(ui->scriptUp, &QPushButton::clicked, this, [this] {
        const QModelIndex cur = ui->scriptView->currentIndex();
        if (!cur.isValid() || cur.row() == 0) return;
        scriptModel_->moveLine(cur.row(), cur.row() - 1);
        // Only the row number of cur is used after the move: the line now sits one row higher, and
        // the cursor goes with it, so repeated clicks keep moving the same line.
        ui->scriptView->setCurrentIndex(scriptModel_->index(cur.row() - 1, cur.column()));
    });
    connect(ui->scriptDown, &QPushButton::clicked, this, [this] {
        const QModelIndex cur = ui->scriptView->currentIndex();
        if (!cur.isValid() || cur.row() + 1 >= scriptModel_->rowCount()) return;
        scriptModel_->moveLine(cur.row(), cur.row() + 1);
        ui->scriptView->setCurrentIndex(scriptModel_->index(cur.row() + 1, cur.column()));
    });
    connect(ui->scriptListen, &QPushButton::clicked, this, &RouteWorkshop::listenLine);
    connect(ui->scriptNextStops, &QPushButton::clicked, this, &RouteWorkshop::writeNextStopLines);
    connect(ui->readingAdd, &QPushButton::clicked, this, [this] {
        const QModelIndex cur = ui->readingsView->currentIndex();
        const int at = cur.isValid() ? cur.row() + 1 : readingsModel_->rowCount();
        readingsModel_->insertEntry(at);
        ui->readingsView->setCurrentIndex(readingsModel_->index(at, ReadingsModel::Written));
        ui->readingsView->edit(ui->readingsView->currentIndex());
    });
    connect(ui->readingRemove, &QPushButton::clicked, this, [this] {
        const Block b = selectedBlock(*ui->readingsView);
        if (b.bottom >= b.top) readingsModel_->removeEntries(b.top, b.bottom - b.top + 1);
    });

    restoreSize();
    updateTitle();
}

RouteWorkshop::~RouteWorkshop()
{
    // The document goes with the window's children, after this part of the
    // window: what it says on its way out reaches nobody.
    doc_->undoStack().disconnect();
    doc_->disconnect();
    // The preview board reads its settings copy, a member: it goes first.
    delete preview_;
}

bool RouteWorkshop::openRoute(const QString &route)
{
    return load(routePaths(settings_.folders, route));
}

bool RouteWorkshop::openFile(const QString &fareFile)
{
    return load(routePathsOfFile(settings_.folders, fareFile));
}

// Replaces the open route with the one at paths. The error is checked before any member is
// assigned, so a file that cannot be edited leaves the route that is open now, with its undo
// history, as it was.
bool RouteWorkshop::load(const RoutePaths &paths)
{
    LoadResult loaded = loadRoute(paths);
    if (!loaded.error.isEmpty()) {
        showMessage(loaded.error, true);
        return false;
    }
    paths_ = paths;
    doc_->reset(std::move(loaded.data.table));
    scriptModel_->setLines(std::move(loaded.data.script));
    readingsModel_->setReadings(std::move(loaded.data.readings));
    // The remembered row belongs to the route before; with -1, runChecks starts the preview at the
    // first stop.
    previewStop_ = -1;
    // Runs at once, so that the preview and findings already fit the new table when the cursor is
    // set below. It also clears the pending flag, which leaves a check queued by the reset with
    // nothing to do.
    runChecks();
    if (doc_->stopCount() > 0) ui->stopList->setCurrentIndex(stopModel_->index(0, StopListModel::Name));
    updateTitle();
    statusBar()->showMessage(loaded.newRoute ? tr("%1 はまだありません。新しい系統として作ります。").arg(nativePath(paths.fareFile))
                                             : tr("%1 を開きました。").arg(nativePath(paths.fareFile)));
    // Shown last, because a message box runs its own event loop and the window should be complete
    // by then.
    if (!loaded.notes.isEmpty()) showMessage(loaded.notes.join(u'\n'), false);
    return true;
}

bool RouteWorkshop::isModified() const
{
    return !doc_->undoStack().isClean();
}

void RouteWorkshop::updateTitle()
{
    const QString route = paths_.route.isEmpty() ? QString() : tr(" - 系統 %1").arg(paths_.route);
    // Qt shows an asterisk in place of [*] while the window is marked as modified, and nothing
    // otherwise.
    setWindowTitle(tr("路線データの編集") + route + QStringLiteral("[*]"));
    setWindowModified(isModified());
}

void RouteWorkshop::scheduleChecks()
{
    updateTitle();
    if (checksPending_) return;
    // Several changes of one action are checked once, when the action is done.
    checksPending_ = true;
    // A timer of 0 ms fires when control is back in the event loop, after the whole action. If
    // showPreview or save ran the checks in the meantime, the flag is down and the timer does
    // nothing.
    QTimer::singleShot(0, this, [this] {
        if (checksPending_) runChecks();
    });
}

void RouteWorkshop::runChecks()
{
    // Must be cleared before showPreview is called at the end: that runs the checks again while
    // the flag is set, and the two would call each other without end.
    checksPending_ = false;
    build_ = doc_->build();
    stopModel_->setFindings(build_.findings);
    ui->findingsList->clear();
    for (const Finding &f : build_.findings) {
        const QString kind = f.kind == Finding::Error ? tr("エラー") : f.kind == Finding::Warning ? tr("警告") : tr("注意");
        const QString where = f.row >= 0 && f.row < doc_->stopCount()
                                  ? tr("%1「%2」").arg(f.row + 1).arg(doc_->stop(f.row).name)
                                  : tr("系統全体");
        auto *item = new QListWidgetItem(QStringLiteral("%1 %2: %3").arg(kind, where, f.text), ui->findingsList);
        // Keeps the row for the click on the finding, which moves the stop list there.
        item->setData(Qt::UserRole, f.row);
        item->setForeground(f.kind == Finding::Error ? QColor(0xC0, 0, 0) : f.kind == Finding::Warning ? QColor(0xA0, 0x60, 0) : QColor(0x50, 0x50, 0x50));
    }
    if (build_.findings.empty()) ui->findingsList->addItem(tr("問題は見つかりませんでした。"));
    // Keeps the previewed row within the table: if row 9 was shown and 5 stops are left, row 4 is
    // shown. An emptied table gives -1, which clears the board, and without a previewed row the
    // first stop is taken.
    showPreview(previewStop_ >= 0 ? std::min(previewStop_, doc_->stopCount() - 1) : (doc_->stopCount() > 0 ? 0 : -1));
}

// Shows the board as it would stand at the given stop, or clears it when there is no such stop or
// the build has no records, as is the case while it has an error. Running the pending checks first
// calls this method once more from runChecks with the old row; the row asked for is then shown
// last.
void RouteWorkshop::showPreview(int stop)
{
    if (checksPending_) runChecks(); // the board shows the table as it is now
    previewStop_ = stop;
    if (stop < 0 || build_.records.empty() || size_t(stop) >= build_.records.size()) {
        preview_->clearBoard();
        return;
    }
    FareTable table;
    table.load(build_.records);
    // A table and state made just for this call describe a route that is loaded in full from
    // section 1, so the preview touches nothing of a route that is running.
    RouteState route;
    route.StartSection = 1;
    route.RecordCount = std::int16_t(build_.records.size());
    route.loadedRows = int(build_.records.size());
    // Sections count from 1 and rows from 0, so row 0 asks for section 1.
    const operation::SectionDisplay section = operation::sectionDisplay(
        table, route, settings_.infoDigits, settings_.console.lateNightFare, std::int16_t(stop + 1));
    preview_->showSection(section);
    preview_->setStopName(section.stopName);
}

bool RouteWorkshop::save()
{
    // saveRoute takes the table and the build separately. Without this, a save right after an edit
    // could write the new readings next to fares from the build before it.
    if (checksPending_) runChecks();
    if (paths_.fareFile.isEmpty()) return false;
    RouteData route;
    route.table = doc_->content();
    route.script = scriptModel_->lines();
    route.readings = readingsModel_->readings();
    const SaveResult result = saveRoute(paths_, route, build_, writeBytes);
    if (!result.ok()) {
        QStringList said{result.error};
        // The files are replaced one by one, so a failure can come after some are written; the
        // message then lists them. The stack is not marked clean in that case, and the route goes
        // on counting as modified.
        if (!result.written.isEmpty()) {
            QStringList files;
            for (const QString &f : result.written) files << nativePath(f);
            said << tr("書き込んだファイル: %1").arg(files.join(QStringLiteral("、")));
        }
        showMessage(said.join(u'\n'), true);
        return false;
    }
    // Moves the clean mark to this point of the history, so undoing past the save makes the route
    // modified again, and redoing up to it makes it unmodified.
    doc_->undoStack().setClean();
    updateTitle();
    QStringList files;
    for (const QString &f : result.written) files << nativePath(f);
    statusBar()->showMessage(tr("保存しました: %1").arg(files.join(QStringLiteral("、"))));
    emit saved(paths_.fareFile);
    return true;
}

void RouteWorkshop::closeEvent(QCloseEvent *event)
{
    if (isModified()) {
        switch (askUnsaved()) {
        case QMessageBox::Save:
            // A save that fails keeps the window open, so the changes are not lost with it.
            if (!save()) {
                event->ignore();
                return;
            }
            break;
        case QMessageBox::Discard: break;
        // Cancel, and any other answer, keeps the window open.
        default: event->ignore(); return;
        }
    }
    keepSize();
    event->accept();
}

bool RouteWorkshop::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a cell moves down, as in a spreadsheet. While a cell is being
    // edited its editor has the focus and Enter ends the edit; the key then
    // passes by the view on its way up and is left alone.
    if (event->type() == QEvent::KeyPress) {
        auto *view = qobject_cast<QTableView *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (view && view->hasFocus() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            const QModelIndex cur = view->currentIndex();
            if (cur.isValid()) {
                const QModelIndex next = view->model()->index(cur.row() + 1, cur.column());
                if (next.isValid()) view->setCurrentIndex(next);
                // The key is used up on the last row too, where the cursor stays put.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Picks the view a menu command works on: the one with the focus, else the table on the visible
// tab. With neither, for example when a button has the focus on the script tab, it is the stop
// list.
QTableView *RouteWorkshop::activeView() const
{
    for (QTableView *v : {ui->stopList, ui->fareTable, ui->smallTable, ui->scriptView, ui->readingsView})
        if (v->hasFocus()) return v;
    if (ui->tables->currentWidget() == ui->faresTab) return ui->fareTable;
    if (ui->tables->currentWidget() == ui->smallTab) return ui->smallTable;
    return ui->stopList;
}

int RouteWorkshop::currentStop() const
{
    QTableView *v = activeView();
    // Rows of the script and the reading list are not stops, so the stop list's own current row
    // counts there.
    if (v != ui->stopList && v != ui->fareTable && v != ui->smallTable) v = ui->stopList;
    const QModelIndex cur = v->currentIndex();
    return cur.isValid() ? cur.row() : -1;
}

std::vector<int> RouteWorkshop::selectedStops() const
{
    QTableView *v = activeView();
    if (v != ui->stopList && v != ui->fareTable && v != ui->smallTable) v = ui->stopList;
    // The set merges several cells of one row and sorts the rows in ascending order. removeStops
    // and makeZone rely on that order when they take the front as the topmost stop.
    std::set<int> rows;
    for (const QModelIndex &i : v->selectionModel()->selectedIndexes()) rows.insert(i.row());
    if (rows.empty() && v->currentIndex().isValid()) rows.insert(v->currentIndex().row());
    return {rows.begin(), rows.end()};
}

void RouteWorkshop::copySelection()
{
    const QTableView *v = activeView();
    // The whole block is copied, with unselected cells inside it, because text of tabs and lines
    // can only describe a rectangle. An empty block leaves the clipboard as it was.
    const Block b = selectedBlock(*v);
    QStringList lines;
    for (int r = b.top; r <= b.bottom; ++r) {
        QStringList cells;
        for (int c = b.left; c <= b.right; ++c) cells << v->model()->index(r, c).data(Qt::DisplayRole).toString();
        lines << cells.join(u'\t');
    }
    if (!lines.isEmpty()) QGuiApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

void RouteWorkshop::pasteClipboard()
{
    QTableView *v = activeView();
    const QModelIndex cur = v->currentIndex();
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) return;
    if (v == ui->fareTable || v == ui->smallTable) {
        if (!cur.isValid()) return;
        // The document either pastes the block as one step or returns the reason and changes
        // nothing.
        const QString why = doc_->paste(v == ui->fareTable ? Grid::Fares : Grid::Small, cur.row(), cur.column(), text);
        if (!why.isEmpty()) showMessage(why, true);
        return;
    }
    if (v != ui->stopList) {
        // The script and the reading list take text cell by cell.
        if (!cur.isValid()) return;
        QString t = text;
        // Copied blocks often end in a line break, which would otherwise count as one more, empty
        // line and blank the cell below the block.
        if (t.endsWith(u'\n')) t.chop(1);
        const QStringList lines = t.split(u'\n');
        // Each setData can leave a step of its own on the stack; the macro joins them so that one
        // undo takes back the whole paste. Every beginMacro needs its endMacro, so nothing in
        // between may return early.
        doc_->undoStack().beginMacro(tr("貼り付け"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(u'\t');
            for (qsizetype j = 0; j < cells.size(); ++j)
                v->model()->setData(v->model()->index(cur.row() + int(i), cur.column() + int(j)), cells[j].trimmed(), Qt::EditRole);
        }
        doc_->undoStack().endMacro();
        return;
    }
    // Stops: names (and tickets, readings) one a line; the list grows as needed.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t.endsWith(u'\n')) t.chop(1);
    const QStringList lines = t.split(u'\n');
    // Without a current cell, the lines are added as new stops after the last one.
    const int row = cur.isValid() ? cur.row() : doc_->stopCount();
    const int column = cur.isValid() ? cur.column() : 0;
    doc_->undoStack().beginMacro(tr("貼り付け"));
    // Adds just the rows that are missing. With 5 stops, the cursor on row 3 and 4 lines, 3 + 4 =
    // 7 rows are needed, so 2 stops are added at the end. This has to come before the loop, which
    // writes into those rows.
    if (row + lines.size() > doc_->stopCount()) doc_->insertStops(doc_->stopCount(), row + int(lines.size()) - doc_->stopCount());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        // Columns from the check column on are not filled, so further cells of a wider block are
        // dropped.
        for (qsizetype j = 0; j < cells.size() && column + j < StopListModel::Check; ++j)
            stopModel_->setData(stopModel_->index(row + int(i), column + int(j)), cells[j].trimmed(), Qt::EditRole);
    }
    doc_->undoStack().endMacro();
}

void RouteWorkshop::clearSelection()
{
    QTableView *v = activeView();
    const QModelIndexList cells = v->selectionModel()->selectedIndexes();
    if (v == ui->fareTable || v == ui->smallTable) {
        std::vector<CellEdit> edits;
        // Only cells below the diagonal are taken. For setCells, (1,4) and (4,1) are the same
        // cell, so clearing a selection above the diagonal would otherwise blank cells the user
        // did not select.
        for (const QModelIndex &i : cells)
            if (i.column() < i.row()) edits.push_back({i.row(), i.column(), kBlank});
        doc_->setCells(v == ui->fareTable ? Grid::Fares : Grid::Small, edits, tr("消去"));
        return;
    }
    // The script's flags clear to 0, every other cell to nothing; one step.
    const bool flags = v == ui->scriptView;
    doc_->undoStack().beginMacro(tr("消去"));
    for (const QModelIndex &i : cells)
        if (i.flags() & Qt::ItemIsEditable)
            v->model()->setData(i, flags && i.column() != ScriptModel::Text ? QVariant(0) : QVariant(QString()), Qt::EditRole);
    doc_->undoStack().endMacro();
}

void RouteWorkshop::insertStop()
{
    const int row = currentStop();
    // The new stop goes in front of the current one, or to the end when there is none.
    const int at = row >= 0 ? row : doc_->stopCount();
    doc_->insertStops(at, 1);
    // With the focus in the stop list, the name can be typed straight away, and the next command
    // works on the new stop.
    ui->stopList->setFocus();
    ui->stopList->setCurrentIndex(stopModel_->index(at, StopListModel::Name));
}

void RouteWorkshop::removeStops()
{
    const std::vector<int> rows = selectedStops();
    if (rows.empty()) return;
    doc_->undoStack().beginMacro(tr("停留所の削除"));
    // Goes from the last row to the first, so that the rows still to be removed keep their
    // numbers. With rows 2 and 5, removing 2 first would turn row 5 into row 4.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) doc_->removeStops(*r, 1);
    doc_->undoStack().endMacro();
    // The cursor goes to the stop that moved up into the first gap, or to the last stop when the
    // end of the list was removed.
    if (doc_->stopCount() > 0)
        ui->stopList->setCurrentIndex(stopModel_->index(std::min(rows.front(), doc_->stopCount() - 1), StopListModel::Name));
}

void RouteWorkshop::moveStop(int by)
{
    const int row = currentStop();
    if (row < 0 || row + by < 0 || row + by >= doc_->stopCount()) return;
    // The view and its column are noted before the move, because a structural change resets the
    // views and their cursor with it.
    QTableView *v = activeView();
    const int column = v->currentIndex().column();
    doc_->moveStop(row, row + by);
    // The cursor follows the stop, so the command can be repeated. The column is -1 when the view
    // had no current cell, and then becomes 0.
    if (v == ui->stopList || v == ui->fareTable || v == ui->smallTable)
        v->setCurrentIndex(v->model()->index(row + by, std::max(column, 0)));
}

void RouteWorkshop::fillStep()
{
    QTableView *v = activeView();
    // When the focus is in neither table, the one on the visible tab is meant, and the fares when
    // no table is visible.
    if (v != ui->fareTable && v != ui->smallTable) v = ui->tables->currentWidget() == ui->smallTab ? ui->smallTable : ui->fareTable;
    QModelIndexList cells = v->selectionModel()->selectedIndexes();
    // Cells on and above the diagonal are dropped before counting. Left in, they would use up
    // steps and leave gaps in the series.
    cells.removeIf([](const QModelIndex &i) { return i.column() >= i.row(); });
    if (cells.isEmpty()) {
        statusBar()->showMessage(tr("埋めるセル（対角線より下）を選んでください。"), 5000);
        return;
    }
    // Along a row from left to right, along a column from top to bottom.
    std::sort(cells.begin(), cells.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QDialog dialog(this);
    Ui::FillStepDialog form;
    form.setupUi(&dialog);
    // Proposes the value of the first cell as the start; a cell whose text is not a number gives
    // 0.
    const int first = cells.front().data(Qt::EditRole).toString().toInt();
    form.startValue->setValue(first);
    if (dialog.exec() != QDialog::Accepted) return;
    std::vector<std::pair<int, int>> order;
    for (const QModelIndex &i : cells) order.emplace_back(i.row(), i.column());
    doc_->fillStep(v == ui->fareTable ? Grid::Fares : Grid::Small, order, form.startValue->value(), form.stepValue->value());
}

// Gives the selected stops one ticket number, that of the topmost one. If it has none, the number
// is one more than the highest above it: after tickets 1, 0, 2 the zone gets 3, and a zone that
// starts at the first stop gets 1.
void RouteWorkshop::makeZone()
{
    const std::vector<int> rows = selectedStops();
    if (rows.size() < 2) {
        statusBar()->showMessage(tr("同じ整理券にする停留所を 2 つ以上選んでください。"), 5000);
        return;
    }
    int ticket = doc_->stop(rows.front()).ticket;
    if (ticket == 0) {
        for (int r = 0; r < rows.front(); ++r) ticket = std::max(ticket, doc_->stop(r).ticket);
        ++ticket;
    }
    doc_->setTickets(rows, ticket);
}

void RouteWorkshop::importCsv()
{
    bool shiftJis = false;
    const QString file = chooseCsvFile(false, shiftJis);
    if (file.isEmpty()) return;
    const platform::FileRead read = platform::readRegularFile(file, 16 * 1024 * 1024);
    // A table cut off at the size limit is refused, because its first part might still read as a
    // shorter but valid table.
    if (!read.ok() || read.truncated) {
        showMessage(tr("%1 を読めません（%2）。").arg(nativePath(file), read.truncated ? tr("大きすぎます") : read.reason), true);
        return;
    }
    QString why;
    std::optional<TableContent> content = RouteDocument::contentFromCsv(read.bytes, QFileInfo(file).fileName(), why);
    if (!content) {
        showMessage(why, true);
        return;
    }
    // The readings stay with the stops of the same name.
    for (Stop &s : content->stops)
        for (const Stop &old : doc_->content().stops)
            if (old.name == s.name && s.reading.isEmpty()) s.reading = old.reading;
    // The small numbers come from a second table beside it, as exported.
    const QFileInfo info(file);
    // The name is built the same way as in exportCsv, so line12.csv goes with line12-small.csv.
    // The two must stay alike, or an exported route loses its small numbers on the way back.
    const QString smallFile = info.path() + u'/' + info.completeBaseName() + QStringLiteral("-small.csv");
    if (const platform::FileRead small = platform::readRegularFile(smallFile, 16 * 1024 * 1024); small.ok()) {
        // The reader puts the cells of whatever table it reads into fares, so the small numbers
        // are taken from there. They are used only if both tables have the same number of stops,
        // as both triangles must fit one stop list; otherwise the small numbers stay blank.
        const std::optional<TableContent> numbers = RouteDocument::contentFromCsv(small.bytes, QFileInfo(smallFile).fileName(), why);
        if (numbers && numbers->stops.size() == content->stops.size()) content->small = numbers->fares;
    }
    // One step on the stack, so a single undo brings back the table from before the import.
    doc_->replaceContent(std::move(*content), tr("CSV の読み込み"));
    statusBar()->showMessage(tr("%1 を読み込みました。").arg(nativePath(file)));
}

void RouteWorkshop::exportCsv()
{
    bool shiftJis = false;
    QString file = chooseCsvFile(true, shiftJis);
    if (file.isEmpty()) return;
    // A name typed without a suffix gets .csv before the name of the second file is derived from
    // it.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".csv");
    const QFileInfo info(file);
    const QString smallFile = info.path() + u'/' + info.completeBaseName() + QStringLiteral("-small.csv");
    const auto encoded = [&](const QByteArray &utf8, QByteArray &out) {
        if (!shiftJis) {
            out = utf8;
            return true;
        }
        const QString text = QString::fromUtf8(utf8);
        out = sjis::encode(text);
        // Decoding again and comparing finds characters that Shift-JIS cannot hold, which would
        // otherwise be lost silently in the exported file.
        return sjis::decode(out) == text;
    };
    QByteArray fares, small;
    // Both tables are converted before either is written, so a stop name that cannot be encoded
    // stops the export with no file changed.
    if (!encoded(doc_->tableCsv(Grid::Fares), fares) || !encoded(doc_->tableCsv(Grid::Small), small)) {
        showMessage(tr("Shift-JIS で書けない文字があります。UTF-8 で書き出してください。"), true);
        return;
    }
    // Whether any cell is filled decides on the second file; a route without small numbers is
    // exported as the fare table alone.
    const bool anySmall = std::any_of(doc_->content().small.begin(), doc_->content().small.end(),
                                      [](const std::vector<int> &r) { return std::any_of(r.begin(), r.end(), [](int x) { return x != kBlank; }); });
    QStringList written;
    for (const auto &[path, bytes] : {std::pair{file, fares}, std::pair{smallFile, small}}) {
        if (path == smallFile && !anySmall) continue;
        if (const std::optional<AppError> e = settings::replaceFile(path, bytes, writeBytes)) {
            showMessage(tr("%1 に書き出せませんでした（%2）。").arg(nativePath(path), e->description), true);
            return;
        }
        written << nativePath(path);
    }
    statusBar()->showMessage(tr("書き出しました: %1").arg(written.join(QStringLiteral("、"))));
}

void RouteWorkshop::listenLine()
{
    const QModelIndex cur = ui->scriptView->currentIndex();
    if (!cur.isValid()) return;
    // speech_ is null when there is no speech to use, and the user is told so instead.
    if (!speech_) {
        statusBar()->showMessage(tr("音声合成が使えないため、試聴できません。"), 5000);
        return;
    }
    // Takes the readings from the window as it is now, not from the saved files, so a reading can
    // be heard before it is saved. readingList puts them in the same order as in the saved list.
    RouteData route;
    route.table = doc_->content();
    route.readings = readingsModel_->readings();
    speech_->stop();
    speech_->speak(sound::applyReadings(scriptModel_->lines()[size_t(cur.row())].text, readingList(route)));
}

void RouteWorkshop::writeNextStopLines()
{
    // Uses the stop names as they stand in the document, saved or not.
    scriptModel_->appendLines(nextStopLines(doc_->content()), tr("「次は」の行を作る"));
    ui->tables->setCurrentWidget(ui->scriptTab);
}

void RouteWorkshop::restoreSize()
{
    // Without a preferences path no size is kept. Something at that path that is not a regular
    // file is not opened either, but a missing file is fine and simply holds no size.
    if (prefsFile_.isEmpty() || (QFileInfo::exists(prefsFile_) && !platform::isRegularFile(prefsFile_))) return;
    const QSettings prefs(prefsFile_, QSettings::IniFormat);
    const QSize size = prefs.value(QStringLiteral("workshop/size")).toSize();
    // A missing or damaged entry gives an invalid size, and the form's own size stays. The limits
    // keep a stored value from making the window too small to use or absurdly large.
    if (size.isValid() && size.width() >= 400 && size.height() >= 300 && size.width() <= 10000 && size.height() <= 10000) resize(size);
}

void RouteWorkshop::keepSize()
{
    // The same test as in restoreSize, so that the settings object below neither reads nor
    // replaces something that is not a regular file.
    if (prefsFile_.isEmpty() || (QFileInfo::exists(prefsFile_) && !platform::isRegularFile(prefsFile_))) return;
    QSettings prefs(prefsFile_, QSettings::IniFormat);
    prefs.setValue(QStringLiteral("workshop/size"), size());
}

} // namespace workshop
