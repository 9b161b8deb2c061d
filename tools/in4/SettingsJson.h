#pragma once
// The settings model as JSON, one key per model field (groups as objects,
// colours as "0x00BBGGRR" texts), for looking into and writing settings
// files by hand.
#include "settings/Settings.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace settings {

QJsonObject toJson(const Settings &settings);

// The settings a JSON object describes; a key that is not there keeps its
// default. On a key of the wrong type or out of range: nothing, and error
// names the key.
std::optional<Settings> fromJson(const QJsonObject &object, QString &error);

} // namespace settings
