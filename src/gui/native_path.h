// A file's name as the system spells it. Qt turns names into text as UTF-8, and a name that is
// not UTF-8 (a Latin-1 "TEIL-Ä.CNC" from an old machine) does not come back from that text: the
// file dialog, a dropped file and the recent list then hold a name no file has. Such a name is
// found again among its folder's entries by the text they show as.
#pragma once

#include <QString>
#include <string>

namespace rodida {

// The bytes of the file that `path` names or shows as; the plain encoding when there is none.
std::string NativePath(const QString& path);

}  // namespace rodida
