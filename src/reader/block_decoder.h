// The block decoder and the three-block window.
//
// A line is decoded when it enters the look-ahead slot Data[3] and executed when it reaches
// Data[2]; executed blocks are marked consumed (bit 15 of Code), and ReadBlock shifts only
// consumed slots out of the window. Decoding runs one block ahead, which is what lets the
// compensation see the direction of the next move.
#pragma once

#include <cstdint>

#include "reader/read_context.h"

namespace rodida {

// Advances the window past consumed slots, fetches the next line (logging it while Simulating)
// and decodes it into Data[3]. The line's text without blanks is left in CurrentLine where
// ReadContext::readsLineText says the caller reads it. Two rules keep every program
// moving to its end: a line of blanks only is no block (it is logged and the next line fetched),
// and when neither Data[1] nor Data[2] is consumed the window shifts as if Data[1] were.
void ReadBlock(ReadContext& ctx);

// The side that the tool is offset to, as CompSide holds it: the sign of the offset.
enum class OffsetSide : int32_t { kLeft = -1, kNone = 0, kRight = 1 };

// The modal commands, executed when their block is current: each sets its state as the dialect's
// table has it (core/dialect.h), marks Data[2] consumed and, while Simulating, logs the command's
// line. SetCompensation takes the side, SetCoordMode and SetUnits the G number (90 or 91, 70 or
// 71).
void SetCompensation(ReadContext& ctx, OffsetSide side);
void SetCoordMode(ReadContext& ctx, int code);
void SetUnits(ReadContext& ctx, int code);

}  // namespace rodida
