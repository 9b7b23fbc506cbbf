#include "reader/block_decoder.h"

#include "support/sim_fixture.h"

namespace rodida {
namespace {

using BlockDecoder = testing::SimFixture;

struct Expected {
  uint16_t code;
  float angle;
  int32_t x, y, z;
};

void ExpectBlock(const TBlock& b, const Expected& e, const std::string& line) {
  EXPECT_EQ(b.Code, e.code) << line;
  EXPECT_EQ(b.Angle, e.angle) << line;
  EXPECT_EQ(b.X, e.x) << line;
  EXPECT_EQ(b.Y, e.y) << line;
  EXPECT_EQ(b.Z, e.z) << line;
}

TEST_F(BlockDecoder, DecodesAProgramLineByLine) {
  SetProgram(
      "G71\r\nG1 X10 Y20 Z-5\r\nG1 X10\r\nG91\r\nG1 X10\r\nG1 X10\r\nG90 X99\r\n"
      "G1.5 X1 Y1\r\ng1 x5\r\nE5\r\n");
  struct Row {
    const char* line;
    Expected block;
  } rows[] = {
      {"G71", {CodeOf('G', 71), 0.0f, 0, 0, 0}},
      // G71 counts from the next line on, though it is executed a round later.
      {"G1X10Y20Z-5", {CodeOf('G', 1), 0.0f, 1000, 2000, -5}},
      // Absolute: a missing word is 0.
      {"G1X10", {CodeOf('G', 1), -1.5707964f, 1000, 0, 0}},
      {"G91", {CodeOf('G', 91), 0.0f, 1000, 0, 0}},
      // The first move after a command takes the command's angle, 0.
      {"G1X10", {CodeOf('G', 1), 0.0f, 2000, 0, 0}},
      {"G1X10", {CodeOf('G', 1), 0.0f, 3000, 0, 0}},
      // A command carries the previous point; its own coordinates are ignored.
      {"G90X99", {CodeOf('G', 90), 0.0f, 3000, 0, 0}},
      // G1.5 is G2 (halves to even); an arc keeps the angle the slot held.
      {"G1.5X1Y1", {CodeOf('G', 2), 0.0f, 100, 100, 0}},
      // Lower case: no letter is G and x is no X word.
      {"g1x5", {CodeOf('g', 1), -2.3561945f, 0, 0, 0}},
      {"E5", {CodeOf('E', 5), -2.3561945f, 0, 0, 0}},
      {"END", {CodeOf('E', 0), -2.3561945f, 0, 0, 0}},
  };
  ResetMachine(m, canvas);
  StartLog();
  std::vector<std::string> expectedLog;
  for (const Row& row : rows) {
    Consume(m.Data[2]);
    ReadBlock(ctx);
    EXPECT_EQ(m.CurrentLine, row.line);
    ExpectBlock(m.Data[3], row.block, row.line);
    expectedLog.insert(expectedLog.end(), {"", row.line});
  }
  EXPECT_EQ(LogLines(), expectedLog);
}

TEST_F(BlockDecoder, ZOnlyMoveTakesThePreviousAngle) {
  SetProgram("G1 X10 Y10 Z0\r\nG1 X10 Y10 Z-3\r\nG1 X20 Y10 Z-4\r\n");
  ResetMachine(m, canvas);
  m.Simulating = false;
  ReadBlock(ctx);
  const float diagonal = m.Data[3].Angle;
  EXPECT_EQ(diagonal, 0.78539819f);
  Consume(m.Data[2]);
  ReadBlock(ctx);
  Consume(m.Data[2]);
  ReadBlock(ctx);
  EXPECT_EQ(m.Data[2].Angle, diagonal);  // straight down
  EXPECT_EQ(m.Data[3].Angle, diagonal);  // along +X with a Z change: angle 0 is replaced
}

TEST_F(BlockDecoder, WindowShiftsByTheConsumedMarks) {
  SetProgram("G1X1\r\nG1X2\r\nG1X3\r\nG1X4\r\n");
  ResetMachine(m, canvas);
  m.Simulating = false;
  ReadBlock(ctx);
  ReadBlock(ctx);  // Data[2] line 0, Data[3] line 1
  EXPECT_EQ(m.Data[2].X, 1);
  ReadBlock(ctx);  // Data[1] consumed (reset block): full shift even with Data[2] unconsumed
  EXPECT_EQ(m.Data[1].X, 1);
  EXPECT_EQ(m.Data[2].X, 2);
  Consume(m.Data[2]);
  ReadBlock(ctx);  // Data[1] held back, Data[2] consumed: Data[1] keeps its block
  EXPECT_EQ(m.Data[1].X, 1);
  EXPECT_EQ(m.Data[2].X, 3);
  ReadBlock(ctx);  // neither consumed: the older block is passed over, the run moves on
  EXPECT_EQ(m.Data[1].X, 3);
  EXPECT_EQ(m.Data[2].X, 4);
  EXPECT_EQ(m.DataLine[1], 2);
  EXPECT_EQ(m.DataLine[2], 3);
}

TEST_F(BlockDecoder, ALineOfBlanksIsNoBlock) {
  SetProgram("G1 X1\r\n   \r\nG2 X2 I1\r\n");
  ResetMachine(m, canvas);
  StartLog();
  ReadBlock(ctx);
  ReadBlock(ctx);
  EXPECT_EQ(m.Data[3].Code, CodeOf('G', 2));
  EXPECT_EQ(m.DataLine[3], 2);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"", "G1X1", "", "", "", "G2X2I1"}));
}

