#include "motion/step_pen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "core/dialect.h"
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

// Out of line, so that the check before it stays small enough to inline.
[[gnu::noinline]] int32_t NewWholeUnits(WholeUnitRange& range, int32_t value, int32_t factor) {
  const int32_t q = Div32(value, factor);
  if (factor <= 0) return q;
  const int64_t base = int64_t{q} * factor;
  range.factor = factor;
  range.quotient = q;
  range.low = q > 0 ? base : base - (factor - 1);
  range.high = q < 0 ? base : base + (factor - 1);
  return q;
}

// value / factor truncated toward zero, remembering the values that share the quotient.
inline int32_t WholeUnits(WholeUnitRange& range, int32_t value, int32_t factor) {
  if (range.factor == factor && value >= range.low && value <= range.high) return range.quotient;
  return NewWholeUnits(range, value, factor);
}

inline void ShowReadout(StepContext& ctx) {
  Machine& m = ctx.m;
  const int32_t wx = WholeUnits(ctx.drawing.readoutX, m.PenX, m.UnitFactor);
  const int32_t wy = WholeUnits(ctx.drawing.readoutY, m.PenY, m.UnitFactor);
  if (wx == m.LastShownX && wy == m.LastShownY) return;
  ShowPosition(ctx);
  m.LastShownX = wx;
  m.LastShownY = wy;
}

// Below this magnitude of the scale a pixel spans two steps or more and remembering its range
// pays.
constexpr float kCachedScale = 0.5f;
constexpr int kBoundSearch = 4;

// An estimated distance, within the 32-bit range.
int64_t DistanceNear(double estimate) {
  return static_cast<int64_t>(std::clamp(estimate, double{INT32_MIN}, double{INT32_MAX}));
}

// The end of the run of distances from `units` on (direction +1 or -1) that map to `pixel`,
// starting from an estimate; false if the estimate was too far off to settle.
bool SettleBound(int64_t& bound, int32_t units, int64_t pixel, float scale, int direction) {
  const int64_t limit = direction > 0 ? INT32_MAX : INT32_MIN;
  bound = direction > 0 ? std::clamp<int64_t>(bound, units, limit)
                        : std::clamp<int64_t>(bound, limit, units);
  for (int i = 0; bound != units && MapToPixels(static_cast<int32_t>(bound), scale) != pixel; ++i) {
    if (i == kBoundSearch) return false;
    bound -= direction;
  }
  for (int i = 0;
       bound != limit && MapToPixels(static_cast<int32_t>(bound + direction), scale) == pixel;
       ++i) {
    if (i == kBoundSearch) return false;
    bound += direction;
  }
  return true;
}

// The first whole distance at or above `estimate`, and the last at or below it, within the
// 32-bit range (what std::ceil and std::floor give, without a call).
int64_t DistanceAtOrAbove(double estimate) {
  const int64_t near = DistanceNear(estimate);
  return static_cast<double>(near) < estimate && near < INT32_MAX ? near + 1 : near;
}
int64_t DistanceAtOrBelow(double estimate) {
  const int64_t near = DistanceNear(estimate);
  return static_cast<double>(near) > estimate && near > INT32_MIN ? near - 1 : near;
}

int64_t NewPixelRange(PixelRange& range, int32_t units, float scale) {
  const int64_t pixel = MapToPixels(units, scale);
  const PixelRange left = range;
  range = PixelRange{};
  if (!(scale != 0.0f && scale > -kCachedScale && scale < kCachedScale)) return pixel;
  // Estimates of the run's ends, most often exact; SettleBound makes them exact. A step just
  // past the run it left starts the new run right there, since the mapping is monotone: the
  // distance before it lies in the run left, which SettleBound ended where the pixel changes,
  // so that end is exact already.
  const bool adjacent = left.scaleBits == std::bit_cast<uint32_t>(scale) && left.low <= left.high;
  const bool startsLow = adjacent && units == left.high + 1;
  const bool startsHigh = adjacent && units == left.low - 1;
  const double unitsPerPixel = 1.0 / static_cast<double>(scale);
  const double lowEnd = (static_cast<double>(pixel) - (scale > 0.0f ? 0.5 : -0.5)) * unitsPerPixel;
  const double highEnd = (static_cast<double>(pixel) + (scale > 0.0f ? 0.5 : -0.5)) * unitsPerPixel;
  int64_t low = startsLow ? units : DistanceAtOrAbove(lowEnd);
  int64_t high = startsHigh ? units : DistanceAtOrBelow(highEnd);
  if ((startsLow || SettleBound(low, units, pixel, scale, -1)) &&
      (startsHigh || SettleBound(high, units, pixel, scale, 1))) {
    range = {std::bit_cast<uint32_t>(scale), low, high, pixel};
  }
  return pixel;
}

