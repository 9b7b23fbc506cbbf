#include "motion/step_pen.h"

#include <cmath>

#include "core/numeric.h"
#include "log/format.h"

namespace rodida {

namespace {

// Below 2^29 the product with a single is exact in a double (29 + 24 bits), and adding and
// removing 2^52 rounds a double below 2^51 to an integer with halves to even; both are much
// cheaper than the extended path, which gives the same result.
constexpr int32_t kFastUnits = 1 << 29;
constexpr double kFastLimit = 0x1p51;
constexpr double kTwo52 = 0x1p52;

void ShowReadout(Context& ctx) {
  Machine& m = ctx.m;
  const int32_t wx = Div32(m.PenX, m.UnitFactor);
  const int32_t wy = Div32(m.PenY, m.UnitFactor);
  if (wx == m.LastShownX && wy == m.LastShownY) return;
  ctx.host.SetLabel8(PositionText(m, ctx.decimalSeparator));
  m.LastShownX = wx;
  m.LastShownY = wy;
}

// Everything a step does once the pen has arrived at its new position.
void PenArrived(Context& ctx) {
  Machine& m = ctx.m;
  if (m.Simulating) ShowReadout(ctx);
  const int64_t px = PixelColumn(m, m.PenX);
  const int64_t py = PixelRise(m, m.PenY);
  if (px < 0 || py < 0) return;
  if (!m.FirstCutSeen && ctx.canvas.PenColor() == kRed) {
    m.FirstCutSeen = true;
    m.FirstCutX = m.PenX;
    m.FirstCutY = m.PenY;
    m.FirstCutZ = m.PenZ;
  }
  ctx.canvas.LineTo(px, ctx.canvas.Height() - py);
  if (m.PenZ > 0) {
    SetPen(ctx, kBlue, 1);
  } else if (m.PenZ < 0) {
    SetPen(ctx, m.CutPenColor, m.CutPenWidth);
  }
  if (m.Simulating) ctx.host.ProcessMessages();
}

}  // namespace

int64_t MapToPixels(int32_t units, float scale) {
  if (units > -kFastUnits && units < kFastUnits) {
    const double product = static_cast<double>(units) * static_cast<double>(scale);
    if (product >= 0 && product < kFastLimit) return static_cast<int64_t>((product + kTwo52) - kTwo52);
    if (product < 0 && product > -kFastLimit) return static_cast<int64_t>((product - kTwo52) + kTwo52);
  }
  return Round(static_cast<Ext>(units) * scale);
}

int64_t PixelColumn(const Machine& m, int32_t x) { return MapToPixels(Sub32(x, m.OffsetX), m.Scale); }

int64_t PixelRise(const Machine& m, int32_t y) { return MapToPixels(Sub32(y, m.OffsetY), m.Scale); }

std::string PositionText(const Machine& m, char decimalSeparator) {
  std::string text;
  AppendFixedExt(text, static_cast<Ext>(m.PenX) / m.UnitFactor, 1, 2, decimalSeparator);
  text += " : ";
  AppendFixedExt(text, static_cast<Ext>(m.PenY) / m.UnitFactor, 1, 2, decimalSeparator);
  text += " : ";
  AppendInt(text, m.PenZ);
  return text;
}

void StepPen(Context& ctx, uint8_t flags) {
  Machine& m = ctx.m;
  if (flags & kXPlus) m.PenX = Add32(m.PenX, 1);
  if (flags & kXMinus) m.PenX = Sub32(m.PenX, 1);
  if (flags & kYPlus) m.PenY = Add32(m.PenY, 1);
  if (flags & kYMinus) m.PenY = Sub32(m.PenY, 1);
  if (flags & kZPlus) m.PenZ = Add32(m.PenZ, 1);
  if (flags & kZMinus) m.PenZ = Sub32(m.PenZ, 1);
  if (m.Simulating) ++m.StepCount;
  PenArrived(ctx);
}

void JumpPen(Context& ctx, int32_t x, int32_t y, int32_t z, int64_t steps) {
  Machine& m = ctx.m;
  m.PenX = x;
  m.PenY = y;
  m.PenZ = z;
  if (m.Simulating) m.StepCount += steps;
  PenArrived(ctx);
}

void MoveToXY(Context& ctx, int32_t x, int32_t y) {
  Machine& m = ctx.m;
  ctx.canvas.MoveTo(PixelColumn(m, x), ctx.canvas.Height() - PixelRise(m, y));
  m.PenX = x;
  m.PenY = y;
}

void ClearView(Context& ctx) {
  ctx.canvas.SetPenColor(kWindowColor);
  ctx.canvas.FillRect(0, 0, ctx.canvas.Width(), ctx.canvas.Height());
}

void SetPen(Context& ctx, Color color, int32_t width) {
  ctx.canvas.SetPenColor(color);
  if (width != -1) ctx.canvas.SetPenWidth(MapToPixels(width, ctx.m.Scale));
}

}  // namespace rodida
