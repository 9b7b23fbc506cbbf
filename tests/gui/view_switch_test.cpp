// The drawing's views, driven as a user would: switching between the picture, the relief and
// the side views keeps the zoom and the selected line, and a click finds a line in each; the
// relief tells the depth under the pointer; a side view draws the path at the rows of its Z,
// red below Z 0 and blue above, and its stretch of Z moves them.
#include "gui/view_switch.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

#include "gui/canvas_image.h"
#include "gui/main_window.h"
#include "gui/paint_box.h"
#include "gui/picture_navigator.h"
#include "gui/program_listing.h"
#include "gui/view_main.h"
#include "motion/step_pen.h"
#include "window_fixture.h"

namespace rodida {

namespace {

// Two cuts at right angles, program lines 1 to 3 at editor lines 2, 4 and 6.
const QByteArray kCorner =
    "G71\r\nG1 X0 Y0 Z-1\r\n; along X\r\nG1 X40 Y0 Z-1\r\n\r\nG1 X40 Y30 Z-1\r\nEND\r\n";

}  // namespace

class ViewSwitchTest : public WindowFixture {
  Q_OBJECT

 private:
  ViewSwitch& Views() { return window_->Views(); }
  void Draw(const QByteArray& program) {
    Open(WriteProgram("part.cnc", program));
    DrawInRunMode();
  }
  // The view's key, as the user presses it.
  void Press(int digit) {
    QTest::keyClick(window_.get(), static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::ControlModifier);
  }
  // The canvas pixel of a program point (internal units), rows from the top.
  QPoint PixelOf(int32_t x, int32_t y) {
    const Machine& m = Form().machine();
    return QPoint(static_cast<int>(PixelColumn(m, x)),
                  static_cast<int>(Form().canvas().Height() - PixelRise(m, y)));
  }
  QPoint Middle(int programLine) {
    const PathStroke stroke = Form().RunHost().Record().PathOf(programLine).front();
    const QPointF a = Views().Place(stroke.points.front());
    const QPointF b = Views().Place(stroke.points.back());
    return ((a + b) / 2).toPoint();
  }
  QString Readout() { return Find<QLabel>("ViewReadout")->text(); }

