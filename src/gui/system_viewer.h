// Opening a file in the viewer the desktop has for its type, without holding up the window:
// on a desktop of the freedesktop.org kind through xdg-open, whose exit status tells whether a
// viewer took the file; elsewhere through Qt's desktop services.
#pragma once

#include <QString>
#include <functional>

class QObject;

namespace rodida {

// Opens `path`; calls `failed` (later, from the event loop) when no viewer opened it. `owner`
// keeps what waits for the answer.
void OpenInSystemViewer(const QString& path, QObject* owner, std::function<void()> failed);

}  // namespace rodida
