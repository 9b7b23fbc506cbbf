// A host that keeps only the last position (the headless runner) lets the steps pass whole
// units without stopping; the run must not change for it: the same log, the same drawing and
// the same final readout as for a host that follows the readout through every whole unit.
#include <unistd.h>

#include <filesystem>

#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "support/recording_canvas.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

// Records what is drawn, leaving out a line that repeats the one before it (same point, same
// pen), which a canvas that drops repeats would not paint either.
class DroppingCanvas : public PenStateCanvas {
 public:
  using PenStateCanvas::PenStateCanvas;
  void LineTo(int64_t x, int64_t y) override {
    PenStateCanvas::LineTo(x, y);
    const Record record{x, y, PenColor(), PenWidth()};
    if (records.empty() || !(records.back() == record)) records.push_back(record);
  }
  void MoveTo(int64_t x, int64_t y) override {
    PenStateCanvas::MoveTo(x, y);
    records.push_back({x, y, 0, -1});  // width -1: a move, not a line
  }
  struct Record {
    int64_t x, y;
    Color color;
    int64_t width;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> records;
};

class FollowingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  bool ShowsPassingPositions() override { return true; }
};

struct RunResult {
  std::string log;
  std::vector<DroppingCanvas::Record> drawn;
  std::string position;
  int64_t steps = 0;
};

RunResult Draw(const ProgramText& lines, HeadlessHost& host, const std::filesystem::path& logPath) {
  Machine m;
  FormCreate(m);
  m.FileName = "readout.cnc";
  m.ProgramLines = lines;
  m.RunMode = true;
  DroppingCanvas canvas(880, 496);
  SimLog log;
  log.SetPathOverride(logPath.string());
  StepDrawing drawing;
  LineWordCache words;
  RunContext ctx(m, canvas, host, log, drawing, words);
  const RunOutcome outcome = LineButtonClick(ctx);
  return {testing::ReadFile(logPath), canvas.records, host.position, outcome.Steps};
}

TEST(ReadoutHost, KeepingOnlyTheLastPositionChangesNothingOfTheRun) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rodida-readout-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Without a unit command every step passes a whole unit of the readout.
  std::vector<ProgramText> programs = {SplitProgramText(
      "G90\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-1\r\nG1 X3000 Y1200 Z-1\r\nG2 X5000 Y1200 I1000 J0 Z-1\r\n"
      "G1 X5000 Y-800 Z2\r\nG1 X-700 Y-800 Z-3\r\nEND\r\n")};
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(RODIDA_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() == ".cnc") programs.push_back(LoadProgram(entry.path()).lines);
  }
  for (const ProgramText& lines : programs) {
    for (CompensationSide side :
         {CompensationSide::kLeft, CompensationSide::kOff, CompensationSide::kRight}) {
      SCOPED_TRACE(::testing::Message()
                   << lines[lines.size() > 3 ? 3 : 0] << " side " << static_cast<int>(side));
      HeadlessHost lastOnly("50", side);
      FollowingHost following("50", side);
      const RunResult a = Draw(lines, lastOnly, dir / "last.LOG");
      const RunResult b = Draw(lines, following, dir / "following.LOG");
      EXPECT_TRUE(a.log == b.log) << "the logs differ";
      EXPECT_TRUE(a.drawn == b.drawn) << "the drawings differ";
      EXPECT_EQ(a.position, b.position);
      EXPECT_EQ(a.steps, b.steps);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace rodida
