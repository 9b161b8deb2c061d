/*
 * Runs the frameless board window: it paints a picture as the background and drives the digit
 * cells, the stop name column, the clock digits and the ticket labels that lie on it. The
 * constructor looks these controls up once and keeps them in arrays indexed by their number in the
 * form, which the later methods rely on; cell 0 is hidden and the display loops leave it out. A
 * built-in picture is only noted when chosen and becomes an image at the first picture() call.
 * Close requests and changed digit rules go out as signals for others to act on.
 */
#include "board/Form1.h"

#include "board/PanelPicture.h"
#include "board/TicketLabels.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "gui/Colors.h"
#include "ui_Form1.h"
#include "operation/SectionRules.h"
#include "platform/Faces.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>
#include <QWindow>

namespace {

// A control of the form by its object name: the form numbers them as the
// board does ("Degit_7" is fare cell 7).
template <typename Control> Control *formControl(const QWidget &form, const QString &prefix, int number)
{
    // The whole object name must match, so "Degit_3" does not find "S_Degit_3". The control has to
    // be a direct child of the form; the assertion checks this in debug builds only.
    auto *control = form.findChild<Control *>(prefix + QString::number(number), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control);
    return control;
}

} // namespace

Form1::Form1(const Settings &settings) : settings_(settings), ui(std::make_unique<Ui::Form1>())
{
    // A borderless window that paints all of itself: neither is a property a form holds.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Qt then erases nothing before paintEvent(), which must therefore cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ui->setupUi(this);
    // Has to follow setupUi(), which creates the controls looked up here.
    finishLayout();
}

Form1::~Form1() = default;

