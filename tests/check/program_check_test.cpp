/*
 * Runs CheckProgram on programs held in memory and compares what it finds with expected texts,
 * severities and editor lines, then compares the quick scan of PlainMoves with slower readings of
 * the same lines. A program goes from a string through SplitProgram to CheckProgram, and
 * testing::Describe turns the findings into one text to compare or print. The scan tests share
 * MixedLines, whose generated lines are partly plain and partly odd, and use ScanPlainLine or a
 * second PlainMoves as the reference. The last test joins both concerns: findings in a program of
 * 70000 lines must equal those of tiny programs, line numbers aside.
 */
#include "check/program_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "check/finding_list.h"
#include "check/plain_line.h"
#include "check/plain_moves.h"
#include "support/check_findings.h"

namespace rodida {
namespace {

// A row matches when one single finding has this severity, this line and this part in its text.
// The row says nothing of other findings, so its program may give more than one.
struct Case {
  const char* name;
  // A std::string and not a plain pointer, because the nul-byte row holds a NUL inside its text
  // and gives the length, 19, itself; a C string would end there.
  std::string text;  // the program file
  Severity severity;
  // Comments and empty lines count too: in dropped-lines-counted the G0 stands after a comment and
  // an empty line, so it is at 3. Where LFs join several editor lines, the first of them is
  // expected.
  int line;          // editor line, 0 for the whole file
  std::string part;  // a part of the finding's text
  // In tenths of the program's unit, so "50" is a cutter radius of 5 mm, or of 5 inch after G70.
  // It stays text because the check also reports what is wrong with the text itself, as for "5x"
  // or "".
  std::string radius = "50";
  // This decides what the placeholder G4? becomes. A G41 written in the program still compensates
  // under kOff, which is why the gouge rows can leave the default.
  CompensationSide side = CompensationSide::kOff;
};

// One small program per kind of finding, with the line a text editor shows it at.
TEST(CheckProgram, EveryKindOfFindingAtItsLine) {
  // Every row expects a warning except end-early, which expects a note.
  const Severity W = Severity::Warning;
  // The numbers in the texts can be worked out by hand. In wraps, X30000000 is 3000000000 steps at
  // 100 a millimetre; less 2^32 that is -1294967296, or X-12949672.96. In folded, 257 keeps its
  // low 8 bits, 1. In inside-corner-gouge each right-angled corner takes the cutter radius, 5,
  // from a move of length 3, leaving -7, so the offset path runs backwards. In end-off-circle the
  // centre is X10 and the end X30, so the end is 20 from the centre with a radius of 10: 10 off.
  const Case cases[] = {
      {"lf-only", "G1 X1 Z-1\nG1 X2\nG1 X3\n", W, 0,
       "the line ends are LF only, but only CR or CR LF ends a line here: the file's 3 editor "
       "lines are read as 1 program line"},
      {"lf-inside", "G71\r\nG1 X1 Z-1\nG1 X2\r\nEND\r\n", W, 2,
       "LF without CR: editor lines 2 to 3 are read as one program line"},
      {"lower-case-line", "G71\r\ng1 x10\r\n", W, 2,
       "lower-case \"g1\": only capital letters are read, so this line is neither a move nor a "
       "command"},
      {"lower-case-word", "G1 X1 y5 Z-1\r\n", W, 1,
       "lower-case \"y5\" is not read: only capital letters are"},
      {"g0", "G71\r\nG0 X5\r\nG1 X1 Z-1\r\n", W, 2,
       "\"G0\" is not a move here (only G1, G2 and G3 move the tool): the tool does not go there"},
      {"other-g", "G17\r\nG1 X1 Z-1\r\n", W, 1,
       "\"G17\" is neither a move nor a command of this dialect: the block is not executed"},
      {"g21", "G21\r\nG1 X1 Z-1\r\n", W, 1,
       "\"G21\" is neither a move nor a command of this "
       "dialect (metric is G71 here)"},
      {"feed", "G1 X5 Z-1 F100\r\n", W, 1, "\"F100\" is not part of this dialect: it is ignored"},
      {"n-word", "G1 X1 Z-1\r\nN10 G1 X5\r\n", W, 2,
       "the line starts with \"N10\", not with G or E: it is not executed"},
      {"m-word", "M3\r\nG1 X1 Z-1\r\n", W, 1,
       "the line starts with \"M3\", not with G or E: it is not executed"},
      {"parentheses", "G1 X5 Z-1 (cut here)\r\n", W, 1,
       "parentheses are no comment here (only \";\" starts one): \"(cuthere)\" is read as "
       "program text"},
      {"parenthesis-line", "(setup)\r\nG1 X1 Z-1\r\n", W, 1,
       "the line starts with \"(\", not with G or E: it is not executed"},
      {"percent", "%\r\nG1 X1 Z-1\r\n", W, 1, "the line starts with \"%\""},
      {"tab", "\tG1 X5 Z-1\r\n", W, 1, "the line starts with a tab"},
      {"stray", "G1 X5 Z-1 *\r\n", W, 1,
       "the character \"*\" is not part of this dialect: it is passed over"},
      {"two-points", "G1 X1.2.3 Z-1\r\n", W, 1,
       "\"X1.2.3\" is not a well-formed number: it is read as 1.2"},
      {"sign-after-digit", "G1 X5-3 Z-1\r\n", W, 1,
       "\"X5-3\" is not a well-formed number: it is read as 5"},
      {"sign-only", "G1 X0 Z-1\r\nG2 X10 R-\r\n", W, 2,
       "\"R-\" is not a well-formed number: it is read as 0"},
      {"no-number", "G1 X Z-1\r\n", W, 1, "\"X\" has no number: it is read as 0"},
      {"wraps", "G71\r\nG1 X30000000 Z-1\r\n", W, 2,
       "\"X30000000\" comes to 3000000000 steps, beyond the 32-bit range of a coordinate: it "
       "wraps to -1294967296 steps (X-12949672.96)"},
      {"beyond-a-single", "G1 X1 Z-1\r\nG1 X1" + std::string(40, '0') + "\r\n", W, 2,
       "\"X1" + std::string(40, '0') + "\" is beyond the range of a number: it is read as 0"},
      {"huge-g", "G1 X1 Z-1\r\nG99999999999999999999 X1\r\n", W, 2,
       "\"G99999999999999999999\" is too large for a block number: it is read as G0, and the "
       "block is not executed"},
      {"folded", "G1 X1 Z-1\r\nG257 X5\r\n", W, 2,
       "\"G257\" is read as G1 (the number keeps its low 8 bits)"},
      {"rounded", "G1 X1 Z-1\r\nG1.5 X5\r\n", W, 2,
       "\"G1.5\" is read as G2 (the number is rounded)"},
      {"second-x", "G1 X5 X6 Z-1\r\n", W, 1,
       "the second \"X6\" is ignored: the first X word counts"},
      {"command-coordinates", "G90 X5\r\nG1 X1 Z-1\r\n", W, 1,
       "\"X5\" is ignored on a command line: the block keeps the previous position"},
      {"arc-word-on-line", "G1 X5 Z-1 I3\r\n", W, 1,
       "\"I3\" is ignored: only arcs (G2, G3) read I, J and R"},
      {"dropped-axes", "G1 X5 Y5 Z-1\r\nG1 X10\r\n", W, 2,
       "Y, Z left out: in absolute coordinates an omitted axis is 0 (Y was 5, Z was -1)"},
      {"r-too-small", "G1 X0 Y0 Z-1\r\nG2 X20 Y0 R5 Z-1\r\n", W, 2,
       "\"R5\" is less than half the chord (10): no arc of this radius joins the arc's ends"},
      {"r-negative", "G1 X0 Y0 Z-1\r\nG2 X20 Y0 R-15 Z-1\r\n", W, 2,
       "\"R-15\" is negative: the arc's radius becomes negative"},
      {"end-off-circle", "G1 X0 Y0 Z-1\r\nG3 X30 Y0 I10 J0 Z-1\r\n", W, 2,
       "the arc's end is not on its circle: it lies 10 off the radius 10 around the centre that "
       "I and J give"},
      {"no-radius", "G1 X0 Y0 Z-1\r\nG2 X10 Z-1\r\n", W, 2,
       "the arc has no I, J or R: its radius is 0"},
      {"placeholder-keine", "G4?\r\nG1 X5 Z-1\r\n", W, 1,
       "\"G4?\" becomes G40: the compensation is set to \"keine\", so the program runs without "
       "cutter radius compensation"},
      {"placeholder-line", "G4? X5\r\nG1 X5 Z-1\r\n", W, 1,
       "\"G4?\" replaces the whole line: \"G4?X5\" becomes just the compensation command", "50",
       CompensationSide::kLeft},
      {"inside-corner-gouge",
       "G41\r\nG1 X0 Y0 Z-1\r\nG1 X100 Y0 Z-1\r\nG1 X100 Y3 Z-1\r\nG1 X0 Y3 Z-1\r\n", W, 4,
       "the cutter cannot follow this move (a gouge): the inside corners where it meets lines 3 "
       "and 5 take 5 and 5 of its length 3, so its offset path runs backwards (cutter radius 5)"},
      {"arc-gouge", "G41\r\nG1 X10 Y0 Z-1\r\nG3 X14 Y0 I2 J0 Z-1\r\n", W, 3,
       "the cutter radius 5 is not smaller than this arc's radius 2 and the cutter runs inside "
       "it: the offset arc turns inside out (a gouge)"},
      {"nothing-cut", "G1 X10 Y0 Z5\r\n", W, 0,
       "nothing is cut: no move goes below Z 0 (the path is drawn thin and blue)"},
      {"nothing-drawn", "G0 X10\r\n", W, 0, "nothing is drawn: no line is a move (G1, G2 or G3)"},
      {"no-lines", "; only a comment\r\n\r\n", W, 0,
       "nothing is drawn: the program has no lines (only comments and empty lines)"},
      {"radius-text", "G1 X1 Z-1\r\n", W, 0,
       "the cutter radius \"5x\" is not a whole number: it is read as 5", "5x"},
      {"radius-exponent", "G1 X1 Z-1\r\n", W, 0,
       "the cutter radius \"1e9\" is not a whole number: it is read as 1", "1e9"},
      {"radius-empty", "G1 X1 Z-1\r\n", W, 0,
       "the cutter radius \"\" is not a whole number: it is read as 0", ""},
      {"nul-byte", std::string("G1 X1 Z-1\r\nG1\0 X2\r\n", 19), W, 2,
       "the file holds 1 NUL byte (the first on this line)"},
      {"ctrl-z", "G1 X1 Z-1\r\n\x1aG1 X2\r\n", W, 2,
       "byte 26 (Ctrl-Z) ends the program text here: what follows it is never read"},
      {"end-early", "G1 X1 Z-1\r\nEND\r\nG1 X2\r\n", Severity::Note, 2,
       "the program ends at this line: the 1 line after it is never read"},
      {"dropped-lines-counted", "; head\r\n\r\nG0 X1\r\nG1 X1 Z-1\r\n", W, 3, "\"G0\""},
      {"lf-line-of-a-word", "G71\r\nG1 X1 Z-1\nG1 X2\nF100\r\nEND\r\n", W, 2,
       "LF without CR: editor lines 2 to 4"},
      {"z-fraction", "G1 X1 Z-1\r\nG1 X5 Z-1.6\r\n", W, 2,
       "\"Z-1.6\" is read as Z -2: Z is in whole program units"},
      {"z-rounded-to-0", "G1 X10 Z-0.5\r\n", W, 0,
       "nothing is cut: no move goes below Z 0 (the path is drawn thin and blue): \"Z-0.5\" at "
       "line 1 is read as Z 0, as Z is in whole program units"},
      {"r-wraps", "G71\r\nG1 X0 Y0 Z-1\r\nG3 X10 Y0 R99999999 Z-1\r\n", W, 3,
       "\"R99999999\" comes to 10000000000 steps, beyond the 32-bit range of a radius: it wraps "
       "to 1410065408 steps (R14100654.08)"},
      {"i-wraps", "G71\r\nG1 X0 Y0 Z-1\r\nG3 X10 Y0 I30000000 Z-1\r\n", W, 3,
       "\"I30000000\" comes to 3000000000 steps"},
      {"zero-radius", "G1 X0 Y0 Z-1\r\nG2 X10 I0 J0 Z-1\r\n", W, 2,
       "the arc's I, J and R come to 0 steps: its radius is 0"},
      {"cutter-wider", "G70\r\nG1 X0 Y0 Z-1\r\nG1 X2 Y0 Z-1\r\n", W, 1,
       "the cutter radius \"50\" is 5 inch after G70 (the radius is in tenths of the program's "
       "unit): the cutter, 10 inch across, is wider than the whole program (2 by 0 inch)"},
      {"e-inside", "G1 X1 Z-1 E\r\n", W, 1,
       "\"E\" inside a line is ignored: only a line that begins with E ends the program"},
      {"counted", "G1 X1 Z-1 F1\r\nG1 X2 Z-1 F2\r\n", W, 1,
       "\"F1\" is not part of this dialect: it is ignored (and in 1 more line) (a program for "
       "another control: import it with rodida-sim --import, or Import in the window)"},
  };
  for (const Case& c : cases) {
    const std::vector<Finding> findings = CheckProgram(SplitProgram(c.text), c.radius, c.side);
    // Severity, line and text have to agree in the same finding; the right text at a wrong line
    // does not count.
    bool found = false;
    for (const Finding& f : findings) {
      found |=
          f.severity == c.severity && f.line == c.line && f.text.find(c.part) != std::string::npos;
    }
    // An expectation and not an assertion, so one failing row does not hide the rows after it.
    EXPECT_TRUE(found) << c.name << ": no " << SeverityName(c.severity) << " at line " << c.line
                       << " with \"" << c.part << "\" among\n"
                       << testing::Describe(findings);
  }
}

TEST(CheckProgram, ACleanProgramHasNoFinding) {
  // Several lines sit right at the edge of a finding. The G3 from X10 has its centre at X15 and
  // ends at X20, exactly on its radius of 5. The G2 has a chord of 10 and R5, exactly half of it.
  // G1 X5 leaves out Y and Z, which is harmless only because G91 is in force there. END is the
  // last line, so nothing after it goes unread.
  const std::string clean =
      "G71\r\nG90\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-1\r\nG1 X10 Y0 Z-1\r\nG3 X20 Y0 I5 J0 Z-1\r\n"
      "G2 X30 Y0 R5 Z-1\r\nG91\r\nG1 X5\r\nG90\r\nG1 X0 Y0 Z5\r\nEND\r\n";
  // The program has neither a compensation command nor the placeholder, so the side chosen outside
  // it must not bring a finding of its own.
  for (CompensationSide side :
       {CompensationSide::kLeft, CompensationSide::kOff, CompensationSide::kRight}) {
    // Comparing the description with an empty text, instead of counting, makes a failure print the
    // findings that should not be there.
    EXPECT_EQ(testing::Describe(CheckProgram(SplitProgram(clean), "50", side)), "")
        << static_cast<int>(side);
  }
}

TEST(CheckProgram, AProgramThatCannotBeLoadedIsOneError) {
  LoadedProgram missing;
  // Only the status is set and the lines stay empty. The check must stop at the status: a further
  // finding that the program has no lines would break the count of one below.
  missing.status = LoadStatus::Missing;
  const std::vector<Finding> findings = CheckProgram(missing, "50", CompensationSide::kOff);
  // An assertion, because the lines below index the first finding.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].severity, Severity::Error);
  EXPECT_EQ(findings[0].line, 0);
  EXPECT_EQ(findings[0].text, "the file does not exist");
}

TEST(CheckProgram, FindingsAreOrderedByLine) {
  const std::vector<Finding> findings = CheckProgram(
      SplitProgram("M3\r\nG0 X1\r\nG1 X1 Y1 Z-1\r\nG1 X2\r\n"), "5x", CompensationSide::kOff);
  ASSERT_GE(findings.size(), 4u);
  for (size_t i = 1; i < findings.size(); ++i) {
    // Equal lines are allowed, since one line can have several findings.
    EXPECT_LE(findings[i - 1].line, findings[i].line) << testing::Describe(findings);
  }
  EXPECT_EQ(findings[0].line, 0);
}

// Lines put together from the pieces of plain and of odd lines.
std::vector<std::string> MixedLines(int count) {
  const char* commands[] = {"G1",  "G01", "G2", "G3", "G 1",  "G0",   "G10", "G4", "G40",
                            "G71", "g1",  "E",  "G",  "G1.5", "G001", "N1",  "",   " "};
  // X, Y and Z stand twice to make coordinate words more frequent; otherwise too few lines would
  // be plain moves.
  const char* letters[] = {"X", "Y", "Z", "I", "J", "R", "X", "Y", "Z", "F", "x", "G", "(", "\t"};
  const char* numbers[] = {"1",   "-1",       "+2.5",      ".5",   "5.",   "-", "",
                           "0",   "12345678", "1234567",   "0012", "1,5",  ".", "1.2.3",
                           "5-3", "+-1",      "12.345678", "- 4",  "3 .5", "\n"};
  const char* blanks[] = {"", "", " ", "  "};
  // The fixed seed makes each run of the same build test the same lines, so a failure can be
  // repeated.
  std::mt19937 random(11);
  const auto pick = [&random](const auto& list) {
    return std::string(list[random() % std::size(list)]);
  };
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line = pick(blanks) + pick(commands);
    // Zero to four words follow the command, so bare commands and repeated letters occur as well.
    for (unsigned w = random() % 5; w > 0; --w)
      line += pick(blanks) + pick(letters) + pick(numbers);
    lines.push_back(line + pick(blanks));
  }
  return lines;
}

// The quick scan of a batch of lines takes exactly the plain lines (as the full scan tells
// them) that are moves with small numbers, and tells their letters.
TEST(PlainMoves, TheBatchScanTakesExactlyThePlainMoves) {
  std::vector<std::string> lines = MixedLines(20000);
  // 75 characters, over the 64 that the expectation below allows, so the quick scan has to refuse
  // it however plain it is.
  lines.push_back(std::string(70, ' ') + "G1 X1");  // too long for the quick scan
  PlainMoves batch;
  int plainMoves = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    unsigned quickLetters = 0;
    const bool quick = batch.Find(lines, static_cast<int32_t>(i), quickLetters);
    PlainLine full;
    // The order matters: the fields of full are looked at only once ScanPlainLine has accepted the
    // line.
    const bool plain = ScanPlainLine(lines[i], full) && full.number <= 3 && full.smallNumbers &&
                       lines[i].size() <= 64;
    EXPECT_EQ(quick, plain) << "\"" << lines[i] << "\"";
    // Letters are compared only where both scans took the line; a disagreement has already been
    // reported above.
    if (quick && plain) {
      EXPECT_EQ(quickLetters, full.letters) << "\"" << lines[i] << "\"";
    }
    plainMoves += quick ? 1 : 0;
  }
  // Without this the test would also pass if both scans refused every line.
  EXPECT_GT(plainMoves, 1000);
}

