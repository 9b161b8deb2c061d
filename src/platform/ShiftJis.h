#pragma once
// Conversion between Unicode and the Japanese ANSI code page (code page 932,
// Microsoft's Shift-JIS table: ～ is 0x8160, － is 0x817C, ① is 0x8740).
// Every text in our files and every text measured in bytes goes through here.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace sjis {

// Bytes that are not valid code page 932 each decode to U+FFFD, so a damaged
// name still shows something and never stops a load.
QString decode(QByteArrayView bytes);

// Characters that code page 932 cannot hold are written as '?'.
QByteArray encode(const QString &text);

// True for the first byte of a double-byte character (0x81 to 0x9F and 0xE0
// to 0xFC): in text that encode() wrote, such a byte and the next are one
// character.
constexpr bool isLeadByte(char byte)
{
    const unsigned char b = static_cast<unsigned char>(byte);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True when every byte sequence is valid code page 932.
bool isValid(QByteArrayView bytes);

// Makes the decoding table ahead, from any thread: the first decode would
// otherwise open the converter and fill the table itself.
void prepare();

} // namespace sjis
