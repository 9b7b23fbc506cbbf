// The dialect's table walked through the four that read it. For every G number from 0 to 255
// (and every letter a line may begin with), the block the decoder builds and the modes it sets,
// the routine the run's dispatch takes, what the program check says of the line and of each of
// its words, and whether the import's guess calls the line this dialect's must be what the row
// says: each is watched from outside, through its blocks, its log, its findings and its verdict.
#include "core/dialect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check/program_check.h"
#include "import/dialect_guess.h"
#include "reader/block_decoder.h"
#include "reader/program_loader.h"
#include "run/draw_run.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

std::string G(int number) {
  return "G" + std::to_string(number);
}

// What the row makes of the modal state from the start values on (no unit command, absolute
// coordinates, compensation off): once the block is executed, or `atDecode` once it is decoded.
struct Modes {
  int32_t unitFactor = kNoUnitFactor;
  int32_t relativeMode = 0;
  int32_t compSide = 0;
};
Modes ModesAfter(const DialectWord& word, bool atDecode) {
  Modes modes;
  if (word.kind != WordKind::kCommand || (atDecode && !word.atDecode)) return modes;
  if (word.state == ModalState::kUnitFactor) modes.unitFactor = word.value;
  if (word.state == ModalState::kRelativeMode) modes.relativeMode = word.value;
  if (word.state == ModalState::kCompSide) modes.compSide = word.value;
  return modes;
}

class DialectTable : public testing::SimFixture {
 protected:
  // The log lines of a DRAW of `program`, its contour passes left out, so that the machine
  // state after it is the simulation pass's.
  std::vector<std::string> DrawLog(const std::string& program) {
    SetProgram(program);
    host = testing::ScriptedHost("50", CompensationSide::kOff);
    ctx.drawsContour = false;
    m.ArcDir = -1;
    LineButtonClick(ctx);
    return testing::SplitLines(testing::ReadFile(dir / "TEIL.LOG"));
  }
};

// The decoder: a G block's code, the point it reads or carries, and the modes it sets as it
// is decoded, which count from the next line on.
TEST_F(DialectTable, TheDecoderBuildsTheRowsBlocks) {
  for (int n = 0; n < 256; ++n) {
    const DialectWord& word = GWordOf(n);
    FormCreate(m);
    SetProgram("G1 X1 Y2 Z-3\r\n" + G(n) + " X5 Y6 Z-7\r\nG1 X8 Y9 Z-1\r\n");
    ResetMachine(m, canvas);
    m.Simulating = false;
    std::vector<TBlock> blocks;
    for (int k = 0; k < 3; ++k) {
      Consume(m.Data[2]);
      ReadBlock(ctx);
      blocks.push_back(m.Data[3]);
      if (k == 1) {
        const Modes modes = ModesAfter(word, true);
        EXPECT_EQ(m.UnitFactor, modes.unitFactor) << G(n);
        EXPECT_EQ(m.RelativeMode, modes.relativeMode) << G(n);
        EXPECT_EQ(m.CompSide, 0) << G(n);  // compensation counts from its execution
      }
    }
    EXPECT_EQ(blocks[1].Code, CodeOf(kBlockLetter, n));
    EXPECT_EQ(&WordOf(blocks[1]), &word);
    if (IsMove(word.kind)) {
      EXPECT_EQ(blocks[1].X, 5) << G(n);
      EXPECT_EQ(blocks[1].Z, -7) << G(n);
    } else if (word.kind == WordKind::kCommand) {
      EXPECT_EQ(blocks[1].X, 1) << G(n);  // the point before, carried
      EXPECT_EQ(blocks[1].Z, -3) << G(n);
    }
    const Modes modes = ModesAfter(word, true);
    EXPECT_EQ(blocks[2].X, 8 * modes.unitFactor + modes.relativeMode * blocks[1].X) << G(n);
    EXPECT_EQ(blocks[2].Z, -1 + modes.relativeMode * blocks[1].Z) << G(n);
  }
}

// The run's dispatch: what the block's routine logs after the block dump (a corner for a
// straight move, a circle for an arc, the command's line, nothing for a number the table does
// not know), the turn of an arc, and the modal state the run ends with.
TEST_F(DialectTable, TheRunDispatchesByTheRow) {
  for (int n = 0; n < 256; ++n) {
    const DialectWord& word = GWordOf(n);
    const std::vector<std::string> lines = DrawLog(G(n) + " X4 Y0 Z-1 I2 J0\r\nE\r\n");
    // The block is current once the end line is read: its dump follows that line.
    const auto dump = std::find(lines.begin(), lines.end(), "E");
    ASSERT_GE(lines.end() - dump, 5) << G(n);
    ASSERT_EQ(dump[2].rfind("Data[2] G:", 0), 0u) << G(n);
    const std::string& first = dump[4];
    switch (word.kind) {
      case WordKind::kStraightMove:
        EXPECT_EQ(first.rfind("Corner:", 0), 0u) << G(n) << ": " << first;
        break;
      case WordKind::kArc:
        EXPECT_EQ(first, "Circle") << G(n);
        EXPECT_EQ(m.ArcDir, word.clockwise ? 1 : 0) << G(n);
        break;
      case WordKind::kCommand:
        EXPECT_EQ(first, word.logLine) << G(n);
        break;
      default:
        EXPECT_EQ(first, "") << G(n) << ": " << first;  // the next source line's entry
        break;
    }
    const Modes modes = ModesAfter(word, false);
    EXPECT_EQ(m.UnitFactor, modes.unitFactor) << G(n);
    EXPECT_EQ(m.RelativeMode, modes.relativeMode) << G(n);
    EXPECT_EQ(m.CompSide, modes.compSide) << G(n);
  }
}