inline int64_t CachedPixels(PixelRange& range, int32_t units, float scale) {
  if (range.scaleBits == std::bit_cast<uint32_t>(scale) && units >= range.low &&
      units <= range.high) {
    return range.pixel;
  }
  return NewPixelRange(range, units, scale);
}

// The pen positions [low, high] around `pen` whose distance from `offset` (pen minus offset,
// wrapped to 32 bits as the view mapping takes it) lies in [unitsLow, unitsHigh], which holds
// the pen's own distance. Where the distance wrapped, those positions lie 2^32 from the
// distances plus the offset; where that run crosses the 32-bit edge, the box holds the part on
// the pen's side of it (a pen position is 32 bits wide, and QuietBox::Room stops at the edge).
void PenRange(int64_t unitsLow, int64_t unitsHigh, int32_t offset, int32_t pen, int64_t& low,
              int64_t& high) {
  const int64_t wrapped = int64_t{pen} - Sub32(pen, offset) - offset;  // 0 or +-2^32
  low = unitsLow + offset + wrapped;
  high = unitsHigh + offset + wrapped;
}

// Up to this magnitude of the scale no distance of 32 bits maps beyond 2^62 pixels, so the
// mapping is monotone (rising for a positive scale, falling for a negative one); the boxes that
// reach over a whole side of the view rely on that.
constexpr float kMonotoneScale = 0x1p30f;

// A run of distances of 32 bits, [low, high]; empty when low > high.
struct DistanceSpan {
  int64_t low, high;
};

// The distances whose pixel is at least `pixel` (`atLeast`) or below it: a run that reaches
// to one end of the 32-bit range. Its other end is settled from an estimate; nothing if the
// estimate was too far off or the scale is out of bounds.
std::optional<DistanceSpan> DistancesWhere(bool atLeast, int64_t pixel, float scale) {
  if (!(scale != 0.0f && scale >= -kMonotoneScale && scale <= kMonotoneScale)) {
    return std::nullopt;
  }
  const bool rising = scale > 0.0f;
  const auto reaches = [&](int64_t units) {
    return MapToPixels(static_cast<int32_t>(units), scale) >= pixel;
  };
  // The first distance from which on `reaches` is what it is at the top of the range.
  int64_t edge =
      DistanceNear(std::ceil((static_cast<double>(pixel) - 0.5) / static_cast<double>(scale)));
  for (int i = 0; edge > INT32_MIN && reaches(edge - 1) == rising; ++i) {
    if (i == kBoundSearch) return std::nullopt;
    --edge;
  }
  for (int i = 0; edge <= INT32_MAX && reaches(edge) != rising; ++i) {
    if (i == kBoundSearch) return std::nullopt;
    ++edge;
  }
  // [edge, 2^31) maps at least `pixel` when rising, below it when falling.
  if (atLeast == rising) return DistanceSpan{edge, INT32_MAX};
  return DistanceSpan{INT32_MIN, edge - 1};
}

// The quiet box of the pixel's range of positions, where both are known.
bool PixelBox(const StepContext& ctx, QuietBox& box) {
  const Machine& m = ctx.m;
  const StepDrawing& d = ctx.drawing;
  const bool known = d.columns.scaleBits == std::bit_cast<uint32_t>(m.Scale) &&
                     d.rises.scaleBits == std::bit_cast<uint32_t>(m.Scale) &&
                     d.columns.low <= d.columns.high && d.rises.low <= d.rises.high;
  if (!known) return false;
  PenRange(d.columns.low, d.columns.high, m.OffsetX, m.PenX, box.xLow, box.xHigh);
  PenRange(d.rises.low, d.rises.high, m.OffsetY, m.PenY, box.yLow, box.yHigh);
  return true;
}

