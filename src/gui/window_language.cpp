/*
 * Finds the language to use from the stored setting or the environment, installs the matching
 * translators, and builds the menu that changes the setting. The menu only stores a choice;
 * ChosenLanguage reads it and InstallTranslations acts on it. The language installed and its two
 * translators are kept in variables shared by the whole process.
 */
#include "gui/window_language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

#include "gui/stored_setting.h"

namespace rodida {

namespace {

MessageLanguage installed = MessageLanguage::kEnglish;
QTranslator* ownTranslator = nullptr;
QTranslator* qtTranslator = nullptr;

// Takes the pointer by reference to clear it, so that a second call does nothing.
void Remove(QCoreApplication& app, QTranslator*& translator) {
  if (translator == nullptr) return;
  app.removeTranslator(translator);
  delete translator;
  translator = nullptr;
}

// A translator for `name` found in `folder`, installed; nothing where there is none.
QTranslator* Installed(QCoreApplication& app, const QString& name, const QString& folder) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(name, folder)) {
    delete translator;
    return nullptr;
  }
  app.installTranslator(translator);
  return translator;
}

}  // namespace

MessageLanguage ChosenLanguage(const QSettings& settings) {
  const QString choice = StoredChoice(settings, kLanguageKey, {"system", "en", "de"}, "system");
  if (choice == "en") return MessageLanguage::kEnglish;
  if (choice == "de") return MessageLanguage::kGerman;
  // Reached for "system", and for whatever else is neither "en" nor "de".
  return LanguageOfEnvironment();
}

void InstallTranslations(QCoreApplication& app, MessageLanguage language) {
  Remove(app, ownTranslator);
  Remove(app, qtTranslator);
  // Recorded even if a translation file then fails to load.
  installed = language;
  // English needs no translator, since the texts in the source are English; removing the old ones
  // is enough.
  if (language != MessageLanguage::kGerman) return;
  ownTranslator = Installed(app, "rodida_de", ":/translations");
  // Qt's own texts (the file dialog's buttons), where the system has them.
  qtTranslator = Installed(app, "qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

MessageLanguage WindowLanguage() {
  // The language in use, which differs from the setting between a choice in the menu and the next
  // start.
  return installed;
}

QMenu* CreateLanguageMenu(QSettings& settings, QWidget* parent,
                          const std::function<void(const QString&)>& told) {
  auto* menu = new QMenu(QCoreApplication::translate("Language", "&Language"), parent);
  menu->setObjectName("LanguageMenu");
  auto* group = new QActionGroup(menu);
  const QString stored = StoredChoice(settings, kLanguageKey, {"system", "en", "de"}, "system");
  const std::pair<const char*, QString> choices[] = {
      {"system", QCoreApplication::translate("Language", "As the &system says")},
      // Each language by its own name, so that it is found whatever language is shown.
      {"en", QStringLiteral("&English")},
      {"de", QStringLiteral("&Deutsch")}};
  for (const auto& [key, text] : choices) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString("Language_") + key);
    action->setCheckable(true);
    action->setChecked(stored == key);
    group->addAction(action);
    // The settings are held by reference and must outlive the menu. The key points to a string
    // literal and so outlasts the local table, and `told` is copied. Setting the check mark above
    // emits no triggered, so building the menu stores nothing.
    QObject::connect(action, &QAction::triggered, menu, [&settings, key, told] {
      settings.setValue(kLanguageKey, QString(key));
      told(QCoreApplication::translate("Language",
                                       "The language changes when Rodida is started again."));
    });
  }
  return menu;
}

}  // namespace rodida
