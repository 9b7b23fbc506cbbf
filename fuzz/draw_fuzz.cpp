// libFuzzer target: arbitrary bytes as a part program, with an arbitrary radius text and
// compensation entry, through a whole headless DRAW.
//
// Input layout: byte 0 chooses the compensation entry (mod 3) and the picture's size (the
// rest); the bytes up to the first newline are the radius text; the rest is the program file's
// text.
//
// Slow units are bounded so that the rate of runs holds as the corpus grows: the picture is
// 32 to 144 pixels wide and 18 to 81 high (the run draws only the steps that change a pixel, so
// a small picture takes a fraction of the time of the window's), only the first 3072 bytes are
// read (a run's time grows with its program, and a longer one reaches no other code), and a unit
// whose run takes longer than 15 ms (its steps: long or huge moves, arcs walked round again) is run
// but not kept in the corpus, so that the fuzzer does not breed from it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "reader/program_loader.h"
#include "run/headless_run.h"
#include "support/recording_canvas.h"

namespace {
constexpr size_t kLongestInput = 3072;
constexpr std::chrono::milliseconds kSlowestKept{15};
// What libFuzzer reads as "run, but do not add to the corpus".
constexpr int kNotKept = -1;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rodida;
  if (size == 0) return 0;
  size = std::min(size, kLongestInput);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t newline = input.find('\n');
  const std::string radius = newline == std::string::npos ? "50" : input.substr(0, newline);
  const std::string text = newline == std::string::npos ? input : input.substr(newline + 1);

  HeadlessSettings settings;
  settings.programPath = "fuzz.cnc";
  settings.programLines = SplitProgramText(text);
  settings.cutterRadiusText = radius;
  settings.side = static_cast<CompensationSide>(data[0] % 3);
  const int picture = data[0] / 3;
  settings.width = 32 + picture % 8 * 16;
  settings.height = 18 + picture / 8 % 8 * 9;
  settings.logPath = "/dev/null";
  PenStateCanvas canvas(settings.width, settings.height);
  const auto start = std::chrono::steady_clock::now();
  RunHeadless(std::move(settings), canvas);
  return std::chrono::steady_clock::now() - start > kSlowestKept ? kNotKept : 0;
}
