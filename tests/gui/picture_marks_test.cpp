// The marks over the picture and beside it: the ruler reads a known distance through the view
// mapping at 1:1 and enlarged, the grid's spacing follows the zoom, the extents of a DRAW are
// the runner's, and a click far from every path selects no line.
#include "gui/picture_marks.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/canvas_image.h"
#include "gui/main_window.h"
#include "gui/paint_box.h"
#include "gui/picture_grid.h"
#include "gui/picture_navigator.h"
#include "gui/picture_pick.h"
#include "gui/picture_ruler.h"
#include "gui/program_listing.h"
#include "gui/view_main.h"
#include "motion/step_pen.h"
#include "raster/picture_run.h"
#include "reader/program_loader.h"
#include "run/extents_text.h"
#include "window_fixture.h"

namespace rodida {

namespace {

// With a radius of 46 the box of 30 by 20.25 mm is fitted at 0.2 pixels a step: 20 pixels a
// millimetre, so that whole millimetres lie on whole pixels.
const QByteArray kTwentyPixels = "G71\r\nG1 X0 Y0 Z-1\r\nG1 X30 Y20.25 Z-1\r\nE\r\n";
const char* const kTwentyRadius = "46";
// Two cuts at right angles: program lines 2 and 3 are editor lines 2 and 3.
const QByteArray kCorner = "G71\r\nG1 X0 Y0 Z-1\r\nG1 X40 Y0 Z-1\r\nG1 X40 Y30 Z-1\r\nE\r\n";

}  // namespace

class PictureMarksTest : public WindowFixture {
  Q_OBJECT

