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
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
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

// A script larger than this is not read (as one that cannot be read): real
// scripts are a few kilobytes.
inline constexpr qint64 kMaxScriptBytes = 1024 * 1024;

// The lines of a script, kept small: the words of every line as Shift-JIS
// bytes back to back and eight bytes a line besides, so the table takes at
// most about three times the script's size (a script of nothing but ",,"
// lines) and usually little more than the size itself. A line's words are
// decoded when the line is asked for.
class TapeLines {
public:
    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    void clear();
    TapeLine operator[](std::size_t i) const;
    TapeLine front() const { return (*this)[0]; }

    class const_iterator {
    public:
        const_iterator(const TapeLines *table, std::size_t at) : table_(table), at_(at) {}
        TapeLine operator*() const { return (*table_)[at_]; }
        const_iterator &operator++() { return ++at_, *this; }
        bool operator==(const const_iterator &) const = default;

    private:
        const TapeLines *table_;
        std::size_t at_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    // The memory the table holds, in bytes.
    qsizetype bytesHeld() const;

private:
    friend std::optional<TapeLines> parseTapeScript(QByteArrayView bytes);
    struct Line {
        std::uint32_t textEnd; // the line's words end here in words_ (they start where the last line's end)
        std::int16_t stepFlag;
        std::int16_t soundFlag;
    };
    QByteArray words_;
    std::vector<Line> lines_;
};

// The lines of a script; nullopt when it is unreadable.
std::optional<TapeLines> parseTapeScript(QByteArrayView bytes);

// The value of a flag field as described above.
std::int16_t readFlag(QByteArrayView field);

// The script file of route in folder (which ends in a separator or is empty
// for the current folder): folder + route + "tp.csv", or else the file of
// that folder whose name differs from it only in case ("Tp.csv", "TP.CSV").
QString findTapeScript(const QString &folder, const QString &route);

} // namespace tape
