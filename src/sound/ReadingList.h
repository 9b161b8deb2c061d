#pragma once
// A route's reading list, "<route>yomi.csv" beside its broadcast script:
// UTF-8 text, one entry a line, the written form and how to read it
// (本町,ほんまち / 行き,ゆき). The speech puts the readings into a line before
// MeCab reads it, so a place name MeCab reads wrongly is said as written
// here. Lines that are blank, start with '#' or hold no comma are skipped;
// a field may be quoted as in any CSV ("" for a quote).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace sound {

struct Reading {
    QString written;
    QString reading;
    bool operator==(const Reading &) const = default;
};

// A reading list larger than this is not read: real ones are a few kilobytes.
inline constexpr qint64 kMaxReadingListBytes = 1024 * 1024;

// The reading list file of route in the broadcast folder (ending in a
// separator or empty): folder + route + "yomi.csv".
QString readingListFile(const QString &folder, const QString &route);

std::vector<Reading> parseReadingList(QByteArrayView bytes);
QByteArray formatReadingList(const std::vector<Reading> &readings);

// text with every written form replaced by its reading, the longest written
// form first where two begin at the same place; a replaced part is not
// looked at again.
QString applyReadings(const QString &text, const std::vector<Reading> &readings);

} // namespace sound
