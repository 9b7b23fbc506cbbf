// The steppers, which leave quiet steps out (step_drawing.h), against the unit-step reference
// (tests/support), which takes every step through the plain step drawing: the same moves and
// arcs, each walker on its own machine, canvas, host and log. Both canvases record what is
// drawn, stamped with the step count and the pen's position; leaving out the lines that repeat
// the one before and those beyond the picture that paint nothing, the drawings, the readouts,
// the logs, the machine's state and the extents noted must be the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "log/sim_log.h"
#include "motion/arc_stepper.h"
#include "motion/line_stepper.h"
#include "motion/step_drawing.h"
#include "motion/step_pen.h"
#include "reader/line_words.h"
#include "run/headless_host.h"
#include "run/run_context.h"
#include "support/arc_case.h"
#include "support/unit_step_reference.h"

namespace rodida {
namespace {

// A canvas call, stamped with the step count and the pen's position on the machine (the steps
// only count while Simulating), so that a call made a step late shows.
struct Drawn {
  bool line;  // LineTo; otherwise MoveTo
  int64_t x, y;
  Color color;
  int64_t width;
  int64_t step;
  int32_t penX, penY, penZ;
  bool operator==(const Drawn&) const = default;
};

class StampingCanvas : public Canvas {
 public:
  StampingCanvas(const Machine& m, bool dropsRepeats)
      : Canvas(880, 496), m_(m), dropsRepeats_(dropsRepeats) {}
  void MoveTo(int64_t x, int64_t y) override { Add(false, x, y); }
  void LineTo(int64_t x, int64_t y) override { Add(true, x, y); }
  void FillRect(int, int, int, int) override {}
  bool RepeatedLineToIsNoOp() const override { return dropsRepeats_; }

  // The calls without the lines that repeat the one before them (same point, same pen) and
  // without those beyond the right or top edge by more than half the pen, which paint nothing
  // and which step drawing leaves out between the first and the last.
  std::vector<Drawn> records;

 private:
  void Add(bool line, int64_t x, int64_t y) {
    const Drawn d{line, x, y, PenColor(), PenWidth(), m_.StepCount, m_.PenX, m_.PenY, m_.PenZ};
    const int64_t margin = (d.width > 1 ? d.width / 2 : 0) + 2;
    if (line && (x >= Width() + margin || y <= -margin)) return;
    if (line && !records.empty() && records.back().line && records.back().x == x &&
        records.back().y == y && records.back().color == d.color &&
        records.back().width == d.width) {
      return;
    }
    records.push_back(d);
  }
  const Machine& m_;
  bool dropsRepeats_;
};

class CountingHost : public HeadlessHost {
 public:
  CountingHost(int64_t interval, const Machine& m)
      : HeadlessHost("50", CompensationSide::kOff), interval_(interval), m_(m) {}
  void ProcessMessages() override { pumpSteps.push_back(m_.StepCount); }
  int64_t PumpInterval() override { return interval_; }
  void ShowPosition(const std::string& text) override {
    shown.push_back(std::to_string(m_.StepCount) + " " + text);
  }
  bool ShowsPassingPositions() override { return true; }
  std::vector<int64_t> pumpSteps;
  std::vector<std::string> shown;

