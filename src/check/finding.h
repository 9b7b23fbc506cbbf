// A finding of the program check: what the program does with something a line says, at the
// line as a text editor counts it.
#pragma once

#include <string>

namespace rodida {

enum class Severity {
  Error,    // nothing useful can run
  Warning,  // the run goes on but does not do what the line says
  Note,     // worth knowing
};

struct Finding {
  Severity severity = Severity::Note;
  // Editor line, counted from 1 (a line ends at CR LF, LF or CR); 0 for the whole file.
  int line = 0;
  std::string text;
};

}  // namespace rodida
