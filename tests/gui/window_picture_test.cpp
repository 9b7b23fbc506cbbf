// The window shows the picture a headless run saves: after a DRAW, the drawing surface on the
// screen holds, pixel for pixel, the raster canvas's image, and that image is the one a run
// without a window paints for the same program and settings.
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "gui/canvas_image.h"
#include "gui/view_main.h"
#include "raster/picture_run.h"
#include "reader/program_loader.h"

namespace rodida {

class WindowPictureTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

  // The picture of one DRAW without a window, as the headless runner makes it.
  QImage HeadlessPicture(const QString& program, int side) {
    HeadlessSettings settings;
    settings.programPath = program.toStdString();
    settings.programLines = LoadProgram(settings.programPath).lines;
    settings.side = static_cast<CompensationSide>(side);  // the combo box's index
    settings.logPath = dir_.filePath("headless.LOG").toStdString();
    RasterCanvas canvas(880, 496);
    RunHeadlessPicture(std::move(settings), canvas);
    return CanvasImage(canvas).copy();
  }

 private slots:
  void windowShowsTheHeadlessPicture() {
    for (int side : {0, 1, 2}) {
      QFile example(QFINDTESTDATA("../../examples/pocket-arcs.cnc"));
      QVERIFY(example.open(QIODevice::ReadOnly));
      const QString path = dir_.filePath("pocket-arcs.cnc");
      QFile copy(path);
      QVERIFY(copy.open(QIODevice::WriteOnly));
      copy.write(example.readAll());
      copy.close();

      TForm1 form;
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      form.LoadFile(path);
      form.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(side);
      QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);  // RUN
      QTest::mouseClick(form.findChild<QPushButton*>("LineButton"), Qt::LeftButton);
      QVERIFY(!form.Running());

      QWidget* paintBox = form.findChild<QWidget*>("PaintBox1");
      QVERIFY(paintBox != nullptr);
      const QImage shown = paintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QImage drawn = CanvasImage(form.canvas());
      QCOMPARE(shown.size(), drawn.size());
      QVERIFY(shown == drawn);
      QVERIFY(drawn == HeadlessPicture(path, side));
    }
  }
};

}  // namespace rodida

QTEST_MAIN(rodida::WindowPictureTest)
#include "window_picture_test.moc"
