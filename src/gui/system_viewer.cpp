#include "gui/system_viewer.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace rodida {

void OpenInSystemViewer(const QString& path, QObject* owner, std::function<void()> failed) {
  const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
  if (xdgOpen.isEmpty()) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) QTimer::singleShot(0, owner, failed);
    return;
  }
  // xdg-open ends once the viewer has the file (or runs as long as a viewer it starts itself);
  // it fails where no viewer is registered for the file's type.
  auto* process = new QProcess(owner);
  QObject::connect(process, &QProcess::errorOccurred, owner,
                   [process, failed](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     process->deleteLater();
                     failed();
                   });
  QObject::connect(process, &QProcess::finished, owner,
                   [process, failed](int code, QProcess::ExitStatus status) {
                     process->deleteLater();
                     // Killed (the window closing) is no answer about the viewer.
                     if (status == QProcess::NormalExit && code != 0) failed();
                   });
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start(xdgOpen, {path});
}

}  // namespace rodida
