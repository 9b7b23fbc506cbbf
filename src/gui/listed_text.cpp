#include "gui/listed_text.h"

#include <QStringDecoder>

#include "reader/editor_lines.h"

namespace rodida {

namespace {

QByteArrayView Bytes(std::string_view text) {
  return QByteArrayView(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsUtf8(std::string_view text) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  [[maybe_unused]] const QString decoded = utf8(Bytes(text));
  return !utf8.hasError();
}

}  // namespace

ListedText::ListedText(std::shared_ptr<const std::string> text)
    : text_(std::move(text)), lines_(EditorLineTexts(*text_)), utf8_(IsUtf8(*text_)) {
  if (lines_.empty()) lines_.emplace_back();
}

// Each line decoded on its own reads as its part of the whole text decoded at once: a text
// that is UTF-8 has no sequence cut by a line end, and a byte order mark counts as one only at
// the text's start.
QString ListedText::Line(int row) const {
  const std::string_view line = lines_.at(static_cast<size_t>(row));
  if (!utf8_) return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, row == 0 ? QStringDecoder::Flag::Default
                                                     : QStringDecoder::Flag::ConvertInitialBom);
  return utf8(Bytes(line));
}

}  // namespace rodida
