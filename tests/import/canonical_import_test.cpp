// Translation of rs274's canonical calls (a flattened program), from a fixture of its output.
#include "import/flatten.h"
#include "import_test_support.h"

namespace rodida {
namespace {

bool HasFinding(const ImportedProgram& program, Severity severity, const std::string& part) {
  for (const Finding& f : program.findings) {
    if (f.severity == severity && f.text.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(CanonicalImport, MovesCompensationAndUnits) {
  ImportedProgram program;
  TranslateCanonical(testing::Fixture("canonical.txt"), true, program);
  EXPECT_TRUE(program.complete);
  const std::vector<std::string> expected = {
      "G71",
      "G1 X0.00 Y0.00 Z5",
      "G1 X0.00 Y0.00 Z-1",
      "G41",
      "G1 X10.00 Y0.00 Z-1",
      "G2 X20.00 Y10.00 Z-1 I0.00 J10.00",
      "G3 X10.00 Y20.00 Z-1 I-10.00 J0.00",
      "G40",
      "G42",
      "G1 X25.40 Y25.40 Z3",
      "G1 X25.40 Y50.80 Z3",
      "G40",
      "E",
  };
  EXPECT_EQ(ProgramLinesOf(program), expected);
  EXPECT_EQ(program.lines[1].text, ";a comment of the program");
  // Canonical moves have no source line.
  for (const int line : OriginalLinesOf(program)) EXPECT_EQ(line, 0);
  EXPECT_TRUE(HasFinding(program, Severity::Note, "inch values converted to millimetres"));
  EXPECT_TRUE(HasFinding(program, Severity::Warning, "A, B, C, U, V and W axes dropped"));
  EXPECT_TRUE(HasFinding(program, Severity::Warning, "call 15"));
  EXPECT_TRUE(HasFinding(program, Severity::Note, "SET_G5X_OFFSET, SET_FEED_RATE dropped"));
}

// Moves of every kind the canonical interface has, after a start at X1 Y1 Z1 (call 1).
struct MoveCase {
  const char* calls;
  std::vector<std::string> lines;  // the program lines after "G71" and the start's
  Severity severity;
  const char* finding;  // a part of the finding the move gives, if it gives one
};

const MoveCase kMoves[] = {
    // A full turn, a block that ends where it starts; two turns, two such blocks.
    {"    2 N..... ARC_FEED(1.0000, 1.0000, 0.0000, 1.0000, -1, 1.0000, 0, 0, 0)",
     {"G2 X1.00 Y1.00 Z1 I-1.00 J0.00"},
     Severity::Note,
     nullptr},
    {"    2 N..... ARC_FEED(1.0000, 1.0000, 0.0000, 1.0000, 2, -1.0000, 0, 0, 0)",
     {"G3 X1.00 Y1.00 Z0 I-1.00 J0.00", "G3 X1.00 Y1.00 Z-1 I-1.00 J0.00"},
     Severity::Note,
     "arcs of several turns (P) written a block a turn; call 2"},
    // A quarter of a circle of 1 mm radius in XZ, around X0 Z1 from X1 Z1 to X0 Z2, clockwise
    // (from the plane's second axis, X, towards its first, Z): eight chords.
    {"    2 N..... SELECT_PLANE(CANON_PLANE_XZ)\n"
     "    3 N..... ARC_FEED(2.0000, 0.0000, 1.0000, 0.0000, -1, 1.0000, 0, 0, 0)",
     {"G1 X0.98 Y1.00 Z1", "G1 X0.92 Y1.00 Z1", "G1 X0.83 Y1.00 Z2", "G1 X0.71 Y1.00 Z2",
      "G1 X0.56 Y1.00 Z2", "G1 X0.38 Y1.00 Z2", "G1 X0.20 Y1.00 Z2", "G1 X0.00 Y1.00 Z2"},
     Severity::Note,
     "arcs in the XZ and YZ planes written as straight moves within 0.01 mm of the arc: arcs "
     "here lie in the XY plane; call 3"},
    {"    2 N..... STRAIGHT_PROBE(1.0000, 1.0000, -10.0000, 0, 0, 0)",
     {"G1 X1.00 Y1.00 Z-10"},
     Severity::Warning,
     "probing moves to its programmed end here: a real probe stops earlier"},
    {"    2 N..... RIGID_TAP(1.0000, 1.0000, -8.0000)",
     {"G1 X1.00 Y1.00 Z-8", "G1 X1.00 Y1.00 Z1"},
     Severity::Note,
     "rigid tapping written as its straight moves in and back out"},
    // A spline's path is not in rs274's output: the move after it starts where it began.
    {"    2 N..... NURBS_FEED(3, ...)\n    3 N..... STRAIGHT_FEED(5.0, 5.0, 1.0, 0, 0, 0)",
     {"G1 X5.00 Y5.00 Z1"},
     Severity::Warning,
     "the spline is left out, and the move after it starts where it began; call 2"},
};

class CanonicalMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CanonicalMove, IsTranslatedWithAFindingThatNamesItsCall) {
  const MoveCase& c = GetParam();
  ImportedProgram program;
  TranslateCanonical(
      std::string("    1 N..... STRAIGHT_FEED(1.0, 1.0, 1.0, 0, 0, 0)\n") + c.calls + "\n", true,
      program);
  EXPECT_TRUE(program.complete);
  std::vector<std::string> expected = {"G71", "G1 X1.00 Y1.00 Z1"};
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  expected.push_back("E");
  EXPECT_EQ(ProgramLinesOf(program), expected);
  if (c.finding != nullptr) {
    EXPECT_TRUE(HasFinding(program, c.severity, c.finding));
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, CanonicalMove, ::testing::ValuesIn(kMoves));

struct StopCase {
  const char* call;
  const char* text;
};

const StopCase kStops[] = {
    {"    7 N..... STRAIGHT_FEED(0.0000, 0.0000)",
     "call 7 of rs274's output (STRAIGHT_FEED): its coordinates cannot be read"},
    {"    7 N..... ARC_FEED(1.0000, 0.0000, 0.0000, 0.0000, 0, 0.0000, 0.0000, 0.0000, 0.0000)",
     "call 7 of rs274's output (ARC_FEED): its turns cannot be read"},
    {"    7 N..... ARC_FEED(1.0000, 1.0000, 0.0000, 1.0000, 200000, 1.0000, 0, 0, 0)",
     "call 7 of rs274's output (ARC_FEED): this curve would take more than 100000 moves"},
    {"    6 N..... SELECT_PLANE(CANON_PLANE_UV)\n"
     "    7 N..... ARC_FEED(1.0000, 0.0000, 0.0000, 0.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)",
     "call 7 of rs274's output (ARC_FEED): an arc in a plane of the U, V and W axes"},
};

class CanonicalStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(CanonicalStop, WithAnErrorThatNamesTheCall) {
  ImportedProgram program;
  TranslateCanonical(std::string("    1 N..... STRAIGHT_FEED(1.0, 1.0, 1.0, 0, 0, 0)\n") +
                         GetParam().call + "\n    8 N..... STRAIGHT_FEED(2.0, 2.0, 2.0, 0, 0, 0)\n",
                     true, program);
  EXPECT_FALSE(program.complete);
  EXPECT_TRUE(HasFinding(program, Severity::Error, GetParam().text));
  const std::vector<std::string> expected = {"G71", "G1 X1.00 Y1.00 Z1"};
  EXPECT_EQ(ProgramLinesOf(program), expected);
}

INSTANTIATE_TEST_SUITE_P(Calls, CanonicalStop, ::testing::ValuesIn(kStops));

// rs274's output comes from a pipe in pieces cut anywhere, inside a call too: the translation
// is the same as that of the whole output.
TEST(CanonicalImport, PiecesCutAnywhereTranslateAsTheWhole) {
  const std::string canonical = testing::Fixture("canonical.txt");
  ImportedProgram whole;
  TranslateCanonical(canonical, true, whole);
  for (const size_t size : {1, 2, 7, 64}) {
    ImportedProgram program;
    CanonicalTranslation translation(program);
    for (size_t at = 0; at < canonical.size(); at += size) {
      EXPECT_TRUE(translation.Add(std::string_view(canonical).substr(at, size)));
    }
    translation.Finish(true);
    EXPECT_EQ(ProgramLinesOf(program), ProgramLinesOf(whole)) << size;
    EXPECT_EQ(program.findings.size(), whole.findings.size()) << size;
    EXPECT_TRUE(program.complete);
  }
}

TEST(CanonicalImport, ALineLongerThanAnyCallStopsTheTranslation) {
  ImportedProgram program;
  CanonicalTranslation translation(program);
  EXPECT_TRUE(translation.Add("    1 N..... STRAIGHT_FEED(1.0, 1.0, 1.0, 0, 0, 0)\n"));
  EXPECT_FALSE(translation.Add(std::string(kLongestCanonicalLine + 1, 'x')));
  EXPECT_FALSE(translation.Add("\n    2 N..... STRAIGHT_FEED(2.0, 2.0, 2.0, 0, 0, 0)\n"));
  translation.Finish(true);
  EXPECT_FALSE(program.complete);
  EXPECT_TRUE(HasFinding(program, Severity::Error, "a line longer than 1048576 characters"));
  EXPECT_EQ(ProgramLinesOf(program).back(), "G1 X1.00 Y1.00 Z1");
}

TEST(CanonicalImport, AnUnfinishedRunGetsNoEndLine) {
  ImportedProgram program;
  TranslateCanonical("    1 N..... STRAIGHT_FEED(1.0, 1.0, 1.0, 0, 0, 0)\n", false, program);
  EXPECT_FALSE(program.complete);
  EXPECT_EQ(ProgramLinesOf(program).back(), "G1 X1.00 Y1.00 Z1");
}

}  // namespace
}  // namespace rodida
