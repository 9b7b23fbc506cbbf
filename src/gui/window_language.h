// The window's language: English, in which every text is written, or German from the
// translations built into the program (translations/rodida_de.ts). The setting
// "view/language" chooses "en" or "de", or "system": the user's environment decides, by the
// same rule as rodida-sim (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). The form's own texts (DRAW,
// FräserRadius, "keine") are the same in both. The findings follow the same choice through
// their own catalogue (check/message_language.h).
#pragma once

#include <QString>
#include <functional>

#include "check/message_language.h"

class QCoreApplication;
class QMenu;
class QSettings;
class QWidget;

namespace rodida {

inline constexpr const char* kLanguageKey = "view/language";

// The language the settings and the environment choose.
MessageLanguage ChosenLanguage(const QSettings& settings);

// Installs the translations of `language` into the application (the program's own and Qt's
// for its standard dialogs), replacing those installed before.
void InstallTranslations(QCoreApplication& app, MessageLanguage language);

// The language installed last (English before any).
MessageLanguage WindowLanguage();

// The View menu's "Language" choice: System, English, Deutsch; a change is stored and applies
// at the next start, which `told` is given to say.
QMenu* CreateLanguageMenu(QSettings& settings, QWidget* parent,
                          const std::function<void(const QString&)>& told);

}  // namespace rodida
