// The file the window works on: watched on disk (an editor that saves by writing a new file
// and renaming it replaces the watched one, so the watch is renewed at every change), and the
// list of recently opened files, kept in the settings.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QFileSystemWatcher;
class QSettings;
class QTimer;

namespace rodida {

class FileAtHand : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMostRecent = 8;

  FileAtHand(QSettings& settings, QObject* parent);
  // The file now loaded: watched, and first in the recent list.
  void Loaded(const QString& path);
  QString Path() const { return path_; }
  QStringList Recent() const;

 signals:
  // The loaded file was changed, replaced or removed on disk (once for a burst of changes).
  void changedOnDisk();

 private:
  void Watch();

  QSettings& settings_;
  QFileSystemWatcher* watcher_;
  QTimer* settle_;
  QString path_;
};

}  // namespace rodida
