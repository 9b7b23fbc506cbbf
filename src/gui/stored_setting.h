// Reading the window's stored settings: a value that is not what was stored there (an edited
// or damaged settings file) takes the default, never a guess.
#pragma once

#include <QSettings>
#include <QString>

namespace rodida {

// The switch stored under `key`: a bool, or the texts "true"/"false" and "1"/"0" that a settings
// file holds; anything else (missing, "@Variant(garbage", "maybe") is `fallback`.
bool StoredSwitch(const QSettings& settings, const QString& key, bool fallback);

// The choice stored under `key` when it is one of `choices` (a settings file holds it as text),
// else `fallback`.
QString StoredChoice(const QSettings& settings, const QString& key, const QStringList& choices,
                     const QString& fallback);

}  // namespace rodida
