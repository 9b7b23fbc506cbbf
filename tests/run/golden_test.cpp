// Every example program with its settings: the log and the summary line, compared byte for
// byte with the files under tests/golden/. RODIDA_UPDATE_GOLDEN=1 rewrites them (read the
// diff before committing).
#include <cstdlib>

#include "run/headless_run.h"
#include "run/summary.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

// The example and sideName together name both the golden files and the test, so "pocket-arcs" with
// "links" reads pocket-arcs-links.LOG and pocket-arcs-links.summary. The radius is not part of
// that name.
struct GoldenCase {
  const char* example;
  const char* sideName;
  CompensationSide side;
  const char* radius;
};

// Each pair of example and sideName may stand here once: a second row that differs only in its
// radius would share the golden files and repeat a test name.
const GoldenCase kCases[] = {
    {"contour-g41-g42", "keine", CompensationSide::kOff, "50"},
    {"pocket-arcs", "links", CompensationSide::kLeft, "50"},
    {"pocket-arcs", "rechts", CompensationSide::kRight, "50"},
    {"pocket-arcs", "keine", CompensationSide::kOff, "30"},
    {"inch-slot", "keine", CompensationSide::kOff, "2"},
    {"relative-steps", "keine", CompensationSide::kOff, "50"},
    {"helix", "keine", CompensationSide::kOff, "50"},
    {"rounded-plate", "links", CompensationSide::kLeft, "50"},
    {"rounded-plate", "rechts", CompensationSide::kRight, "50"},
};

const std::filesystem::path kSource = RODIDA_SOURCE_DIR;

// "line N: expected ... / actual ..." for the first line where the two texts differ.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  const auto e = testing::SplitLines(expected);
  const auto a = testing::SplitLines(actual);
  for (size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
    const std::string el = i < e.size() ? e[i] : "<end of file>";
    const std::string al = i < a.size() ? a[i] : "<end of file>";
    if (el != al) {
      return "line " + std::to_string(i + 1) + ":\n  expected: " + el + "\n  actual:   " + al;
    }
  }
  return "the texts differ in their line ends";
}

void Compare(const std::filesystem::path& golden, const std::string& actual) {
  // Any value switches to rewriting, even an empty one or 0, and the return skips every check.
  if (std::getenv("RODIDA_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary) << actual;
    return;
  }
  // A failed ASSERT leaves only this function, so the caller still compares the summary after a
  // missing log.
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing";
  const std::string expected = testing::ReadFile(golden);
  // Comparing inside EXPECT_TRUE keeps a failure to the first differing line; EXPECT_EQ would
  // print both texts.
  EXPECT_TRUE(expected == actual) << golden.filename() << " " << FirstDifference(expected, actual);
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, LogAndSummaryMatch) {
  const GoldenCase& c = GetParam();
  const std::string name = std::string(c.example) + "-" + c.sideName;
  // The process id and the case name keep tests that run side by side from writing the same log.
  const auto logPath = std::filesystem::temp_directory_path() /
                       ("rodida-golden-" + std::to_string(::getpid()) + "-" + name + ".LOG");
  HeadlessSettings settings;
  settings.programPath = std::string("examples/") + c.example + ".cnc";
  // The file is read from under the source directory, while programPath stays relative and so is
  // the same in every checkout.
  settings.programLines = LoadProgram((kSource / settings.programPath).string()).lines;
  settings.cutterRadiusText = c.radius;
  settings.side = c.side;
  settings.logPath = logPath.string();
  PenStateCanvas canvas(settings.width, settings.height);
  const HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);
  const std::string text = testing::ReadFile(logPath);
  std::filesystem::remove(logPath);

  Compare(kSource / "tests/golden" / (name + ".LOG"), text);
  Compare(kSource / "tests/golden" / (name + ".summary"),
          RunSummary(outcome.run, outcome.arcStatus) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Examples, Golden, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = std::string(info.param.example) + "_" + info.param.sideName;
  // GoogleTest takes only letters, digits and underscores in these names: pocket-arcs_links
  // becomes pocket_arcs_links.
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

}  // namespace
}  // namespace rodida
