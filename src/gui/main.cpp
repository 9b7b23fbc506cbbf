// rodida: the window program. `rodida FILE` starts with FILE loaded; `rodida --version` prints
// the version.
#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/signal_cleanup.h"
#include "gui/main_window.h"
#include "gui/window_language.h"

int main(int argc, char** argv) {
  // Answered before the window system is asked for, so that it works without a display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("rodida " RODIDA_VERSION);
    return 0;
  }
  QApplication app(argc, argv);
  rodida::CleanUpOnSignals();
  QApplication::setApplicationName("rodida");
  QApplication::setOrganizationName("rodida");
  QApplication::setApplicationDisplayName("RUDO Rodida");
  QSettings settings;
  rodida::InstallTranslations(app, rodida::ChosenLanguage(settings));
  rodida::MainWindow window(settings);
  // The name as the system spells it (QApplication has taken its own options out of argv), so
  // that a name that is not UTF-8 loads as rodida-sim loads it.
  if (argc > 1) window.Open(std::string(argv[1]));
  window.show();
  return app.exec();
}
