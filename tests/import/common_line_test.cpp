// A line of the common dialect read into the line object of the line before it reads as it
// reads on its own: nothing of the line before is left in it.
#include "import/common_line.h"

#include <gtest/gtest.h>

#include <string>

namespace rodida {
namespace {

// Everything a reading holds, as one text to compare.
std::string Described(const CommonLine& line) {
  std::string text = "code " + line.code + " comment " + line.comment + " needs " +
                     line.needsInterpreter + " malformed " + line.malformed +
                     (line.percent ? " %" : "") + (line.blockDelete ? " /" : "") + " words";
  for (const CommonWord& word : line.words) {
    text += " " + std::string(word.text) + "=" + std::to_string(static_cast<double>(word.value));
  }
  return text;
}

TEST(ParseCommonLine, ALineReadIntoTheLineBeforeKeepsNothingOfIt) {
  const char* const lines[] = {
      "/G1 X1 (first) Y2 ; second",
      "%",
      "G1 X#1",
      "G2 X1 Y-2.5 I.5 J0",
      "G1 (open",
      "o<sub> call",
      "",
      "n10 g0 x.5 y-7 z3",
  };
  CommonLine reused;
  for (const char* before : lines) {
    for (const char* line : lines) {
      ParseCommonLine(before, reused);
      EXPECT_EQ(Described(ParseCommonLine(line, reused)), Described(ParseCommonLine(line)))
          << "\"" << line << "\" after \"" << before << "\"";
    }
  }
}

}  // namespace
}  // namespace rodida