// Read ahead a window at a time, on any number of threads (each a share of the window, the last
// share shorter or empty), the lines are read as batch by batch.
TEST(PlainMoves, ReadingAheadOnThreadsTellsWhatTheBatchesTell) {
  const std::vector<std::string> mixed = MixedLines(20011);
  // The sizes include an empty program, fewer lines than threads (5 lines on 7 threads, which
  // leaves shares empty), both sides of 64, and a length that spans many windows.
  for (const size_t count :
       {size_t{0}, size_t{1}, size_t{5}, size_t{64}, size_t{65}, mixed.size()}) {
    const ProgramText lines(std::vector<std::string>(mixed.begin(), mixed.begin() + count));
    for (const unsigned threads : {1u, 2u, 3u, 4u, 7u}) {
      // This one never reads ahead, so it is the reference for the other. Both are new for each
      // thread count, so no result is carried over from an earlier round.
      PlainMoves batch;
      PlainMoves all;
      // A window far smaller than the program: many windows, of every share's size.
      all.ReadAhead(lines, threads, 1000 + threads);
      for (size_t i = 0; i < count; ++i) {
        const auto index = static_cast<int32_t>(i);
        // Both start at 0, so the letters can be compared for refused lines too.
        unsigned batchLetters = 0;
        unsigned allLetters = 0;
        ASSERT_EQ(all.Find(lines, index, allLetters), batch.Find(lines, index, batchLetters))
            << count << " lines, " << threads << " threads, line " << i << ": " << lines[i];
        ASSERT_EQ(allLetters, batchLetters) << lines[i];
      }
    }
  }
}

