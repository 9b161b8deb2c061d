// The numbering styles written onto the board's real ticket-number labels.
#include "UiFixture.h"
#include "board/TicketLabels.h"
#include "platform/Faces.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Everything about a label that a procedure could change.
struct LabelState {
    QString text, font;
    QColor textColor;
    QRect geometry;
    bool hidden;
    bool operator==(const LabelState &) const = default;
};

LabelState stateOf(const QLabel *l)
{
    return {l->text(), l->font().toString(), l->palette().color(QPalette::WindowText), l->geometry(), l->isHidden()};
}

// The board's labels lblSeiriNum_0 to _32, as the label procedures take them.
TicketLabels labelsOf(UiFixture &ui)
{
    TicketLabels labels{};
    for (int i = 0; i <= 32; ++i) labels[size_t(i)] = &ui.ticketLabel(i);
    return labels;
}

} // namespace

class TestTicketLabels : public QObject {
    Q_OBJECT

private slots:
    void stylesOnTheLabels()
    {
        UiFixture ui;
        Form1 &board = ui.board();
        const TicketLabels labels = labelsOf(ui);
        const int labelOneLeft = labels[1]->x();

        board.SeirikenNumSet(5, 1);
        QCOMPARE(labels[1]->text(), u"無 券"_s);
        QCOMPARE(labels[1]->font().pointSizeF(), 13.0);
        QCOMPARE(labels[1]->y(), 20);
        QCOMPARE(labels[2]->text(), u"０２"_s);
        QCOMPARE(labels[24]->text(), u"２４"_s);

        // Back to style 0: label 1 is a number again, in the large size.
        board.SeirikenNumSet(0, 0);
        QCOMPARE(labels[1]->text(), u"１"_s);
        QCOMPARE(labels[1]->font().pointSizeF(), 17.0);
        QCOMPARE(labels[1]->font().family(), resolveFace(kFacePGothic));
        QCOMPARE(labels[1]->y(), 18);
        QCOMPARE(labels[1]->x(), labelOneLeft);
        QCOMPARE(labels[2]->text(), u"２"_s);
        QCOMPARE(labels[24]->text(), u"２４"_s);
        QCOMPARE(labels[2]->font().pointSizeF(), 17.25); // only label 1 is restyled
        QCOMPARE(labels[2]->y(), 22);

        // Outside the list: label 1 restyled, every number left as it was.
        board.SeirikenNumSet(-1, 1);
        QCOMPARE(labels[1]->text(), u"１"_s);
        QCOMPARE(labels[1]->font().pointSizeF(), 17.0);
        QCOMPARE(labels[1]->y(), 18);
        QCOMPARE(labels[9]->text(), u"９"_s);
        board.SeirikenNumSet(12, 1);
        QCOMPARE(labels[1]->text(), QString());
        QCOMPARE(labels[1]->font().pointSizeF(), 13.0);
        QCOMPARE(labels[1]->y(), 20);
        QCOMPARE(labels[9]->text(), u"９"_s);
    }

    void sparesAreNeverTouched()
    {
        UiFixture ui;
        Form1 &board = ui.board();
        const TicketLabels labels = labelsOf(ui);
        QList<LabelState> before;
        for (int i : {0, 25, 26, 27, 28, 29, 30, 31, 32}) before << stateOf(labels[size_t(i)]);
        for (int style = -1; style <= 12; ++style) board.SeirikenNumSet(std::int16_t(style), std::int16_t(style % 2));
        setTicketLabelColor(labels, 0x123456);
        for (std::int16_t mode : {0, 1, 2, 3}) board.switchBacklight(mode, settings::Panel{});
        QList<LabelState> after;
        for (int i : {0, 25, 26, 27, 28, 29, 30, 31, 32}) after << stateOf(labels[size_t(i)]);
        QCOMPARE(after, before);
    }

