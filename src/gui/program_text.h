// A part program as the program view lists it: the file's lines as a text editor counts them
// (a line ends at CR LF, LF or CR), so that the numbers are those the findings and an editor
// use.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace rodida {

// The text's editor lines, decoded as UTF-8 where the text is UTF-8, else as Latin-1.
QStringList EditorLines(std::string_view text);
// The whole text of the file at `path`; empty when it cannot be read.
std::string ReadFileText(const std::string& path);

}  // namespace rodida
