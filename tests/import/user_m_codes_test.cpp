// User M codes taken out of a line before rs274 reads it, with the P and Q words that are their
// arguments.
#include "import/user_m_codes.h"

#include <gtest/gtest.h>

namespace rodida {
namespace {

TEST(UserMCodes, AreTakenOutWithTheirArgumentsAndNothingElse) {
  const struct {
    const char* line;
    const char* kept;
    std::vector<std::string> dropped;
  } cases[] = {
      {"M101", "", {"M101"}},
      {"M101 P1 Q2", "  ", {"M101"}},
      {"G1 X1 m150", "G1 X1 ", {"M150"}},
      {"M 1 0 1", "", {"M101"}},
      {"M100 M199", " ", {"M100", "M199"}},
      // P and Q stay where another code on the line takes them.
      {"G4 P1 M199", "G4 P1 ", {"M199"}},
      {"M3 S100 M150 P3", "M3 S100  ", {"M150"}},
      // Comments, parameters, names and expressions are not words; other M codes stay.
      {"M100 (M101) ; M102", " (M101) ; M102", {"M100"}},
      {"#<m100> = 1", "#<m100> = 1", {}},
      {"o<m150> call [M101]", "o<m150> call [M101]", {}},
      {"M[100]", "M[100]", {}},
      {"M99 M200 M100.5", "M99 M200 M100.5", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> dropped;
    EXPECT_EQ(DropUserMCodes(c.line, dropped), c.kept) << c.line;
    EXPECT_EQ(dropped, c.dropped) << c.line;
  }
}

}  // namespace
}  // namespace rodida
