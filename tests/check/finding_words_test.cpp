// The words of the program check: every silent change told at its line with the text as
// written and what it becomes, one finding for a cause however many lines it affects, one
// finding per fault, the import hint once, and no finding where the run does what the line
// says. Each case is a whole program with every finding it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/finding_list.h"
#include "check/program_check.h"
#include "core/context.h"
#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "reader/line_words.h"
#include "run/draw_run.h"
#include "run/headless_host.h"
#include "support/check_findings.h"
#include "support/recording_canvas.h"

namespace rodida {
namespace {

struct Case {
  const char* name;
  std::string text;      // the program file
  std::string findings;  // all of them: "LINE: SEVERITY: TEXT\n" each
  std::string radius = "50";
};

void ExpectFindings(const Case& c) {
  // What the run's walk adds (an arc it misses) is told beside these: see program_walk_test.
  EXPECT_EQ(
      testing::Describe(testing::FindingsWithoutTheWalk(c.text, c.radius, CompensationSide::kOff)),
      c.findings)
      << c.name;
}

const std::string kHint = kImportHint;

// What a line says and the run does otherwise, told at the line: the word as written and what
// it becomes, in the program's unit.
TEST(FindingWords, EverySilentChangeIsToldAtItsLine) {
  const Case cases[] = {
      {"z-fraction",
       "G71\r\nG1 X0 Y0 Z5\r\nG1 X20 Y0 Z-1.6\r\nG1 X40 Y0 Z-1.6\r\nG1 X60 Z-2.4\r\nE\r\n",
       "3: warning: \"Z-1.6\" is read as Z -2: Z is in whole program units (and in 2 more "
       "lines)\n"},
      {"z-rounded-to-0",
       "G71\r\nG1 X0 Y0 Z5\r\nG1 X20 Y0 Z-0.5\r\nG1 X40 Y0 Z-0.5\r\nG1 X40 Y0 Z5\r\nE\r\n",
       "0: warning: nothing is cut: no move goes below Z 0 (the path is drawn thin and blue): "
       "\"Z-0.5\" at line 3 is read as Z 0, as Z is in whole program units\n"
       "3: warning: \"Z-0.5\" is read as Z 0: Z is in whole program units (and in 1 more line)\n"},
      {"z-below-0-only-where-no-move",
       "G71\r\nG1 X0 Y0 Z5\r\nG0 X0 Y0 Z-1\r\nG1 X20 Y0 Z5\r\nE\r\n",
       "0: warning: nothing is cut: no move goes below Z 0 (the path is drawn thin and blue): "
       "line 3 is the first with a Z below 0, and it is no move\n"
       "3: warning: \"G0\" is not a move here (only G1, G2 and G3 move the tool): the tool does "
       "not go there" +
           kHint + "\n"},
      {"x-beyond-32-bits", "G71\r\nG1 X0 Y0 Z-1\r\nG1 X30000000 Y0 Z-1\r\nE\r\n",
       "3: warning: \"X30000000\" comes to 3000000000 steps, beyond the 32-bit range of a "
       "coordinate: it wraps to -1294967296 steps (X-12949672.96)\n"},
      {"y-beyond-32-bits-relative",
       "G71\r\nG91\r\nG1 X20 Y20000000 Z-1\r\nG1 X0 Y20000000 Z0\r\nE\r\n",
       "4: warning: \"Y20000000\" comes to 4000000000 steps, beyond the 32-bit range of a "
       "coordinate: it wraps to -294967296 steps (Y-2949672.96)\n"},
      {"z-beyond-32-bits", "G1 X0 Y0 Z-1\r\nG1 X20 Y0 Z-3000000000\r\nE\r\n",
       "2: warning: \"Z-3000000000\" comes to -3000000000 steps, beyond the 32-bit range of a "
       "coordinate: it wraps to 1294967296 steps (Z1294967296)\n"},
      {"r-beyond-32-bits", "G71\r\nG1 X0 Y0 Z-1\r\nG3 X20 Y0 R99999999 Z-1\r\nE\r\n",
       "3: warning: \"R99999999\" comes to 10000000000 steps, beyond the 32-bit range of a "
       "radius: it wraps to 1410065408 steps (R14100654.08)\n"},
      {"i-beyond-32-bits", "G71\r\nG1 X0 Y0 Z-1\r\nG3 X20 Y0 I30000000 J0 Z-1\r\nE\r\n",
       "3: warning: \"I30000000\" comes to 3000000000 steps, beyond the 32-bit range of a "
       "coordinate: it wraps to -1294967296 steps (I-12949672.96)\n"},
      {"j-far-beyond",
       "G71\r\nG1 X0 Y0 Z-1\r\nG2 X20 Y0 I10 J-1" + std::string(20, '0') + " Z-1\r\nE\r\n",
       "3: warning: \"J-1" + std::string(20, '0') +
           "\" comes to -9999999778196308361216 steps, beyond the 32-bit range of a coordinate: "
           "it wraps to 0 steps (J0)\n"},
      {"cutter-wider-in-inch",
       "G70\r\nG90\r\nG1 X0.5 Y0.5 Z1\r\nG1 X0.5 Y0.5 Z-1\r\nG1 X2.5 Y0.5 Z-1\r\n"
       "G3 X2.5 Y1.5 I0 J0.5 Z-1\r\nG1 X0.5 Y1.5 Z-1\r\nEND\r\n",
       "1: warning: the cutter radius \"50\" is 5 inch after G70 (the radius is in tenths of the "
       "program's unit): the cutter, 10 inch across, is wider than the whole program (3.0256 by "
       "1.5385 inch), so it cuts all of it\n"},
      {"cutter-wider-without-unit", "G1 X0 Y0 Z-1\r\nG1 X8 Y2 Z-1\r\nE\r\n",
       "0: warning: the cutter radius \"50\" is 5 program units (the radius is in tenths of the "
       "program's unit, and no G70 or G71 sets one): the cutter, 10 across, is wider than the "
       "whole program (8 by 2), so it cuts all of it\n"},
      {"cutter-as-wide-as-the-program", "G71\r\nG1 X0 Y0 Z-1\r\nG1 X10 Y0 Z-1\r\nE\r\n", ""},
      {"cutter-inside-the-inch-program", "G70\r\nG1 X0 Y0 Z-1\r\nG1 X2 Y0 Z-1\r\nE\r\n", "", "5"},
      // A circle around its start has no extent in its end points, only in its arc.
      {"full-circle", "G71\r\nG1 X10 Y0 Z-1\r\nG2 X10 Y0 I10 J0 Z-1\r\nE\r\n", ""},
      {"drilling-one-point", "G71\r\nG1 X0 Y0 Z-5\r\nG1 X0 Y0 Z5\r\nE\r\n", ""},
  };
  for (const Case& c : cases) ExpectFindings(c);
}

// One finding for a cause with the count of the lines it affects, one finding per fault, the
// LF that joins lines told instead of the words it joins, and the hint once.
TEST(FindingWords, OneFindingForACause) {
  const Case cases[] = {
      {"lf-only", "G71\nG90\nG1 X0 Y0 Z-1\nG1 X20 Y0 Z-1 X5\nF100\nG1 X20\nE\n",
       "0: warning: the line ends are LF only, but only CR or CR LF ends a line here: the file's "
       "7 editor lines are read as 1 program line; convert the line ends to CR LF" +
           kHint +
           "\n0: warning: nothing is drawn: no line is a move (G1, G2 or G3); the whole file is 1 "
           "program line, as its line ends are LF only\n"},
      {"lf-only-first-line-told", "g21\nG1 X0 Y0 Z-1\nE\n",
       "0: warning: the line ends are LF only, but only CR or CR LF ends a line here: the file's "
       "3 editor lines are read as 1 program line; convert the line ends to CR LF" +
           kHint +
           "\n0: warning: nothing is drawn: no line is a move (G1, G2 or G3); the whole file is 1 "
           "program line, as its line ends are LF only\n"
           "1: warning: lower-case \"g21\": only capital letters are read, so this line is "
           "neither a move nor a command\n"},
      {"lf-inside",
       "G71\r\nG1 X0 Y0 Z-1\nG1 X20 Y0 Z-1\nF100\r\nG1 X30 Y0 Z-1\r\nG1 X40 Y0 Z-1\nG1 X1\r\nE\r\n",
       "2: warning: LF without CR: editor lines 2 to 4 are read as one program line; end each "
       "line with CR LF (and in 1 more line)\n"},
      {"lf-starts-a-line", "G71\r\nG1 X0 Y0 Z-1\r\n\nG1 X20 Y0 Z-1\r\nG1 X30 Y0 Z-1\r\nE\r\n",
       "3: warning: the line starts with an LF, not with G or E: it is not executed (the editor "
       "line before it is empty, and LF ends no line here)\n"},
      {"repeated-word",
       "G71\r\nG1 X0 Y0 Z-1 F100\r\nG1 X20 Y0 Z-1 F200\r\nG1 X30 Y0 Z-1\r\nG1 X40 Y0 Z-1 "
       "F3\r\nE\r\n",
       "2: warning: \"F100\" is not part of this dialect: it is ignored (and in 2 more lines)" +
           kHint + "\n"},
      {"repeated-left-out",
       "G71\r\nG1 X0 Y5 Z-1\r\nG1 X20 Z-1\r\nG1 X30 Y5 Z-1\r\nG1 X40 Z-1\r\nG1 Y5\r\nE\r\n",
       "3: warning: Y left out: in absolute coordinates an omitted axis is 0 (Y was 5) (and in 1 "
       "more line)\n"
       "6: warning: X, Z left out: in absolute coordinates an omitted axis is 0 (X was 40, Z was "
       "-1)\n"},
      {"r-without-number", "G71\r\nG1 X0 Y0 Z-1\r\nG2 X20 Y0 R- Z-1\r\nG2 X40 Y0 R Z-1\r\nE\r\n",
       "3: warning: \"R-\" is not a well-formed number: it is read as 0\n"
       "4: warning: \"R\" has no number: it is read as 0\n"},
      {"radius-of-0", "G71\r\nG1 X0 Y0 Z-1\r\nG2 X20 Y0 I0 J0 Z-1\r\nG2 X40 Y0 R0.001 Z-1\r\nE\r\n",
       "3: warning: the arc's I, J and R come to 0 steps: its radius is 0 (and in 1 more line)\n"},
      {"no-radius", "G71\r\nG1 X0 Y0 Z-1\r\nG2 X20 Y0 Z-1\r\nE\r\n",
       "3: warning: the arc has no I, J or R: its radius is 0\n"},
      {"e-inside", "G71\r\nG1 X0 Y0 Z-1 E\r\nG1 X20 Y0 Z-1 E0.5\r\nE\r\n",
       "2: warning: \"E\" inside a line is ignored: only a line that begins with E ends the "
       "program (and in 1 more line)\n"},
      {"hint-once-on-the-first",
       "G71\r\nG1 X0 Y5 Z-1\r\nG1 X20 Z-1\r\nG1 X20 Y0 Z-1 S100\r\nM3\r\nG21\r\nE\r\n",
       "3: warning: Y left out: in absolute coordinates an omitted axis is 0 (Y was 5)\n"
       "4: warning: \"S100\" is not part of this dialect: it is ignored" +
           kHint +
           "\n5: warning: the line starts with \"M3\", not with G or E: it is not executed\n"
           "6: warning: \"G21\" is neither a move nor a command of this dialect (metric is G71 "
           "here): the block is not executed\n"},
      {"no-hint-in-this-dialect", "G71\r\nG1 X0 Y5 Z-1\r\nG1 X20 Z-1\r\nG17\r\nE\r\n",
       "3: warning: Y left out: in absolute coordinates an omitted axis is 0 (Y was 5)\n"
       "4: warning: \"G17\" is neither a move nor a command of this dialect: the block is not "
       "executed\n"},
      {"line-numbers", "N10 G71\r\nN20 G1 X0 Y0 Z-1\r\nN30 G1 X20 Y0 Z-1\r\n",
       "0: warning: nothing is drawn: no line is a move (G1, G2 or G3); line 2 is the first that "
       "gives coordinates, and it is no move\n"
       "1: warning: the line starts with \"N10\", not with G or E: it is not executed (and in 2 "
       "more lines)" +
           kHint + "\n"},
  };
  for (const Case& c : cases) ExpectFindings(c);
}

// The arc status a DRAW of the program leaves ("" where every arc's walk met its ends).
std::string ArcStatusOfRun(const std::string& text, const std::string& radius) {
  const LoadedProgram program = SplitProgram(text);
  Machine m;
  FormCreate(m);
  m.FileName = "no-false-alarm.cnc";
  m.ProgramLines = program.lines;
  m.RunMode = true;
  HeadlessHost host(radius, CompensationSide::kOff);
  PenStateCanvas canvas{880, 496};
  SimLog log;
  log.SetPathOverride("/dev/null");
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx(m, canvas, host, log, drawing, lineWords);
  LineButtonClick(ctx);
  return host.arcStatus;
}

// Arcs the run draws have no finding; those whose end lies beyond the walk's reach have one,
// with its figures in the program's unit. The run confirms each case. (An end just at the
// reach's edge is met or missed by the walk's own steps, and only the run tells which.)
TEST(FindingWords, NoFalseAlarms) {
  const Case cases[] = {
      // chord / 2R is a little above 1 in the run's steps: its arccosine takes it as 1, and the
      // run draws the semicircle.
      {"semicircle-by-r", "G71\r\nG1 X0 Y0 Z-1\r\nG3 X60 Y34.64 R34.64 Z-1\r\nE\r\n", ""},
      {"inch-r-a-step-short", "G70\r\nG1 X0 Y0 Z-1\r\nG3 X0.8 Y0 R0.394 Z-1\r\nE\r\n", "", "1"},
      {"r-within-the-walks-reach", "G71\r\nG1 X0 Y0 Z-1\r\nG3 X20 Y0 R9.99 Z-1\r\nE\r\n", ""},
      {"end-within-the-walks-reach", "G71\r\nG1 X0 Y0 Z-1\r\nG3 X20.02 Y0 I10 J0 Z-1\r\nE\r\n", ""},
      {"r-short-in-inch", "G70\r\nG1 X0 Y0 Z-1\r\nG3 X0.8 Y0 R0.3 Z-1\r\nE\r\n",
       "3: warning: \"R0.3\" is less than half the chord (0.39744 inch): no arc of this radius "
       "joins the arc's ends\n",
       "1"},
      {"r-short-in-mm", "G71\r\nG1 X0 Y0 Z-1\r\nG3 X20 Y0 R9.9 Z-1\r\nE\r\n",
       "3: warning: \"R9.9\" is less than half the chord (10 mm): no arc of this radius joins the "
       "arc's ends\n"},
      {"end-off-in-mm", "G71\r\nG1 X0 Y0 Z-1\r\nG3 X20.1 Y0 I10 J0 Z-1\r\nE\r\n",
       "3: warning: the arc's end is not on its circle: it lies 0.1 mm off the radius 10 mm "
       "around the centre that I and J give\n"},
  };
  for (const Case& c : cases) {
    ExpectFindings(c);
    EXPECT_EQ(ArcStatusOfRun(c.text, c.radius) == "", c.findings == "") << c.name;
  }
}

}  // namespace
}  // namespace rodida
