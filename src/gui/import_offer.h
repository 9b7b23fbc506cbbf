// The offer to import a program of the common G-code dialect (LinuxCNC, grbl, CAM output), or
// one of this dialect with LF line ends or in lower case, shown above the listing when a loaded
// file does not run as it is written: one click imports it,
// and the choice is remembered for that file, so that opening or reloading it imports it again
// until the user loads it as written. A cutter radius that the program gives itself is offered
// for the radius field.
#pragma once

#include <QFrame>
#include <QString>
#include <optional>

#include "import/imported_program.h"

class QLabel;
class QPushButton;
class QSettings;

namespace rodida {

class ImportOffer : public QFrame {
  Q_OBJECT

 public:
  ImportOffer(QSettings& settings, QWidget* parent);

  // Whether the user chose to import the file at `path` (kept in the settings).
  bool Remembered(const QString& path) const;
  void Remember(const QString& path, bool import);

  // The file at `path` is loaded as written, and does not run so (`dialect`): offer the import.
  void Offer(const QString& path, const DialectGuess& dialect);
  // The file was imported; offers to load it as written, and the program's own radius.
  void Imported(const QString& path, const ImportedProgram& program);
  // Nothing to offer.
  void Clear();

 signals:
  void importRequested(const QString& path);
  void asWrittenRequested(const QString& path);
  void radiusOffered(int fieldValue);

 private:
  QSettings& settings_;
  QString path_;
  std::optional<CutterRadiusOffer> radius_;
  QLabel* text_;
  QPushButton* import_;
  QPushButton* asWritten_;
  QPushButton* useRadius_;
};

}  // namespace rodida