// Left of or below the view no step is drawn, whatever the other coordinate and Z do: from a
// pixel there the box reaches over that whole side.
bool UnseenBox(const StepContext& ctx, int64_t column, QuietBox& box) {
  const Machine& m = ctx.m;
  const std::optional<DistanceSpan> unseen = DistancesWhere(false, 0, m.Scale);
  if (!unseen) return false;
  const bool left = column < 0;
  int64_t& low = left ? box.xLow : box.yLow;
  int64_t& high = left ? box.xHigh : box.yHigh;
  PenRange(unseen->low, unseen->high, left ? m.OffsetX : m.OffsetY, left ? m.PenX : m.PenY, low,
           high);
  (left ? box.yLow : box.xLow) = INT64_MIN;
  (left ? box.yHigh : box.xHigh) = INT64_MAX;
  return true;
}

// Beyond the picture's right or top edge by more than half the pen, a line paints nothing,
// wherever it goes there as long as it is drawn (not left of or below the view): from a pixel
// out there the box reaches over that region (the mapping is monotone).
bool BeyondBox(const StepContext& ctx, int64_t column, int64_t rise, QuietBox& box) {
  const Machine& m = ctx.m;
  // Widths below 2 draw the thinnest line.
  const int64_t width = ctx.canvas.PenWidth();
  const int64_t margin = (width > 1 ? width / 2 : 0) + 2;
  const bool right = column >= ctx.canvas.Width() + margin;
  const bool top = !right && rise >= ctx.canvas.Height() + margin;
  if (!right && !top) return false;
  const std::optional<DistanceSpan> xs =
      DistancesWhere(true, right ? ctx.canvas.Width() + margin : 0, m.Scale);
  const std::optional<DistanceSpan> ys =
      DistancesWhere(true, top ? ctx.canvas.Height() + margin : 0, m.Scale);
  if (!xs || !ys) return false;
  PenRange(xs->low, xs->high, m.OffsetX, m.PenX, box.xLow, box.xHigh);
  PenRange(ys->low, ys->high, m.OffsetY, m.PenY, box.yLow, box.yHigh);
  return true;
}

// The quiet box around the pen after a full step at pixel (column, rise): beyond the picture
// or in the unseen region the region's, else the pixel's range of positions (where it is
// known); narrowed to the readout's whole unit while Simulating with a readout that follows
// the pen, and to Z's side of 0 where the step is drawn, below 0 to no deeper than the cut
// floor (StepDrawing). `drawn`: the step was drawn (else it is left of or below the view).
// While Simulating every step pumps, drawn or not, so the box holds at most the host's interval.
QuietBox MakeQuietBox(const StepContext& ctx, int64_t column, int64_t rise, bool drawn) {
  const Machine& m = ctx.m;
  const StepDrawing& d = ctx.drawing;
  QuietBox box;
  box.beyond = drawn && BeyondBox(ctx, column, rise, box);
  const bool unseen = !drawn && UnseenBox(ctx, column, box);
  if (!box.beyond && !unseen && !PixelBox(ctx, box)) return QuietBox{};
  if (m.Simulating && d.passingReadout) {
    if (d.readoutX.factor != m.UnitFactor || d.readoutY.factor != m.UnitFactor) return QuietBox{};
    box.xLow = std::max(box.xLow, d.readoutX.low);
    box.xHigh = std::min(box.xHigh, d.readoutX.high);
    box.yLow = std::max(box.yLow, d.readoutY.low);
    box.yHigh = std::min(box.yHigh, d.readoutY.high);
  }
  if (unseen) {
    box.zLow = INT32_MIN;
    box.zHigh = INT32_MAX;
  } else if (m.PenZ > 0) {
    box.zLow = 1;
    box.zHigh = INT32_MAX;
  } else if (m.PenZ < 0) {
    box.zLow = d.cutFloor;
    box.zHigh = -1;
  } else {
    box.zLow = box.zHigh = 0;
  }
  const int64_t interval = m.Simulating ? ctx.host.PumpInterval() : 0;
  box.pumps = interval > 0;
  box.pumpsLeft = box.pumps ? interval - 1 : 0;
  return box;
}

// value * 100 / factor rounded, for a factor of the unit commands (1, 39, 100); each division
// is written with its constant, which the compiler turns into a multiplication.
int64_t Hundredths(int32_t value, int32_t factor) {
  static_assert(kMetricFactor == 100, "a metric unit is a hundredth");
  if (factor == kMetricFactor) return value;
  if (factor == kNoUnitFactor) return int64_t{value} * 100;
  constexpr int64_t kInch = kInchFactor;
  const int64_t scaled = int64_t{value} * 100;
  const int64_t rest = scaled % kInch;
  const int64_t away = 2 * (rest < 0 ? -rest : rest) > kInch ? (scaled < 0 ? -1 : 1) : 0;
  return scaled / kInch + away;
}

