/*
 * Reads settings by checking the type and text of the stored value, and returns the caller's
 * fallback when neither fits.
 */
#include "gui/stored_setting.h"

#include <QVariant>

namespace rodida {

bool StoredSwitch(const QSettings& settings, const QString& key, bool fallback) {
  const QVariant value = settings.value(key);
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const QString text = value.toString().trimmed().toLower();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return fallback;
}

QString StoredChoice(const QSettings& settings, const QString& key, const QStringList& choices,
                     const QString& fallback) {
  const QVariant value = settings.value(key);
  // A missing key gives an invalid value, which ends here too. The match below is exact, including
  // upper and lower case.
  if (value.typeId() != QMetaType::QString) return fallback;
  const QString text = value.toString();
  return choices.contains(text) ? text : fallback;
}

}  // namespace rodida
