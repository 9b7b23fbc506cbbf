// The line-by-line translation, one fixture per rule: each fixture NAME.ngc has its expected
// translation NAME.cnc beside it (RODIDA_UPDATE_GOLDEN=1 rewrites those; read the diff), and
// the table names the findings that the rule must give, at the original's lines.
#include "import/direct_import.h"

#include <cstdlib>
#include <fstream>

#include "import_test_support.h"

namespace rodida {
namespace {

// A finding matches when its severity and line are equal to these and its text contains this text,
// so wording around the quoted part can change without touching the table.
struct ExpectedFinding {
  Severity severity;
  int line;
  const char* text;  // a part of the finding's text
};

// The fixture is a bare name: the test adds .ngc for the original and .cnc for the expected
// translation, and the test's own name is made from it. The findings are those that must be there,
// not the full list; further ones do not fail the case, except an error where complete is true.
struct RuleCase {
  const char* fixture;
  bool complete;
  std::vector<ExpectedFinding> findings;
};

// An empty list leaves the findings open and checks the translation alone. The cutter radius rows
// show the number offered for the radius field: 2.500 mm is written there as 25, in tenths of a
// millimetre.
const RuleCase kRules[] = {
    {"case-and-line-ends", true, {}},
    {"comments", true, {}},
    {"numbers-and-percent",
     true,
     {{Severity::Note, 1, "\"%\" lines dropped; line 1"},
      {Severity::Note, 2, "line numbers N10, N20, N30 dropped; lines 2, 3, 4"},
      {Severity::Note, 6, "lines after the program end not translated"}}},
    {"one-g-per-line", true, {{Severity::Note, 1, "G17 dropped"}}},
    {"motion-modes",
     true,
     {{Severity::Note, 2, "G0 rapids written as G1 straight moves; line 2"},
      {Severity::Note, 3,
       "coordinates alone continue the last motion: written with its G word; "
       "lines 3, 5"}}},
    {"omitted-axes", true, {}},
    {"inch",
     true,
     {{Severity::Note, 1, "inch values converted to millimetres under G71"},
      {Severity::Note, 1, "1/39"}}},
    {"relative", true, {{Severity::Note, 4, "Z written in whole millimetres"}}},
    {"arc-centres", true, {{Severity::Note, 6, "absolute arc centres (G90.1) written as offsets"}}},
    {"arc-radius", true, {}},
    {"z-sign",
     true,
     {{Severity::Note, 2,
       "Z written in whole millimetres, rounded to the nearest but never to 0"}}},
    {"compensation",
     true,
     {{Severity::Note, 6, "cutter radius is 2.500 mm (the radius of tool 3 set by G10 L1): 25"},
      {Severity::Warning, 10, "the cutter radius changes to 2.000 mm (half the diameter D)"}}},
    {"program-end", true, {{Severity::Note, 4, "lines after the program end not translated"}}},
    {"no-end", true, {{Severity::Note, 2, "no M2, M30 or closing \"%\": the end line E added"}}},
    {"dropped-words",
     true,
     {{Severity::Note, 1, "G54 dropped"},
      {Severity::Note, 1, "G64 dropped"},
      {Severity::Note, 2,
       "M6, M3, M8, M5, M9 dropped: spindle, coolant, tool changes and pauses "
       "have no meaning here; lines 2, 4, 7"},
      {Severity::Note, 2, "S12000 dropped"},
      {Severity::Note, 2, "T1 dropped"},
      {Severity::Note, 3, "F500, F100 dropped: the preview does not feed; lines 3, 4"},
      {Severity::Warning, 5, "A90 dropped: this preview has only X, Y and Z"},
      {Severity::Note, 6, "G4 dropped"}}},
    {"plane",
     true,
     {{Severity::Note, 4,
       "arcs in the XZ and YZ planes (G18, G19) written as straight moves within 0.01 mm of the "
       "arc: arcs here lie in the XY plane; lines 4, 5, 6"}}},
    {"full-circle",
     true,
     {{Severity::Note, 5, "arcs of several turns (P) written a block a turn; line 5"}}},
    {"probing",
     true,
     {{Severity::Warning, 3,
       "probing (G38.2, G38.3) moves to its programmed end here: a real probe stops earlier, "
       "where it touches; lines 3, 5"}}},
    {"rigid-tap",
     true,
     {{Severity::Note, 4, "rigid tapping (G33.1) written as its straight moves in and back out"}}},
    {"splines",
     true,
     {{Severity::Note, 4,
       "splines (G5, G5.1) written as straight moves within 0.01 mm of the curve; lines 4, 5, 6"}}},
    // As CAM post-processors and grbl senders write programs.
    {"cam-mill-post",
     true,
     {{Severity::Note, 4, "G94, F300., F600. dropped: the preview does not feed"},
      {Severity::Note, 6, "G54 dropped"},
      {Severity::Note, 10, "G43, H1 dropped: no tool length offsets here"}}},
    {"grbl-sender", true, {{Severity::Note, 3, "F400 dropped"}}},
    {"cam-inch-relative",
     true,
     {{Severity::Note, 2, "inch values converted to millimetres under G71"}}},
};

class ImportRule : public ::testing::TestWithParam<RuleCase> {};

// Each case goes from text to translation without running another program. The whole translated
// text is compared first, then the findings, because a construct may be dropped without a trace in
// the text and only its note tells the user.
TEST_P(ImportRule, TranslatesAsItsFixtureShows) {
  const RuleCase& c = GetParam();
  const ImportedProgram program =
      TranslateCommonText(testing::Fixture(std::string(c.fixture) + ".ngc"));
  EXPECT_EQ(program.complete, c.complete);
  EXPECT_EQ(program.route, ImportRoute::Direct);
  const std::string text = TranslationText(program);
  const auto expectedPath = testing::kImportFixtures / (std::string(c.fixture) + ".cnc");
  // The variable counts as set whatever its value, even an empty one. The new text is written
  // before the file is read back below, so the comparison then holds by itself, while the checks
  // of the findings still apply. The stream is a temporary that closes at the end of its
  // statement, so the file is complete when it is read; binary mode keeps the line ends as
  // translated.
  if (std::getenv("RODIDA_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(expectedPath, std::ios::binary) << text;
  }
  EXPECT_EQ(text, testing::ReadFile(expectedPath));
  // Every listed finding is searched for among all of the program's findings, so their order does
  // not matter and one finding may satisfy two entries.
  for (const ExpectedFinding& e : c.findings) {
    bool found = false;
    for (const Finding& f : program.findings) {
      found = found || (f.severity == e.severity && f.line == e.line &&
                        f.text.find(e.text) != std::string::npos);
    }
    EXPECT_TRUE(found) << "no finding at line " << e.line << " with \"" << e.text << "\"";
  }
  // A translation called complete must not carry an error, so an error missing from the table
  // still fails the case.
  for (const Finding& f : program.findings) {
    EXPECT_TRUE(f.severity != Severity::Error || !c.complete) << f.text;
  }
}

// GoogleTest takes only letters, digits and underscores in a parameter's name and wants each name
// once. The fixture names hold hyphens, hence the conversion.
INSTANTIATE_TEST_SUITE_P(Fixtures, ImportRule, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return testing::TestNameOf(info.param.fixture); });

// Every program line of a translation is one the dialect reads: a G or E word first, upper case,
// no comment; and every one knows its original line.
TEST(ImportTranslation, ProgramLinesAreThisDialectsAndKnowTheirOriginalLines) {
  // The original has lower case, a comment, an empty line and a move that names Z alone, so one
  // short program covers several ways a line can be rewritten or left out.
  const ImportedProgram program = TranslateCommonText("g21\n(c)\ng0 x1 y1\n\ng1 z-1 f9\nm2\n");
  const auto lines = ProgramLinesOf(program);
  const auto originals = OriginalLinesOf(program);
  ASSERT_EQ(lines.size(), originals.size());
  // Splitting the written text must give the same lines in the same order, or an index taken from
  // the text would point at the wrong original line.
  EXPECT_EQ(lines, SplitProgramText(TranslationText(program)));
  const std::vector<std::string> expectedLines = {"G71", "G1 X1.00 Y1.00 Z0", "G1 X1.00 Y1.00 Z-1",
                                                  "E"};
  const std::vector<int> expectedOriginals = {0, 3, 5, 6};
  EXPECT_EQ(lines, expectedLines);
  EXPECT_EQ(originals, expectedOriginals);
}

// The decoder reads back, to the hundredth, what the original says in millimetres.
TEST(ImportTranslation, TheDecoderReadsTheOriginalsPositions) {
  // X and Y are in hundredths of a millimetre, Z in whole millimetres. The positions 33, 67 and
  // 100 are thirds of a millimetre rounded from the exact position; adding up a step already
  // rounded to 33 would end at 66 and 99, so the error would grow with each relative move.
  const ImportedProgram program = TranslateCommonText(testing::Fixture("relative.ngc"));
  const std::vector<std::array<int64_t, 3>> expected = {
      {0, 0, 1}, {33, 33, -1}, {67, 67, -1}, {100, 100, 1}, {0, 0, 1}};
  EXPECT_EQ(testing::DecodedMoves(program), expected);
}

// What only an interpreter (or nothing) can translate stops the import at its line.
struct StopCase {
  // The whole program, with its line counted from 1. The lines before the stopping one translate,
  // which lets the test check that they are kept.
  const char* program;
  int line;
  const char* text;
  // True where the interpreter could resolve the construct: needsFlatteningLine then names the
  // stopping line. False where flattening is not offered, and that field must be 0.
  bool flattenable;
};

// Two arcs with their numbers, both from X0 to X10: with R4 the ends are 10 apart and half of that
// is 5, more than the radius, so no circle passes through both. With I3 J0 the centre is at X3, 3
// from the start but 7 from the end. P200000 exceeds the limit because each turn is a move of its
// own. The file that holds only a subroutine is not flattenable, since nothing in it calls the
// subroutine.
const StopCase kStops[] = {
    {"G21\nG0 X#1\n", 2, "parameter X#1", true},
    {"G21\n#1=5\n", 2, "parameter #1=5", true},
    {"G21\nG0 X[1+2]\n", 2, "expression X[1+2]", true},
    {"G21\nO100 call\nM2\n", 2, "O-word O100 CALL", true},
    {"G21\no<nothere> call [1]\nM2\n", 2, "O-word O<NOTHERE> CALL needs", true},
    {"G21\nG0 @1.5 ^30\n", 2, "polar coordinate", true},
    {"G21\nG81 X1 Y1 Z-1 R1\n", 2, "G81 (a canned cycle)", true},
    {"G21\nG83 X1 Y1 Z-1 R1 Q1\n", 2, "G83 (a canned cycle)", true},
    {"G21\nG33 Z-10 K1\n", 2, "G33 (threading)", true},
    {"G21\nG76 P1 Z-1\n", 2, "G76 (threading)", true},
    {"G21\nG5.2 X1 Y1 P1 L3\n", 2, "G5.2 (a NURBS curve)", true},
    {"G21\nG92 X0\n", 2, "G92 (a coordinate offset)", true},
    {"G21\nG28\n", 2, "G28 (a move to a stored position)", true},
    {"G21\nG10 L2 P1 X5\n", 2, "G10 (setting offsets", true},
    {"G21\nG19\nG2 Y1 Z1\n", 3, "an arc without J, K or R", false},
    {"G21\nG18\nG2 X1 Z1 J1\n", 3, "an arc without I, K or R", false},
    {"G21\nG0 X1\nG2 X2 Y1 P0 I1\n", 3, "an arc of P0 turns", false},
    {"G21\nG0 X1\nG2 X2 Y1 P1.5 I1\n", 3, "an arc of P1.5 turns", false},
    {"G21\nG0 X1\nG2 I1 P200000\n", 3, "more than 100000 moves", false},
    {"G21\nG0 X1\nG2 X2\n", 3, "an arc without I, J or R", false},
    {"G21\nG5 X1 Y1 I1 J0\n", 2, "a cubic spline (G5) needs both P and Q", false},
    {"G21\nG5.1 X1 Y1 I1\n", 2, "a quadratic spline (G5.1) needs both I and J", false},
    {"G21\nG18\nG5 X1 Y1 P1 Q1\n", 3, "a spline outside the XY plane", false},
    {"G21\nG5 X1 Y1 Z-1 P1 Q1\n", 2, "a spline that moves in Z", false},
    {"(a library)\no<a> sub\nG0 X#1\no<a> endsub\n", 2,
     "this file defines subroutines only: open the program that calls it", false},
    {"G21\nG0 X0\nG2 X10 Y0 R4\n", 3, "less than half the distance", false},
    {"G21\nG0 X0\nG2 X10 Y0 I3 J0\n", 3, "does not lie on its circle", false},
    {"G21\nX1\n", 2, "coordinates without a motion", false},
    {"G21\nG0 X1 X2\n", 2, "the letter X is written twice", false},
    {"G21\nG1.7 X1\n", 2, "G1.7 is not a G code", false},
    {"G21\nG0 X1 (open\n", 2, "not closed", false},
    {"G21\nG0 X\n", 2, "the word X has no number", false},
};

class ImportStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(ImportStop, AtItsLineWithAnError) {
  const StopCase& c = GetParam();
  const ImportedProgram program = TranslateCommonText(c.program);
  EXPECT_FALSE(program.complete);
  // The same line is reported twice for a flattenable case, here and in the error below, and the
  // two must agree.
  EXPECT_EQ(program.needsFlatteningLine, c.flattenable ? c.line : 0);
  const Finding* error = testing::StoppingError(program);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->line, c.line);
  EXPECT_NE(error->text.find(c.text), std::string::npos) << error->text;
  // Nothing of the stopping line or after it is translated, and there is no end line.
  for (const TranslatedLine& line : program.lines) EXPECT_LT(line.originalLine, c.line);
  // An E would make the part translated so far look like a finished program. Taking the last line
  // needs at least one to exist, so a new case must leave something translated before its stop.
  EXPECT_NE(program.lines.back().text, "E");
}

// Without a name function the cases are numbered by their place in the table, so inserting a row
// renames the tests after it.
INSTANTIATE_TEST_SUITE_P(Constructs, ImportStop, ::testing::ValuesIn(kStops));

// What needs the interpreter is named by its whole words and names, a long expression cut
// where its words meet.
struct InterpreterTextCase {
  const char* line;
  // The start of the error's text, not just some part of it.
  const char* text;
};

// Names come out in upper case and without the blanks around "=", and brackets, dots or hyphens
// inside <...> do not end a name. Arguments of a call or a while are left off. Nested brackets
// stay together and the next word, Y2, is not taken in. The last expression is too long and is cut
// after "*", before 2000, rather than inside a number or a name.
const InterpreterTextCase kInterpreterTexts[] = {
    {"o<nothere> call [1] [2]", "O-word O<NOTHERE> CALL needs"},
    {"O100 while [#1 LT 3]", "O-word O100 WHILE needs"},
    {"#<_hal[plasmac.cut-feed-rate]> = 5", "parameter #<_HAL[PLASMAC.CUT-FEED-RATE]>=5 needs"},
    {"G1 X#<_x_offset> Y0", "parameter X#<_X_OFFSET> needs"},
    {"G1 X[1+2*[3+4]] Y2", "expression X[1+2*[3+4]] needs"},
    {"G1 X[#<first_value>*100000+#<second_value>*2000]",
     "expression X[#<FIRST_VALUE>*100000+#<SECOND_VALUE>*... needs"},
};

TEST(ImportTranslation, WhatNeedsTheInterpreterIsNamedByWholeWords) {
  for (const InterpreterTextCase& c : kInterpreterTexts) {
    const ImportedProgram program = TranslateCommonText(std::string("G21\n") + c.line + "\nM2\n");
    const Finding* error = testing::StoppingError(program);
    ASSERT_NE(error, nullptr) << c.line;
    EXPECT_EQ(error->line, 2);
    // Searching backwards from position 0 can match only at position 0, so this tests that the
    // text begins with the expected words.
    EXPECT_EQ(error->text.rfind(c.text, 0), 0u) << error->text;
  }
}

TEST(ImportTranslation, ControlCharactersOfCommentsBecomeBlanks) {
  // The literal is in two parts because a hex escape takes every hex digit that follows: in one
  // piece, "\x1ab" would be read as a single escape. The byte is 26, after which loading a program
  // of this dialect reads nothing more, so keeping it in a comment would lose the lines below.
  const ImportedProgram program = TranslateCommonText(std::string("(a\x1a") + "b)\nM2\n");
  EXPECT_EQ(program.lines[1].text, ";a b");
}

// The assumption must be the first finding. The move is at index 1 because the translation's own
// G71 comes before it, and the axes that were never given are written as 0.
TEST(ImportTranslation, AProgramWithoutUnitsIsReadInMillimetres) {
  const ImportedProgram program = TranslateCommonText("G0 X1\nM2\n");
  ASSERT_FALSE(program.findings.empty());
  EXPECT_NE(program.findings[0].text.find("millimetres assumed"), std::string::npos);
  EXPECT_EQ(program.lines[1].text, "G1 X1.00 Y0.00 Z0");
}

TEST(ImportTranslation, CoordinatesBeyondWhatAFloatHoldsToTheHundredthStop) {
  // Near 90000 neighbouring 32-bit floats lie 1/128 apart, about 0.008, hardly finer than the
  // hundredth to which X is written.
  const ImportedProgram program = TranslateCommonText("G21\nG0 X90000\n");
  EXPECT_FALSE(program.complete);
  bool stopped = false;
  for (const Finding& f : program.findings) {
    stopped = stopped || (f.severity == Severity::Error && f.line == 2 &&
                          f.text.find("X beyond") != std::string::npos);
  }
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace rodida

namespace rodida {
namespace {

// Bad input ends in findings, never in a crash, a hang or undefined behaviour.
const std::string kNastyPrograms[] = {
    "G99999999999999999999999\n",
    "M99999999999999999999999\n",
    "G0 X999999999999999999999999999999999999999999999999\n",
    "G0 Z" + std::string(5000, '9') + "\n",
    "G0 Z-99999999999\n",
    "T-5 M6\nG41 D99999999999\nG1 X1\n",
    "G10 L1 P1 R1e5\nT1 M6\nG41\n",
    "G0 X0 Y0\nG2 X0 Y0 R0\n",
    "G0 X0\nG2 X1 R0\n",
    "G0 X0\nG3 X0 Y0 I0 J0\n",
    "(((\n)\n",
    "G0 X-\n",
    "G0 X.\n",
    "G0 X1.2.3\n",
    "\x01\x02\x7f\xff\n",
    "%%%\n%\n%\n",
    "/\n/G0 X1\n",
    "N\n",
    "G91\nG0 X1e\n",
    "G90.1\nG2 X1 Y1\n",
    "G0 X1\nG2 I-1 P999999999\n",
    "G0 X1\nG2 I-1e30 J0\n",
    "G18\nG0 X80000\nG2 I-80000 K0\n",
    "G19\nG2 J1e-300 K0\n",
    "G5 X1e300 Y1 I1e300 J-1e300 P1 Q1\n",
    "G5 X1 Y1 I1e4000 J0 P1 Q1\n",
    "G5.1 X0 Y0 I0 J0\n",
    "G33.1 Z-1e30 K1\n",
    "G38.2 Z-1e30\n",
    "o<a> sub\n",
    "o<\n#<\nX[[[\n",
};

// The table does not say which programs fail: one that can still be translated may be complete.
// What is required is that an incomplete result carries an error, so that an import cannot stop
// without a reason.
TEST(ImportRobustness, BadInputEndsInFindings) {
  for (const std::string& program : kNastyPrograms) {
    const ImportedProgram result = TranslateCommonText(program);
    EXPECT_TRUE(result.complete || testing::StoppingError(result) != nullptr) << program;
  }
  // A number of 100,000 digits is far out of range and must be refused, as well as read without
  // trouble.
  const ImportedProgram longLine = TranslateCommonText("G0 X" + std::string(100000, '1') + "\n");
  EXPECT_FALSE(longLine.complete);
}

}  // namespace
}  // namespace rodida

namespace rodida {
namespace {

// D is a diameter: 25 gives a radius of 12.5 mm, which is 125 in the field's tenths of a
// millimetre. The value is passed on as it is, not cut down to 99, and the first finding says that
// the arrows do not reach it.
TEST(ImportCutterRadius, ARadiusBeyondTheArrowsRangeIsOfferedAndSaidSo) {
  const ImportedProgram program = TranslateCommonText("G21\nG41.1 D25\nG1 X1\nM2\n");
  ASSERT_TRUE(program.cutterRadius.has_value());
  EXPECT_EQ(program.cutterRadius->fieldValue, 125);
  EXPECT_EQ(program.cutterRadius->line, 2);
  EXPECT_NE(program.findings[0].text.find("beyond the arrows' 1 to 99"), std::string::npos);
}

// 0.25 inch is 6.35 mm, half of it 3.175 mm. The exact radius is kept in millimetres, while the
// field's tenths are rounded: 31.75 becomes 32.
TEST(ImportCutterRadius, InchRadiiAreOfferedInMillimetres) {
  const ImportedProgram program = TranslateCommonText("G20\nG42.1 D0.25\nG1 X1\nM2\n");
  ASSERT_TRUE(program.cutterRadius.has_value());
  EXPECT_DOUBLE_EQ(program.cutterRadius->millimetres, 3.175);
  EXPECT_EQ(program.cutterRadius->fieldValue, 32);
}

}  // namespace
}  // namespace rodida
