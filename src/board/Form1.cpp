#include "board/Form1.h"

#include "board/PanelPicture.h"
#include "board/TicketLabels.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "gui/Colors.h"
#include "gui/Twips.h"
#include "operation/SectionRules.h"
#include "platform/Faces.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>
#include <QWindow>

namespace {

constexpr int kFareLeft[2][6] = {{1860, 2802, 3744, 4686, 5628, 6570}, {1860, 2805, 3750, 4680, 5625, 6570}};
constexpr int kFareTop[4] = {600, 1365, 2130, 2910};
constexpr int kSmallLeft[6] = {2122, 3064, 4006, 4948, 5890, 6832};
constexpr int kSmallTop[4] = {330, 1110, 1875, 2655};
constexpr int kLabelLeft[8] = {9435, 10380, 11325, 12255, 13200, 14145, 15090, 16035};
constexpr int kLabelTop[4] = {330, 1095, 1860, 2640};

M_Degit *makeDegit(QWidget *parent, const QString &name, QPoint topLeft, std::int16_t keta, std::int16_t size,
                   std::int16_t style)
{
    auto *d = new M_Degit(parent);
    d->setObjectName(name);
    d->setKeta(keta);
    d->setDegitSize(size);
    d->setDegitStyle(style);
    d->move(topLeft);
    return d;
}

} // namespace

Form1::Form1(Settings &settings) : settings_(settings)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(tw(7770), tw(3600));
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildLayout();
}

void Form1::buildLayout()
{
    for (int i = 1; i <= 24; ++i) {
        const int r = (i - 1) / 6, c = (i - 1) % 6;
        const int left = kFareLeft[r == 1 || r == 2 ? 1 : 0][c];
        Degit[i] = makeDegit(this, QStringLiteral("Degit_%1").arg(i), QPoint(tw(left), tw(kFareTop[r])), 3, 2, 1);
        S_Degit[i] = makeDegit(this, QStringLiteral("S_Degit_%1").arg(i),
                               QPoint(tw(kSmallLeft[c]), tw(kSmallTop[r])), 2, 3, 1);
        S_Degit[i]->setDegitForeColor(0x00FF00);
        S_Degit[i]->setZeroMode(2);
        connect(Degit[i], &M_Degit::DblClick, this, [this, i] { Degit_DblClick(i); });
    }
    Degit[0] = makeDegit(this, QStringLiteral("Degit_0"), QPoint(tw(2100), tw(-105)), 4, 0, 0);
    S_Degit[0] = makeDegit(this, QStringLiteral("S_Degit_0"), QPoint(tw(1050), tw(75)), 2, 3, 1);
    S_Degit[0]->setDegitForeColor(0x00FF00);
    Degit[0]->hide();
    S_Degit[0]->hide();
    for (int i = 0; i < 2; ++i) {
        TimeDegit[i] = makeDegit(this, QStringLiteral("TimeDegit_%1").arg(i), QPoint(tw(i ? 5850 : 5445), tw(-75)), 2, 0, 0);
        TimeDegit[i]->hide();
    }

    ChimeiCtl = new ChimeiCtl_B(this);
    ChimeiCtl->setObjectName(QStringLiteral("ChimeiCtl"));
    ChimeiCtl->setGeometry(twRect(510, 345, 525, 2880));
    // The board's saved set: restoring it keeps the designed viewport size.
    ChimeiCtl->ReadProperties({{QStringLiteral("ForeColor"), 0x80C0FFu}, {QStringLiteral("Appearance"), 0}});

    // Ticket-number labels: in this layout they stand right of the window.
    for (int i = 0; i <= 32; ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblSeiriNum_%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TranslucentBackground);
        QFont f(resolveFace(kFacePGothic));
        if (i == 0) {
            l->setText(QStringLiteral("１"));
            f.setPointSizeF(11.25);
            f.setBold(true);
            l->setGeometry(twRect(1185, 45, 780, 240));
        } else {
            l->setText(QStringLiteral("10"));
            f.setPointSizeF(17.25);
            const int r = (i - 1) / 8, c = (i - 1) % 8;
            int left = kLabelLeft[c];
            if (i == 28) left = 12270;
            if (i == 29) left = 13215;
            l->setGeometry(twRect(left, kLabelTop[r], 810, 315));
        }
        l->setFont(f);
        setLabelTextColor(*l, Qt::white);
        l->hide();
        lblSeiriNum[size_t(i)] = l;
    }

    imgRes[0] = makePanelPicture();
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

void Form1::InitDegits()
{
    for (int i = 1; i <= 24; ++i) {
        Degit[i]->setDegitStyle(1);
        Degit[i]->ResetDegit(false);
        S_Degit[i]->setDegitStyle(1);
        S_Degit[i]->ResetDegit(false);
    }
}

void Form1::InitDisplayDefaults()
{
    setPicture(imgRes[0]);
    imgRes[1] = imgRes[0];
    imgRes[2] = imgRes[0];
}

void Form1::showSection(const operation::SectionDisplay &section)
{
    for (int i = section.firstCell; i <= 24; ++i) {
        Degit[size_t(i)]->setValue(section.fares[size_t(i)]);
        S_Degit[size_t(i)]->setValue(QVariant::fromValue(section.small[size_t(i)]));
    }
    for (const operation::CellValue &info : section.infoDigits) Degit[size_t(info.cell)]->setValue(info.value);
}

void Form1::setStopName(const QString &name)
{
    ChimeiCtl->SetChimei(name);
}

void Form1::startLampTest()
{
    ChimeiCtl->SetChimei(QStringLiteral("系統選別中"));
    for (int i = 1; i <= 24; ++i) {
        Degit[size_t(i)]->ResetDegit(true);
        S_Degit[size_t(i)]->ResetDegit(true);
    }
}

