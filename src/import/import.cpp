#include "import/import.h"

#include "check/finding_list.h"
#include "import/subroutine_file.h"
#include "reader/program_loader.h"

namespace rodida {

namespace {

// The error at which the direct translation stopped for want of flattening.
Finding* FlatteningError(ImportedProgram& program) {
  for (Finding& finding : program.findings) {
    if (finding.severity == Severity::Error && finding.line == program.needsFlatteningLine) {
      return &finding;
    }
  }
  return nullptr;
}

// The direct translation's stopping error, told why flattening does not follow.
void SayWhyNotFlattened(ImportedProgram& program, const std::string& why) {
  if (Finding* error = FlatteningError(program)) error->text += ": " + why;
}

// The direct translation, or the flattened one where the direct one stopped for want of it.
ImportedProgram ImportText(const std::string& path, const std::string& text,
                           const ImportOptions& options) {
  ImportedProgram direct = TranslateCommonText(text);
  if (direct.complete || direct.needsFlatteningLine == 0) {
    TellNoMove(text, direct);
    return direct;
  }
  if (!options.allowFlattening) {
    SayWhyNotFlattened(direct, "flattening through rs274 is turned off");
    return direct;
  }
  if (!FlattenerInstalled(options.flatten)) {
    SayWhyNotFlattened(direct, FlattenerMissingText());
    return direct;
  }
  ImportedProgram flattened = FlattenCommonProgram(path, text, options.flatten);
  PlaceMissingSubroutine(path, flattened);
  TellNoMove(text, flattened);
  // The lines read before the direct translation stopped may give the cutter's radius, which
  // the canonical moves do not tell.
  if (!flattened.cutterRadius) flattened.cutterRadius = direct.cutterRadius;
  const Finding* why = FlatteningError(direct);
  flattened.findings.insert(flattened.findings.begin(),
                            {Severity::Note, direct.needsFlatteningLine,
                             (why != nullptr ? why->text : std::string("this line")) +
                                 "; the program is flattened through rs274 instead"});
  SortFindings(flattened.findings);
  return flattened;
}

}  // namespace

bool ReadCommonProgram(const std::string& path, std::string& text, std::string& error) {
  std::uintmax_t size = 0;
  switch (ReadProgramFile(path, text, size)) {
    case LoadStatus::Loaded:
      return true;
    case LoadStatus::Missing:
      error = "cannot find " + path;
      break;
    case LoadStatus::Folder:
      error = path + " is a folder";
      break;
    case LoadStatus::NotRegularFile:
      error = path + " is not a regular file";
      break;
    case LoadStatus::TooLarge:
      error = path + " is larger than 64 MiB, more than a program can be";
      break;
    case LoadStatus::PermissionDenied:
    case LoadStatus::ReadFailed:
      error = "cannot read " + path;
      break;
  }
  text.clear();
  return false;
}

ImportedProgram ImportCommonFile(const std::string& path, const ImportOptions& options) {
  std::string text, error;
  if (!ReadCommonProgram(path, text, error)) {
    ImportedProgram failed;
    failed.findings.push_back({Severity::Error, 0, error});
    return failed;
  }
  // A program of this dialect is never read as common G-code, where G70 and G71 are lathe
  // cycles: at most its line ends and letters change.
  const DialectGuess dialect = GuessDialect(text);
  ImportedProgram program =
      dialect.thisDialect ? ImportOwnDialect(text, dialect) : ImportText(path, text, options);
  program.dialect = dialect;
  return program;
}

}  // namespace rodida
