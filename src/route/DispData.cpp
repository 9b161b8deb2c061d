/*
 * Puts one row of the fare table on the board: the fares and auxiliary numbers first, then the
 * information digits over chosen cells, then the ticket preview and last the stop name. The order
 * matters, because the information digits overwrite fares already written to the same cells.
 */
#include "route/RouteOps.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "options/frmOption.h"
#include "panel/frmCtl.h"
#include "preview/Preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>

namespace {

// The late-night fare: twice the fare, the marker -1 left alone. A product
// beyond 16 bits is shown as the 32-bit number it is.
QVariant lateNight(std::int16_t v)
{
    if (v == -1) return QVariant::fromValue(v);
    // Widened before doubling: 170 gives 340 and stays 16-bit, 20000 gives 40000, which is above
    // 32767 and is returned as 32 bits.
    const std::int32_t doubled = 2 * std::int32_t(v);
    if (doubled >= INT16_MIN && doubled <= INT16_MAX) return QVariant::fromValue(std::int16_t(doubled));
    return QVariant::fromValue(doubled);
}

} // namespace

void DispData(AppContext &ctx, std::int16_t n)
{
    Form1 &board = ctx.form1();
    frmCtl &ctl = ctx.ctl();
    frmOption &opt = ctx.option();
    // Throws for a row outside 1 to 301, before anything on the board has changed.
    const FareRow &row = ctx.table.row(n);
    const bool night = ctl.Check2->isChecked();

    // Cells before the start section are not written: with StartSection 5, cells 1 to 4 keep what
    // they show. The auxiliary number of cell i is column 80 + i, so 81 to 104.
    for (int i = std::max<int>(ctx.route.StartSection, 1); i <= 24; ++i) {
        const std::int16_t v = row.col[size_t(i)];
        board.Degit[i]->setValue(night ? lateNight(v) : QVariant::fromValue(v));
        board.S_Degit[i]->setValue(QVariant::fromValue(row.col[size_t(80 + i)]));
    }

    // Information digits replace the fare of their cell; the later one wins.
    auto cell = [&](int list) { return board.Degit[size_t(opt.Combo4[size_t(list)]->currentIndex() + 1)]; };
    // These values are written as they are; the late-night doubling does not apply to them.
    if (opt.Check3[0]->isChecked())
        cell(0)->setValue(QVariant::fromValue(std::int16_t(opt.Check3[4]->isChecked() ? n - 1 : n)));
    if (opt.Check3[1]->isChecked()) cell(1)->setValue(QVariant::fromValue(row.col[0]));
    if (opt.Check3[2]->isChecked()) cell(2)->setValue(ctx.route.RouteNo);
    if (opt.Check3[3]->isChecked())
        cell(3)->setValue(QVariant::fromValue(ctx.table.at(n, opt.Combo4[4]->currentIndex() + 1)));

    QString date;
    if (opt.Option4[0]->isChecked()) date = dateText();
    else if (opt.Option4[1]->isChecked()) date = ctl.RouteSetDate;
    else date = opt.Label10->text();

    // Cleared and shown even when no ticket is drawn, so an earlier section's ticket does not stay
    // in view.
    ctl.clearPreview();
    if (opt.chkUseSeiriPrev->isChecked()) {
        Zanfo_DrawSeiriken(opt.txtSeiriPlgDir->text(), ctl.previewImage, row.name, date,
                           QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                           std::int32_t(qRound64(ctx.route.RouteNo.toDouble())), row.col[0], n,
                           std::int16_t(ctl.Combo1->currentIndex()));
    }
    ctl.showPreview();

    // Lets the new digits paint before the name is set; other queued events run here too.
    QCoreApplication::processEvents();
    board.ChimeiCtl->SetChimei(row.name);
}
