// The decoded blocks of a DRAW, kept from its first pass for the others.
//
// A DRAW reads the program in five passes: view fitting, the contour's preview, the simulation,
// the overlay and the approach. What ReadBlock puts into the window is a function of the
// decoder's state alone: the next line to fetch, the unit factor and the coordinate mode, and the
// block in the look-ahead slot (its number, point and angle, which the next block is reckoned
// from). The view fitting keeps, for every ReadBlock, the state it began in and what it decoded,
// a few bytes a block; a later pass, whenever it stands in the same state at the same block,
// takes the kept result instead of decoding the line again (the simulation logs the lines it
// fetched as ReadBlock does), and decodes the line itself where it does not: a pass that begins
// with another unit factor does so until the program's first unit command has brought both to
// the same state, the simulation after a command it executed has set a mode anew. So every pass
// still decides exactly what it decided when it decoded every line.
//
// A program with the compensation placeholder ("G4?", which follows the window's choice at the
// moment it is read) keeps nothing: its passes decode every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/machine.h"
#include "reader/read_context.h"

namespace rodida {

class BlockStream {
 public:
  // Begins a pass from the state the machine is in (after ResetMachine): the first pass, which
  // must log nothing, keeps its blocks, the later ones take them.
  void BeginPass(const Machine& m);
  // ReadBlock's work (reader/block_decoder.h) for the pass begun last.
  void ReadBlock(ReadContext& ctx);

  // The bytes the kept blocks take.
  size_t Bytes() const { return bytes_.size(); }

  // The decoder's state before a ReadBlock; Code counts by its number alone.
  struct State {
    int32_t nextLine = 0;
    int32_t unitFactor = 0;
    uint8_t relativeMode = 0;
    TBlock next;  // the look-ahead slot
    bool operator==(const State& other) const;
  };

 private:
  enum class Mode { kRecord, kReplay, kOff };

  void Record(ReadContext& ctx);
  void Replay(ReadContext& ctx);
  static void LogFetches(ReadContext& ctx, int32_t first, int32_t next, int32_t line);
  // Keeps nothing from now on.
  void Stop();
  // Appends one ReadBlock, from `before` to `after` with the line it decoded (-1 for none); Take
  // reads the one at at_, from `state` on, into `state`.
  void Append(const State& before, const State& after, int32_t line);
  void Take(State& state, int32_t& line);
  bool InStep(const Machine& m) const;

  Mode mode_ = Mode::kRecord;
  bool passBegun_ = false;
  bool complete_ = false;  // the kept pass has reached the end block
  State start_;            // the kept pass's first state
  State kept_;             // the kept pass's state at the block being read
  size_t at_ = 0;          // where in bytes_ the block being read is kept
  bool taken_ = false;     // the block before was taken from here
  std::vector<uint8_t> bytes_;
};

// A pass on the context's stream, where it has one (ReadContext::blocks); without one,
// ReadSharedBlock is ReadBlock.
void BeginSharedPass(ReadContext& ctx);
void ReadSharedBlock(ReadContext& ctx);

}  // namespace rodida
