// Import of a program in the common G-code dialect (LinuxCNC, grbl, CAM post-processors) into
// this program's dialect: the entry for the runner and the window.
//
// A program that is in this dialect already (GuessDialect, dialect_guess.h) is only given CR LF
// line ends and capital letters where it lacks them (ImportOwnDialect, own_dialect_import.h).
// Any other program is first translated line by line (TranslateCommonText). When that stops at a
// line that only an interpreter can translate (`needsFlatteningLine`), the program can be flattened
// through rs274 where it is installed (FlattenCommonProgram, flatten.h). ImportCommonFile takes
// these routes in turn, as the runner does; the window may ask the user before it flattens.
#pragma once

#include <string>

#include "import/dialect_guess.h"
#include "import/direct_import.h"
#include "import/flatten.h"
#include "import/imported_program.h"
#include "import/own_dialect_import.h"

namespace rodida {

struct ImportOptions {
  bool allowFlattening = true;  // flatten through rs274 when the program needs it
  FlattenOptions flatten;
};

// Reads a program file for import: false, with `error` saying why, for a file that is missing,
// not a regular file (never waited on), unreadable or larger than a program can be.
bool ReadCommonProgram(const std::string& path, std::string& text, std::string& error);

// The import of the program file at `path`: normalised when it is in this dialect; else direct,
// and flattened when it needs it, flattening is allowed and rs274 is installed. Where flattening is
// not possible, the error that stopped the direct translation says why (and names the package that
// holds rs274).
ImportedProgram ImportCommonFile(const std::string& path, const ImportOptions& options = {});

}  // namespace rodida
