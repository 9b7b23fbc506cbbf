// libFuzzer target: arbitrary bytes as a part program, with an arbitrary radius text and
// compensation entry, through a whole headless DRAW.
//
// Input layout: byte 0 chooses the compensation entry (mod 3); the bytes up to the first
// newline are the radius text; the rest is the program file's text.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "core/context.h"
#include "log/sim_log.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "support/recording_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rodida;
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t newline = input.find('\n');
  const std::string radius = newline == std::string::npos ? "50" : input.substr(0, newline);
  const std::string text = newline == std::string::npos ? input : input.substr(newline + 1);

  Machine m;
  FormCreate(m);
  m.FileName = "fuzz.cnc";
  m.ProgramLines = SplitProgramText(text);
  m.RunMode = true;
  PenStateCanvas canvas(880, 496);
  HeadlessHost host(radius, static_cast<CompensationSide>(data[0] % 3));
  SimLog log;
  log.SetPathOverride("/dev/null");
  Context ctx(m, canvas, host, log);
  LineButtonClick(ctx);
  return 0;
}
