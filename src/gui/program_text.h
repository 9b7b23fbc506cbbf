// A part program as the program view shows it: the file's lines as a text editor counts them
// (a line ends at CR LF, LF or CR), and for every program line (as loading reads the file: lines
// end at CR, comments cut, empty lines dropped) the editor line it starts at.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rodida {

struct ProgramText {
  QStringList editorLines;
  // Per program line, its editor line counted from 1.
  std::vector<int32_t> editorLineOf;
};

// The editor line, from 1, where each program line of `text` starts.
std::vector<int32_t> EditorLinesOfProgram(std::string_view text);
// The text's editor lines, decoded as UTF-8 where the text is UTF-8, else as Latin-1.
QStringList EditorLines(std::string_view text);
// Reads the file; false when it cannot be read.
bool ReadProgramText(const std::string& path, ProgramText& out);

}  // namespace rodida
