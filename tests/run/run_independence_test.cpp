// A DRAW depends only on its program and the settings: a machine that has run another program
// first (as the window's machine has) writes the same log and draws the same picture as a
// fresh one. Only the readout's memory of the last shown position carries over, on purpose.
#include "run/draw_run.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(RODIDA_SOURCE_DIR) / "examples";

struct Setting {
  const char* example;
  CompensationSide side;
};

const Setting kSettings[] = {
    {"contour-g41-g42", CompensationSide::kOff}, {"contour-g41-g42", CompensationSide::kRight},
    {"pocket-arcs", CompensationSide::kLeft},    {"rounded-plate", CompensationSide::kLeft},
    {"rounded-plate", CompensationSide::kRight}, {"helix", CompensationSide::kOff},
    {"inch-slot", CompensationSide::kOff},       {"relative-steps", CompensationSide::kOff},
};

class RunIndependence : public testing::SimFixture {
 protected:
  // One DRAW of the example on this fixture's machine; returns the log's text.
  std::string Draw(const Setting& s) {
    m.ProgramLines = LoadProgram((kExamples / (std::string(s.example) + ".cnc")).string()).lines;
    host = testing::ScriptedHost("50", s.side);
    canvas.records.clear();
    LineButtonClick(ctx);
    return testing::ReadFile(dir / "TEIL.LOG");
  }
};

bool SameRecords(const RecordingCanvas& a, const RecordingCanvas& b) {
  if (a.records.size() != b.records.size()) return false;
  for (size_t i = 0; i < a.records.size(); ++i) {
    const auto& x = a.records[i];
    const auto& y = b.records[i];
    // A move draws nothing: its pen is whatever the canvas last had.
    const bool pen = x.op != RecordingCanvas::Op::kMoveTo;
    if (x.op != y.op || x.x != y.x || x.y != y.y ||
        (pen && (x.color != y.color || x.width != y.width))) {
      ADD_FAILURE() << "record " << i << ": " << x.x << "," << x.y << " " << x.color << " "
                    << x.width << " against " << y.x << "," << y.y << " " << y.color << " "
                    << y.width;
      return false;
    }
  }
  return true;
}

TEST_F(RunIndependence, ADrawAfterAnotherProgramIsTheDrawOfAFreshMachine) {
  for (const Setting& first : kSettings) {
    for (const Setting& second : kSettings) {
      const std::string label = std::string(first.example) + " then " + second.example + " (" +
                                std::to_string(static_cast<int>(second.side)) + ")";
      Draw(first);
      const std::string after = Draw(second);
      const RecordingCanvas afterPicture = canvas;
      FormCreate(m);
      m.FileName = (dir / "TEIL.CNC").string();
      m.RunMode = true;
      const std::string fresh = Draw(second);
      EXPECT_TRUE(after == fresh) << label << ": the log differs";
      EXPECT_TRUE(SameRecords(afterPicture, canvas)) << label << ": the picture differs";
    }
  }
}

}  // namespace
}  // namespace rodida
