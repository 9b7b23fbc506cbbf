/*
 * Loads a file's bytes unchanged and, separately, decodes text and splits it into lines.
 */
#include "gui/program_text.h"

#include <QStringDecoder>
#include <fstream>
#include <iterator>

namespace rodida {

QStringList EditorLines(std::string_view text) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString all = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (utf8.hasError()) {
    all = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  }
  // CR LF must go first: replacing lone CRs before it would turn each CR LF into two line ends.
  all.replace("\r\n", "\n");
  all.replace('\r', '\n');
  QStringList lines = all.split('\n');
  // "a\n" splits into "a" and "", yet is one line; empty text keeps its single empty line.
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

std::string ReadFileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace rodida
