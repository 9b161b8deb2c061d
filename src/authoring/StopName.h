#pragma once
// What a stop name must be to go into a fare file: one line of text that
// Shift-JIS (code page 932) holds as it is, at most 65535 bytes. The route
// CSV and the fare table both check their names here.
#include <QString>
#include <optional>

namespace stopname {

// Why the name cannot be a stop's name, or nothing when it can. The text
// names the name and, for a character Shift-JIS cannot hold, that character,
// its code point and the usual replacement where there is one.
std::optional<QString> problem(const QString &name);

// The name as messages quote it: at most 40 characters, line breaks and
// control characters escaped.
QString quoted(const QString &name);

// The usual Shift-JIS character for one it cannot hold (a vertical-form
// bracket, a wave dash variant), or nothing.
std::optional<char32_t> usualReplacement(char32_t c);

} // namespace stopname