TEST_F(BlockDecoder, ALetterAbove127LooksConsumedFromTheStart) {
  SetProgram(
      "\xc4"
      "1X5\r\n");
  ResetMachine(m, canvas);
  m.Simulating = false;
  ReadBlock(ctx);
  EXPECT_TRUE(IsConsumed(m.Data[3]));
  EXPECT_EQ(m.Data[3].Code, CodeOf('\xc4', 1));
}

TEST_F(BlockDecoder, ModalHandlersSetStateMarkAndLog) {
  ResetMachine(m, canvas);
  StartLog();
  m.Data[2].Code = CodeOf('G', 41);
  SetCompensation(ctx, OffsetSide::kLeft);
  EXPECT_EQ(m.CompSide, -1);
  EXPECT_TRUE(IsConsumed(m.Data[2]));
  SetCompensation(ctx, OffsetSide::kNone);
  SetCompensation(ctx, OffsetSide::kRight);
  SetUnits(ctx, 70);
  EXPECT_EQ(m.UnitFactor, 39);
  SetUnits(ctx, 71);
  SetCoordMode(ctx, 91);
  EXPECT_EQ(m.RelativeMode, 1);
  SetCoordMode(ctx, 90);
  m.Simulating = false;
  SetUnits(ctx, 70);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"SET Korrektur Links", "SET Korrektur off",
                                      "SET Korrektur Rechts", "SET Zoll", "SET Metrisch",
                                      "SET Relative Koordinaten", "SET Absolute Koordinaten"}));
}

// The run keeps each line's parsed words for its later passes: a later pass must decode the
// same blocks under its own unit factor, and the placeholder as the window says at that time.
TEST_F(BlockDecoder, APassOverKeptWordsDecodesAsTheFirst) {
  SetProgram("G70\r\nG1 X1 Y2 Z-1\r\nG4?\r\nG71\r\nG1 X1 Y2 Z-1\r\n");
  ctx.lineWords.Reset(m.ProgramLines.size());
  const auto pass = [&](CompensationSide side) {
    host = testing::ScriptedHost("50", side);
    ResetMachine(m, canvas);
    m.Simulating = false;
    std::vector<std::pair<uint16_t, int32_t>> blocks;
    for (int i = 0; i < 5; ++i) {
      Consume(m.Data[2]);
      ReadBlock(ctx);
      blocks.emplace_back(m.Data[3].Code, m.Data[3].X);
    }
    return blocks;
  };
  const auto first = pass(CompensationSide::kLeft);
  EXPECT_EQ(first[1].second, 39);   // inch
  EXPECT_EQ(first[4].second, 100);  // metric, the same words
  EXPECT_EQ(first[2].first, CodeOf('G', 41));
  auto second = pass(CompensationSide::kRight);
  EXPECT_EQ(second[2].first, CodeOf('G', 42));
  second[2] = first[2];
  EXPECT_EQ(second, first);
}

