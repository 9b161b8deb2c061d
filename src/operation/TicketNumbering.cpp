#include "operation/TicketNumbering.h"

namespace {

const QString kLabelOneFace = QStringLiteral("ＭＳ Ｐゴシック");

// Label 1's caption in the styles that reserve it for passengers without a
// ticket. The gap in "な し" and "無 券" is one ASCII blank.
QString labelOneCaption(std::int16_t style)
{
    switch (style) {
    case 2:
    case 3:
        return QStringLiteral("な し");
    case 4:
    case 5:
        return QStringLiteral("無 券");
    case 6:
    case 7:
        return QStringLiteral("券なし");
    case 8:
    case 9:
        return QStringLiteral("券無し");
    default:
        return QString();
    }
}

} // namespace

QString fullWidthTicketNumber(int n, bool twoDigit)
{
    QString digits = QString::number(n);
    if (twoDigit && digits.size() < 2) digits.prepend(QLatin1Char('0'));
    QString wide;
    wide.reserve(digits.size());
    for (QChar ch : digits) wide.append(QChar(char16_t(u'０' + (ch.unicode() - u'0'))));
    return wide;
}

TicketLabelNumbering ticketLabelNumbering(std::int16_t style, std::int16_t twoDigit)
{
    TicketLabelNumbering plan;
    plan.labelOne.face = kLabelOneFace;
    if (style < 2) {
        plan.labelOne.pointSize = 17;
        plan.labelOne.top = 18;
    } else {
        plan.labelOne.caption = labelOneCaption(style);
        plan.labelOne.pointSize = 13;
        plan.labelOne.top = 20;
    }

    // Which labels get numbers, and how far each number lies below its label.
    int firstLabel = 0, offset = 0;
    if (style == 0) {
        firstLabel = 1;
    } else if (style == 1) {
        firstLabel = 1;
        offset = 1;
    } else if (style >= 2 && style <= 11) {
        firstLabel = 2;
        offset = style % 2 == 0 ? 1 : 0;
    } else {
        return plan; // no numbers
    }
    for (int label = firstLabel; label <= 24; ++label)
        plan.captions[size_t(label)] = fullWidthTicketNumber(label - offset, twoDigit != 0);
    return plan;
}

QString ticketLabelErrorText(int number, const QString &description)
{
    const QString paragraph = QStringLiteral("\r\n\r\n");
    return QStringLiteral("エラーです！") + paragraph + QStringLiteral("コード：") + QString::number(number) + paragraph +
           QStringLiteral("内容：") + description + paragraph + QStringLiteral("モジュール：IniIO-SeirikenNumSet( )");
}
