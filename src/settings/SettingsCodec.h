#pragma once
// The settings file's record, byte for byte: the 73 fields of blocks 1 to 11
// back to back in file order, little-endian, no padding, no header.
//
//   int16  check boxes 0/1, option buttons -1 (selected) / 0, list positions
//          (-1: none), the per-digit rules
//   int32  colours 0x00BBGGRR, slider values, window positions in twips
//   text   a 16-bit byte count, then that many Shift-JIS bytes
//
// With every text empty the record is kEmptyRecordSize bytes long. Block 10
// is the count of the per-digit entries; it is written as 24 and ignored when
// read (24 entries are always read).
//
// Decoding never fails: a record that ends early reads zeros for the numbers
// and empty texts beyond its end (a text cut by the end reads as empty too),
// and bytes after the record are ignored.
#include "settings/Settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace settings {

inline constexpr int kTextFieldCount = 17;
inline constexpr qsizetype kEmptyRecordSize = 394;
// The longest record: every text at its 65535-byte limit. Nothing past it
// is read.
inline constexpr qsizetype kMaxRecordSize = kEmptyRecordSize + kTextFieldCount * qsizetype(0xFFFF);
inline constexpr std::int16_t kDigitEntryCount = 24;

// The check-box states as stored. The model keeps a box as on/off; a box
// takes 0 (clear), 1 (checked) and 2 (grayed) and refuses anything else, so
// the restore needs the number that was in the file. Named after the model
// fields they fill; the comment gives the field number.
struct StoredCheckBoxes {
    std::int16_t ticketLabelsShown = 0;       // 3
    std::int16_t ticketNumberLeadingZero = 0; // 8
    std::int16_t showSection = 0;             // 26
    std::int16_t sectionFromZero = 0;         // 28
    std::int16_t showTicketNumber = 0;        // 29
    std::int16_t showRouteNumber = 0;         // 31
    std::int16_t showColumn = 0;              // 33
    std::int16_t stopNameBold = 0;            // 39
    std::int16_t previewEnabled = 0;          // 59
    std::int16_t lateNightFare = 0;           // 68
    std::int16_t previewOpen = 0;             // 69

    bool operator==(const StoredCheckBoxes &) const = default;
};

// A decoded record: the settings it holds, and the raw check-box states.
struct StoredSettings {
    Settings settings;
    StoredCheckBoxes checkBoxes;
};

// The record of these settings. An option group writes -1 for its chosen
// button and 0 for the others (kNoChoice: all 0); a check box writes 1 or 0,
// or 2 while it is grayed (Settings::grayed).
// A text longer than 65535 bytes keeps its first whole characters that fit.
QByteArray encodeSettings(const Settings &settings);

// The settings a record holds. Option groups are read button by button in
// file order, as the dialog restores them: a non-zero state selects its
// button and clears its mates, 0 clears it, so the last selected button wins
// and a group of zeros has no choice. A check box reads as what its state
// counts as, and state 2 marks it grayed (Settings::grayed).
StoredSettings decodeSettings(QByteArrayView record);

} // namespace settings