// A line that begins with E ends the run whatever its number; a line of any other letter but G
// is no block the run executes.
TEST_F(DialectTable, TheRunEndsAtTheEndLetterAndPassesOverOtherLetters) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string line = std::string(1, letter) + "1 X4 Y0 Z-1";
    DrawLog("G1 X1 Y0 Z-1\r\n" + line + "\r\nG1 X2 Y0 Z-1\r\n");
    std::vector<int32_t> executed{0, 1, 2, -1};
    if (WordOf(letter, 1).kind == WordKind::kEnd) executed = {0, -1};
    if (WordOf(letter, 1).kind == WordKind::kNone) executed = {0, 2, -1};
    EXPECT_EQ(host.executedLines, executed) << line;
  }
}

// The check's findings of a line's own editor line (2), and whether one says the line is not
// executed or that the word `written` is ignored.
struct Verdict {
  bool executed = true;
  bool ignored = false;
};
Verdict CheckVerdict(const std::string& line, const std::string& written) {
  Verdict verdict;
  const std::string program = "G1 X0 Y0 Z5\r\n" + line + "\r\nE\r\n";
  for (const Finding& f : CheckProgram(SplitProgram(program), "50", CompensationSide::kOff)) {
    if (f.line != 2) continue;
    if (f.text.find("is not a move here") != std::string::npos ||
        f.text.find("the block is not executed") != std::string::npos) {
      verdict.executed = false;
    }
    if (f.text.find("\"" + written + "\"") != std::string::npos &&
        f.text.find("ignored") != std::string::npos) {
      verdict.ignored = true;
    }
  }
  return verdict;
}

// The check: a line of a number the table does not know is not executed, and nothing more is
// said of its words; of an executed line every word the row does not read is ignored, and no
// word it reads.
TEST(DialectTableCheck, TheCheckReadsTheRowsWords) {
  for (int n = 0; n < 256; ++n) {
    const DialectWord& word = GWordOf(n);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string written = std::string(1, letter) + "1";
      const Verdict verdict = CheckVerdict(G(n) + " " + written, written);
      EXPECT_EQ(verdict.executed, word.kind != WordKind::kNone) << G(n) << " " << written;
      const bool read = (word.reads & LetterBit(letter)) != 0;
      EXPECT_EQ(verdict.ignored, word.kind != WordKind::kNone && !read) << G(n) << " " << written;
    }
  }
}

// The words of a line that gives each of `letters` once: a point that a straight move, an arc
// (I and J give its centre) and a move after it all reach.
std::string WordsOf(unsigned letters) {
  const struct {
    char letter;
    const char* number;
  } words[] = {{'X', "400"}, {'Y', "0"}, {'Z', "-1"}, {'I', "200"}, {'J', "0"}, {'R', "0"}};
  std::string text;
  for (const auto& w : words) {
    if ((letters & LetterBit(w.letter)) != 0) text += std::string(" ") + w.letter + w.number;
  }
  return text;
}

// The check's quick ways over the common line: a line of the table's G number with every word
// its row reads, each once, has no finding at all; the same point after any other number has.
TEST(DialectTableCheck, ALineWithTheRowsWordsHasNoFinding) {
  for (int n = 0; n < 256; ++n) {
    const DialectWord& word = GWordOf(n);
    const bool known = word.kind != WordKind::kNone;
    const std::string line = G(n) + WordsOf(known ? word.reads : kAxisWords);
    const std::string program = "G1 X0 Y0 Z-1\r\n" + line + "\r\nG1 X400 Y0 Z-1\r\nE\r\n";
    std::string told;
    for (const Finding& f : CheckProgram(SplitProgram(program), "50", CompensationSide::kOff)) {
      if (f.line == 2) told += f.text + "\n";
    }
    EXPECT_EQ(told.empty(), known) << line << ": " << told;
  }
}

// The import's guess: a line of a G number of the table, written plainly or with a leading zero,
// and words that blocks of the dialect read is this dialect's; any other number, or a word no
// block reads, is not.
TEST(DialectTableGuess, TheGuessKnowsTheRows) {
  const unsigned readByAny = WordsReadByAny();
  for (int n = 0; n < 256; ++n) {
    const bool executed = GWordOf(n).kind != WordKind::kNone;
    EXPECT_EQ(GuessDialect(G(n) + "\r\n").thisDialect, executed) << G(n);
    if (n < 10) {
      EXPECT_EQ(GuessDialect("G0" + std::to_string(n) + "\r\n").thisDialect, executed) << n;
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string line = G(n) + " " + std::string(1, letter) + "1\r\n";
      const bool read = (readByAny & LetterBit(letter)) != 0;
      EXPECT_EQ(GuessDialect(line).thisDialect, executed && read) << line;
    }
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string line = std::string(1, letter) + "1 X1\r\n";
    EXPECT_EQ(GuessDialect(line).thisDialect, letter == kBlockLetter || letter == kEndLetter)
        << line;
  }
}

}  // namespace
}  // namespace rodida
