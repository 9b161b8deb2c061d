#pragma once
// The control interface's preferences, kept apart from the settings file in
// remote.ini of the user's configuration folder: whether it is on, its port
// and the token a client must give. The file holds a secret, so it is written
// readable by its owner only (mode 600).
//
//   [remote]
//   enabled=false
//   port=52400
//   token=<32 hex digits>
#include <QString>
#include <cstdint>

namespace remoteprefs {

inline constexpr std::uint16_t kDefaultPort = 52400;

// remote.ini in the user's configuration folder of this program.
QString defaultFile();

struct Prefs {
    bool enabled = false;
    std::uint16_t port = kDefaultPort;
    QString token; // empty: none yet
};

// What the file says; the defaults where it says nothing usable, is missing
// or is not a regular file.
Prefs load(const QString &file);

// The file's token; when it has none, a new random one written there (the
// enabled and port kept). Empty when no token could be kept, with the reason.
QString ensureToken(const QString &file, QString *error);

// 32 hex digits from the system's random source.
QString randomToken();

} // namespace remoteprefs