// value / factor with two decimals, as the extended quotient prints. For the factors of the
// unit commands (1, 39, 100) the exact ratio never lies on a half hundredth, so rounding it in
// integers gives the same digits, much faster: the readout is rewritten at every whole unit.
char* WriteUnits(char* out, int32_t value, int32_t factor, char separator) {
  if (factor != kNoUnitFactor && factor != kInchFactor && factor != kMetricFactor) {
    return WriteFixedExt(out, static_cast<Ext>(value) / factor, 1, 2, separator);
  }
  const int64_t hundredths = Hundredths(value, factor);
  const uint64_t magnitude =
      hundredths < 0 ? 0 - static_cast<uint64_t>(hundredths) : static_cast<uint64_t>(hundredths);
  return WriteFixedPoint(out, hundredths < 0, magnitude, 2, separator);
}

char* WriteSpacedColon(char* out) {
  std::memcpy(out, " : ", 3);
  return out + 3;
}

// The two readout fields and their separator "X : Y"; a buffer of kReadoutRoom holds them and
// a third field, each with the room a writer may need.
constexpr size_t kReadoutRoom = 4 * kMaxField;

char* WriteReadout(char* out, int32_t x, int32_t y, int32_t factor, char separator) {
  out = WriteUnits(out, x, factor, separator);
  out = WriteSpacedColon(out);
  return WriteUnits(out, y, factor, separator);
}

}  // namespace

std::string UnitsText(int32_t value, int32_t factor) {
  char text[kMaxField];
  return std::string(text, WriteUnits(text, value, factor, '.'));
}

int64_t MapToPixels(int32_t units, float scale) {
  if (units > -kFastUnits && units < kFastUnits) {
    const double product = static_cast<double>(units) * static_cast<double>(scale);
    if (product >= 0 && product < kFastLimit)
      return static_cast<int64_t>((product + kTwo52) - kTwo52);
    if (product < 0 && product > -kFastLimit)
      return static_cast<int64_t>((product - kTwo52) + kTwo52);
  }
  return Round(static_cast<Ext>(units) * scale);
}

int64_t PixelColumn(const Machine& m, int32_t x) {
  return MapToPixels(Sub32(x, m.OffsetX), m.Scale);
}

int64_t PixelRise(const Machine& m, int32_t y) {
  return MapToPixels(Sub32(y, m.OffsetY), m.Scale);
}

namespace {

void AppendPosition(std::string& text, const Host::ToolPosition& at) {
  char field[kReadoutRoom];
  char* out = WriteReadout(field, at.x, at.y, at.unitFactor, at.decimalSeparator);
  out = WriteSpacedColon(out);
  out = WriteInt(out, at.z);
  text.append(field, static_cast<size_t>(out - field));
}

bool HostTakesNumbers(StepContext& ctx) {
  using Taker = StepDrawing::PositionTaker;
  Taker& taker = ctx.drawing.positionTaker;
  if (taker == Taker::kNotAsked) {
    taker = ctx.host.TakesToolPositions() ? Taker::kNumbers : Taker::kText;
  }
  return taker == Taker::kNumbers;
}

}  // namespace

std::string PositionText(const Host::ToolPosition& at) {
  std::string text;
  AppendPosition(text, at);
  return text;
}

void ShowPosition(StepContext& ctx) {
  const Machine& m = ctx.m;
  StepDrawing& d = ctx.drawing;
  d.shown = {m.PenX, m.PenY, m.PenZ, m.UnitFactor, d.decimalSeparator};
  d.shownPending = true;
  // Else told once, when the run ends.
  if (d.passingReadout) ShowLastPosition(ctx);
}

void ShowLastPosition(StepContext& ctx) {
  StepDrawing& d = ctx.drawing;
  if (!d.shownPending) return;
  d.shownPending = false;
  if (HostTakesNumbers(ctx)) {
    ctx.host.ShowToolPosition(d.shown);
    return;
  }
  d.labelText.clear();
  AppendPosition(d.labelText, d.shown);
  ctx.host.ShowPosition(d.labelText);
}

