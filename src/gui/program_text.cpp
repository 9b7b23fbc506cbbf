#include "gui/program_text.h"

#include <QStringDecoder>
#include <algorithm>
#include <fstream>
#include <iterator>

namespace rodida {

namespace {

constexpr char kEndOfText = 26;

// Editor lines counted in text[from, to): CR LF, LF and CR each end one.
int32_t LineEndsIn(std::string_view text, size_t from, size_t to) {
  int32_t ends = 0;
  for (size_t i = from; i < to; ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++ends;
    }
  }
  return ends;
}

}  // namespace

std::vector<int32_t> EditorLinesOfProgram(std::string_view text) {
  text = text.substr(0, std::min(text.find(kEndOfText), text.size()));
  std::vector<int32_t> lines;
  int32_t editorLine = 1;
  size_t counted = 0;  // editor line ends are counted up to here
  size_t start = 0;
  while (start <= text.size()) {
    size_t cr = text.find('\r', start);
    if (cr == std::string_view::npos) cr = text.size();
    const std::string_view line = text.substr(start, cr - start);
    if (!line.substr(0, line.find(';')).empty()) {
      editorLine += LineEndsIn(text, counted, start);
      counted = start;
      lines.push_back(editorLine);
    }
    if (cr == text.size()) break;
    start = cr + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

QStringList EditorLines(std::string_view text) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString all = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (utf8.hasError()) {
    all = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  }
  all.replace("\r\n", "\n");
  all.replace('\r', '\n');
  QStringList lines = all.split('\n');
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

bool ReadProgramText(const std::string& path, ProgramText& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return false;
  out.editorLines = EditorLines(text);
  out.editorLineOf = EditorLinesOfProgram(text);
  return true;
}

}  // namespace rodida
