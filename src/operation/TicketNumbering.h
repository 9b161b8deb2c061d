#pragma once
// What a numbering style writes on the board's ticket-number labels: the
// captions of labels 1 to 24 that change, and the restyle of label 1, which
// in most styles names the passengers who boarded without a ticket.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

struct TicketLabelOneStyle {
    QString face;                   // the face name as the board designs it
    double pointSize = 0;
    int top = 0;                    // in board pixels
    std::optional<QString> caption; // set together with the face and size; none: left as it is
};

struct TicketLabelNumbering {
    TicketLabelOneStyle labelOne;
    // Captions written after label 1's restyle, label by label from 1 to 24
    // (the index is the label); none leaves that label's caption as it is.
    std::array<std::optional<QString>, 25> captions;
};

// `SeirikenNumSet`'s rule for a numbering style (0 to 11; any other value
// writes no numbers) and the two-digit switch (non-zero: 7 is written ０７).
TicketLabelNumbering ticketLabelNumbering(std::int16_t style, std::int16_t twoDigit);

// n in full-width digits, at least two of them when twoDigit is set.
QString fullWidthTicketNumber(int n, bool twoDigit);

// The text of the box that reports a failure while the labels change.
inline const QString kTicketLabelErrorTitle = QStringLiteral("エラー！");
QString ticketLabelErrorText(int number, const QString &description);