void Form1::finishLayout()
{
    for (int i = 0; i <= 24; ++i) {
        fareCells_[size_t(i)] = formControl<M_Degit>(*this, QStringLiteral("Degit_"), i);
        auxCells_[size_t(i)] = formControl<M_Degit>(*this, QStringLiteral("S_Degit_"), i);
    }
    // i is captured by value, so each cell reports its own number. Cell 0 gets no connection.
    for (int i = 1; i <= 24; ++i) connect(fareCells_[size_t(i)], &M_Degit::DblClick, this, [this, i] { Degit_DblClick(i); });
    // The spare cells and the clock have no place in this layout.
    fareCells_[0]->hide();
    auxCells_[0]->hide();
    for (int i = 0; i < 2; ++i) {
        clockDigits_[size_t(i)] = formControl<M_Degit>(*this, QStringLiteral("TimeDegit_"), i);
        clockDigits_[size_t(i)]->hide();
    }

    stopNameColumn_ = ui->ChimeiCtl;
    // The board's saved set: restoring it keeps the designed viewport size.
    stopNameColumn_->ReadProperties({{QStringLiteral("ForeColor"), 0x80C0FFu}, {QStringLiteral("Appearance"), 0}});

    // Ticket-number labels: in this layout they stand right of the window.
    // Their face is the one this system resolves for the Gothic name, at
    // sizes between whole points, which a form cannot hold.
    for (int i = 0; i <= 32; ++i) {
        QLabel *l = formControl<QLabel>(*this, QStringLiteral("lblSeiriNum_"), i);
        l->setAttribute(Qt::WA_TranslucentBackground);
        QFont f(resolveFace(kFacePGothic));
        // Label 0 is the small bold one; labels 1 to 32 share the larger size.
        f.setPointSizeF(i == 0 ? 11.25 : 17.25);
        if (i == 0) f.setBold(true);
        l->setFont(f);
        setLabelTextColor(*l, Qt::white);
        l->hide();
        ticketLabels_[size_t(i)] = l;
    }

    // The timer is only prepared here: restoreClock() starts it and clearBoard() stops it.
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

void Form1::setModelName(const QString &name)
{
    setWindowTitle(QStringLiteral("ルミカ - 型番:") + name);
}

void Form1::InitDegits()
{
    for (int i = 1; i <= 24; ++i) {
        fareCells_[i]->setDegitStyle(1);
        fareCells_[i]->ResetDegit(false);
        auxCells_[i]->setDegitStyle(1);
        auxCells_[i]->ResetDegit(false);
    }
}

void Form1::InitDisplayDefaults()
{
    showBuiltInPicture(0);
}

void Form1::showBuiltInPicture(std::size_t mode)
{
    // Only the number is kept until picture() uses it as an index, so mode must be 0, 1 or 2, the
    // entries takeBuiltInPictures() fills.
    builtInShown_ = mode;
    update();
}

void Form1::takeBuiltInPictures() const
{
    // A non-null entry 0 marks the set as made. The three entries share one image's pixels, as
    // QImage copies do until one is changed.
    if (!builtInPictures_[0].isNull()) return;
    builtInPictures_[0] = makePanelPicture();
    builtInPictures_[1] = builtInPictures_[0];
    builtInPictures_[2] = builtInPictures_[0];
}

const QImage &Form1::picture() const
{
    // A pending choice is resolved once: its image goes into picture_, and the reset lets later
    // calls return that directly.
    if (builtInShown_) {
        takeBuiltInPictures();
        picture_ = builtInPictures_[*builtInShown_];
        builtInShown_.reset();
    }
    return picture_;
}

void Form1::showSection(const operation::SectionDisplay &section)
{
    // Cells before firstCell keep what they show: with firstCell 3, this loop sets 3 to 24 and
    // leaves 1 and 2 alone.
    for (int i = section.firstCell; i <= 24; ++i) {
        fareCells_[size_t(i)]->setValue(section.fares[size_t(i)]);
        auxCells_[size_t(i)]->setValue(QVariant::fromValue(section.small[size_t(i)]));
    }
    // Written last, so an info digit replaces a fare just set in the same cell.
    for (const operation::CellValue &info : section.infoDigits) fareCells_[size_t(info.cell)]->setValue(info.value);
}

void Form1::setStopName(const QString &name)
{
    stopNameColumn_->SetChimei(name);
}

void Form1::startLampTest()
{
    stopNameColumn_->SetChimei(QStringLiteral("系統選別中"));
    // The clock digits take no part in the test and keep their state.
    for (int i = 1; i <= 24; ++i) {
        fareCells_[size_t(i)]->ResetDegit(true);
        auxCells_[size_t(i)]->ResetDegit(true);
    }
}

void Form1::zeroCells()
{
    for (int i = 1; i <= 24; ++i) {
        // fromValue keeps the 16-bit type inside the variant; a plain 0 would not arrive as one.
        fareCells_[size_t(i)]->setValue(QVariant::fromValue<std::int16_t>(0));
        auxCells_[size_t(i)]->setValue(QVariant::fromValue<std::int16_t>(0));
    }
}

void Form1::clearBoard()
{
    stopNameColumn_->SetChimei(QString());
    for (int i = 1; i <= 24; ++i) {
        fareCells_[size_t(i)]->ResetDegit(false);
        auxCells_[size_t(i)]->ResetDegit(false);
    }
    // If the timer kept running, its next tick would write the time back into the emptied digits.
    clockTimer_.stop();
    clockDigits_[0]->setValue(QString());
    clockDigits_[1]->setValue(QString());
}

void Form1::restoreClock()
{
    // isHidden() asks for the digit's own state, not whether the window is on screen.
    // finishLayout() hides both digits, so the timer stays off until the first one has been shown.
    if (!clockDigits_[0]->isHidden()) clockTimer_.start();
}

void Form1::applyDigitColors(const settings::DigitColors &c)
{
    for (int i = 1; i <= 24; ++i) {
        fareCells_[size_t(i)]->setBackColor(c.fareBack);
        fareCells_[size_t(i)]->setBaseForeColor(c.fareUnlit);
        fareCells_[size_t(i)]->setDegitForeColor(c.fareLit);
        auxCells_[size_t(i)]->setBackColor(c.smallBack);
        auxCells_[size_t(i)]->setBaseForeColor(c.smallUnlit);
        auxCells_[size_t(i)]->setDegitForeColor(c.smallLit);
    }
    // The clock has no colours of its own and follows the fare cells.
    for (M_Degit *clock : clockDigits_) {
        clock->setBackColor(c.fareBack);
        clock->setBaseForeColor(c.fareUnlit);
        clock->setDegitForeColor(c.fareLit);
    }
}

void Form1::applyStopNameStyle(const settings::StopName &style)
{
    stopNameColumn_->setBackColor(style.back);
    stopNameColumn_->setForeColor(style.lit);
    stopNameColumn_->setFontMode(style.fontMode);
    stopNameColumn_->setFontBold(style.bold);
}

void Form1::setScroll(std::int16_t speed, std::int32_t startWait)
{
    stopNameColumn_->setSpeed(speed);
    stopNameColumn_->setScrollStartWait(startWait);
}

void Form1::setTicketLabelsVisible(bool visible)
{
    // Labels 0 and 25 to 32 are not touched and stay as finishLayout() left them, hidden.
    for (int i = 1; i <= 24; ++i) ticketLabels_[size_t(i)]->setVisible(visible);
}

// The leading :: reaches the free function of the same name, which this member would otherwise
// hide.
void Form1::setTicketLabelColor(std::uint32_t bgr)
{
    ::setTicketLabelColor(ticketLabels_, bgr);
}

void Form1::restoreFareDigits()
{
    const settings::DigitColors &c = settings_.digitColors;
    for (int i = 1; i <= 24; ++i) {
        // The saved rules count from 0 and the cells from 1: cell 1 takes entry 0, cell 24 entry
        // 23.
        const settings::DigitRules &r = settings_.fareDigitRules[size_t(i - 1)];
        M_Degit *d = fareCells_[size_t(i)];
        d->setZeroMode(r.zeroMode);
        d->setShift(r.shift);
        d->setFillZero(r.fillZero);
        d->setBackColor(c.fareBack);
        d->setBaseForeColor(c.fareUnlit);
        d->setDegitForeColor(c.fareLit);
        d->setValue(QStringLiteral(" "));
    }
    // The rules sent are read back from the cells, not taken from settings_.
    emit fareDigitRulesChanged(fareDigitRules());
}

void Form1::restoreClockColors()
{
    const settings::DigitColors &c = settings_.digitColors;
    for (M_Degit *clock : clockDigits_) {
        clock->setBackColor(c.fareBack);
        clock->setBaseForeColor(c.fareUnlit);
        clock->setDegitForeColor(c.fareLit);
    }
}

void Form1::restoreStopNameColors()
{
    // Only the colours go back; font mode and bold stay as applyStopNameStyle() last set them.
    stopNameColumn_->setBackColor(settings_.stopName.back);
    stopNameColumn_->setForeColor(settings_.stopName.lit);
}

Form1::FareDigitRules Form1::fareDigitRules() const
{
    FareDigitRules rules;
    for (int j = 1; j <= 24; ++j) {
        const M_Degit &cell = *fareCells_[size_t(j)];
        // Cell j fills entry j - 1, the order restoreFareDigits() reads. The three values are
        // given by position, so their order matters.
        rules[size_t(j - 1)] = {cell.Shift(), cell.ZeroMode(), cell.FillZero()};
    }
    return rules;
}

void Form1::setScrollClock(std::function<qint64()> clock)
{
    stopNameColumn_->setClock(std::move(clock));
}

void Form1::advanceScrollTo(qint64 ms)
{
    stopNameColumn_->advanceTo(ms);
}

void Form1::setPicture(const QImage &picture)
{
    picture_ = picture;
    // Drops a built-in choice still pending, which the next picture() call would otherwise put
    // over this image.
    builtInShown_.reset();
    update();
}

void Form1::showEvent(QShowEvent *)
{
    // Taken before the window is mapped, so that its first paint has it.
    picture();
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A picture smaller than the window leaves the window's grey around it.
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    // Drawn from the top-left corner without being fitted to the window; what reaches beyond the
    // window is clipped.
    p.drawImage(0, 0, picture());
}

void Form1::mousePressEvent(QMouseEvent *e)
{
    // A press that a child ignores is passed up to this window. childAt() still finds that child,
    // so only the bare background starts a drag.
    if (e->button() != Qt::LeftButton || childAt(e->position().toPoint())) return;
    // Let the window system move the window, as a title bar drag would.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    // Fallback when the system move does not start: the pointer's offset from the window's corner
    // is kept. A press at (500, 300) with the corner at (420, 250) gives (80, 50); moving to (510,
    // 300) then puts the corner at (430, 250).
    dragOrigin_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    dragging_ = true;
}

void Form1::mouseMoveEvent(QMouseEvent *e)
{
    // The button is tested as well, so the window does not follow the pointer if the release never
    // arrived here.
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
    // At 09:05:30 the digits get 9 and 5 as doubles; the seconds are not shown.
    clockDigits_[0]->setValue(now.mid(0, 2).toDouble());
    clockDigits_[1]->setValue(now.mid(3, 2).toDouble());
}

void Form1::Degit_DblClick(int index)
{
    if (!fareCells_[size_t(index)]->UserSet()) return;
    // Paired with the false at the end, which is sent whatever the dialog returns.
    emit digitDialogShown(true);
    M_Degit &chosen = *fareCells_[size_t(index)];
    // A result of 1 copies the chosen cell's rules to all 24 fare cells; any other result leaves
    // the other cells as they were.
    if (chosen.ShowSetDlg() == 1) {
        const std::int16_t zeroMode = chosen.ZeroMode();
        const std::int16_t shift = chosen.Shift();
        const std::int16_t fillZero = chosen.FillZero();
        for (int j = 1; j <= 24; ++j) {
            M_Degit &cell = *fareCells_[size_t(j)];
            // Taken before the rules change and set again after them, so each cell keeps its value
            // and shows it under the new rules.
            const QVariant value = cell.Value();
            cell.setShift(shift);
            cell.setFillZero(fillZero);
            cell.setZeroMode(zeroMode);
            cell.setValue(value);
        }
        // What the digits took after their own rules is what is kept.
        emit fareDigitRulesChanged(fareDigitRules());
    }
    emit digitDialogShown(false);
}
