// rodida: the window program. `rodida FILE` starts with FILE loaded.
#include <QApplication>
#include <QStringList>

#include "gui/view_main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("rodida");
  QApplication::setApplicationDisplayName("RUDO Rodida");
  rodida::TForm1 form;
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) form.LoadFile(arguments.at(1));
  form.show();
  return app.exec();
}
