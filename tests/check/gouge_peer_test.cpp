// The program check's gouges against LinuxCNC's interpreter, Debian's rs274 (package
// linuxcnc-uspace): every contour of the table at every radius of its list is run through
// rs274 with its cutter, and the check warns exactly where rs274 refuses the contour with a
// gouge error. At the exact limits they agree too: an arc whose radius equals the cutter's is
// refused, and an offset path that shrinks to a point is accepted, except where rs274's rounding
// puts that point past the move's start (the contour's peerRounds, which is not compared).
// Skipped, saying so, where rs274 is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "check/finding_list.h"
#include "check/program_check.h"
#include "gouge_contours.h"
#include "import/child_process.h"
#include "import/private_temp_dir.h"
#include "support/check_findings.h"

namespace rodida {
namespace {

struct PeerVerdict {
  bool ran = false;
  int exitStatus = -1;
  std::string messages;  // what rs274 wrote, its error first
};

void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// rs274 on `program`, in a folder of its own that is gone afterwards. Its tool table has one
// tool of no diameter: the program gives its cutter with G41.1 or G42.1.
PeerVerdict RunRs274(const std::string& rs274, const std::string& program) {
  PrivateTempDir dir;
  const std::filesystem::path folder = dir.path();
  const auto table = folder / "tools.tbl", var = folder / "rs274.var", ini = folder / "rs274.ini",
             ngc = folder / "contour.ngc", canonical = folder / "canonical.txt";
  Write(table, "T1 P1 Z0 D0\n");
  Write(var, "");
  Write(ini, "[RS274NGC]\nPARAMETER_FILE = " + var.string() + "\n");
  Write(ngc, program);
  ChildRun run;
  run.argv = {rs274,        "-g", "-t",         table.string(), "-v",
              var.string(), "-i", ini.string(), ngc.string(),   canonical.string()};
  run.environment = {"HOME=" + folder.string(), "PATH=/usr/bin:/bin", "LC_ALL=C"};
  run.workingDirectory = folder.string();
  run.privateIpc = true;  // rs274 leaves its HAL entry behind: in a namespace of its own
  std::string output;
  run.onOutput = [&output](std::string_view piece) {
    output += piece;
    return true;
  };
  const ChildResult result = RunChild(run);
  PeerVerdict verdict;
  verdict.ran = result.started && !result.timedOut;
  verdict.exitStatus = result.exitStatus;
  verdict.messages = result.messages + output;
  return verdict;
}

// rs274's errors for a contour the cutter cannot follow: "... concave corner cannot be reached
// by the tool without gouging" (a straight move or an arc) and "Tool radius not less than arc
// radius with comp".
bool IsGougeError(const std::string& messages) {
  return messages.find("without gouging") != std::string::npos ||
         messages.find("Tool radius not less than arc radius") != std::string::npos;
}

class GougePeer : public ::testing::TestWithParam<Contour> {
 protected:
  void SetUp() override {
    rs274_ = FindExecutable("rs274");
    if (rs274_.empty()) {
      GTEST_SKIP() << "rs274 (Debian package linuxcnc-uspace) is not installed: the gouges are "
                      "not compared with LinuxCNC's";
    }
  }
  std::string rs274_;
};

TEST_P(GougePeer, TheCheckWarnsExactlyWhereRs274RefusesWithAGouge) {
  const Contour& contour = GetParam();
  const std::string program = ContourProgram(contour);
  for (const char* radius : contour.radii) {
    if (std::string(radius) == contour.peerRounds) continue;
    const std::string peerProgram = LinuxCncProgram(contour, std::stod(radius) / 10);
    const PeerVerdict peer = RunRs274(rs274_, peerProgram);
    ASSERT_TRUE(peer.ran) << "rs274 did not run to its end";
    const bool refused = peer.exitStatus != 0;
    if (refused) {
      ASSERT_TRUE(IsGougeError(peer.messages))
          << "rs274 refused the contour for another reason at radius " << radius << ":\n"
          << peer.messages << peerProgram;
    }
    const bool warned =
        HasWarningOrError(testing::GougesOf(program, radius, CompensationSide::kOff));
    EXPECT_EQ(warned, refused) << "radius " << radius << " (tenths of a mm), rs274 says:\n"
                               << peer.messages << "for\n"
                               << peerProgram;
  }
}

INSTANTIATE_TEST_SUITE_P(Contours, GougePeer, ::testing::ValuesIn(GougeContours()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace rodida
