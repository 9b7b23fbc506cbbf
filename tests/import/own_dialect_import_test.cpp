// A program of this dialect with LF line ends or in lower case: its import changes only those,
// and draws and logs exactly what the same program written with CR LF and capitals does.
#include "import/own_dialect_import.h"

#include <tuple>

#include "import/import.h"
#include "run/headless_run.h"
#include "run/summary.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

// A plate with a rounded corner under compensation, a comment first, a comment after a move,
// an empty line and a line after the end.
const std::string kPlate =
    "; plate\r\nG71\r\nG90\r\nG4?\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-1 ; down\r\n\r\n"
    "G1 X40 Y0 Z-1\r\nG3 X50 Y10 I0 J10 Z-1\r\nG1 X50 Y30 Z-1\r\nG40\r\nG1 X50 Y30 Z5\r\n"
    "END\r\nnotes, not read\r\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The letters before each line's comment in lower case, up to the end line.
std::string InLowerCase(const std::string& text) {
  std::string lower;
  bool comment = false, ended = false;
  for (const char c : text) {
    if (c == '\n') comment = false;
    ended = ended || (!comment && c == 'E' && (lower.empty() || lower.back() == '\n'));
    if (c == ';') comment = true;
    lower += !comment && !ended && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return lower;
}

struct Drawn {
  std::vector<std::string> log;  // after its first line, which names the program
  std::string summary;
  // Every drawing operation: what, where, colour and width.
  std::vector<std::tuple<RecordingCanvas::Op, int64_t, int64_t, Color, int64_t>> picture;
};

Drawn Draw(ProgramText lines, const std::filesystem::path& logPath) {
  HeadlessSettings settings;
  settings.programPath = "TEIL.CNC";
  settings.programLines = std::move(lines);
  settings.side = CompensationSide::kLeft;
  settings.logPath = logPath.string();
  RecordingCanvas canvas(settings.width, settings.height);
  const HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);
  Drawn drawn{testing::SplitLines(testing::ReadFile(logPath)),
              RunSummary(outcome.run, outcome.arcStatus),
              {}};
  for (const auto& r : canvas.records) drawn.picture.emplace_back(r.op, r.x, r.y, r.color, r.width);
  std::filesystem::remove(logPath);
  if (!drawn.log.empty()) drawn.log.erase(drawn.log.begin());
  return drawn;
}

class OwnDialectImport : public testing::SimFixture {};

// Each way of writing the plate imports to the plate's own text, line for line at the
// original's line numbers, says what it changed, and draws what the plate draws.
TEST_F(OwnDialectImport, ChangesOnlyLineEndsAndLettersAndDrawsWhatCrLfDraws) {
  const struct {
    std::string text;
    const char* note;
  } cases[] = {
      {Replaced(kPlate, "\r\n", "\n"),
       "the program is in this dialect with LF line ends: the import only converts its line "
       "ends to CR LF"},
      {Replaced(Replaced(kPlate, "G90\r\n", "G90\n"), "G40\r\n", "G40\r"),
       "the program is in this dialect with LF, CR LF and CR line ends: the import only "
       "converts its line ends to CR LF"},
      {InLowerCase(kPlate),
       "the program is in this dialect in lower case: the import only writes its letters in "
       "capitals"},
      {Replaced(InLowerCase(kPlate), "\r\n", "\n"),
       "the program is in this dialect with LF line ends and in lower case: the import only "
       "converts its line ends to CR LF and writes its letters in capitals"},
      {kPlate,
       "the program is already in this program's dialect: it runs as it is, without an "
       "import"},
  };
  const LoadedProgram plate = SplitProgram(kPlate);
  const Drawn expected = Draw(plate.lines, dir / "plate.LOG");
  ASSERT_GT(expected.log.size(), 20u);
  for (const auto& c : cases) {
    const DialectGuess guess = GuessDialect(c.text);
    ASSERT_TRUE(guess.thisDialect) << c.text;
    const ImportedProgram program = ImportOwnDialect(c.text, guess);
    EXPECT_EQ(program.route, ImportRoute::Normalised);
    EXPECT_TRUE(program.complete);
    ASSERT_EQ(program.findings.size(), 1u);
    EXPECT_EQ(program.findings[0].line, 0);
    EXPECT_EQ(program.findings[0].text, c.note);
    EXPECT_EQ(TranslationText(program), kPlate) << c.text;
    EXPECT_EQ(OriginalLinesOf(program), plate.editorLines.ToVector());
    ProgramText lines;
    for (const std::string& line : ProgramLinesOf(program)) lines.push_back(line);
    const Drawn drawn = Draw(std::move(lines), dir / "import.LOG");
    EXPECT_EQ(drawn.log, expected.log) << c.text;
    EXPECT_EQ(drawn.summary, expected.summary) << c.text;
    EXPECT_TRUE(drawn.picture == expected.picture) << c.text;
  }
}

// Through the file, as the runner and the window import: no rs274 is asked (flattening is off
// and none is found), though G71 would be a lathe cycle to it.
TEST_F(OwnDialectImport, AFileOfThisDialectImportsWithoutTheInterpreter) {
  const auto path = dir / "plate.cnc";
  std::ofstream(path, std::ios::binary) << Replaced(kPlate, "\r\n", "\n");
  ImportOptions options;
  options.allowFlattening = false;
  options.flatten.rs274 = (dir / "no-rs274").string();
  const ImportedProgram program = ImportCommonFile(path.string(), options);
  EXPECT_EQ(program.route, ImportRoute::Normalised);
  EXPECT_TRUE(program.complete);
  EXPECT_TRUE(program.dialect.lineFeedEnds);
  EXPECT_EQ(TranslationText(program), kPlate);
}

}  // namespace
}  // namespace rodida
