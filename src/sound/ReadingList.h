#pragma once
// A route's reading list, "<route>yomi.csv" beside its broadcast script:
// UTF-8 text, one entry a line, the written form and how to read it
// (本町,ほんまち / 行き,ゆき). The speech puts the readings into a line before
// MeCab reads it, so a place name MeCab reads wrongly is said as written
// here. Lines that are blank, start with '#' or hold no comma are skipped;
// a field may be quoted as in any CSV ("" for a quote).
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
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
// Entries beyond this many, and written forms longer than this, are left
// out, so that putting the readings into a line stays quick whatever the
// file holds.
inline constexpr int kMaxReadings = 10000;
inline constexpr int kMaxWrittenChars = 64;

// The reading list file of route in the broadcast folder (ending in a
// separator or empty): folder + route + "yomi.csv".
QString readingListFile(const QString &folder, const QString &route);

std::vector<Reading> parseReadingList(QByteArrayView bytes);
QByteArray formatReadingList(const std::vector<Reading> &readings);

// The readings ready to be put into lines: at each place of a line the
// longest written form that begins there is replaced by its reading (the
// first entry of the list where it is written twice); a replaced part is not
// looked at again. A line costs its length times the number of different
// lengths of written forms.
class ReadingList {
public:
    ReadingList() = default;
    explicit ReadingList(const std::vector<Reading> &readings);
    bool empty() const { return byWritten_.isEmpty(); }
    QString apply(const QString &text) const;

private:
    QHash<QString, QString> byWritten_;
    std::vector<qsizetype> lengths_; // of the written forms, longest first
};

// The same for a list used once.
QString applyReadings(const QString &text, const std::vector<Reading> &readings);

} // namespace sound
