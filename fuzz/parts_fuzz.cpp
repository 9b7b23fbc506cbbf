// libFuzzer target: the parts a whole DRAW does not reach, each on its own.
//
// Input layout: byte 0 chooses the part (bit 0) and the compensation side (the rest, mod 3).
// - Text (bit 0 clear): the bytes up to the first newline are the radius text, the rest a
//   program's text. It is loaded (the loader's rules on text in memory), checked (the check
//   walks it as a DRAW does) and imported by the import's own translator (the own-dialect
//   import or the direct translation; no child process).
// - Picture (bit 0 set): two bytes give the picture's size (up to 128 by 128), then each
//   operation takes one byte and its operands: move, line, pen width, pen colour, rectangle,
//   resize. The raster canvas paints them and the PNG writer encodes the picture.
//
// Slow units are bounded so that the rate holds: a program of up to 3072 bytes whose numbers
// have at most three whole digits (a longer one is loaded only), checked with a radius text of
// at most three whole digits too, so that no move, arc or corner arc is longer than a few
// hundred thousand steps. A unit that still takes longer than 15 ms is run but not kept in the
// corpus, so that the fuzzer does not breed from it.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "check/program_check.h"
#include "import/dialect_guess.h"
#include "import/direct_import.h"
#include "import/own_dialect_import.h"
#include "raster/png_encoder.h"
#include "raster/raster_canvas.h"
#include "reader/program_loader.h"
#include "unit_rejection.h"

namespace {

using namespace rodida;

constexpr size_t kLongestProgram = 3072;
constexpr int kMostWholeDigits = 3;
constexpr int kLargestPicture = 128;
constexpr int kMostOperations = 256;
constexpr std::chrono::milliseconds kSlowestKept{15};

// Whether no number of `text` has more than `most` digits before its point.
bool WholeDigitsAtMost(std::string_view text, int most) {
  int run = 0;
  bool fraction = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (!fraction && ++run > most) return false;
      continue;
    }
    fraction = c == '.';
    run = 0;
  }
  return true;
}

void TextParts(std::string_view input, CompensationSide side) {
  const size_t newline = input.find('\n');
  const std::string radius(newline == std::string_view::npos ? "50" : input.substr(0, newline));
  const std::string_view text =
      newline == std::string_view::npos ? input : input.substr(newline + 1);
  LoadedProgram program = SplitProgram(text);
  if (text.size() > kLongestProgram || !WholeDigitsAtMost(text, kMostWholeDigits)) return;
  // A radius of more whole digits makes corner arcs too long to walk (the import reads none).
  if (WholeDigitsAtMost(radius, kMostWholeDigits)) CheckProgram(std::move(program), radius, side);
  const DialectGuess guess = GuessDialect(text);
  if (guess.thisDialect) {
    ImportOwnDialect(text, guess);
  } else {
    TranslateCommonText(text);
  }
}

// The operands of the picture's operations, read from the input; 0 once it is used up.
class Operands {
 public:
  Operands(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  uint8_t Byte() { return AtEnd() ? 0 : data_[at_++]; }
  // A coordinate near the picture most of the time, anywhere in the 64-bit range now and then.
  int64_t Coordinate() {
    const uint8_t kind = Byte();
    if (kind < 0xF0) return static_cast<int64_t>(kind) - 64;
    uint64_t wide = 0;
    for (int k = 0; k < 8; ++k) wide = wide << 8 | Byte();
    int64_t value = 0;
    std::memcpy(&value, &wide, sizeof value);
    return value;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void PictureParts(const uint8_t* data, size_t size) {
  Operands in(data, size);
  const int width = 1 + in.Byte() % kLargestPicture;
  const int height = 1 + in.Byte() % kLargestPicture;
  RasterCanvas canvas(width, height);
  static constexpr Color kColors[] = {kBlack, kRed, kBlue, kWindowColor, 0x00C0FFEE};
  for (int n = 0; n < kMostOperations && !in.AtEnd(); ++n) {
    switch (in.Byte() % 6) {
      case 0:
        canvas.MoveTo(in.Coordinate(), in.Coordinate());
        break;
      case 1:
        canvas.LineTo(in.Coordinate(), in.Coordinate());
        break;
      case 2:
        canvas.SetPenWidth(in.Coordinate());
        break;
      case 3:
        canvas.SetPenColor(kColors[in.Byte() % std::size(kColors)]);
        break;
      case 4: {
        const int left = static_cast<int8_t>(in.Byte()), top = static_cast<int8_t>(in.Byte());
        canvas.FillRect(left, top, left + in.Byte(), top + in.Byte());
        break;
      }
      default:
        canvas.Resize(1 + in.Byte() % kLargestPicture, 1 + in.Byte() % kLargestPicture);
        break;
    }
  }
  PngOf(canvas.Picture());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto start = std::chrono::steady_clock::now();
  const auto side = static_cast<CompensationSide>(data[0] / 2 % 3);
  if (data[0] % 2 == 0) {
    TextParts(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), side);
  } else {
    PictureParts(data + 1, size - 1);
  }
  if (std::chrono::steady_clock::now() - start > kSlowestKept) RejectUnit();
  return 0;
}