 private:
  PictureMarks& Marks() { return window_->Marks(); }
  void Draw(const QString& path, const char* radius = "50") {
    Open(path);
    Form().Controls().CutterRadiusField().setText(radius);
    DrawInRunMode();
  }
  // Where the view mapping draws program point (x, y) mm, on the drawing at 1:1.
  QPointF Mapped(double x, double y) {
    const Machine& m = Form().machine();
    return QPointF(static_cast<double>(PixelColumn(m, static_cast<int32_t>(x * 100))),
                   Drawing().height() - PixelRise(m, static_cast<int32_t>(y * 100)));
  }
  void Mouse(QEvent::Type type, QPointF at, Qt::KeyboardModifiers keys) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, Drawing().mapToGlobal(at), button, held, keys);
    QApplication::sendEvent(&Drawing(), &event);
  }
  void DragFrom(QPointF from, QPointF to, Qt::KeyboardModifiers keys) {
    Mouse(QEvent::MouseButtonPress, from, keys);
    Mouse(QEvent::MouseMove, (from + to) / 2, keys);
    Mouse(QEvent::MouseMove, to, keys);
    Mouse(QEvent::MouseButtonRelease, to, keys);
  }
  // The layout the status bar's changed texts ask for, which the window does a little later.
  void LayOut() {
    window_->statusBar()->layout()->activate();
    window_->layout()->activate();
  }
  QImage Shown() { return Drawing().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // How many pixels of the column at program X `x` mm, from Y `low` to `high` mm, differ.
  int ColumnChanges(const QImage& a, const QImage& b, double x, double low, double high) {
    const int column = Mapped(x, 0).toPoint().x();
    int changes = 0;
    for (int row = Mapped(x, high).toPoint().y(); row <= Mapped(x, low).toPoint().y(); ++row) {
      changes += a.pixel(column, row) != b.pixel(column, row);
    }
    return changes;
  }

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void rulerTexts_data() {
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("3-4-5") << 3.0 << -4.0 << "mm"
                           << "5.00 mm  ΔX 3.00  ΔY -4.00";
    QTest::newRow("rounded") << 10.0 << -7.5 << "mm"
                             << "12.50 mm  ΔX 10.00  ΔY -7.50";
    QTest::newRow("no -0.00") << -0.004 << 1.0 << "inch"
                              << "1.00 inch  ΔX 0.00  ΔY 1.00";
  }
  void rulerTexts() {
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QCOMPARE(RulerText(dx, dy, unit), text);
  }

  // Two program points 30 mm apart, Shift-dragged between where the view mapping puts them:
  // the ruler reads their distance, at 1:1 and through the zoom. A plain drag pans and keeps
  // it, a click takes it away.
  void theRulerReadsAKnownDistance() {
    Draw(WriteProgram("twenty.cnc", kTwentyPixels), kTwentyRadius);
    QCOMPARE(Form().machine().Scale, 0.2f);
    const QString reading = "30.00 mm  ΔX 24.00  ΔY 18.00";
    const QPointF from = Mapped(3, 2), to = Mapped(27, 20);
    const QImage before = Shown();
    DragFrom(from, to, Qt::ShiftModifier);
    QCOMPARE(Marks().RulerText(), reading);
    QVERIFY(Shown() != before);             // the line and its reading are painted
    QCOMPARE(Drawing().Zoom().scale, 1.0);  // a Shift drag does not pan

    window_->Navigator().ZoomAround(QPointF(300, 200), 4.0);
    const PictureZoom& zoom = Drawing().Zoom();
    QCOMPARE(zoom.scale, 4.0);
    DragFrom(zoom.ToScreen(to), zoom.ToScreen(from), Qt::ShiftModifier);
    QCOMPARE(Marks().RulerText(), "30.00 mm  ΔX -24.00  ΔY -18.00");
    const QPointF shift = zoom.shift;
    DragFrom(QPointF(400, 300), QPointF(380, 290), Qt::NoModifier);
    QVERIFY(Drawing().Zoom().shift != shift);
    QCOMPARE(Marks().RulerText(), "30.00 mm  ΔX -24.00  ΔY -18.00");
    QTest::mouseClick(&Drawing(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    QCOMPARE(Marks().RulerText(), QString());
  }

  void gridSpacings_data() {
    QTest::addColumn<double>("pixelsPerUnit");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<QString>("label");
    QTest::newRow("20 px/mm") << 20.0 << 2.0 << "grid 2 mm";
    QTest::newRow("80 px/mm") << 80.0 << 0.5 << "grid 0.5 mm";
    QTest::newRow("just 40 apart") << 40.0 << 1.0 << "grid 1 mm";
    QTest::newRow("just under") << 39.9 << 2.0 << "grid 2 mm";
    QTest::newRow("small") << 0.3 << 200.0 << "grid 200 mm";
    QTest::newRow("very large") << 3000.0 << 0.02 << "grid 0.02 mm";
  }
  void gridSpacings() {
    QFETCH(double, pixelsPerUnit);
    QFETCH(double, spacing);
    QFETCH(QString, label);
    QCOMPARE(GridSpacing(pixelsPerUnit), spacing);
    QVERIFY(spacing * pixelsPerUnit >= kLeastGridPixels && spacing * pixelsPerUnit <= 120);
    QCOMPARE(GridLabel(spacing, "mm"), label);
  }

  // The grid follows the zoom: 2 mm at 20 pixels a millimetre, 0.5 mm four times enlarged, and
  // its lines are painted through the points they stand for. The zoom factor goes with it.
  void theGridFollowsTheZoom() {
    Draw(WriteProgram("twenty.cnc", kTwentyPixels), kTwentyRadius);
    const QImage plain = Shown();
    QCOMPARE(Marks().GridText(), QString());
    Marks().GridAction().trigger();
    QCOMPARE(Marks().GridText(), "grid 2 mm");
    QCOMPARE(Marks().ZoomText(), "1:1");
    // The line X 12 crosses white paper above the cut; 1 mm beside it nothing is painted.
    const QPoint onLine = Mapped(12, 19).toPoint(), between = Mapped(13, 19).toPoint();
    QCOMPARE(plain.pixelColor(onLine), QColor(Qt::white));
    const QImage grid = Shown();
    QVERIFY(grid.pixelColor(onLine) != QColor(Qt::white));
    QCOMPARE(grid.pixelColor(between), QColor(Qt::white));

    window_->Navigator().ZoomAround(QPointF(440, 248), 4.0);
    QCOMPARE(Marks().GridText(), "grid 0.5 mm");
    QCOMPARE(Marks().ZoomText(), "4.0×");
    window_->Navigator().Fit();
    QCOMPARE(Marks().ZoomText(), "1:1");

    // The switches are remembered.
    Marks().ExtentsAction().trigger();
    window_.reset();
    MakeWindow();
    QVERIFY(Marks().GridAction().isChecked());
    QVERIFY(Marks().ExtentsAction().isChecked());
  }

  // The status bar shows the extents the runner prints for the same program and settings;
  // the boxes are painted on request, and a program loaded takes them away.
  void theExtentsAreTheRunners() {
    QFile example(QFINDTESTDATA("../../examples/relative-steps.cnc"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QString path = WriteProgram("relative-steps.cnc", example.readAll());
    Draw(path);
    HeadlessSettings settings;
    settings.programPath = QFile::encodeName(path).toStdString();
    settings.programLines = LoadProgram(settings.programPath).lines;
    settings.logPath = dir_.filePath("headless.LOG").toStdString();
    settings.keepsExtents = true;
    RasterCanvas canvas(880, 496);
    const HeadlessOutcome headless = RunHeadlessPicture(std::move(settings), canvas);
    const QString line = QString::fromStdString(ExtentsLine(headless.extents, headless.unitFactor));
    QCOMPARE(line,
             "extents: X 0.00 65.00 Y 0.00 25.00 Z -1 10 mm, cut: X 5.00 65.00 Y 5.00 "
             "25.00 Z -1 -1 mm");
    auto* label = window_->findChild<QLabel*>("Extents");
    QVERIFY(label != nullptr);
    QCOMPARE(label->toolTip(), line);
    QCOMPARE(Marks().ExtentsText(),
             "Path X 0.00 65.00 Y 0.00 25.00 Z -1 10 mm\nCut X 5.00 65.00 Y 5.00 25.00 Z -1 -1 mm");

    const QImage plain = Shown();
    Marks().ExtentsAction().trigger();
    const QImage boxes = Shown();
    // The path box's left edge runs dashed through X 0, the cut box's through X 5; nothing is
    // painted 1 mm beside them.
    QVERIFY(ColumnChanges(plain, boxes, 0, 0, 25) > 40);
    QCOMPARE(ColumnChanges(plain, boxes, -1, 0, 25), 0);
    QVERIFY(ColumnChanges(plain, boxes, 5, 5, 25) > 40);
    QCOMPARE(ColumnChanges(plain, boxes, 3, 5, 25), 0);

    // Its two lines take no height from the drawing, once the window is laid out again; nor
    // does a DRAW that takes them away while it runs and brings them back at its end.
    LayOut();
    QCOMPARE(Drawing().size(), QSize(880, 496));
    Form().Draw();
    LayOut();
    QCOMPARE(Drawing().size(), QSize(880, 496));
    QCOMPARE(Form().canvas().Height(), 496);

    Open(path);
    QCOMPARE(Marks().ExtentsText(), QString());
    QCOMPARE(label->toolTip(), QString());
    QCOMPARE(Shown(), plain);
  }

  void picks_data() {
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("picked");
    QTest::newRow("on the path") << 0.0 << 1.0 << 1 << 7;
    QTest::newRow("12 pixels off") << 12.0 << 1.0 << 1 << 7;
    QTest::newRow("13 pixels off") << 13.0 << 1.0 << 1 << -1;
    QTest::newRow("13.5 screen pixels off, enlarged") << 4.5 << 3.0 << 1 << -1;
    QTest::newRow("a drawn pixel enlarged") << 1.0 << 64.0 << 1 << 7;
    QTest::newRow("within the band") << 30.0 << 1.0 << 61 << 7;
    QTest::newRow("beyond the band") << 31.0 << 1.0 << 61 << -1;
  }
  void picks() {
    QFETCH(double, distance);
    QFETCH(double, zoom);
    QFETCH(int, width);
    QFETCH(int, picked);
    PathRecord record;
    record.BeginBlock(7);
    record.Line({10, 50}, {200, 50}, width);
    QCOMPARE(PickedLine(record, 100, 50 + distance, zoom), picked);
    QCOMPARE(PickedLine(PathRecord(), 100, 50, 1.0), -1);
  }

  // A click 22 mm from every path a line drew selected the nearest line: now it selects none
  // and clears the selection. A click on the band still finds its line.
  void aClickFarFromEveryPathSelectsNothing() {
    Draw(WriteProgram("corner.cnc", kCorner));
    window_->SelectLine(3);
    QCOMPARE(window_->HighlightedLine(), 2);
    QTest::mouseClick(&Drawing(), Qt::LeftButton, Qt::NoModifier, Mapped(10, 22).toPoint());
    QCOMPARE(window_->Listing().Selected(), 0);
    QCOMPARE(window_->HighlightedLine(), -1);
    // 4 mm off the move along X, inside the cutter's 5 mm: more than 12 pixels, on the band.
    const QPointF near = Mapped(20, 4);
    QVERIFY(near.y() < Mapped(20, 0).y() - 12);
    QTest::mouseClick(&Drawing(), Qt::LeftButton, Qt::NoModifier, near.toPoint());
    QCOMPARE(window_->Listing().Selected(), 3);
    QCOMPARE(window_->HighlightedLine(), 2);
  }
};

}  // namespace rodida

QTEST_MAIN(rodida::PictureMarksTest)
#include "picture_marks_test.moc"
