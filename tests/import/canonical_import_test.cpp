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

struct StopCase {
  const char* call;
  const char* text;
};

const StopCase kStops[] = {
    {"    7 N..... STRAIGHT_PROBE(0.0000, 0.0000, -10.0000, 0.0000, 0.0000, 0.0000)",
     "call 7 of rs274's output (STRAIGHT_PROBE): probing"},
    {"    7 N..... NURBS_FEED(1, 2)", "call 7 of rs274's output (NURBS_FEED)"},
    {"    7 N..... ARC_FEED(1.0000, 0.0000, 0.0000, 0.0000, 2, 0.0000, 0.0000, 0.0000, 0.0000)",
     "more than one turn"},
    {"    6 N..... SELECT_PLANE(CANON_PLANE_XZ)\n"
     "    7 N..... ARC_FEED(1.0000, 0.0000, 0.0000, 0.0000, 1, 0.0000, 0.0000, 0.0000, 0.0000)",
     "call 7 of rs274's output (ARC_FEED): an arc outside the XY plane"},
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