std::string PointerText(const Machine& m, int x, int y, int height, char decimalSeparator) {
  const int32_t ux = Add32(Add32(Wrap32(Round(static_cast<Ext>(x) / m.Scale)), m.OffsetX), 1);
  const int32_t uy =
      Add32(Add32(Wrap32(Round(static_cast<Ext>(height - y) / m.Scale)), m.OffsetY), 1);
  char field[kReadoutRoom];
  const char* end = WriteReadout(field, ux, uy, m.UnitFactor, decimalSeparator);
  return std::string(field, static_cast<size_t>(end - field));
}

QuietBox PenArrived(StepContext& ctx, int32_t fromZ) {
  Machine& m = ctx.m;
  if (m.Simulating && ctx.drawing.passingReadout) ShowReadout(ctx);
  const int64_t px = CachedPixels(ctx.drawing.columns, Sub32(m.PenX, m.OffsetX), m.Scale);
  const int64_t py = CachedPixels(ctx.drawing.rises, Sub32(m.PenY, m.OffsetY), m.Scale);
  if (px < 0 || py < 0) {
    // Nothing to draw, but the window still hears its STOP while a walk goes on out there.
    if (m.Simulating) ctx.host.ProcessMessages();
    return MakeQuietBox(ctx, px, py, false);
  }
  if (!m.FirstCutSeen && ctx.canvas.PenColor() == kRed) {
    m.FirstCutSeen = true;
    m.FirstCutX = m.PenX;
    m.FirstCutY = m.PenY;
    m.FirstCutZ = m.PenZ;
  }
  const Color color = ctx.canvas.PenColor();
  const int64_t width = ctx.canvas.PenWidth();
  // A relief would miss a cut deeper within the pixel: only a line to it lowers the cells, so
  // the box below Z 0 reaches no deeper.
  if (ctx.canvas.KeepsRelief()) {
    ctx.canvas.SetStrokeZ(std::min(fromZ, m.PenZ));
    ctx.drawing.cutFloor = m.PenZ;
  }
  ctx.canvas.LineTo(px, ctx.canvas.Height() - py);
  if (m.PenZ > 0) {
    SetPen(ctx, kBlue, 1);
  } else if (m.PenZ < 0) {
    SetPen(ctx, m.CutPenColor, m.CutPenWidth);
  }
  if (m.Simulating) ctx.host.ProcessMessages();
  if (ctx.drawing.arcs.Recording()) {
    ctx.drawing.arcs.Drew(px, ctx.canvas.Height() - py, ctx.canvas.PenColor(),
                          ctx.canvas.PenWidth());
  }
  const bool settled = color == ctx.canvas.PenColor() && width == ctx.canvas.PenWidth() &&
                       ctx.canvas.RepeatedLineToIsNoOp();
  return settled ? MakeQuietBox(ctx, px, py, true) : QuietBox{};
}

void DrawLastQuietStep(StepContext& ctx, int32_t x, int32_t y) {
  const Machine& m = ctx.m;
  const int64_t column = PixelColumn(m, x);
  const int64_t row = ctx.canvas.Height() - PixelRise(m, y);
  ctx.canvas.LineTo(column, row);
  if (ctx.drawing.arcs.Recording()) {
    ctx.drawing.arcs.Drew(column, row, ctx.canvas.PenColor(), ctx.canvas.PenWidth());
  }
}

void JumpPen(StepContext& ctx, int32_t x, int32_t y, int32_t z, int64_t steps) {
  Machine& m = ctx.m;
  const int32_t fromZ = m.PenZ;
  m.PenX = x;
  m.PenY = y;
  m.PenZ = z;
  if (m.Simulating) m.StepCount += steps;
  PenArrived(ctx, fromZ);  // no walk follows that would use its quiet box
}

void MoveToXY(StepContext& ctx, int32_t x, int32_t y) {
  Machine& m = ctx.m;
  ctx.canvas.MoveTo(PixelColumn(m, x), ctx.canvas.Height() - PixelRise(m, y));
  m.PenX = x;
  m.PenY = y;
}

int32_t ThinPenWidth(const Machine& m) {
  const int32_t width = Wrap32(Round(1.0L / m.Scale));
  return width < 1 ? 1 : width;
}

void ClearView(StepContext& ctx) {
  ctx.canvas.SetPenColor(kWindowColor);
  ctx.canvas.FillRect(0, 0, ctx.canvas.Width(), ctx.canvas.Height());
}

}  // namespace rodida
