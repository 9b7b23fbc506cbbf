/*
 * Signals once when the loaded file changes on disk. Loaded stores the path and watches both the
 * file and its folder; their events start one single-shot timer, which further events restart, and
 * its timeout renews the watches and emits changedOnDisk. Loaded also keeps the recent list in the
 * settings, newest first and without duplicates.
 */
#include "gui/file_at_hand.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSettings>
#include <QTimer>

namespace rodida {

namespace {

constexpr const char* kRecentKey = "files/recent";
// An editor's save is a burst of changes; the file is read once it has settled.
constexpr int kSettleMs = 150;

}  // namespace

FileAtHand::FileAtHand(QSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
  watcher_ = new QFileSystemWatcher(this);
  settle_ = new QTimer(this);
  settle_->setSingleShot(true);
  settle_->setInterval(kSettleMs);
  connect(watcher_, &QFileSystemWatcher::fileChanged, settle_, qOverload<>(&QTimer::start));
  // A file replaced by rename shows as a change of its folder.
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
    if (!watcher_->files().contains(path_) && QFileInfo::exists(path_)) settle_->start();
  });
  connect(settle_, &QTimer::timeout, this, [this] {
    // A file replaced by rename drops out of the watcher, so the watches are renewed before the
    // receivers are told.
    Watch();
    emit changedOnDisk();
  });
}

void FileAtHand::Loaded(const QString& path) {
  const bool same = path == path_;
  path_ = path;
  Watch();
  if (same && !Recent().isEmpty() && Recent().front() == path) return;
  QStringList recent = Recent();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kMostRecent) recent.removeLast();
  settings_.setValue(kRecentKey, recent);
}

QStringList FileAtHand::Recent() const {
  return settings_.value(kRecentKey).toStringList();
}

void FileAtHand::Watch() {
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  if (path_.isEmpty()) return;
  // A missing file can't be watched, but its folder can, and reports when the file comes back.
  if (QFileInfo::exists(path_)) watcher_->addPath(path_);
  watcher_->addPath(QFileInfo(path_).absolutePath());
}

}  // namespace rodida
