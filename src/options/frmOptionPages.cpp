// What the form of the options dialog cannot say: places and sizes that
// depend on how the face in use measures its texts, the colours taken from
// the board's palette, and a note drawn over its band.
#include "options/frmOption.h"

#include "controls/M_Degit.h"
#include "gui/Colors.h"
#include "options/BalancedWrap.h"
#include "ui_frmOption.h"

#include <QStyleOptionButton>
#include <algorithm>

namespace {

void fill(QWidget *w, std::uint32_t bgr)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, fromBgr(bgr));
    w->setPalette(pal);
}

bool isBlank(QChar c) { return c == u' ' || c == u'\u3000'; }

// The lists stand over the gaps (runs of blanks) in a box's caption, as the
// face here measures them, and the box is as wide as its caption.
void placeInGaps(QCheckBox *box, std::initializer_list<QComboBox *> lists)
{
    QStyleOptionButton opt;
    opt.initFrom(box);
    opt.text = box->text();
    const int textLeft = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box).left();
    const QFontMetrics fm = box->fontMetrics();
    const QString text = box->text();
    auto next = lists.begin();
    for (qsizetype i = 0; i < text.size() && next != lists.end();) {
        if (!isBlank(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isBlank(text[end])) ++end;
        if (end - i >= 3) {
            const int from = textLeft + fm.horizontalAdvance(text.left(i));
            const int to = textLeft + fm.horizontalAdvance(text.left(end));
            QComboBox *list = *next++;
            list->move(box->x() + from + std::max(0, (to - from - list->width()) / 2), list->y());
        }
        i = end;
    }
    box->resize(textLeft + fm.horizontalAdvance(text) + 4, box->height());
}

} // namespace

void frmOption::fitPages()
{
    // A wrapped note is made as narrow as its lines allow, so that its last
    // line is never a lone word; the form gives the widest it may be.
    for (QLabel *note : findChildren<QLabel *>())
        if (note->wordWrap()) note->resize(balancedWrapWidth(note->text(), note->font(), note->width()), note->height());

    // Page 1: the yellow band behind the first line of the note over it.
    fill(ui->Label12, 0x00FFFF);
    ui->Label5_1->setAttribute(Qt::WA_TranslucentBackground);

    // Page 2. The information digits' captions keep their gaps of blanks:
    // each box with its lists reads as one sentence the user clicks as a
    // whole, and the lists stand over the gaps as this face measures them.
    fill(ui->Frame5_2, 0xE0E0E0);
    recolourPreview(0);
    recolourPreview(3);
    placeInGaps(ui->Check3_0, {ui->Combo4_0});
    placeInGaps(ui->Check3_1, {ui->Combo4_1});
    placeInGaps(ui->Check3_2, {ui->Combo4_2});
    placeInGaps(ui->Check3_3, {ui->Combo4_4, ui->Combo4_3});
    // "0から数える" follows the first line's sentence.
    QCheckBox *fromZero = ui->Check3_4;
    fromZero->move(std::min(std::max(fromZero->x(), ui->Check3_0->geometry().right() + 8),
                            ui->Frame5_1->width() - fromZero->width() - 4),
                   fromZero->y());

    // Page 4: the step sound's column list stands in its caption's first gap.
    QLabel *columnLabel = ui->Label1_2;
    stepColumn_->move(columnLabel->x() + columnLabel->fontMetrics().horizontalAdvance(QStringLiteral("運賃データの ")) + 4,
                      stepColumn_->y());

    // Page 5: whole lines only in the property list: as many rows as the
    // room holds, scrolled a row at a time; a line too long for the width
    // keeps its value end in view, the whole line in its tooltip. The notes
    // beside it are as tall.
    QListWidget *list = pluginProperties_;
    list->addItem(QStringLiteral("日付の印字 ---> 可能"));
    const int row = std::max(1, list->sizeHintForRow(0));
    list->clear();
    const int frame = 2 * list->frameWidth();
    list->resize(list->width(), frame + row * std::max(1, (list->height() - frame) / row));
    pluginNotes_->resize(pluginNotes_->width(), list->height());
    QPalette notesPalette = pluginNotes_->palette();
    notesPalette.setColor(QPalette::Base, fromBgr(0xC0C0C0));
    pluginNotes_->setPalette(notesPalette);
}
