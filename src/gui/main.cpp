// rodida: the window program. `rodida FILE` starts with FILE loaded; `rodida --version` prints
// the version.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "gui/view_main.h"

int main(int argc, char** argv) {
  // Answered before the window system is asked for, so that it works without a display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("rodida " RODIDA_VERSION);
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("rodida");
  QApplication::setApplicationDisplayName("RUDO Rodida");
  rodida::TForm1 form;
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) form.LoadFile(arguments.at(1));
  form.show();
  return app.exec();
}
