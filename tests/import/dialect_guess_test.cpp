// Telling a program of this dialect from one of the common dialect.
#include "import/dialect_guess.h"

#include "import/direct_import.h"
#include "import_test_support.h"

namespace rodida {
namespace {

// The examples are this dialect's own: the window never offers to import them, and they run as
// they are.
TEST(DialectGuess, TheExamplesAreThisDialects) {
  const auto examples = std::filesystem::path(RODIDA_SOURCE_DIR) / "examples";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() != ".cnc") continue;
    ++count;
    EXPECT_TRUE(IsThisProgramsDialect(testing::ReadFile(entry.path()))) << entry.path();
  }
  EXPECT_GT(count, 0);
}

// Every fixture of the common dialect is told apart, and its translation is this dialect's.
TEST(DialectGuess, FixturesAreCommonAndTheirTranslationsThisDialects) {
  for (const auto& entry : std::filesystem::directory_iterator(testing::kImportFixtures)) {
    if (entry.path().extension() != ".ngc") continue;
    const std::string text = testing::ReadFile(entry.path());
    EXPECT_FALSE(IsThisProgramsDialect(text)) << entry.path();
    EXPECT_TRUE(IsThisProgramsDialect(TranslationText(TranslateCommonText(text)))) << entry.path();
  }
}

TEST(DialectGuess, LineByLine) {
  const struct {
    const char* text;
    bool dialect;
  } cases[] = {
      {"G71\r\nG1 X1 Y2 Z-1\r\nG2 X1 Y1 I1 J0\r\nG3X1R5\r\nEND\r\n", true},
      {"G1 X1\r\nE\r\ng0 x1 %\r\n", true},  // nothing after the end line is read
      {"G4?\r\nG1 X1\r\n", true},
      {"   \r\n;comment\r\nG91\r\n", true},
      {"G1 X1\nG1 X2\n", false},  // line feeds: one line
      {"g1 x1\r\n", false},
      {"G0 X1\r\n", false},
      {"G1 X1 F100\r\n", false},
      {"G21\r\n", false},
      {"N10 G1 X1\r\n", false},
      {"(c) G1 X1\r\n", false},
      {"%\r\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsThisProgramsDialect(c.text), c.dialect) << c.text;
}

}  // namespace
}  // namespace rodida
