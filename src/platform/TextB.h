#pragma once
// Byte-wise text functions over the Shift-JIS form of a text, as the stop-name
// layout counts cells: 2 bytes per full-width character, 1 per half-width one.
#include <QString>

// Length of text in Shift-JIS bytes.
int LenB_ASCII(const QString &text);

// The bytes of text's Shift-JIS form from the 1-based byte position start, at
// most length bytes, decoded back to a text; empty past the end. A piece that
// cuts a double-byte character decodes a lone lead byte to U+FFFD and a lone
// trail byte as the single-byte character it also is, as a byte-wise cut does.
QString MidB_ASCII(const QString &text, int start, int length);
