/*
 * Checks that arc misses reported while a program is drawn come out as findings at the right
 * editor line, and that a program check given a run's leftovers agrees with one that starts from
 * nothing. The draw runs to its end inside the constructor of DrawnProgram, whose host passes each
 * arc status to the findings together with the machine state of that moment. The tests then
 * resolve these records against the loaded program to get line numbers and texts.
 */
#include "check/run_findings.h"

#include <gtest/gtest.h>

#include <string>

#include "check/program_check.h"
#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "reader/line_words.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "run/run_context.h"
#include "support/recording_canvas.h"

namespace rodida {
namespace {

// A host that hands the arc status to the findings, as rodida-sim's does.
class RecordingHost : public HeadlessHost {
 public:
  RecordingHost(const Machine& m, std::string radius, CompensationSide side)
      : HeadlessHost(std::move(radius), side), m_(m) {}
  void AppendArcStatus(const std::string& text) override {
    HeadlessHost::AppendArcStatus(text);
    // Recorded at once, because the finding depends on the current block's line and code in the
    // machine, and both change as the run goes on.
    findings.Record(m_, text);
  }
  RunFindings findings;

 private:
  const Machine& m_;
};

struct DrawnProgram {
  explicit DrawnProgram(const LoadedProgram& loaded, CompensationSide side = CompensationSide::kOff)
      : host(m, "50", side) {
    FormCreate(m);
    m.FileName = "run-findings.cnc";
    m.ProgramLines = loaded.lines;
    m.RunMode = true;
    log.SetPathOverride("/dev/null");
    StepDrawing drawing;
    LineWordCache lineWords;
    RunContext ctx(m, canvas, host, log, drawing, lineWords);
    LineButtonClick(ctx);
    // The cache is moved out here because ctx and lineWords are locals that end with the
    // constructor.
    words = std::move(ctx.lineWords);
  }
  // Declared before host, which keeps a reference to it; a copied DrawnProgram would have a host
  // that still refers to the original's machine.
  Machine m;
  PenStateCanvas canvas{880, 496};
  RecordingHost host;
  SimLog log;
  LineWordCache words;
};

TEST(RunFindings, AMissedStartSaysBothAtTheArcsLine) {
  const LoadedProgram program = SplitProgram("; head\r\nG1 X0 Y0 Z-1\r\nG2 X10 Y0 I5\r\n");
  Machine m;
  m.DataLine[2] = 1;
  m.Data[2].Code = 0x4702;
  RunFindings run;
  run.Record(m, "A-");
  // The E- that follows A- under the same G2 adds no finding of its own. The E- recorded once the
  // code is 0x4701, a G1, is worded as a missed corner arc, so four records give two findings.
  run.Record(m, "E-");
  m.Data[2].Code = 0x4701;
  run.Record(m, "E-");
  run.Record(m, "");  // what the run starts the status with
  const std::vector<Finding> findings = run.Findings(program);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].line, 3);
  EXPECT_EQ(findings[0].text,
            "the arc walk never met the start point of the arc (A-): nothing of it is drawn, a "
            "straight move goes to its end");
  EXPECT_EQ(findings[1].line, 3);
  EXPECT_EQ(findings[1].text,
            "the arc walk never met the end point of the corner arc after this move (E-): it is "
            "drawn on for up to two turns, then a straight move goes to its end");
}

// An arc whose end lies off its circle: the walk never meets it, and the finding names the
// arc's editor line.
TEST(RunFindings, ARunsMissedEndLandsAtTheArcsLine) {
  const LoadedProgram program =
      SplitProgram("G71\r\n\r\nG1 X0 Y0 Z-1\r\nG3 X30 Y0 I10 J0 Z-1\r\nEND\r\n");
  // The arc starts at (0, 0) with its centre at (10, 0), so its radius is 10, while the end (30,
  // 0) lies 20 from the centre.
  DrawnProgram run(program);
  EXPECT_EQ(run.host.arcStatus, "E-");
  const std::vector<Finding> findings = run.host.findings.Findings(program);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 4);
  EXPECT_NE(findings[0].text.find("(E-)"), std::string::npos);
}

// Joins line numbers and texts in order, so that one string comparison covers count, order and
// content, and a mismatch prints both lists whole.
std::string Texts(const std::vector<Finding>& findings) {
  std::string all;
  for (const Finding& f : findings) all += std::to_string(f.line) + " " + f.text + "\n";
  return all;
}

// What a run leaves (its lines and the words it read) gives the findings of the check alone.
TEST(RunFindings, TheCheckAfterARunFindsWhatTheCheckAloneFinds) {
  const LoadedProgram program = SplitProgram(
      "G71\r\nG1 X1.2.3 Y5 Z-1\r\nG1 X30000000\r\nG4? X1\r\nG0 X5\r\nG1 X1 Y1 Z-1 F5\r\nm3\r\n"
      "G41\r\nG1 X0 Y0 Z-1\r\nG1 X100 Y0 Z-1\r\nG1 X100 Y3 Z-1\r\nEND\r\n");
  for (CompensationSide side :
       {CompensationSide::kLeft, CompensationSide::kOff, CompensationSide::kRight}) {
    // Drawn afresh for each side, since the check below takes the lines and words out of the run
    // by move.
    DrawnProgram run(program, side);
    const std::string alone = Texts(CheckProgram(program, "50", side));
    // Without this, two empty lists would also pass as equal.
    EXPECT_NE(alone, "");
    EXPECT_EQ(Texts(CheckProgram(program, "50", side,
                                 RunLeftovers{std::move(run.m.ProgramLines), std::move(run.words),
                                              run.host.findings.Findings(program)})),
              alone)
        << static_cast<int>(side);
  }
}

}  // namespace
}  // namespace rodida
