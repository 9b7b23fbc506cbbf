// Malformed and hostile part programs: every one runs to its end and returns the tool home.
#include <ostream>
#include <random>

#include "run/headless_run.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

// The program is a std::string and not a char pointer because random bytes may hold zeros, which
// would end a C string early. The radius stays text, so that values which are no number can be
// given too.
struct NastyCase {
  const char* name;
  std::string program;
  CompensationSide side;
  const char* radius;
};

// Test listings show the case's name, not its bytes (a program can be megabytes).
void PrintTo(const NastyCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes with every
// library and a failing case can be repeated. Masking the low byte keeps that; a standard
// distribution may differ between libraries.
std::string RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Shared by the radius_ cases, so that they differ only in the radius text and the side.
const std::string kContour =
    "G71\r\nG4?\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-1\r\nG1 X40 Y0 Z-1\r\nG3 X50 Y10 I0 J10 Z-1\r\n"
    "G1 X50 Y40 Z-1\r\nG2 X40 Y50 R10 Z-1\r\nG1 X0 Y50 Z-1\r\nG1 X0 Y0 Z-1\r\nG1 X0 Y0 Z5\r\n"
    "G40\r\nEND\r\n";

std::vector<NastyCase> Cases() {
  using enum CompensationSide;
  // The sizes are built here: megabyte_number has 1,048,576 digits, and megabyte_line repeats 15
  // characters 70,000 times, which makes 1,050,000. In impossible_chords the radius cannot span
  // the way: from X0 to X100 with R1 the circle is only 2 across.
  return {
      {"binary", RandomBytes(4096, 1), kLeft, "50"},
      {"binary_lines", Repeat(RandomBytes(60, 2) + "\r", 200), kRight, "50"},
      {"megabyte_number", "G1 X" + std::string(1 << 20, '7') + " Y1 Z-1\r\n", kLeft, "50"},
      {"megabyte_line", "G1" + Repeat("X1Y-2Z3,4.5.6+-", 70000) + "\r\n", kRight, "50"},
      {"many_lines", "G71\r\nG41\r\nG91\r\nG1 Z-1\r\n" + Repeat("G1 X0.1\r\n", 200000) + "G90\r\n",
       kLeft, "50"},
      {"near_32_bit_limit",
       "G71\r\nG1 X21474836 Y-21474836 Z-2147483647\r\nG1 X-21474836 Y21474836 Z2147483647\r\n"
       "G2 X21474836 Y21474836 R21474836\r\nG3 X-21474836 Y0 I21474836 J-21474836\r\n"
       "G1 X99999999999 Y-99999999999 Z99999999999\r\nG41\r\nG1 X21474836 Y0 Z-2147483648\r\n"
       "G2 X-21474836 Y0 I-21474836 J0\r\nG1 X0 Y21474836 Z-1\r\nEND\r\n",
       kLeft, "99"},
      {"impossible_chords",
       "G41\r\nG1 X0 Y0 Z-1\r\nG3 X100 Y0 R1 Z-1\r\nG2 X0 Y0 R-1 Z-1\r\nG3 X50 Y0 R10 Z-1\r\n"
       "G3 X0 Y0 R10 Z-1\r\nEND\r\n",
       kLeft, "50"},
      {"zero_radius",
       "G42\r\nG1 X0 Y0 Z-1\r\nG2 X0 Y0 I0 J0 Z-1\r\nG3 X10 Y0 R0 Z-1\r\nG2 X10 Y0 Z-1\r\n"
       "G3 X10 Y0 I0 J0 Z-1\r\nG1 X10 Y0 Z-1\r\nEND\r\n",
       kRight, "0"},
      {"reversals",
       "G41\r\nG1 X0 Y0 Z-1\r\nG1 X100 Y0 Z-1\r\nG1 X0 Y0 Z-1\r\nG1 X100 Y0 Z-1\r\nG42\r\n"
       "G1 X100 Y0 Z-1\r\nG1 X0 Y0 Z-1\r\nG1 X100 Y0 Z-1\r\nG1 X100 Y0 Z-1\r\nEND\r\n",
       kLeft, "50"},
      {"radius_99", kContour, kLeft, "99"},
      {"radius_0", kContour, kRight, "0"},
      {"radius_negative", kContour, kLeft, "-5"},
      {"radius_text", kContour, kRight, "abc"},
      {"radius_huge", kContour, kLeft, "99999999999"},
      {"blanks_only", "   \r\n \t \r\n        ;x\r\n", kLeft, "50"},
      {"empty", "", kLeft, "50"},
      {"arc_only", "G2 X10 Y0 I5 J0", kLeft, "50"},
      {"lower_case_and_commas", "g71\r\ng1 x1,5 y2\r\nG1 X1,5 Y2,25 Z-1\r\nEND\r\n", kLeft, "50"},
  };
}

class NastyPrograms : public ::testing::TestWithParam<NastyCase> {};

// The checks are the same for every program, since the end position must not depend on the input.
// A crash or an endless walk shows as a test that never gets to them.
TEST_P(NastyPrograms, RunToTheirEnd) {
  const NastyCase& c = GetParam();
  HeadlessSettings settings;
  settings.programPath = "nasty.cnc";
  settings.programLines = SplitProgramText(c.program);
  settings.cutterRadiusText = c.radius;
  settings.side = c.side;
  // The run gets a log path like any other, but the text is discarded, so the huge programs leave
  // no files behind.
  settings.logPath = "/dev/null";
  // The canvas takes its size from the settings before they are moved into the run.
  PenStateCanvas canvas(settings.width, settings.height);
  const HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);
  // Home is X0 Y0 with the pen up at Z 10, also for the empty program.
  EXPECT_EQ(outcome.run.PenX, 0);
  EXPECT_EQ(outcome.run.PenY, 0);
  EXPECT_EQ(outcome.run.PenZ, 10);
  EXPECT_TRUE(outcome.ended);
}

INSTANTIATE_TEST_SUITE_P(Inputs, NastyPrograms, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rodida