// The text without the import hint, which only the first finding of its kind in a program
// ends with.
std::string WithoutHint(std::string text) {
  // Searches from the start again after each removal, and ends because each one shortens the text.
  // This needs a hint that is not empty: an empty one would be found forever.
  for (size_t at; (at = text.find(kImportHint)) != std::string::npos;) {
    text.erase(at, std::string(kImportHint).size());
  }
  return text;
}

// A program long enough to be read on several threads has every finding at its line, as the
// same line has after a plain move in a program of two lines: wherever it stands, in any
// thread's share, at a share's edge, first or last. Each odd line has a finding of its own
// kind (a kind that comes again is told once, with a count).
TEST(CheckProgram, ALongProgramHasItsFindingsAtTheirLines) {
  // Each plain line returns to the same point at Z -1, so an odd line in the long program starts
  // as it does after the single plain line of the short one.
  const std::string plain = "G1 X1 Y2 Z-1";
  // There are as many odd lines as positions, so each is used once. With more positions the kinds
  // would repeat, and the long program would tell them once with a count, unlike the text expected
  // here.
  const char* odd[] = {"G1 X1 X2 Y2 Z-1",
                       "G1 X1 Y2 Z-1 F5",
                       "G2 X9 Y2 R1 Z-1",
                       "G1 X1 Y2",
                       "G1 X9999999999 Y2 Z-1",
                       "G1 X1 Y2 Z-1 (a)",
                       "G4?",
                       "G1 X1 Y2 Z-1.5",
                       "G1 X1 Y2 Z-1 E",
                       "G1 X1.2.3 Y2 Z-1",
                       "G0 X1 Y2 Z-1"};
  constexpr size_t kLines = 70000;
  // 17500, 35000 and 52500 are the quarters of 70000, where shares of two or four threads would
  // meet; lines beside them catch a slip by one. At 17500 the line before is the odd arc, which
  // also ends at Z -1, so the left out Z is reported with the same old value.
  const size_t at[] = {0, 1, 17499, 17500, 17501, 34999, 35000, 52500, 52501, 68000, kLines - 1};
  std::vector<std::string> lines(kLines, plain);
  std::string expected;
  for (size_t k = 0; k < std::size(at); ++k) {
    const std::string line = odd[k % std::size(odd)];
    lines[at[k]] = line;
    // The first line has no move before it; a program of it alone tells its findings.
    const std::string alone = at[k] == 0 ? line + "\r\n" : plain + "\r\n" + line + "\r\n";
    const std::vector<Finding> findings =
        CheckProgram(SplitProgram(alone), "50", CompensationSide::kOff);
    ASSERT_GT(findings.size(), 0u) << line;
    for (const Finding& f : findings) {
      // A finding about the whole file describes the short program, not the odd line, and is not
      // expected of the long one.
      if (f.line == 0) continue;
      expected +=
          std::to_string(at[k] + 1) + ": " + SeverityName(f.severity) + ": " + f.text + "\n";
    }
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const std::string all =
      testing::Describe(CheckProgram(SplitProgram(text), "50", CompensationSide::kOff));
  // Each short program can give its own hint while the long one gives it once, so the hint is
  // taken out of both sides.
  EXPECT_EQ(WithoutHint(all), WithoutHint(expected));
  // The first and the last place agree when there is one hint, but also when there is none; the
  // next expectation rules out the latter by asking for it after the F5 finding.
  EXPECT_EQ(all.find(kImportHint), all.rfind(kImportHint)) << "the hint once";
  EXPECT_NE(
      all.find(std::string("\"F5\" is not part of this dialect: it is ignored") + kImportHint),
      std::string::npos)
      << all;
}

}  // namespace
}  // namespace rodida
