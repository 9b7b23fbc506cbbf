#include "sim/import_run.h"

#include <cstdio>

#include "core/output_file.h"
#include "import/import.h"
#include "sim/findings_output.h"

namespace rodida {

namespace {

constexpr int kFailed = 2;

// Imports the program, telling standard error how and what was found.
ImportedProgram Import(const SimOptions& options) {
  ImportedProgram program = ImportCommonFile(options.program);
  if (program.route == ImportRoute::Flattened) {
    std::fprintf(
        stderr, "rodida-sim: %s\n",
        Message(options.program + " flattened through rs274 (LinuxCNC's interpreter)").c_str());
  }
  PrintFindings(options.program, program.findings, options.quiet);
  if (!program.complete) {
    std::fprintf(stderr, "rodida-sim: %s\n",
                 Message(options.program + " cannot be imported").c_str());
  }
  return program;
}

// Writes the translation at `path`: a new file, or with `force` over an existing regular file;
// never through a symbolic link or over the original. Empty, or why it was not written.
std::string WriteTranslation(const std::string& path, const std::string& original, bool force,
                             const std::string& text) {
  OutputFile out = OutputFile::Open(path, {{original, "the original program"}}, !force);
  if (!out.IsOpen())
    return out.Problem() + (out.Problem() == "exists" ? " (--force replaces it)" : "");
  if (!out.IsRegularFile()) return "is not a regular file";
  if (!out.Truncate() || !out.Write(text) || !out.Close()) return out.Problem();
  return {};
}

}  // namespace

std::optional<LoadedProgram> ImportForRun(const SimOptions& options) {
  const ImportedProgram imported = Import(options);
  if (!imported.complete) return std::nullopt;
  return LoadedProgramOf(imported);
}

int WriteImport(const SimOptions& options) {
  const ImportedProgram program = Import(options);
  if (!program.complete) return kFailed;
  const std::string problem =
      WriteTranslation(options.importOut, options.program, options.force, program.lines.Text());
  if (!problem.empty()) {
    std::fprintf(stderr, "rodida-sim: %s %s\n", options.importOut.c_str(), problem.c_str());
    return kFailed;
  }
  return 0;
}

}  // namespace rodida
