#include "reader/block_stream.h"

#include <bit>
#include <sstream>

#include "reader/block_decoder.h"
#include "support/sim_fixture.h"

namespace rodida {
namespace {

using BlockStreamTest = testing::SimFixture;

// What a pass leaves after every ReadBlock: the window with its lines and the decoder's state.
std::string Snapshot(const Machine& m) {
  std::ostringstream out;
  for (int k = 1; k <= 3; ++k) {
    const TBlock& b = m.Data[static_cast<size_t>(k)];
    out << b.Code << ' ' << b.X << ' ' << b.Y << ' ' << b.Z << ' '
        << std::bit_cast<uint32_t>(b.Angle) << ' ' << m.DataLine[static_cast<size_t>(k)] << ';';
  }
  out << m.NextLineIndex << ' ' << m.UnitFactor << ' ' << int{m.RelativeMode} << ' ' << m.CompSide;
  return out.str();
}

// A pass as the DRAW makes them, from the unit factor the one before left: silent, or
// simulating, when the modal commands are executed as the run executes them.
void Pass(RunContext& ctx, bool simulating, std::vector<std::string>& trace) {
  Machine& m = ctx.m;
  ResetMachine(m, ctx.canvas);
  m.Simulating = simulating;
  BeginSharedPass(ctx);
  ReadSharedBlock(ctx);
  ReadSharedBlock(ctx);
  while (Letter(m.Data[2]) != kEndLetter) {
    const DialectWord& word = WordOf(m.Data[2]);
    if (simulating && word.kind == WordKind::kCommand) {
      if (word.state == ModalState::kUnitFactor) SetUnits(ctx, word.number);
      if (word.state == ModalState::kRelativeMode) SetCoordMode(ctx, word.number);
      if (word.state == ModalState::kCompSide) {
        SetCompensation(ctx, static_cast<OffsetSide>(word.value));
      }
    }
    Consume(m.Data[2]);
    ReadSharedBlock(ctx);
    trace.push_back(Snapshot(m));
  }
}

// The passes of a DRAW over each program, with the shared blocks and without: every state after
// every block, and the log, are the same.
TEST_F(BlockStreamTest, PassesDecideAsIfTheyDecodedEveryLine) {
  const char* programs[] = {
      // Moves before the first unit command: the later passes begin with another factor.
      "G1 X10 Y5 Z-1\r\nG71\r\nG1 X20 Y0 Z-1\r\nG2 X30 Y0 I5 J0 Z-1\r\nG1 X0 Y0 Z5\r\n",
      // Two unit commands in a row: the simulation executes the first after the second is
      // decoded, and decodes the next line with the first's factor.
      "G71\r\nG70\r\nG1 X20 Y10 Z-1\r\nG1 X30 Y10 Z-1\r\nG71\r\nG1 X1 Y1 Z1\r\n",
      // Relative coordinates, lines of blanks, a command with coordinates, an end line with
      // lines after it.
      "G91\r\nG1 X10 Y5 Z-1\r\n   \r\nG1 X10 Y5 Z0\r\nG90 X99\r\nG1 X1 Y1 Z1\r\nE\r\nG1 X5\r\n",
      // Lines of blanks before the end of the text.
      "G71\r\nG41\r\nG1 X1 Y1 Z-1\r\nG40\r\n  \r\n \r\n",
      // The placeholder: nothing is kept.
      "G71\r\nG4?\r\nG1 X10 Y0 Z-1\r\nG40\r\nG1 X0 Y0 Z5\r\n",
  };
  ctx.readsLineText = false;
  for (const char* program : programs) {
    std::vector<std::string> traces[2];
    std::vector<std::string> logs[2];
    size_t keptBytes = 0;
    for (const bool shared : {false, true}) {
      SetProgram(program);
      FormCreate(m);
      SetProgram(program);
      lineWords.Reset(m.ProgramLines.size());
      BlockStream blocks;
      ctx.blocks = shared ? &blocks : nullptr;
      StartLog();
      std::vector<std::string>& trace = traces[shared ? 1 : 0];
      for (const bool simulating : {false, false, true, false}) Pass(ctx, simulating, trace);
      logs[shared ? 1 : 0] = LogLines();
      log.Close();
      keptBytes = blocks.Bytes();
      ctx.blocks = nullptr;
    }
    EXPECT_EQ(traces[1], traces[0]) << program;
    EXPECT_EQ(logs[1], logs[0]) << program;
    EXPECT_EQ(keptBytes == 0, std::string(program).find('?') != std::string::npos) << program;
  }
}

// A program's blocks take a few bytes each.
TEST_F(BlockStreamTest, KeepsAFewBytesABlock) {
  std::string program = "G71\r\nG90\r\n";
  for (int i = 0; i < 1000; ++i) {
    program += "G1 X" + std::to_string(i % 100) + ".5 Y" + std::to_string(i / 100) + " Z-1\r\n";
  }
  SetProgram(program);
  lineWords.Reset(m.ProgramLines.size());
  ctx.readsLineText = false;
  BlockStream blocks;
  ctx.blocks = &blocks;
  std::vector<std::string> trace;
  Pass(ctx, false, trace);
  ctx.blocks = nullptr;
  EXPECT_GT(blocks.Bytes(), 0u);
  EXPECT_LE(blocks.Bytes(), 4 * m.ProgramLines.size());
}

}  // namespace
}  // namespace rodida