void Form1::zeroCells()
{
    for (int i = 1; i <= 24; ++i) {
        Degit[size_t(i)]->setValue(QVariant::fromValue<std::int16_t>(0));
        S_Degit[size_t(i)]->setValue(QVariant::fromValue<std::int16_t>(0));
    }
}

void Form1::clearBoard()
{
    ChimeiCtl->SetChimei(QString());
    for (int i = 1; i <= 24; ++i) {
        Degit[size_t(i)]->ResetDegit(false);
        S_Degit[size_t(i)]->ResetDegit(false);
    }
    Timer1.stop();
    TimeDegit[0]->setValue(QString());
    TimeDegit[1]->setValue(QString());
}

void Form1::restoreClock()
{
    if (!TimeDegit[0]->isHidden()) Timer1.start();
}

void Form1::applyDigitColors(const settings::DigitColors &c)
{
    for (int i = 1; i <= 24; ++i) {
        Degit[size_t(i)]->setBackColor(c.fareBack);
        Degit[size_t(i)]->setBaseForeColor(c.fareUnlit);
        Degit[size_t(i)]->setDegitForeColor(c.fareLit);
        S_Degit[size_t(i)]->setBackColor(c.smallBack);
        S_Degit[size_t(i)]->setBaseForeColor(c.smallUnlit);
        S_Degit[size_t(i)]->setDegitForeColor(c.smallLit);
    }
    for (M_Degit *clock : TimeDegit) {
        clock->setBackColor(c.fareBack);
        clock->setBaseForeColor(c.fareUnlit);
        clock->setDegitForeColor(c.fareLit);
    }
}

void Form1::applyStopNameStyle(const settings::StopName &style)
{
    ChimeiCtl->setBackColor(style.back);
    ChimeiCtl->setForeColor(style.lit);
    ChimeiCtl->setFontMode(style.fontMode);
    ChimeiCtl->setFontBold(style.bold);
}

void Form1::setScroll(std::int16_t speed, std::int32_t startWait)
{
    ChimeiCtl->setSpeed(speed);
    ChimeiCtl->setScrollStartWait(startWait);
}

void Form1::setTicketLabelsVisible(bool visible)
{
    for (int i = 1; i <= 24; ++i) lblSeiriNum[size_t(i)]->setVisible(visible);
}

void Form1::setTicketLabelColor(std::uint32_t bgr)
{
    ::setTicketLabelColor(lblSeiriNum, bgr);
}

void Form1::restoreFareDigits()
{
    const settings::DigitColors &c = settings_.digitColors;
    for (int i = 1; i <= 24; ++i) {
        const settings::DigitRules &r = settings_.fareDigitRules[size_t(i - 1)];
        M_Degit *d = Degit[size_t(i)];
        d->setZeroMode(r.zeroMode);
        d->setShift(r.shift);
        d->setFillZero(r.fillZero);
        d->setBackColor(c.fareBack);
        d->setBaseForeColor(c.fareUnlit);
        d->setDegitForeColor(c.fareLit);
        d->setValue(QStringLiteral(" "));
    }
    storeFareDigitRules();
}

void Form1::restoreClockColors()
{
    const settings::DigitColors &c = settings_.digitColors;
    for (M_Degit *clock : TimeDegit) {
        clock->setBackColor(c.fareBack);
        clock->setBaseForeColor(c.fareUnlit);
        clock->setDegitForeColor(c.fareLit);
    }
}

void Form1::restoreStopNameColors()
{
    ChimeiCtl->setBackColor(settings_.stopName.back);
    ChimeiCtl->setForeColor(settings_.stopName.lit);
}

void Form1::storeFareDigitRules()
{
    for (int j = 1; j <= 24; ++j)
        settings_.fareDigitRules[size_t(j - 1)] = {Degit[size_t(j)]->Shift(), Degit[size_t(j)]->ZeroMode(),
                                                   Degit[size_t(j)]->FillZero()};
}

void Form1::setPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A picture smaller than the window leaves the window's grey around it.
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    p.drawImage(0, 0, picture_);
}

void Form1::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || childAt(e->position().toPoint())) return;
    // Let the window system move the window, as a title bar drag would.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragOrigin_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    dragging_ = true;
}

void Form1::mouseMoveEvent(QMouseEvent *e)
{
    if (dragging_ && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - dragOrigin_);
}

void Form1::mouseReleaseEvent(QMouseEvent *)
{
    dragging_ = false;
}

void Form1::closeEvent(QCloseEvent *e)
{
    // The application ends only from the control panel, after its question.
    e->ignore();
    emit closeRequested();
}

void Form1::Timer1_Timer()
{
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    TimeDegit[0]->setValue(now.mid(0, 2).toDouble());
    TimeDegit[1]->setValue(now.mid(3, 2).toDouble());
}

void Form1::Degit_DblClick(int index)
{
    if (!Degit[size_t(index)]->UserSet()) return;
    emit digitDialogShown(true);
    if (Degit[size_t(index)]->ShowSetDlg() == 1) {
        const std::int16_t zeroMode = Degit[index]->ZeroMode();
        const std::int16_t shift = Degit[index]->Shift();
        const std::int16_t fillZero = Degit[index]->FillZero();
        for (int j = 1; j <= 24; ++j) {
            const QVariant value = Degit[j]->Value();
            Degit[j]->setShift(shift);
            Degit[j]->setFillZero(fillZero);
            Degit[j]->setZeroMode(zeroMode);
            Degit[j]->setValue(value);
        }
        // What the digits took after their own rules is what is kept.
        storeFareDigitRules();
    }
    emit digitDialogShown(false);
}
