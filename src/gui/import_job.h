// An import beside the event loop: the translation, and rs274 where the program is flattened,
// run on a thread of their own while the window stays responsive. The window hears how far it
// has come and may cancel it; an import still running when the job goes is cancelled and
// waited for, so that rs274 never outlives the window.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <string>

#include "import/imported_program.h"

namespace rodida {

class ImportJob : public QObject {
  Q_OBJECT

 public:
  explicit ImportJob(QObject* parent = nullptr);
  ~ImportJob() override;

  // Imports the program file `file` (shown as `path`); false while another import runs.
  bool Start(const QString& path, const std::string& file);
  bool Running() const { return thread_ != nullptr; }
  // rs274 is stopped within a tenth of a second; `finished` follows with an error finding.
  void Cancel() { cancelled_ = true; }
  // Whether the last import was cancelled (by Cancel, not by a failure of its own).
  bool Cancelled() const { return cancelled_; }
  // The finished import, taken once.
  ImportedProgram Take() { return std::move(result_); }
  const QString& Path() const { return path_; }

 signals:
  // rs274's canonical calls translated so far, now and then while it runs.
  void progressed(long calls);
  // The import has ended (Take() gives it), on the window's thread.
  void finished();

 private:
  void Ended();

  QThread* thread_ = nullptr;
  QTimer* ticker_;
  QString path_;
  ImportedProgram result_;
  std::atomic<bool> cancelled_ = false;
  std::atomic<long> calls_ = 0;
};

}  // namespace rodida