 private:
  int64_t interval_;
  const Machine& m_;
};

struct Setting {
  float scale;
  int32_t offsetX, offsetY;
  int32_t unitFactor;
  bool simulating;
  int32_t cutPenWidth;
};

struct Move {
  int32_t x0, y0, z0;
  int32_t x1, y1, z1;
};

// A log file of its own for each walker of each test process.
std::string LogPath(bool unitSteps) {
  return (std::filesystem::temp_directory_path() /
          ("rodida-quiet-steps-" + std::to_string(getpid()) + (unitSteps ? "-u" : "-q") + ".LOG"))
      .string();
}

std::vector<std::string> LogLines(SimLog& log) {
  log.Flush();
  std::ifstream in(log.Path());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One walker: a machine, its canvas and host, and its log; `unitSteps`: its moves and arcs go
// to the unit-step reference, else to the steppers, on a canvas that lets them leave repeated
// lines out.
struct Walker {
  Walker(const Setting& s, bool unitSteps, int64_t interval)
      : canvas(m, !unitSteps),
        host(interval, m),
        ctx(m, canvas, host, log, drawing, words),
        reference(ctx) {
    if (unitSteps) ctx.substitute = &reference;
    ctx.extents = &extents;
    reference.extents = &extents;
    log.SetPathOverride(LogPath(unitSteps));
    log.Create("quiet-steps.cnc");
    FormCreate(m);
    m.RunMode = true;
    m.NoPause = true;
    m.Scale = s.scale;
    m.OffsetX = s.offsetX;
    m.OffsetY = s.offsetY;
    m.UnitFactor = s.unitFactor;
    m.Simulating = s.simulating;
    m.CutPenColor = kRed;
    m.CutPenWidth = s.cutPenWidth;
    m.CutterRadius = 500;
  }
  ~Walker() {
    log.Close();
    std::filesystem::remove(log.Path());
  }
  Machine m;
  StampingCanvas canvas;
  CountingHost host;
  SimLog log;
  StepDrawing drawing;
  LineWordCache words;
  RunContext ctx;
  testing::UnitStepReference reference;
  PathExtents extents;
};

std::string Describe(const Drawn& d) {
  std::ostringstream out;
  out << "step " << d.step << " at " << d.penX << "," << d.penY << "," << d.penZ << ": "
      << (d.line ? "LineTo " : "MoveTo ") << d.x << "," << d.y << " pen " << d.color << "/"
      << d.width;
  return out.str();
}

// The first difference of the two walks, or the empty text.
std::string FirstDifference(Walker& quiet, Walker& unit) {
  const auto& a = quiet.canvas.records;
  const auto& b = unit.canvas.records;
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
    return "drawing " + std::to_string(i) + ": quiet " +
           (i < a.size() ? Describe(a[i]) : "nothing") + ", unit " +
           (i < b.size() ? Describe(b[i]) : "nothing");
  }
  for (size_t i = 0; i < quiet.host.shown.size() || i < unit.host.shown.size(); ++i) {
    const std::string qa = i < quiet.host.shown.size() ? quiet.host.shown[i] : "nothing";
    const std::string ua = i < unit.host.shown.size() ? unit.host.shown[i] : "nothing";
    if (qa != ua) return "readout " + std::to_string(i) + ": quiet at " + qa + ", unit at " + ua;
  }
  const std::vector<std::string> quietLog = LogLines(quiet.log);
  const std::vector<std::string> unitLog = LogLines(unit.log);
  for (size_t i = 0; i < quietLog.size() || i < unitLog.size(); ++i) {
    const std::string ql = i < quietLog.size() ? quietLog[i] : "nothing";
    const std::string ul = i < unitLog.size() ? unitLog[i] : "nothing";
    if (ql != ul) return "log line " + std::to_string(i + 1) + ": quiet " + ql + ", unit " + ul;
  }
  std::string state = testing::StateDifference(quiet.m, unit.m);
  if (quiet.canvas.PenColor() != unit.canvas.PenColor() ||
      quiet.canvas.PenWidth() != unit.canvas.PenWidth()) {
    state += "the canvas pen";
  }
  return state.empty()
             ? ""
             : "machine state after step " + std::to_string(unit.m.StepCount) + ": " + state;
}

// Drawn steps between two pumps of the quiet walk stay within the host's interval.
void ExpectPumpsKeepTheirInterval(const Walker& quiet, const Walker& unit, int64_t interval) {
  // The unit-step walk pumps at every drawn step: those are the steps that count.
  size_t next = 0;
  int64_t sincePump = 0;
  for (int64_t drawnStep : unit.host.pumpSteps) {
    while (next < quiet.host.pumpSteps.size() && quiet.host.pumpSteps[next] < drawnStep) ++next;
    if (next < quiet.host.pumpSteps.size() && quiet.host.pumpSteps[next] == drawnStep) {
      sincePump = 0;
      ++next;
    } else {
      ++sincePump;
    }
    ASSERT_LT(sincePump, interval) << "drawn step " << drawnStep << " passed without a pump";
  }
}

std::vector<Setting> Settings() {
  return {
      {0.07f, 0, 0, 100, true, 1000},
      {0.07f, -5000, -3000, 100, false, 1000},
      {0.0123f, -70000, -1000, 39, true, 300},
      {0.3f, -100, -100, 1, true, 20},
      {0.49f, -900, -50, 100, true, 3},
      {0.5f, -200, -200, 100, true, 40},
      {2.5f, -10, -10, 1, true, 4},
      {0.07f, 2000, 1500, 100, true, 1000},
      {0.001f, INT32_MIN + 5, INT32_MAX - 9000, 100, true, 5000},
      {-0.07f, 3000, 2000, 100, true, 1000},  // a mirrored view
      // Mirrored views whose distances from the offset wrap at the 32-bit edge.
      {-0.0034f, 1721, 1241514791, 100, true, 1000},
      {-0.0016f, 14815, -2147475710, 100, true, 1000},
  };
}

// Moves through every octant and axis combination, Z crossing and touching 0, moves of 0 and
// 1 step, and the 32-bit edges where coordinates wrap.
std::vector<Move> Moves() {
  std::vector<Move> moves = {
      {0, 0, -1, 0, 0, -1},
      {0, 0, -1, 1, 0, -1},
      {0, 0, 5, 0, 0, 5},
      {0, 0, 10, 0, 0, -5},
      {0, 0, -5, 0, 0, 7},
      {100, 100, 0, 100, 100, 0},
      {0, 0, 3, 7000, 2100, -4},
      {7000, 2100, -4, 0, 0, 3},
      {0, 0, 0, 3, 7, 7},
      {INT32_MAX - 300, 0, -1, INT32_MIN + 300, 5, -1},
      {0, INT32_MAX - 50, 2, 40, INT32_MIN + 50, -2},
      {0, 0, INT32_MAX - 3, 0, 0, INT32_MIN + 3},
      {-536870000, 0, -1, -536871500, 700, -1},
      {536870000, 20, -1, 536871500, -700, -1},
  };
  const int32_t d[][3] = {{5000, 1700, 0}, {1700, 5000, 0}, {5000, 5000, -3},  {300, 90, 400},
                          {12000, 3, 0},   {3, 12000, -1},  {2500, 2500, 2500}};
  for (const auto& v : d) {
    for (int sx : {1, -1}) {
      for (int sy : {1, -1}) {
        moves.push_back({1234, -777, -2, 1234 + sx * v[0], -777 + sy * v[1], -2 + v[2]});
        moves.push_back({-50, 40, 1, -50 + sx * v[1], 40 + sy * v[0], 1 - v[2]});
      }
    }
  }
  return moves;
}

void ExpectSameMoves(const Setting& s, const std::vector<Move>& moves, int64_t interval) {
  Walker quiet(s, false, interval);
  Walker unit(s, true, 1);
  for (Walker* w : {&quiet, &unit}) {
    w->m.FirstCutSeen = false;
    SetPen(w->ctx, kBlue, 1);
    for (const Move& mv : moves) {
      w->m.PenX = mv.x0;
      w->m.PenY = mv.y0;
      w->m.PenZ = mv.z0;
      MoveToXY(w->ctx, mv.x0, mv.y0);
      MoveLine(w->ctx, mv.x1, mv.y1, mv.z1);
    }
  }
  EXPECT_EQ(quiet.extents.path, unit.extents.path);
  EXPECT_EQ(quiet.extents.cut, unit.extents.cut);
  const std::string difference = FirstDifference(quiet, unit);
  EXPECT_EQ(difference, "") << "scale " << s.scale << ", offset " << s.offsetX << "," << s.offsetY
                            << ", factor " << s.unitFactor << ", simulating " << s.simulating;
  if (s.simulating) ExpectPumpsKeepTheirInterval(quiet, unit, interval);
}

TEST(QuietSteps, MovesMatchTheUnitStepWalk) {
  for (const Setting& s : Settings()) {
    for (int64_t interval : {int64_t{1}, int64_t{7}, int64_t{1} << 40}) {
      ExpectSameMoves(s, Moves(), interval);
    }
  }
}

// Each move on its own, so that a mismatch names the move.
TEST(QuietSteps, EachMoveMatchesOnItsOwn) {
  const Setting s = {0.07f, -3000, -3000, 100, true, 1000};
  for (const Move& mv : Moves()) {
    SCOPED_TRACE(::testing::Message() << "move " << mv.x0 << "," << mv.y0 << "," << mv.z0 << " to "
                                      << mv.x1 << "," << mv.y1 << "," << mv.z1);
    ExpectSameMoves(s, {mv}, int64_t{1} << 40);
  }
}

// Where the pen's distance from the view's offset wraps, left of or below the view as beyond
// its top, the box still reaches over the region: a long move there is handled in full only
// where the readout's whole unit changes, and a few times more.
TEST(QuietSteps, WrappedDistancesStillGiveABox) {
  struct Case {
    Setting setting;
    Move move;
    size_t fullSteps;  // at most
  };
  const Case cases[] = {
      {{-0.0034f, 1721, 1241514791, 100, true, 1000},
       {652, -2088000000, -5, 652, -2089000000, -5},
       1000000 / 100 + 4},
      {{-0.0016f, 14815, -2147475710, 100, true, 1000},
       {10000, 7938, -1, 10000, 7938, -1000000},
       4},
  };
  for (const Case& c : cases) {
    ExpectSameMoves(c.setting, {c.move}, int64_t{1} << 40);
    // Each full step pumps, at an interval that never ends a box.
    Walker quiet(c.setting, false, int64_t{1} << 40);
    quiet.m.PenX = c.move.x0;
    quiet.m.PenY = c.move.y0;
    quiet.m.PenZ = c.move.z0;
    MoveToXY(quiet.ctx, c.move.x0, c.move.y0);
    MoveLine(quiet.ctx, c.move.x1, c.move.y1, c.move.z1);
    EXPECT_LE(quiet.host.pumpSteps.size(), c.fullSteps) << "scale " << c.setting.scale;
  }
}

// Generated moves from a fixed seed: short and long, every direction, Z on both sides of 0 and
// across it, starting anywhere within a pixel or a whole unit, chained so that each starts where
// the last ended.
std::vector<Move> GeneratedMoves() {
  std::mt19937 random(20261222);
  const auto within = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  std::vector<Move> moves;
  int32_t x = within(-5000, 5000), y = within(-5000, 5000), z = within(-3, 3);
  for (int i = 0; i < 120; ++i) {
    const int32_t reach = i % 3 == 0 ? 3 : (i % 3 == 1 ? 400 : 4000);
    const Move mv = {x,
                     y,
                     z,
                     x + within(-reach, reach),
                     y + within(-reach, reach),
                     i % 4 == 0 ? within(-40, 40) : z + within(-1, 1)};
    moves.push_back(mv);
    x = mv.x1;
    y = mv.y1;
    z = mv.z1;
  }
  return moves;
}

TEST(QuietSteps, GeneratedMovesMatchTheUnitStepWalk) {
  for (const Setting& s : Settings()) {
    for (int64_t interval : {int64_t{3}, int64_t{1} << 40}) {
      ExpectSameMoves(s, GeneratedMoves(), interval);
    }
  }
}

using Arc = testing::ArcCase;

// Full circles in both directions (every octant), arcs met at a distance, ended early, whose
// start or end is never met, helical arcs crossing Z = 0, tiny and negative radii, and circles
// whose probe wraps at the 32-bit edges.
std::vector<Arc> Arcs() {
  constexpr int32_t kMax = INT32_MAX;
  constexpr int32_t kMin = INT32_MIN;
  return {
      {0, 0, 100000, 100000, 0, 100000, 0, 0, -1, -1, 565487},
      {0, 0, 100000, 0, 100000, 100000, 0, 1, -1, -1, 141000},
      {500, -300, 4000, 4500, -300, 500, 3700, 0, 5, -5, 6000},
      {0, 0, 20000, -20000, 0, 20000, 0, 1, 2, -30, 50000},
      {100, 100, 7, 107, 100, 100, 107, 0, -1, -1, 11},
      {0, 0, 3000, 3005, 0, 0, 3000, 0, -1, -1, 4000},                   // start never met
      {0, 0, 100000, 0, 100002, -100000, 0, 0, -1, -1, 141000},          // met on its column
      {-7000, 9000, 20000, 13000, 9000, -6990, 9010, 1, -1, -1, 30000},  // end never met
      {0, 0, 10000, 10000, 0, -10000, 0, 0, 5, -5, 16000},               // Z crosses 0
      {0, 0, 10000, -10000, 0, 10000, 0, 1, -3, 4, 3000},                // Z beyond its end
      {0, 0, 8000, 8000, 0, 0, 8000, 1, 5, -200000, 100},                // Z in every step
      {0, 0, 8000, -8000, 0, 8000, 0, 1, 3, -2000, 60000},               // Z every 30 steps
      {0, 0, 10000, 10000, 0, 10000, 0, 1, -1, -1, 2},                   // end met at once
      {40, -40, 1, 41, -40, 41, -40, 0, -1, -1, 6},
      {40, -40, 2, 42, -40, 42, -40, 1, -1, -1, 12},
      {40, -40, 3, 43, -40, 40, -37, 0, -1, -1, 5},
      {40, -40, 0, 40, -40, 40, -40, 0, -1, -1, 0},
      {0, 0, -50, -50, 0, 0, 50, 0, -1, -1, 80},
      {kMax - 50, 0, 100, kMin + 49, 0, kMax - 50, 100, 0, -1, -1, 141},
      {0, kMin + 30, 200, 200, kMin + 30, 200, kMin + 30, 1, -1, -1, 1130},
      {kMin + 10, kMax - 10, 5000, kMin + 5010, kMax - 10, kMin + 10, kMin + 4990, 1, 1, -2, 7000},
  };
}

void ExpectSameArcs(const Setting& s, const std::vector<Arc>& arcs, int64_t interval) {
  Walker quiet(s, false, interval);
  Walker unit(s, true, 1);
  for (Walker* w : {&quiet, &unit}) {
    SetPen(w->ctx, kRed, 1000);
    for (const Arc& a : arcs) {
      testing::StartArcCase(w->ctx, a);
      DrawArc(w->ctx, a.endZ);
    }
  }
  EXPECT_EQ(FirstDifference(quiet, unit), "")
      << "scale " << s.scale << ", offset " << s.offsetX << "," << s.offsetY << ", factor "
      << s.unitFactor << ", simulating " << s.simulating << ", pump interval " << interval;
  if (s.simulating) ExpectPumpsKeepTheirInterval(quiet, unit, interval);
}

TEST(QuietSteps, ArcsMatchTheUnitStepWalk) {
  for (const Setting& s : Settings()) ExpectSameArcs(s, Arcs(), int64_t{1} << 20);
}

// The pump's allowance ends quiet stretches too.
TEST(QuietSteps, ArcsKeepThePumpsInterval) {
  for (const Setting& s : {Settings()[0], Settings()[8]}) {
    for (int64_t interval : {int64_t{1}, int64_t{7}, int64_t{300}}) {
      ExpectSameArcs(s, Arcs(), interval);
    }
  }
}

// Each arc on its own, so that a mismatch names the arc.
TEST(QuietSteps, EachArcMatchesOnItsOwn) {
  for (const Setting& s : {Settings()[0], Settings()[1]}) {
    for (const Arc& a : Arcs()) {
      SCOPED_TRACE(::testing::Message()
                   << "arc about " << a.cx << "," << a.cy << " radius " << a.radius << " from "
                   << a.startX << "," << a.startY << " to " << a.targetX << "," << a.targetY
                   << " direction " << a.dir << ", Z " << a.z0 << " to " << a.endZ);
      ExpectSameArcs(s, {a}, int64_t{1} << 20);
    }
  }
}

// Helical arcs as the preview and the overlay walk them, without simulating: nothing is logged,
// so the quiet stretches take the feed's Z steps too, in closed form, as long as Z stays on its
// side of 0. Where a pixel spans many steps the stretches are long and the feed bounds them:
// Z must reach, touch and cross 0 at the very step where single steps take it there, and the
// pen change with it. Three-quarter circles in both directions, Z going down and up, across 0,
// from and to 0, with the feed spread at several rates and with a Z step in every step.
std::vector<Arc> HelicalArcs() {
  std::vector<Arc> arcs;
  for (int32_t radius : {3000, 20000}) {
    for (int32_t dir : {0, 1}) {
      for (const auto& [z0, endZ] : {std::pair{3, -4}, std::pair{-2, 5}, std::pair{1, -1},
                                     std::pair{0, -30}, std::pair{40, -40}, std::pair{2, -90000}}) {
        for (int32_t maxDelta : {radius / 2, 4 * radius, 9}) {
          arcs.push_back({-700, 300, radius, -700 + radius, 300, -700,
                          300 + (dir ? radius : -radius), dir, z0, endZ, maxDelta});
        }
      }
    }
  }
  return arcs;
}

TEST(QuietSteps, HelicalArcsWithoutSimulatingMatchTheUnitStepWalk) {
  const std::vector<Setting> settings = {
      {0.002f, -40000, -40000, 100, false, 1000},  // a pixel is 500 steps, the cutting pen 2
      {0.01f, -25000, -25000, 39, false, 300},
      {0.3f, -21000, -21000, 1, false, 20},  // every step a pixel or nearly
  };
  for (const Setting& s : settings) {
    for (const Arc& a : HelicalArcs()) {
      SCOPED_TRACE(::testing::Message()
                   << "radius " << a.radius << " direction " << a.dir << ", Z " << a.z0 << " to "
                   << a.endZ << ", MaxDelta " << a.maxDelta << ", scale " << s.scale);
      ExpectSameArcs(s, {a}, 0);
    }
  }
}

}  // namespace
}  // namespace rodida
