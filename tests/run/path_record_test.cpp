// The record of which line drew which pixels, and the tracer that keeps it during a run: a
// straight way is one segment, a turn a vertex, each block its own strokes; the line nearest a
// point is found; and a run's record holds its lines' paths where the steps were drawn.
#include "run/path_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <utility>

#include "motion/step_pen.h"
#include "run/draw_run.h"
#include "run/path_tracer.h"
#include "support/sim_fixture.h"

namespace rodida {

void PrintTo(const PathPoint& p, std::ostream* out) {
  *out << "(" << p.x << ", " << p.y << ", Z " << p.z << ")";
}
void PrintTo(const PathStroke& stroke, std::ostream* out) {
  *out << "width " << stroke.width << ":";
  for (const PathPoint& p : stroke.points) PrintTo(p, out);
}

namespace {

struct Drawn {
  PathPoint from, to;
  int32_t width;
};

TEST(PathRecord, KeepsTheVerticesOfTheWayDrawn) {
  constexpr int32_t kFar = 1 << 24;
  struct Case {
    const char* what;
    std::vector<Drawn> lines;
    std::vector<PathStroke> path;
  } cases[] = {
      {"straight on", {{{0, 0}, {3, 0}, 1}, {{3, 0}, {6, 0}, 1}}, {{{{0, 0}, {6, 0}}, 1}}},
      {"diagonally on", {{{0, 0}, {2, 1}, 1}, {{2, 1}, {4, 2}, 1}}, {{{{0, 0}, {4, 2}}, 1}}},
      {"a turn", {{{0, 0}, {3, 0}, 1}, {{3, 0}, {3, 4}, 1}}, {{{{0, 0}, {3, 0}, {3, 4}}, 1}}},
      {"back the same way",
       {{{0, 0}, {3, 0}, 1}, {{3, 0}, {1, 0}, 1}},
       {{{{0, 0}, {3, 0}, {1, 0}}, 1}}},
      {"another pen",
       {{{0, 0}, {3, 0}, 1}, {{3, 0}, {6, 0}, 7}},
       {{{{0, 0}, {3, 0}}, 1}, {{{3, 0}, {6, 0}}, 7}}},
      {"no way at all", {{{5, 5}, {5, 5}, 2}}, {{{{5, 5}}, 2}}},
      {"down and on",
       {{{2, 2, 5}, {2, 2, 3}, 1}, {{2, 2, 3}, {2, 2, -1}, 1}},
       {{{{2, 2, 5}, {2, 2, -1}}, 1}}},
      {"a ramp",
       {{{0, 0, 0}, {3, 0, -1}, 1}, {{3, 0, -1}, {6, 0, -2}, 1}},
       {{{{0, 0, 0}, {6, 0, -2}}, 1}}},
      {"straight on in X and Y, down in Z",
       {{{0, 0, 0}, {3, 0, 0}, 1}, {{3, 0, 0}, {6, 0, -1}, 1}},
       {{{{0, 0, 0}, {3, 0, 0}, {6, 0, -1}}, 1}}},
      {"Z far apart",
       {{{0, 0, INT32_MAX}, {0, 0, 0}, 1}, {{0, 0, 0}, {0, 0, INT32_MIN}, 1}},
       {{{{0, 0, INT32_MAX}, {0, 0, INT32_MIN}}, 1}}},
      {"far off the picture",
       {{{-kFar, -kFar}, {kFar, kFar}, 1}, {{kFar, kFar}, {kFar, -kFar}, 1}},
       {{{{-kFar, -kFar}, {kFar, kFar}, {kFar, -kFar}}, 1}}},
  };
  for (const Case& c : cases) {
    PathRecord record;
    record.BeginBlock(4);
    for (const Drawn& line : c.lines) record.Line(line.from, line.to, line.width);
    EXPECT_EQ(record.PathOf(4), c.path) << c.what;
    EXPECT_TRUE(record.PathOf(5).empty()) << c.what;
  }
}

// Each block starts strokes of its own; what is drawn for no line (-1) is not kept.
TEST(PathRecord, KeepsEachBlocksStrokesApart) {
  PathRecord record;
  record.BeginBlock(-1);
  record.Line({0, 0}, {9, 0}, 1);
  EXPECT_TRUE(record.Empty());
  record.BeginBlock(2);
  record.Line({0, 0}, {3, 0}, 1);
  record.BeginBlock(3);
  record.Line({3, 0}, {6, 0}, 1);
  record.BeginBlock(2);
  record.Line({6, 0}, {6, 5}, 1);
  EXPECT_EQ(record.PathOf(2),
            (std::vector<PathStroke>{{{{0, 0}, {3, 0}}, 1}, {{{6, 0}, {6, 5}}, 1}}));
  EXPECT_EQ(record.PathOf(3), (std::vector<PathStroke>{{{{3, 0}, {6, 0}}, 1}}));
  EXPECT_TRUE(record.PathOf(-1).empty());
  EXPECT_EQ(record.PointCount(), 6u);
  record.Clear();
  EXPECT_TRUE(record.Empty());
  EXPECT_TRUE(record.PathOf(2).empty());
}

TEST(PathRecord, FindsTheLinePassingNearest) {
  PathRecord record;
  double distance = 0;
  EXPECT_EQ(record.NearestLine(1, 1, &distance), -1);
  EXPECT_EQ(distance, std::numeric_limits<double>::infinity());
  record.BeginBlock(1);
  record.Line({0, 0}, {10, 0}, 1);
  record.BeginBlock(2);
  record.Line({0, 10}, {10, 10}, 1);
  record.BeginBlock(3);
  record.Line({20, 20}, {20, 20}, 1);  // a stroke of one point
  const struct {
    double x, y;
    int32_t line;
    double distance;
  } cases[] = {
      {5, 2, 1, 2}, {5, 7, 2, 3}, {-3, -4, 1, 5}, {13, 14, 2, 5}, {20, 23, 3, 3}, {10, 5, 1, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(record.NearestLine(c.x, c.y, &distance), c.line) << c.x << " " << c.y;
    EXPECT_DOUBLE_EQ(distance, c.distance) << c.x << " " << c.y;
  }
}

// The contour is one polyline, kept the same way.
TEST(PathRecord, KeepsTheContoursVertices) {
  PathRecord record;
  for (PathPoint p : std::vector<PathPoint>{
           {0, 0, 10}, {0, 0, 10}, {0, 0, 5}, {0, 0, -1}, {4, 0, -1}, {8, 0, -1}, {8, 4, -2}}) {
    record.ContourTo(p);
  }
  EXPECT_EQ(record.Contour(),
            (std::vector<PathPoint>{{0, 0, 10}, {0, 0, -1}, {8, 0, -1}, {8, 4, -2}}));
  EXPECT_TRUE(record.Empty());  // the contour belongs to no line
  record.Clear();
  EXPECT_TRUE(record.Contour().empty());
}

// A DRAW run followed by the tracer as the window follows it: the lines that draw nothing and
// the return to the start have no path, a straight move is one segment between the pixels of
// its ends, every point kept is a pixel a step was drawn at, and the width is the pen's.
class PathTracerRun : public testing::SimFixture {
 protected:
  PathTracerRun() {
    host.onBlock = [this](int32_t line) { tracer.BlockExecuted(line); };
    host.onPump = [this] { tracer.PenMoved(); };
    host.onContour = [this](const Host::ContourMove& move) { tracer.ContourMoved(move); };
  }
  // The points of a line's strokes, one after the other.
  std::vector<PathPoint> PointsOf(int32_t line) const {
    std::vector<PathPoint> points;
    for (const PathStroke& stroke : tracer.Record().PathOf(line)) {
      points.insert(points.end(), stroke.points.begin(), stroke.points.end());
    }
    return points;
  }
  PathPoint Pixel(int32_t x, int32_t y, int32_t z) const {
    return {static_cast<int32_t>(PixelColumn(m, x)),
            static_cast<int32_t>(canvas.Height() - PixelRise(m, y)), z};
  }
  PathTracer tracer{m, canvas};
};

TEST_F(PathTracerRun, KeepsEachLinesPathWhereItWasDrawn) {
  SetProgram("G71\r\nG1 X0 Y0 Z-1\r\nG1 X40 Y0 Z-1\r\nG3 X40 Y30 I0 J15 Z-1\r\nEND\r\n");
  tracer.Clear();
  LineButtonClick(ctx);
  const PathRecord& record = tracer.Record();
  EXPECT_TRUE(record.PathOf(0).empty());   // G71
  EXPECT_TRUE(record.PathOf(-1).empty());  // the return to the start
  const int32_t unit = m.UnitFactor;
  std::set<int64_t> cutWidths;
  std::set<std::pair<int64_t, int64_t>> drawn;
  for (const auto& r : canvas.records) {
    if (r.op != RecordingCanvas::Op::kLineTo) continue;
    drawn.emplace(r.x, r.y);
    if (r.color == kRed) cutWidths.insert(std::max<int64_t>(r.width, 1));
  }
  ASSERT_EQ(cutWidths.size(), 1u);
  const std::vector<PathStroke> alongX = record.PathOf(2);
  ASSERT_EQ(alongX.size(), 1u);
  EXPECT_EQ(alongX.front().points,
            (std::vector<PathPoint>{Pixel(0, 0, -1), Pixel(40 * unit, 0, -1)}));
  EXPECT_EQ(alongX.front().width, *cutWidths.begin());
  const std::vector<PathStroke> arc = record.PathOf(3);
  ASSERT_FALSE(arc.empty());
  EXPECT_GT(arc.front().points.size(), 4u);
  EXPECT_EQ(arc.front().points.front(), Pixel(40 * unit, 0, -1));
  for (const PathStroke& stroke : {alongX.front(), arc.front()}) {
    for (const PathPoint& p : stroke.points) {
      EXPECT_TRUE(drawn.count({p.x, p.y})) << p.x << " " << p.y;
    }
  }
  EXPECT_EQ(record.NearestLine(Pixel(20 * unit, 0, -1).x, Pixel(0, 0, -1).y + 2), 2);
  // The next run starts a record of its own.
  SetProgram("G71\r\nG1 X0 Y0 Z-1\r\nEND\r\n");
  tracer.Clear();
  LineButtonClick(ctx);
  EXPECT_TRUE(tracer.Record().PathOf(2).empty());
  EXPECT_TRUE(tracer.Record().PathOf(3).empty());
}

// The pen's Z at every point: a plunge is kept at its pixel from its top to its bottom, a ramp
// goes down as it goes on, a helix keeps a point at each of its Z; the contour is the program's
// points with their Z and its arcs around their centres.
TEST_F(PathTracerRun, KeepsThePensZ) {
  SetProgram(
      "G71\r\nG1 X0 Y0 Z5\r\nG1 X0 Y0 Z-2\r\nG1 X40 Y0 Z-4\r\nG2 X40 Y0 I-20 J0 Z-6\r\n"
      "G1 X40 Y0 Z5\r\nEND\r\n");
  tracer.Clear();
  LineButtonClick(ctx);
  const int32_t unit = m.UnitFactor;
  const std::vector<PathPoint> plunge = PointsOf(2);
  ASSERT_GE(plunge.size(), 2u);
  EXPECT_EQ(plunge.front(), Pixel(0, 0, 5));
  EXPECT_EQ(plunge.back(), Pixel(0, 0, -2));
  const std::vector<PathPoint> ramp = PointsOf(3);
  ASSERT_GE(ramp.size(), 2u);
  EXPECT_EQ(ramp.front(), Pixel(0, 0, -2));
  EXPECT_EQ(ramp.back(), Pixel(40 * unit, 0, -4));
  std::set<int32_t> helixZ;
  const std::vector<PathPoint> helix = PointsOf(4);
  for (size_t i = 0; i < helix.size(); ++i) {
    helixZ.insert(helix[i].z);
    if (i > 0) {
      EXPECT_LE(helix[i].z, helix[i - 1].z);
    }
  }
  EXPECT_EQ(helixZ, (std::set<int32_t>{-4, -5, -6}));
  EXPECT_EQ(helix.back(), Pixel(40 * unit, 0, -6));

  const std::vector<PathPoint>& contour = tracer.Record().Contour();
  ASSERT_GT(contour.size(), 10u);
  EXPECT_EQ(contour.front(), Pixel(0, 0, 10));  // where every sweep starts
  EXPECT_EQ(contour.back(), Pixel(40 * unit, 0, 5));
  for (const PathPoint& corner :
       {Pixel(0, 0, -2), Pixel(40 * unit, 0, -4), Pixel(40 * unit, 0, -6)}) {
    EXPECT_NE(std::find(contour.begin(), contour.end(), corner), contour.end())
        << corner.x << " " << corner.y << " " << corner.z;
  }
  // The helix's points lie on its circle, 20 mm around (20, 0), with Z between its ends (within
  // the rounding to pixels of the centre, the radius and the point).
  const PathPoint centre = Pixel(20 * unit, 0, 0);
  const double radius = Pixel(40 * unit, 0, 0).x - centre.x;
  int32_t left = centre.x;
  for (const PathPoint& p : contour) {
    if (p.z > -4 || p.z < -6) continue;
    EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), radius, 2.0) << p.x << " " << p.y;
    left = std::min(left, p.x);
  }
  EXPECT_NEAR(left, Pixel(0, 0, 0).x, 1);
}

}  // namespace
}  // namespace rodida
