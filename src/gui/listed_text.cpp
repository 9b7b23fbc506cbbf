#include "gui/listed_text.h"

#include <QStringDecoder>
#include <algorithm>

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

// The text as far as the UTF-8 decoder reads it at once: a sequence that the text's end cuts
// short (from a lead byte that needs more bytes than are left) is held back for more bytes
// that never come, so it shows as nothing, and a line of nothing but it is no line.
std::string_view WithoutCutSequence(std::string_view text) {
  for (size_t at = text.size() < 3 ? 0 : text.size() - 3; at < text.size(); ++at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t needs = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead >= 0xC2 && lead <= 0xF4 && at + needs > text.size()) return text.substr(0, at);
  }
  return text;
}

}  // namespace

ListedText::ListedText(std::shared_ptr<const std::string> text)
    : text_(std::move(text)), utf8_(IsUtf8(*text_)) {
  lines_ = EditorLineTexts(utf8_ ? WithoutCutSequence(*text_) : std::string_view(*text_));
  if (lines_.empty()) lines_.emplace_back();
  for (const std::string_view line : lines_) {
    longest_ = std::max(longest_, static_cast<int>(std::min<size_t>(line.size(), kWidestLine)));
  }
}

// Each line decoded on its own reads as its part of the whole text decoded at once: a text
// that is UTF-8 has no sequence cut by a line end, and a byte order mark is left out only at
// the text's start.
QString ListedText::Line(int row) const {
  const std::string_view line = lines_.at(static_cast<size_t>(row));
  if (!utf8_) return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, row == 0 ? QStringDecoder::Flag::Default
                                                     : QStringDecoder::Flag::ConvertInitialBom);
  return utf8(Bytes(line));
}

}  // namespace rodida