    // Setting the colour again changes nothing; a label that has the colour
    // in one colour group only still takes it in all of them.
    void colourReachesEveryGroup()
    {
        UiFixture ui;
        QLabel &label = ui.ticketLabel(3);
        const TicketLabels labels = labelsOf(ui);
        const auto groups = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
        QPalette partly = label.palette();
        for (QPalette::ColorGroup g : groups) partly.setColor(g, QPalette::WindowText, Qt::black);
        partly.setColor(QPalette::Active, QPalette::WindowText, QColor(0x56, 0x34, 0x12));
        label.setPalette(partly);
        for (int i = 0; i < 2; ++i) {
            setTicketLabelColor(labels, 0x123456);
            for (QPalette::ColorGroup g : groups) QCOMPARE(label.palette().color(g, QPalette::WindowText), QColor(0x56, 0x34, 0x12));
        }
        setTicketLabelColor(labels, 0x0000FF);
        for (QPalette::ColorGroup g : groups) QCOMPARE(label.palette().color(g, QPalette::WindowText), QColor(Qt::red));
    }

    // A missing label ends the change there: the labels before it keep
    // their new captions, the ones after it their old ones.
    void missingLabelIsReported()
    {
        UiFixture ui;
        ui.board().SeirikenNumSet(0, 0);
        TicketLabels labels = labelsOf(ui);
        labels[5] = nullptr;
        QStringList titles, texts;
        setTicketLabelNumbering(labels, 3, 1, [&](const QString &title, const QString &text) {
            titles << title;
            texts << text;
        });
        QCOMPARE(titles, QStringList{u"エラー！"_s});
        QCOMPARE(texts, QStringList{u"エラーです！\r\n\r\nコード：91\r\n\r\n内容：オブジェクト変数または With ブロック変数が設定されていません。"
                                    u"\r\n\r\nモジュール：IniIO-SeirikenNumSet( )"_s});
        QCOMPARE(labels[1]->text(), u"な し"_s);
        QCOMPARE(labels[4]->text(), u"０４"_s);
        QCOMPARE(labels[6]->text(), u"６"_s);
    }

    // The real box: critical icon, its own title, CR LF shown as line breaks.
    void boxShowsTitleAndIcon()
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        showCriticalBox(u"エラー！"_s, u"エラーです！\r\n\r\nコード：91"_s);
        QCOMPARE(title, u"エラー！"_s);
        QCOMPARE(text, u"エラーです！\n\nコード：91"_s);
        QCOMPARE(icon, QMessageBox::Critical);
    }

    // In a board widened to hold the label grid, each label draws its
    // caption inside its own box of the grid, and nothing else is drawn
    // right of the board's face.
    void labelsRenderOnTheirGrid()
    {
        UiFixture ui;
        Form1 &board = ui.board();
        const TicketLabels labels = labelsOf(ui);
        board.SeirikenNumSet(3, 0);
        setTicketLabelColor(labels, 0x0000FF); // pure red
        board.clearMask();
        board.setFixedSize(1130, 240);
        const QImage shot = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };

        for (int i = 1; i <= 24; ++i) {
            const QRect box = labels[size_t(i)]->geometry();
            QVERIFY2(box.left() >= 518, "every label stands right of the board's face");
            int inside = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) inside += red(shot.pixel(x, y));
            QVERIFY2(inside > 10, qPrintable(u"label %1 draws nothing"_s.arg(i)));
        }
        QRegion labelArea;
        for (int i = 1; i <= 24; ++i) labelArea += labels[size_t(i)]->geometry();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 518; x < shot.width(); ++x)
                if (red(shot.pixel(x, y))) QVERIFY2(labelArea.contains(QPoint(x, y)), "red outside the labels");
        // The grid: rows of eight at 22, 73, 124 pixels (label 1 restyled to 20).
        QCOMPARE(labels[1]->geometry(), QRect(629, 20, 54, 21));
        QCOMPARE(labels[8]->geometry(), QRect(1069, 22, 54, 21));
        QCOMPARE(labels[9]->geometry(), QRect(629, 73, 54, 21));
        QCOMPARE(labels[24]->geometry(), QRect(1069, 124, 54, 21));
    }
};

QTEST_MAIN(TestTicketLabels)
#include "tst_ticketlabels.moc"
