/*
 * Finds the bytes for a path by trying its plain encoding first, then searching its folder for an
 * entry whose decoded name matches.
 */
#include "gui/native_path.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace rodida {

std::string NativePath(const QString& path) {
  namespace fs = std::filesystem;
  const std::string plain = QFile::encodeName(path).toStdString();
  std::error_code ec;
  // The link itself is tested, not its target, so a dangling link still counts as found.
  if (fs::exists(fs::symlink_status(plain, ec)) || path.isEmpty()) return plain;
  const QFileInfo info(path);
  const std::string folder = QFile::encodeName(info.absolutePath()).toStdString();
  for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    if (QFile::decodeName(QByteArray::fromStdString(name)) == info.fileName()) {
      return entry->path().string();
    }
  }
  return plain;
}

}  // namespace rodida
