// Whether a program is in this program's dialect, so that the window offers to import only
// programs that are not, and a program of this dialect is run as it is, or with its line ends
// and letters put right, never translated as common G-code (where G70 and G71 are lathe cycles).
#pragma once

#include <string>
#include <string_view>

namespace rodida {

struct DialectGuess {
  // Every line as a text editor counts lines (a line ends at CR LF, LF or CR), with its ";"
  // comment cut and read without regard to case, is one this dialect reads as written, up to
  // the end line: a G word of a move or modal command of the dialect's table (core/dialect.h:
  // G1, G2, G3, G40, G41, G42, G70, G71, G90, G91) in plain digits, followed only by words that
  // its blocks read (X, Y, Z, I, J and R), the placeholder "G4?", or a line beginning with E
  // (after which nothing is read). Blanks anywhere count for nothing; a text of blanks and
  // comments only is this dialect too. Any other letter or G number makes it false.
  bool thisDialect = false;
  // An LF alone that loading, which ends a line only at CR, would read as part of a line with
  // words before the end line: it ends a line with words, or such a line follows it (an LF
  // that ends a comment line with nothing after it but comments changes nothing).
  bool lineFeedEnds = false;
  // Lines before the end line that end at CR LF, and at CR alone.
  bool crLfEnds = false;
  bool crEnds = false;
  // A lower-case letter before a comment, up to the end line.
  bool lowerCase = false;
  // The editor line of the end line (from 1), 0 when there is none.
  int endLine = 0;

  // Loading reads the program as the editor shows it (lines end only at CR here, and words are
  // found by their capital letter): it runs as it is.
  bool RunsAsWritten() const { return thisDialect && !lineFeedEnds && !lowerCase; }
};

DialectGuess GuessDialect(std::string_view text);

// The line with the letters before its ";" comment in capitals, the comment as written.
std::string CapitalsBeforeComment(std::string_view line);

}  // namespace rodida
