// Telling a program of this dialect from one of the common dialect, whatever its line ends.
#include "import/dialect_guess.h"

#include "import/direct_import.h"
#include "import/own_dialect_import.h"
#include "import_test_support.h"

namespace rodida {
namespace {

// The examples are this dialect's own: the window never offers to import them, and they run as
// they are.
TEST(DialectGuess, TheExamplesRunAsWritten) {
  const auto examples = std::filesystem::path(RODIDA_SOURCE_DIR) / "examples";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() != ".cnc") continue;
    ++count;
    EXPECT_TRUE(GuessDialect(testing::ReadFile(entry.path())).RunsAsWritten()) << entry.path();
  }
  EXPECT_GT(count, 0);
}

// Every fixture of the common dialect is told apart, and its translation is this dialect's.
TEST(DialectGuess, FixturesAreCommonAndTheirTranslationsThisDialects) {
  for (const auto& entry : std::filesystem::directory_iterator(testing::kImportFixtures)) {
    if (entry.path().extension() != ".ngc") continue;
    const std::string text = testing::ReadFile(entry.path());
    EXPECT_FALSE(GuessDialect(text).thisDialect) << entry.path();
    EXPECT_TRUE(GuessDialect(TranslationText(TranslateCommonText(text))).RunsAsWritten())
        << entry.path();
  }
}

// The shared corpus of LinuxCNC programs (where the build finds it, beside the sources): every
// one is common G-code, whatever its line ends and however it begins.
TEST(DialectGuess, NoCorpusProgramIsCalledThisDialects) {
  const auto corpus = std::filesystem::path(RODIDA_SOURCE_DIR) / ".." / "shared" / "corpus";
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << corpus << " is missing";
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".ngc" && extension != ".nc")) continue;
    ++count;
    EXPECT_FALSE(GuessDialect(testing::ReadFile(entry.path())).thisDialect) << entry.path();
  }
  EXPECT_GT(count, 0);
}

// Each text, judged by its editor lines: whether it is this dialect's, and if so how it is
// written where it does not run as it is ("" when it does), and its end line.
TEST(DialectGuess, ByEditorLines) {
  const struct {
    const char* text;
    bool dialect;
    const char* how;
    int endLine;
  } cases[] = {
      {"G71\r\nG1 X1 Y2 Z-1\r\nG2 X1 Y1 I1 J0\r\nG3X1R5\r\nEND\r\n", true, "", 5},
      {"G1 X1\r\nE\r\ng0 x1 %\nM2\n", true, "", 2},  // nothing after the end line is read
      {"G4?\r\nG1 X1\r\n", true, "", 0},
      {"   \r\n;comment\r\nG91\r\n", true, "", 0},
      {"G71\rG1 X1\rE\r", true, "", 3},               // CR alone ends a line too
      {"G1 X1\r\nEnd of the part\r\n", true, "", 2},  // only the end line's E is read
      {"G1 X1 Y2\r\n; a note\n", true, "", 0},        // nothing follows the LF
      {"G1 X1 Y2\n; a note\r\n", true, "with LF and CR LF line ends", 0},
      {"", true, "", 0},
      {"; only\n; comments\n", true, "", 0},   // nothing that could run together
      {"G1 X1\r\n\x1aM2\nG0\n", true, "", 0},  // loading reads nothing after a byte 26
      // LF line ends: a leading comment does not hide the lines after it.
      {"; a plate\nG71\nG1 X10 Y0 Z-1\nE\n", true, "with LF line ends", 4},
      {"; a slot\nG21\nG0 X1\nM2\n", false, "", 0},
      {"G71\r\nG1 X1\nE\r\n", true, "with LF and CR LF line ends", 3},
      {"G71\r\nG1 X1\n\rE\r\n", true, "with LF, CR LF and CR line ends", 4},
      {"G1 X1\r\n\nE\r\n", true, "with LF and CR LF line ends", 3},  // "\nE" would not end it
      {"g71\r\ng1 x1 y2 ; Kante\r\ne\r\n", true, "in lower case", 3},
      {"g71\ng1 x1\ng4?\n", true, "with LF line ends and in lower case", 0},
      {"G 0 1 X 1\r\n", true, "", 0},  // blanks count for nothing
      {"G100\r\n", false, "", 0},
      {"G1 X1\nG1 X2\nF100\n", false, "", 0},
      {"g0 x1\r\n", false, "", 0},
      {"G1 X1 F100\r\n", false, "", 0},
      {"G21\r\n", false, "", 0},
      {"N10 G1 X1\r\n", false, "", 0},
      {"(c) G1 X1\r\n", false, "", 0},
      {"%\r\n", false, "", 0},
      {"G1\tX1\r\n", false, "", 0},
  };
  for (const auto& c : cases) {
    const DialectGuess guess = GuessDialect(c.text);
    EXPECT_EQ(guess.thisDialect, c.dialect) << c.text;
    if (!c.dialect) continue;
    EXPECT_EQ(guess.RunsAsWritten() ? "" : HowItIsWritten(guess), c.how) << c.text;
    EXPECT_EQ(guess.endLine, c.endLine) << c.text;
  }
}

}  // namespace
}  // namespace rodida