 private slots:
  void init() {
    SetUpWindow();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() { TearDownWindow(); }

  // Each key shows its view at the drawing's size, with the zoom and the selected line kept;
  // the view shows something else than the picture, and a click on a line's path in it
  // selects that line.
  void switchingKeepsTheZoomAndTheSelection() {
    Draw(kCorner);
    const QImage picture = Drawing().grab().toImage();
    window_->SelectLine(4);  // G1 X40 Y0
    QCOMPARE(window_->HighlightedLine(), 2);
    window_->Navigator().ZoomIn();
    const PictureZoom zoom = Drawing().Zoom();
    QVERIFY(zoom.scale > 1);
    for (const DrawingView view :
         {DrawingView::kRelief, DrawingView::kFront, DrawingView::kSide, DrawingView::kPicture}) {
      const int digit = static_cast<int>(view) + 1;
      Press(digit);
      QCOMPARE(Views().Current(), view);
      QCOMPARE(Drawing().Zoom().scale, zoom.scale);
      QCOMPARE(Drawing().Zoom().shift, zoom.shift);
      QCOMPARE(window_->HighlightedLine(), 2);
      QCOMPARE(window_->Listing().Selected(), 4);
      QCOMPARE(Drawing().grab().size(), picture.size());
    }
    window_->Navigator().Fit();
    for (const DrawingView view : {DrawingView::kRelief, DrawingView::kFront}) {
      Views().Show(view);
      QVERIFY(Drawing().grab().toImage() != picture);
      // The other cut's line, then this one again, each by a click beside its path.
      window_->SelectLine(6);
      QTest::mouseClick(&Drawing(), Qt::LeftButton, Qt::NoModifier, Middle(2) + QPoint(0, 2));
      QCOMPARE(window_->Listing().Selected(), 4);
      QCOMPARE(window_->HighlightedLine(), 2);
    }
    Views().Show(DrawingView::kPicture);
    window_->SelectLine(1);  // G71 drew nothing: no highlight
    QCOMPARE(Drawing().grab().toImage(), picture);
  }

  // The helix cuts a whole turn at Z -4 around (10, 20) with a radius of 20 mm; inside the
  // cutter's band the relief is that deep, at the centre the stock is uncut.
  void theReliefTellsTheDepthUnderThePointer() {
    QFile example(QFINDTESTDATA("../../examples/helix.cnc"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    Draw(example.readAll());
    Press(2);
    const struct {
      int32_t x, y;
      const char* depth;
    } cases[] = {
        {-1000, 2000, "Depth Z -4 mm"},
        {1000, 2000, "Depth Z 0 mm"},
        {3000, 2000, "Depth Z -4 mm"},
    };
    for (const auto& c : cases) {
      QTest::mouseMove(&Drawing(), PixelOf(c.x, c.y));
      QCOMPARE(Readout(), QString(c.depth));
    }
    const DepthView relief = Form().canvas().Relief();
    QCOMPARE(DeepestOf(relief), -4);
  }

  // Along X at Z 5 and back at Z -2: from the front the way at Z 5 is blue and the cut at
  // Z -2 red (the contour black on it), 7 units of Z times the stretch apart, Z 0 between
  // them; the stretch halved halves the distance. From the side the same along Y. The stretch
  // a DRAW fits shows the whole range of Z, from the start at Z 10 down to Z -2.
  void aSideViewDrawsTheWayAtTheRowsOfItsZ() {
    const struct {
      DrawingView view;
      QByteArray program;
    } cases[] = {
        {DrawingView::kFront,
         "G71\r\nG1 X0 Y0 Z5\r\nG1 X40 Y0 Z5\r\nG1 X40 Y0 Z-2\r\nG1 X0 Y0 Z-2\r\nG1 X0 Y0 "
         "Z5\r\nEND\r\n"},
        {DrawingView::kSide,
         "G71\r\nG1 X0 Y0 Z5\r\nG1 X0 Y40 Z5\r\nG1 X0 Y40 Z-2\r\nG1 X0 Y0 Z-2\r\nG1 X0 Y0 "
         "Z5\r\nEND\r\n"},
    };
    for (const auto& c : cases) {
      Draw(c.program);
      Views().Show(c.view);
      const SideProjection& fit = Views().Projection();
      QCOMPARE(fit.lowestZ, -2);
      QCOMPARE(fit.highestZ, 10);
      QVERIFY(fit.zeroRow - 10 * fit.zPixels >= 0);
      QVERIFY(fit.zeroRow + 2 * fit.zPixels < Drawing().height());
      const double fitted = Views().ZStretch();
      for (const double stretch : {fitted, fitted / 2}) {
        const QImage shown = Drawing().grab().toImage();
        const SideProjection& side = Views().Projection();
        QCOMPARE(Views().ZStretch(), stretch);
        const double zPixels = Form().machine().Scale * 100.0 * stretch;
        QVERIFY(std::abs(side.zPixels - zPixels) < 1e-9);
        // Halfway along the way, where nothing else passes.
        const int column = static_cast<int>(
            std::lround(side.Place(PathPoint{PixelOf(2000, 0).x(), PixelOf(0, 2000).y(), 0}).x()));
        const auto rowOf = [&](double z) {
          return static_cast<int>(std::floor(side.zeroRow - z * zPixels));
        };
        QCOMPARE(QColor(shown.pixel(column, rowOf(5))), QColor(0, 0, 255));
        QCOMPARE(QColor(shown.pixel(column, rowOf(-2))), QColor(0, 0, 0));
        QCOMPARE(QColor(shown.pixel(column, rowOf(-2) + 1)), QColor(255, 0, 0));
        QCOMPARE(QColor(shown.pixel(column, rowOf(-2) - 1)), QColor(255, 0, 0));
        QCOMPARE(QColor(shown.pixel(column, rowOf(-2) + 3)), QColor(255, 255, 255));
        QVERIFY(rowOf(5) < rowOf(0) && rowOf(0) < rowOf(-2));
        QVERIFY(std::abs(rowOf(-2) - rowOf(5) - 7 * zPixels) <= 1);
        Find<QAction>("LessZAction")->trigger();
      }
    }
  }
};

}  // namespace rodida

QTEST_MAIN(rodida::ViewSwitchTest)
#include "view_switch_test.moc"
