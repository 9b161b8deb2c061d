#pragma once
// The real windows, started as the application starts them, with the
// message boxes and the lamp-test pause caught, and a fare folder of its own.
#include "app/AppContext.h"
#include "board/Form1.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "options/frmOption.h"
#include "operation/RouteState.h"
#include "panel/TapeFrame.h"
#include "panel/frmCtl.h"
#include "platform/QtTranslations.h"
#include "route/FareTable.h"
#include "route/Hy3File.h"
#include "sound/Broadcast.h"
#include "sound/SoundSlots.h"

#include <QStandardPaths>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

struct SoundRequest {
    QString path, slot;
    int wait;
};

struct UiFixture {
    AppContext ctx;
    QTemporaryDir dir;
    QStringList messages;
    QList<SoundRequest> sounds;
    int freezes = 0;
    // The panel's own exit question, which the fixture answers No in its place.
    std::function<bool()> askExitQuestion;

    // settingsFile: start from that settings file (the fare folder is then
    // the file's); none given, each fixture has a file of its own, none at
    // first, and its own fare folder.
    // beforeStart: what a test sets on the context before the start-up.
    explicit UiFixture(const QString &settingsFile = QString(),
                       const std::function<void(AppContext &)> &beforeStart = {})
    {
        // Qt's own dialogs and buttons read Japanese, as in the program.
        static const bool japanese = installQtJapanese(*QCoreApplication::instance());
        Q_UNUSED(japanese);
        ctx.setMessageBox([this](const QString &text, bool) { messages << text; });
        ctx.setFreeze([this](int) { ++freezes; });
        QObject::connect(&ctx.sound(), &SoundSlots::playRequested,
                         [this](const QString &path, const QString &slot, int wait) { sounds << SoundRequest{path, slot, wait}; });
        // No speech engine unless a test brings one: the broadcast frame is
        // then the same on every machine.
        ctx.broadcast().createSpeech = [] { return std::unique_ptr<sound::SpeechVoice>(); };
        QStandardPaths::setTestModeEnabled(true);
        if (beforeStart) beforeStart(ctx);
        ctx.setSettingsFile(settingsFile.isEmpty() ? dir.filePath(QStringLiteral("FB2400.in4")) : settingsFile);
        ctx.start();
        if (settingsFile.isEmpty()) ctx.settings().folders.fareFolder = dir.path();
        askExitQuestion = ctl().confirmExit;
        ctl().confirmExit = [] { return false; };
        ctl().endApplication = [] {};
    }

    Form1 &board() { return ctx.form1(); }
    frmCtl &ctl() { return ctx.ctl(); }
    // A control of the panel, found by its name as a user finds it by sight.
    template <class W = QWidget>
    W *panelControl(const QString &name)
    {
        W *w = ctl().findChild<W *>(name);
        if (!w) qFatal("the panel has no control %s", qPrintable(name));
        return w;
    }
    QPushButton *panelButton(const QString &name) { return panelControl<QPushButton>(name); }
    // The list frame brought in front of the keypad, as a double-click on
    // the keypad frame's free area does: its digit lists are there from then.
    void bringListsForward()
    {
        QWidget *keypadFrame = panelControl(QStringLiteral("Frame1_1"));
        if (!keypadFrame->isHidden()) QTest::mouseDClick(keypadFrame, Qt::LeftButton, {}, QPoint(5, 100));
    }
    frmOption &opt() { return ctx.option(); }

    // A route of `count` sections; section s has name "停留所s", ticket s and
    // fare c = 100 * s + c in column c (1-24), auxiliary 80 + c = c.
    static std::vector<hy3::Record> route(int count)
    {
        std::vector<hy3::Record> recs(static_cast<size_t>(count));
        for (int s = 1; s <= count; ++s) {
            hy3::Record &r = recs[size_t(s - 1)];
            r.name = QStringLiteral("停留所%1").arg(s);
            r.col[0] = std::int16_t(s);
            for (int c = 1; c <= 24; ++c) {
                r.col[size_t(c)] = std::int16_t(100 * s + c);
                r.col[size_t(80 + c)] = std::int16_t(c);
            }
        }
        return recs;
    }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void writeRoute(int routeNo, const std::vector<hy3::Record> &recs)
    {
        writeFile(QStringLiteral("%1.hy3").arg(routeNo), hy3::write(recs));
    }

    // Keys a route number on the keypad and presses its "リセット".
    void setRoute(const QString &digits)
    {
        QTest::mouseClick(panelButton(QStringLiteral("CommandButton1_10")), Qt::LeftButton);
        for (QChar ch : digits) QTest::mouseClick(panelButton(QStringLiteral("CommandButton1_") + ch), Qt::LeftButton);
        QTest::mouseClick(panelButton(QStringLiteral("Command1_1")), Qt::LeftButton);
    }

    void step(int index) { QTest::mouseClick(panelButton(QStringLiteral("Command2_%1").arg(index)), Qt::LeftButton); }

    // The board's controls, found by their names as a user's tool finds them:
    // fare cell i ("Degit_i"), the small digits above it ("S_Degit_i"), the
    // clock's two digits, the stop-name column and ticket-number label i.
    template <typename Control> Control &boardControl(const QString &name)
    {
        auto *control = board().findChild<Control *>(name);
        if (!control) qFatal("the board has no control %s", qPrintable(name));
        return *control;
    }
    M_Degit &fareCell(int i) { return boardControl<M_Degit>(QStringLiteral("Degit_%1").arg(i)); }
    M_Degit &smallCell(int i) { return boardControl<M_Degit>(QStringLiteral("S_Degit_%1").arg(i)); }
    M_Degit &clockDigit(int i) { return boardControl<M_Degit>(QStringLiteral("TimeDegit_%1").arg(i)); }
    ChimeiCtl_B &stopNameColumn() { return boardControl<ChimeiCtl_B>(QStringLiteral("ChimeiCtl")); }
    QLabel &ticketLabel(int i) { return boardControl<QLabel>(QStringLiteral("lblSeiriNum_%1").arg(i)); }

    QString fare(int i) { return fareCell(i).shownText(); }
    QString small(int i) { return smallCell(i).shownText(); }
    QString chimei() { return stopNameColumn().chimei(); }
};