// Passes that read no line text (view fitting, the contour sweeps) decode each line from the
// program line as it stands, blanks and all, and take no copy of it: they must decode what a
// pass reading the copy decodes, in every pass of a run and whatever the window says.
TEST_F(BlockDecoder, PassesWithoutTheTextDecodeAsPassesWithIt) {
  SetProgram(
      "  G1 X 1 2.5  Y-3 Z - 2\r\nG1\tX5 Y7\r\nG1 X1 X2 Y3,5\r\n   \r\nG4? X9\r\n"
      "G1 X1.2.3 Y5-3 Z+-4\r\nG1 X123456789 Y0.000000001\r\nG1 X-0 Y16777217 Z1e3\r\n"
      " XG4?\r\n g4? X3\r\nG2 X8 Y8 I1 J1\r\nE\r\n");
  struct Row {
    int32_t line;  // the program line of Data[3]
    Expected block;
  };
  const auto expected = [](uint16_t placeholder) {
    return std::vector<Row>{
        {0, {CodeOf('G', 1), 0.0f, 12, -3, -2}},  // X12.5: halves to even
        {1, {CodeOf('G', 1), 0.0f, 5, 7, 0}},     // a tab ends the number of G1
        {2, {CodeOf('G', 1), 0.0f, 1, 4, 0}},     // the first X; Y3.5
        {4, {placeholder, 0.0f, 1, 4, 0}},        // the line of blanks is passed over
        {5, {CodeOf('G', 1), 0.0f, 1, 5, 0}},
        {6, {CodeOf('G', 1), 0.0f, 123456792, 0, 0}},  // the single of 123456789
        {7, {CodeOf('G', 1), 0.0f, 0, 16777216, 1}},
        {8, {placeholder, 0.0f, 0, 16777216, 1}},  // "G4?" anywhere: the whole line
        {9, {CodeOf('g', 4), 0.0f, 3, 0, 0}},      // no placeholder in lower case
        {10, {CodeOf('G', 2), 0.0f, 8, 8, 0}},
        {11, {CodeOf('E', 0), 0.0f, 8, 8, 0}},
        {-1, {CodeOf('E', 0), 0.0f, 8, 8, 0}},
    };
  };
  const auto pass = [&](CompensationSide side, bool readsText) {
    host = testing::ScriptedHost("50", side);
    ctx.readsLineText = readsText;
    ResetMachine(m, canvas);
    m.Simulating = false;
    std::vector<Row> rows;
    for (int i = 0; i < 12; ++i) {
      Consume(m.Data[2]);
      ReadBlock(ctx);
      TBlock block = m.Data[3];
      block.Angle = 0.0f;  // the angles are compared between the passes below
      rows.push_back({m.DataLine[3], {block.Code, 0.0f, block.X, block.Y, block.Z}});
    }
    return rows;
  };
  const auto angles = [&]() {
    std::vector<float> all;
    for (int i = 0; i < 12; ++i) {
      Consume(m.Data[2]);
      ReadBlock(ctx);
      all.push_back(m.Data[3].Angle);
    }
    return all;
  };
  const auto expectRows = [](const std::vector<Row>& got, const std::vector<Row>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].line, want[i].line) << i;
      ExpectBlock(TBlock{got[i].block.code, 0.0f, got[i].block.x, got[i].block.y, got[i].block.z},
                  want[i].block, std::to_string(i));
    }
  };
  // The first pass of a run reads every line fresh, the later ones from the kept words.
  ctx.lineWords.Reset(m.ProgramLines.size());
  expectRows(pass(CompensationSide::kLeft, false), expected(CodeOf('G', 41)));
  expectRows(pass(CompensationSide::kRight, false), expected(CodeOf('G', 42)));
  expectRows(pass(CompensationSide::kOff, true), expected(CodeOf('G', 40)));
  EXPECT_EQ(m.CurrentLine, "END");
  expectRows(pass(CompensationSide::kLeft, false), expected(CodeOf('G', 41)));

  // And with a cache that the text-reading pass filled first.
  ctx.lineWords.Reset(m.ProgramLines.size());
  expectRows(pass(CompensationSide::kOff, true), expected(CodeOf('G', 40)));
  expectRows(pass(CompensationSide::kOff, false), expected(CodeOf('G', 40)));

  host = testing::ScriptedHost("50", CompensationSide::kOff);
  ctx.readsLineText = true;
  ctx.lineWords.Reset(m.ProgramLines.size());
  ResetMachine(m, canvas);
  m.Simulating = false;
  const std::vector<float> withText = angles();
  ctx.readsLineText = false;
  ResetMachine(m, canvas);
  m.Simulating = false;
  EXPECT_EQ(angles(), withText);
}

}  // namespace
}  // namespace rodida
