// Reading the import's fixtures, and the moves a translation makes as this program's block
// decoder reads them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "import/imported_program.h"
#include "log/sim_log.h"
#include "motion/step_drawing.h"
#include "reader/block_decoder.h"
#include "reader/line_words.h"
#include "reader/program_loader.h"
#include "support/recording_canvas.h"
#include "support/sim_fixture.h"

namespace rodida::testing {

inline const std::filesystem::path kImportFixtures =
    std::filesystem::path(RODIDA_SOURCE_DIR) / "tests/import/fixtures";

inline std::string Fixture(const std::string& name) {
  return ReadFile(kImportFixtures / name);
}

// A fixture's name as a test's name ("arc-radius" as arc_radius).
inline std::string TestNameOf(std::string fixture) {
  std::replace(fixture.begin(), fixture.end(), '-', '_');
  return fixture;
}

// The error that stopped an import, or null.
inline const Finding* StoppingError(const ImportedProgram& program) {
  for (const Finding& f : program.findings) {
    if (f.severity == Severity::Error) return &f;
  }
  return nullptr;
}

// X, Y (hundredths of a millimetre) and Z of every G1, G2 and G3 block, decoded by the block
// decoder from the translation's lines.
inline std::vector<std::array<int64_t, 3>> DecodedMoves(const ImportedProgram& program) {
  Machine m;
  FormCreate(m);
  m.ProgramLines = SplitProgramText(TranslationText(program));
  RecordingCanvas canvas(100, 100);
  HeadlessHost host("50", CompensationSide::kOff);
  SimLog log;
  StepDrawing drawing;
  LineWordCache lineWords;
  RunContext ctx{m, canvas, host, log, drawing, lineWords};
  ResetMachine(m, canvas);
  m.Simulating = false;
  std::vector<std::array<int64_t, 3>> moves;
  for (size_t i = 0; i <= m.ProgramLines.size(); ++i) {
    m.Data[2].Code |= 0x8000;
    ReadBlock(ctx);
    const TBlock& b = m.Data[3];
    if ((b.Code >> 8) == 'E') break;
    if ((b.Code >> 8) == 'G' && (b.Code & 0xFF) >= 1 && (b.Code & 0xFF) <= 3) {
      moves.push_back({b.X, b.Y, b.Z});
    }
  }
  return moves;
}

}  // namespace rodida::testing
