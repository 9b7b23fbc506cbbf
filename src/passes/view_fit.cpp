#include "passes/view_fit.h"

#include <cmath>

#include "core/dialect.h"
#include "core/number_text.h"
#include "core/numeric.h"
#include "core/trig.h"
#include "log/sim_log.h"
#include "reader/block_decoder.h"
#include "reader/line_source.h"
#include "reader/line_word_fill.h"
#include "reader/words.h"

namespace rodida {

namespace {

// The measured box, begun as the controller begins it: from 65535 down and from 0 up, so that
// a program that stays beyond either is measured with it.
struct Box {
  int32_t minX = 65535;
  int32_t minY = 65535;
  int32_t maxX = 0;
  int32_t maxY = 0;
};

void Include(Box& box, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (x0 < box.minX) box.minX = x0;
  if (y0 < box.minY) box.minY = y0;
  if (x1 > box.maxX) box.maxX = x1;
  if (y1 > box.maxY) box.maxY = y1;
}

// The whole circle of the current arc block, its centre reckoned from Data[1].
void MeasureArc(StepContext& ctx, Box& box) {
  Machine& m = ctx.m;
  ReloadLine(ctx, 2);
  const int32_t r = WordInt(m.CurrentLine, 'R', m.UnitFactor);
  float i;
  float j;
  if (r != 0) {
    const Ext dx = int64_t{m.Data[2].X} - m.Data[1].X;
    const Ext dy = int64_t{m.Data[2].Y} - m.Data[1].Y;
    const Ext argument = std::sqrt(SquareSum(dx, dy)) / (2 * int64_t{r});
    if (std::isnan(argument)) return;
    m.AngleA =
        Single(ArcCos(argument) + RoundArcTan2(static_cast<float>(dy), static_cast<float>(dx)));
    i = Single(static_cast<Ext>(r) * FastCos(m.AngleA));
    j = Single(static_cast<Ext>(r) * FastSin(m.AngleA));
    m.ArcRadius = Add32(r, m.OffsetRadius);
  } else {
    j = WordValue(m.CurrentLine, 'J', m.UnitFactor);
    i = WordValue(m.CurrentLine, 'I', m.UnitFactor);
    const Ext length = std::sqrt(SquareSum(i, j));
    m.ArcRadius = Add32(Wrap32(Round(length)), m.OffsetRadius);
  }
  const int32_t cy = Add32(Wrap32(Round(j)), m.Data[1].Y);
  const int32_t cx = Add32(Wrap32(Round(i)), m.Data[1].X);
  Include(box, Sub32(cx, m.ArcRadius), Sub32(cy, m.ArcRadius), Add32(cx, m.ArcRadius),
          Add32(cy, m.ArcRadius));
}

void Measure(StepContext& ctx, Box& box) {
  Machine& m = ctx.m;
  ReadBlock(ctx);
  ReadBlock(ctx);
  while (Letter(m.Data[2]) != kEndLetter) {
    const TBlock& block = m.Data[2];
    const WordKind kind = KindOf(block);
    if (kind == WordKind::kStraightMove) {
      Include(box, block.X, block.Y, block.X, block.Y);
    } else if (kind == WordKind::kArc) {
      MeasureArc(ctx, box);
    }
    Consume(m.Data[2]);
    ReadBlock(ctx);
  }
}

// 0.9 times the smaller candidate; a candidate that is not finite (a span of 0) is passed
// over, and with neither usable the scale is 1.
float ChooseScale(float candidateX, float candidateY) {
  const bool useX = std::isfinite(candidateX);
  const bool useY = std::isfinite(candidateY);
  if (useX && useY) return Single(0.9L * (candidateX >= candidateY ? candidateY : candidateX));
  if (useX) return Single(0.9L * candidateX);
  if (useY) return Single(0.9L * candidateY);
  return 1.0f;
}

// The scale and the offsets that centre the box; r, the cutter radius text's value, is the
// margin in pixels.
ScaleCandidates ChooseMapping(StepContext& ctx, const Box& box) {
  Machine& m = ctx.m;
  const int32_t r = m.CutterRadius;
  const int32_t spanX = Sub32(box.maxX, box.minX);
  const int32_t spanY = Sub32(box.maxY, box.minY);
  const int32_t width = ctx.canvas.Width();
  const int32_t height = ctx.canvas.Height();
  const ScaleCandidates candidates{Single(static_cast<Ext>(Sub32(width, r)) / spanX),
                                   Single(static_cast<Ext>(Sub32(height, r)) / spanY)};
  m.Scale = ChooseScale(candidates.x, candidates.y);
  const int32_t hx = Wrap32(Round(static_cast<Ext>(spanX) * m.Scale) / 2);
  const int32_t hy = Wrap32(Round(static_cast<Ext>(spanY) * m.Scale) / 2);
  const int32_t halfW = width / 2;
  const int32_t halfH = height / 2;
  m.OffsetX = Sub32(box.minX, Wrap32(Round(static_cast<Ext>(Sub32(halfW, hx)) / m.Scale)));
  m.OffsetY = Sub32(box.minY, Wrap32(Round(static_cast<Ext>(Sub32(halfH, hy)) / m.Scale)));
  ctx.log.View(m.OffsetX, m.OffsetY, m.Scale);
  return candidates;
}

}  // namespace

ScaleCandidates FitView(StepContext& ctx) {
  Machine& m = ctx.m;
  ResetMachine(m, ctx.canvas);
  m.Scale = 1.0f;
  m.UnitFactor = kNoUnitFactor;
  m.CutterRadius = ParseWholeNumber(ctx.host.CutterRadiusText());
  // Arcs are measured with their programmed radius, as on the first DRAW after start: the
  // offset an earlier run's compensation left would make the fit depend on that run.
  m.OffsetRadius = 0;
  m.Simulating = false;
  Box box;
  {
    // The first pass over the program: helpers parse the lines' words ahead of it.
    const LineWordFill fill(ctx.lineWords, m.ProgramLines,
                            LineWordFill::HelpersFor(m.ProgramLines.size()));
    Measure(ctx, box);
  }
  return ChooseMapping(ctx, box);
}

}  // namespace rodida
