// The six pages of the options dialog, built at their designed places.
#include "options/frmOption.h"

#include "controls/M_Degit.h"
#include "options/OptionWidgets.h"
#include "gui/Colors.h"
#include "platform/Faces.h"
#include "gui/Twips.h"

#include <QListWidget>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <algorithm>

using namespace optw;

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

void frmOption::buildPage0(QWidget *page)
{
    const QString labels[2] = {QStringLiteral("運賃データ(*.hy3)のあるフォルダー："),
                               QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー：")};
    const QString opens[2] = {QStringLiteral("上記運賃データの場所をエクスプローラで開く"),
                              QStringLiteral("上記放送用データの場所をエクスプローラで開く")};
    for (int i = 0; i < 2; ++i) {
        const int y = 28 + i * 96;
        label(page, arrayName("Label3", i), labels[i], QRect(16, y, 480, 16));
        Text2[i] = edit(page, arrayName("Text2", i), QRect(16, y + 18, 452, 22));
        Command3[i] = button(page, arrayName("Command3", i), QStringLiteral("..."), QRect(472, y + 18, 28, 22));
        Command10[i] = button(page, arrayName("Command10", i), opens[i], QRect(16, y + 46, 300, 26));
    }
}

void frmOption::buildPage1(QWidget *page)
{
    Check1 = check(page, QStringLiteral("Check1"), QStringLiteral("整理券番号自動表示機能を使用"), QRect(16, 20, 300, 18));
    Check1->setChecked(true);
    Check1->hide();
    label(page, QStringLiteral("Label16"), QStringLiteral("□「整理券番号自動表示機能」は本機種では使用できません。"),
          QRect(16, 20, 500, 18));

    Frame3 = place(new QFrame(page), QStringLiteral("Frame3"), QRect(8, 36, 517, 96));
    Frame3->hide();
    label(Frame3, QStringLiteral("Label15"),
          QStringLiteral("※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
          QRect(8, 2, 500, 28), true);
    label(Frame3, arrayName("Label4", 1), QStringLiteral("整理券番号のバックライトカラー(文字色)"), QRect(8, 32, 300, 16));
    const QString modes[3] = {QStringLiteral("OFF："), QStringLiteral("ON1："), QStringLiteral("ON2：")};
    const std::uint32_t colours[3] = {0xFFFFFF, 0xC0FFC0, 0x80C0FF};
    for (int i = 0; i < 3; ++i) {
        label(Frame3, arrayName("Label4", i + 2), modes[i], QRect(8 + i * 96, 52, 36, 20));
        Command5[i] = color(Frame3, arrayName("Command5", i), colours[i], QRect(44 + i * 96, 52, 40, 20));
    }
    label(Frame3, arrayName("Label4", 5), QStringLiteral("整理券番号表示設定"), QRect(8, 76, 110, 20));
    Combo2 = list(Frame3, QStringLiteral("Combo2"), QRect(120, 76, 200, 20));
    Check2 = check(Frame3, QStringLiteral("Check2"), QStringLiteral("数字が1桁の番号は頭に0を付け足す"), QRect(330, 77, 185, 18));

    auto *frame4 = group(page, QStringLiteral("Frame4"), QStringLiteral("本体パネル"), QRect(8, 134, 517, 148));
    Option3[0] = option(frame4, arrayName("Option3", 0), QStringLiteral("内蔵しているパネルを自動で割り当てる"),
                        QRect(10, 16, 250, 18));
    Option3[1] = option(frame4, arrayName("Option3", 1), QStringLiteral("個別に設定する"), QRect(270, 16, 150, 18));
    exclusive(frame4, {Option3[0], Option3[1]});
    Option3[0]->setChecked(true);

    // Per frame: its caption, then the "内蔵" and "ユーザーパネル" options.
    struct ImageFrame {
        const char16_t *caption;
        int builtIn, user;
    };
    const ImageFrame frames[3] = {{u"バックライトOFF時の画像：", 7, 6}, {u"ON1の画像：", 3, 2}, {u"ON2の画像：", 4, 5}};
    for (int i = 0; i < 3; ++i) {
        const ImageFrame &f = frames[i];
        Frame6[i] = group(frame4, arrayName("Frame6", i), QString::fromUtf16(f.caption), QRect(8, 36 + i * 36, 501, 34));
        Option3[f.builtIn] = option(Frame6[i], arrayName("Option3", f.builtIn), QStringLiteral("内蔵"), QRect(8, 13, 50, 18));
        Option3[f.user] =
            option(Frame6[i], arrayName("Option3", f.user), QStringLiteral("ユーザーパネル"), QRect(60, 13, 104, 18));
        exclusive(Frame6[i], {Option3[f.builtIn], Option3[f.user]});
        Option3[f.builtIn]->setChecked(true);
        txtSelectPanel[i] = edit(Frame6[i], arrayName("txtSelectPanel", i), QRect(166, 12, 300, 20));
        Command6[i] = button(Frame6[i], arrayName("Command6", i), QStringLiteral("..."), QRect(470, 12, 24, 20));
        Frame6[i]->setEnabled(false);
        Frame6[i]->hide();
    }

    auto *band = label(page, QStringLiteral("Label12"), QString(), QRect(8, 285, 517, 14));
    fill(band, 0x00FFFF);
    auto *note = label(page, QStringLiteral("Label5_1"),
                       QStringLiteral("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た"
                                      "部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレーに"
                                      "なりますのでご注意ください。"),
                       QRect(8, 285, 517, 46), true);
    note->setAttribute(Qt::WA_TranslucentBackground);
}

void frmOption::buildPage2(QWidget *page)
{
    struct Row {
        int label, button;
        const char16_t *caption;
    };
    // Fare digits (and clock) in Frame5(0), ticket-number digits in Frame5(2).
    const Row rows[2][3] = {{{0, 0, u"背景色："}, {1, 1, u"未発光時の文字色："}, {2, 2, u"発光時の文字色："}},
                            {{7, 3, u"背景色："}, {6, 4, u"未発光時の文字色："}, {5, 5, u"発光時の文字色："}}};
    const std::uint32_t colours[6] = {0x858585, 0x808DA7, 0x79B9FF, 0x646464, 0x728068, 0x6EC87E};
    const int lefts[3] = {10, 110, 262}, widths[3] = {50, 104, 92};

    auto *frame50 = group(page, arrayName("Frame5", 0),
                          QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"),
                          QRect(8, 16, 517, 54));
    auto *frame52 =
        group(page, arrayName("Frame5", 2), QStringLiteral("整理券番号部分のデジタル部品の背景色と文字色"), QRect(8, 74, 517, 48));
    fill(frame52, 0xE0E0E0);
    QGroupBox *frames[2] = {frame50, frame52};
    for (int f = 0; f < 2; ++f) {
        const int y = f == 0 ? 24 : 20;
        for (int k = 0; k < 3; ++k) {
            const Row &r = rows[f][k];
            label(frames[f], arrayName("Label6", r.label), QString::fromUtf16(r.caption), QRect(lefts[k], y, widths[k], 20));
            Command8[r.button] = color(frames[f], arrayName("Command8", r.button), colours[r.button],
                                       QRect(lefts[k] + widths[k], y, 36, 20));
        }
        label(frames[f], arrayName("Label6", f == 0 ? 3 : 4), QStringLiteral("プレビュー"), QRect(398, y, 56, 20));
    }

    M_Degit1 = new M_Degit(frame50);
    M_Degit1->setObjectName(QStringLiteral("M_Degit1"));
    M_Degit1->setKeta(3);
    M_Degit1->setDegitSize(2);
    M_Degit1->setDegitStyle(0);
    M_Degit1->setUserSet(false);
    M_Degit1->move(456, 19);
    M_Degit2 = new M_Degit(frame52);
    M_Degit2->setObjectName(QStringLiteral("M_Degit2"));
    M_Degit2->setKeta(2);
    M_Degit2->setDegitSize(3);
    M_Degit2->setDegitStyle(1);
    M_Degit2->setUserSet(false);
    M_Degit2->move(456, 22);
    recolourPreview(0);
    recolourPreview(3);
    M_Degit1->setValue(QStringLiteral("100"));
    M_Degit2->setValue(QStringLiteral("12"));

    auto *frame51 = group(page, arrayName("Frame5", 1), QStringLiteral("情報用数字の設定"), QRect(8, 126, 517, 176));
    // The lists stand over the gaps in the captions, so each line reads as one sentence.
    Check3[0] = check(frame51, arrayName("Check3", 0),
                      QStringLiteral("停留所の順番（区間・個数）を、\u3000\u3000\u3000\u3000\u3000\u3000  コマ目に表示する。"),
                      twRect(285, 225, 5100, 285));
    Check3[4] = check(frame51, arrayName("Check3", 4), QStringLiteral("0から数える"), twRect(5595, 240, 1245, 285));
    Check3[1] = check(frame51, arrayName("Check3", 1),
                      QStringLiteral("整理券番号を、  \u3000\u3000\u3000\u3000\u3000\u3000コマ目に表示する。"),
                      twRect(285, 675, 4410, 285));
    Check3[2] = check(frame51, arrayName("Check3", 2),
                      QStringLiteral("系統番号を、  \u3000\u3000\u3000\u3000\u3000\u3000コマ目に表示する。"),
                      twRect(285, 1140, 4410, 285));
    Check3[3] = check(frame51, arrayName("Check3", 3),
                      QStringLiteral("データの\u3000\u3000\u3000  \u3000\u3000\u3000\u3000\u3000列目の値を、  "
                                     "\u3000\u3000\u3000\u3000\u3000\u3000コマ目に表示する。"),
                      twRect(285, 1620, 5415, 285));
    const QPoint comboAt[5] = {{2865, 180}, {1695, 660}, {1530, 1140}, {3270, 1590}, {1410, 1605}};
    for (int i = 0; i < 5; ++i) {
        Combo4[i] = list(frame51, arrayName("Combo4", i), twRect(comboAt[i].x(), comboAt[i].y(), 825, 300));
        Combo4[i]->setEnabled(false);
    }
    Check3[4]->setEnabled(false);
    placeInGaps(Check3[0], {Combo4[0]});
    placeInGaps(Check3[1], {Combo4[1]});
    placeInGaps(Check3[2], {Combo4[2]});
    placeInGaps(Check3[3], {Combo4[4], Combo4[3]});
    // "0から数える" follows the first line's sentence.
    Check3[4]->move(std::min(std::max(Check3[4]->x(), Check3[0]->geometry().right() + 8), frame51->width() - Check3[4]->width() - 4),
                    Check3[4]->y());
    label(frame51, QStringLiteral("Label7"),
          QStringLiteral("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これら情報用"
                         "数字は運賃の表示よりも優先されます。"),
          twRect(270, 2070, 6825, 390), true);
}

void frmOption::buildPage3(QWidget *page)
{
    label(page, arrayName("Label8", 0), QStringLiteral("背景色："), QRect(16, 28, 60, 20));
    Command9[0] = color(page, arrayName("Command9", 0), 0x808080, QRect(80, 28, 40, 20));
    label(page, arrayName("Label8", 1), QStringLiteral("文字色："), QRect(16, 56, 60, 20));
    Command9[1] = color(page, arrayName("Command9", 1), 0x00FFFF, QRect(80, 56, 40, 20));
    label(page, QStringLiteral("Label9"), QStringLiteral("フォントオプション："), QRect(16, 88, 112, 20));
    Combo3 = list(page, QStringLiteral("Combo3"), QRect(130, 88, 260, 20));
    Combo3->addItems({QStringLiteral("ゴシック体"), QStringLiteral("明朝体"), QStringLiteral("漢字はゴシック、それ以外は明朝"),
                      QStringLiteral("漢字は明朝、それ以外はゴシック"), QStringLiteral("英数字はゴシック、それ以外は明朝")});
    Combo3->setCurrentIndex(-1);
    Check4 = check(page, QStringLiteral("Check4"), QStringLiteral("太字（表示の不具合はサポート対象外）"), QRect(16, 118, 300, 18));
}

void frmOption::buildPage4(QWidget *page)
{
    auto soundRow = [this](QWidget *parent, int labelIndex, const QString &caption, int sound, QRect labelRect, int boxLeft,
                           int boxWidth) {
        label(parent, arrayName("Label1", labelIndex), caption, labelRect);
        const int y = labelRect.y();
        txtSelectSound[sound] = pathEdit(parent, arrayName("txtSelectSound", sound), QRect(boxLeft, y, boxWidth, labelRect.height()));
        cmdSelectSound[sound] = button(parent, arrayName("cmdSelectSound", sound), QStringLiteral("..."),
                                       QRect(boxLeft + boxWidth + 4, y, 24, labelRect.height()));
    };
    soundRow(page, 0, QStringLiteral("系統設定時のサウンド："), 0, QRect(16, 22, 132, 20), 150, 340);
    soundRow(page, 1, QStringLiteral("リセット時のサウンド："), 1, QRect(16, 46, 132, 20), 150, 340);

    Option5[1] = pushOption(page, arrayName("Option5", 1), QStringLiteral("送り・戻し時のサウンド..."), QRect(12, 74, 170, 26));
    Option5[0] = pushOption(page, arrayName("Option5", 0), QStringLiteral("放送前のサウンド..."), QRect(184, 74, 150, 26));

    const QRect sub = twRect(180, 1530, 7725, 2925);
    const int inner = sub.width() - 16;
    // The two sub-pages share one shape: how to play, "always this sound" or
    // one of three chosen by a value, and the three sounds.
    struct SoundChoice {
        int frame;
        QString caption, modeFrame, syncCaption, asyncCaption;
        std::array<QRadioButton *, 2> &mode;
        const char *modeName;
        bool syncDefault;
        int option;      // Option2 index of "always"; the next one chooses by value
        int alwaysSound; // txtSelectSound index of "always"
        QString byValueCaption;
        int firstLabel, firstSound, rowsTop, rowStep, rowHeight;
    };
    auto soundChoice = [&](const SoundChoice &c) {
        QGroupBox *frame = group(page, arrayName("Frame2", c.frame), c.caption, sub);
        Frame2[c.frame] = frame;
        auto *modes = group(frame, c.modeFrame, QStringLiteral("再生方法"), QRect(8, 14, inner, 46));
        c.mode[0] = option(modes, arrayName(c.modeName, 0), c.syncCaption,
                           QRect(8, 13, inner - 16, 16));
        c.mode[1] = option(modes, arrayName(c.modeName, 1), c.asyncCaption,
                           QRect(8, 29, inner - 16, 16));
        exclusive(modes, {c.mode[0], c.mode[1]});
        c.mode[c.syncDefault ? 0 : 1]->setChecked(true);
        Option2[c.option] = option(frame, arrayName("Option2", c.option), QStringLiteral("常に右記のサウンドを鳴らす"),
                                   QRect(8, 64, 180, 20));
        txtSelectSound[c.alwaysSound] = pathEdit(frame, arrayName("txtSelectSound", c.alwaysSound), QRect(190, 64, 278, 20));
        cmdSelectSound[c.alwaysSound] =
            button(frame, arrayName("cmdSelectSound", c.alwaysSound), QStringLiteral("..."), QRect(472, 64, 24, 20));
        Option2[c.option + 1] =
            wrappedOption(frame, arrayName("Option2", c.option + 1), c.byValueCaption, QRect(8, 86, inner, 28));
        exclusive(frame, {Option2[c.option], Option2[c.option + 1]});
        Option2[c.option]->setChecked(true);
        for (int k = 0; k < 3; ++k)
            soundRow(frame, c.firstLabel + k, QStringLiteral("「%1」の場合").arg(k + 1), c.firstSound + k,
                     QRect(40, c.rowsTop + k * c.rowStep, 70, c.rowHeight), 112, 356);
    };

    // Step sounds
    soundChoice({1, QStringLiteral("送り・戻し時のサウンド"), QStringLiteral("Frame8"),
                 QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"),
                 QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)"), Option6, "Option6", false, 0, 7,
                 QStringLiteral("運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす"
                                "（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）"),
                 3, 8, 138, 19, 18});
    auto *columnLabel = label(Frame2[1], arrayName("Label1", 2),
                              QStringLiteral("運賃データの                        \u3000\u3000\u3000\u3000\u3000\u3000\u3000"
                                             "\u3000\u3000列目                     のデータが、"),
                              QRect(26, 116, 470, 20));
    // The list stands in the caption's first gap.
    const int gapLeft = columnLabel->x() + columnLabel->fontMetrics().horizontalAdvance(QStringLiteral("運賃データの ")) + 4;
    Combo1 = list(Frame2[1], QStringLiteral("Combo1"), QRect(gapLeft, 116, 60, 20));

    // Sounds before a broadcast
    soundChoice({0, QStringLiteral("放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"),
                 QStringLiteral("Frame9"), QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"),
                 QStringLiteral("非同期再生(サウンドを再生しながら放送開始)"), Option7, "Option7", true, 2, 3,
                 QStringLiteral("放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす"
                                "（フラグの内容が1～3以外の場合はサウンドは鳴りません）"),
                 9, 4, 122, 21, 19});

    exclusive(page, {Option5[0], Option5[1]});
    Option5[1]->setChecked(true);
    label(page, arrayName("Label1", 7),
          QStringLiteral("「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承ください。"),
          QRect(12, sub.bottom() + 4, sub.width(), 28), true);
}

void frmOption::buildPage5(QWidget *page)
{
    chkUseSeiriPrev =
        check(page, QStringLiteral("chkUseSeiriPrev"), QStringLiteral("整理券プレビュー機能を使用する"), QRect(16, 20, 300, 18));

    Frame10 = group(page, QStringLiteral("Frame10"), QStringLiteral("整理券プラグイン設定"), QRect(8, 42, 517, 150));
    label(Frame10, QStringLiteral("Label2"),
          QStringLiteral("整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："), QRect(8, 16, 500, 18));
    txtSeiriPlgDir = edit(Frame10, QStringLiteral("txtSeiriPlgDir"), QRect(8, 36, 440, 20));
    Command1 = button(Frame10, QStringLiteral("Command1"), QStringLiteral("..."), QRect(452, 36, 24, 20));
    // A cross; the symbol face the original caption letter relies on is not here.
    Command11 = button(Frame10, QStringLiteral("Command11"), QStringLiteral("×"), QRect(480, 36, 24, 20));
    label(Frame10, QStringLiteral("Label11"), QStringLiteral("上記プラグインのプロパティ："), QRect(8, 60, 250, 16));
    List1 = place(new QListWidget(Frame10), QStringLiteral("List1"), QRect(8, 78, 250, 64));
    // Whole lines only: as many rows as the room holds, scrolled a row at a
    // time; a line too long for the width keeps its value end in view, the
    // whole line in its tooltip.
    List1->setUniformItemSizes(true);
    List1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideMiddle);
    List1->addItem(QStringLiteral("日付の印字 ---> 可能"));
    const int row = std::max(1, List1->sizeHintForRow(0));
    List1->clear();
    const int frame = 2 * List1->frameWidth();
    List1->resize(List1->width(), frame + row * std::max(1, (List1->height() - frame) / row));
    label(Frame10, QStringLiteral("Label13"), QStringLiteral("上記プラグインの特記事項："), QRect(266, 60, 242, 16));
    txtPlginComment = place(new QTextEdit(Frame10), QStringLiteral("txtPlginComment"), QRect(266, 78, 242, List1->height()));
    QPalette commentPalette = txtPlginComment->palette();
    commentPalette.setColor(QPalette::Base, fromBgr(0xC0C0C0));
    txtPlginComment->setPalette(commentPalette);
    Frame10->setEnabled(false);
    Frame10->hide();

    Frame7 = group(page, QStringLiteral("Frame7"),
                   QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"), QRect(8, 196, 517, 124));
    Option4[0] = option(Frame7, arrayName("Option4", 0),
                        QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"), QRect(8, 18, 500, 18));
    Option4[1] = option(Frame7, arrayName("Option4", 1), QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"),
                        QRect(8, 38, 500, 18));
    label(Frame7, QStringLiteral("Label14"),
          QStringLiteral("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行いません。"),
          QRect(26, 56, 482, 28), true);
    Option4[2] = option(Frame7, arrayName("Option4", 2), QStringLiteral("右記の日付に固定"), QRect(8, 92, 130, 18));
    exclusive(Frame7, {Option4[0], Option4[1], Option4[2]});
    Option4[0]->setChecked(true);
    Label10 = label(Frame7, QStringLiteral("Label10"), QString(), QRect(140, 91, 90, 20));
    Label10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label10->setAlignment(Qt::AlignCenter);
    Command7 = button(Frame7, QStringLiteral("Command7"), QStringLiteral("日付選択..."), QRect(236, 90, 84, 22));
    Frame7->setEnabled(false);
    Frame7->hide();
}
