#pragma once
// The broadcast script of a route: "<route>tp.csv", Shift-JIS text, one
// announcement per line as three comma-separated fields: the words to speak,
// the step flag (1: the fare display steps along) and the sound flag (1, 2
// or 3: which chime comes first).
//
// Reading rules:
// - Lines end in CR LF, LF or CR. Blank lines (nothing but spaces and tabs)
//   are skipped, so line k of the table is the k-th line that says something.
// - A field in double quotes runs to the next double quote and keeps its
//   spaces and commas; a doubled quote inside stands for one quote; anything
//   between the closing quote and the next comma is ignored. A field without
//   quotes loses its surrounding spaces and tabs.
// - A flag is its whole number when the field holds one in -32768..32767;
//   anything else (a word, a decimal, a number out of range, an empty field)
//   reads as 0, so the line is spoken with no chime and no step.
// - A line with a quote left open, or with other than three fields, makes
//   the script unreadable, as does a script with no line at all.
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tape {

struct TapeLine {
    QString text;
    std::int16_t stepFlag = 0;
    std::int16_t soundFlag = 0;
    friend bool operator==(const TapeLine &, const TapeLine &) = default;
};

// A script larger than this is not read.
inline constexpr qint64 kMaxScriptBytes = 64 * 1024 * 1024;

// The lines of a script; nullopt when it is unreadable.
std::optional<std::vector<TapeLine>> parseTapeScript(QByteArrayView bytes);

// The value of a flag field as described above.
std::int16_t readFlag(QByteArrayView field);

// The script file of route in folder (which ends in a separator or is empty
// for the current folder): folder + route + "tp.csv", or else the file of
// that folder whose name differs from it only in case ("Tp.csv", "TP.CSV").
QString findTapeScript(const QString &folder, const QString &route);

} // namespace tape
