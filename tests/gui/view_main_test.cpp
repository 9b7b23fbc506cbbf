// The real window, driven as a user would: load, DRAW, STEP/RUN, NextPos, STOP, the readout.
#include "gui/view_main.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "gui/canvas_image.h"
#include "gui/paint_box.h"
#include "gui/up_down.h"

namespace rodida {

class ViewMainTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<TForm1> form_;

  QString WriteProgram(const QString& name, const QByteArray& text) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
  }
  template <typename T>
  T* Find(const char* name) {
    T* widget = form_->findChild<T*>(name);
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }
  QString Text(const char* button) { return Find<QPushButton>(button)->text(); }
  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  // Runs `action` once the event loop is reached again (inside a run: at its next pump).
  void Later(int ms, std::function<void()> action) { QTimer::singleShot(ms, form_.get(), action); }

 private slots:
  void init() {
    QLocale::setDefault(QLocale::c());
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void controlsAtStart() {
    QCOMPARE(Text("Button2"), QString("STEP"));
    QCOMPARE(Text("Button1"), QString("STOP"));
    QCOMPARE(Text("FileButton"), QString("File"));
    QVERIFY(!Find<QPushButton>("LineButton")->isEnabled());
    QCOMPARE(Find<QComboBox>("ComboBox1")->currentText(), QString("keine"));
    QCOMPARE(Find<QLabel>("Label8")->text(), QString("   0:0"));
    QCOMPARE(Find<QWidget>("PaintBox1")->size(), QSize(880, 496));
  }

  // The form hands out its controls by what they mean: each is the designed one.
  void controlsAreReachedByWhatTheyMean() {
    FormControls& controls = form_->Controls();
    const std::pair<QWidget*, const char*> meant[] = {
        {&controls.Drawing(), "PaintBox1"},       {&controls.ArcStatus(), "Label3"},
        {&controls.PositionReadout(), "Label8"},  {&controls.RunModeButton(), "Button2"},
        {&controls.StopButton(), "Button1"},      {&controls.CompensationChoice(), "ComboBox1"},
        {&controls.CutterRadiusField(), "Edit3"}, {&controls.DrawButton(), "LineButton"},
        {&controls.FileButton(), "FileButton"},   {&controls.OpenDialog(), "OpenDialog1"},
    };
    for (const auto& [control, name] : meant) QCOMPARE(control, Find<QWidget>(name));
    // What the run reads, it reads from them.
    controls.CutterRadiusField().setText("73");
    controls.CompensationChoice().setCurrentIndex(2);
    QCOMPARE(form_->RunHost().CutterRadiusText(), std::string("73"));
    QCOMPARE(form_->RunHost().CompensationChoice(), CompensationSide::kRight);
  }

  // In the platform's font every caption shows its whole text and none runs into another
  // control; each stays at its designed place unless the one before it needs the room.
  void captionsFitAndDoNotOverlap() {
    auto* panel = Find<QWidget>("Panel1");
    const QList<QLabel*> labels = panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    QVERIFY(labels.size() >= 5);
    for (QLabel* label : labels) {
      const QString name = label->objectName();
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
      QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(name));
      for (QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == label || !other->isVisible()) continue;
        QVERIFY2(!label->geometry().intersects(other->geometry()),
                 qPrintable(name + " overlaps " + other->objectName()));
      }
    }
    QCOMPARE(Find<QLabel>("Label1")->pos(), QPoint(136, 42));
    QCOMPARE(Find<QLabel>("Label2")->pos(), QPoint(288, 42));
    QVERIFY(Find<QLabel>("Label4")->x() >= 368);
    QCOMPARE(Find<QLabel>("Label4")->y(), 42);
  }

  void readoutBeforeAnyDraw() {
    QTest::mouseMove(Find<QWidget>("PaintBox1"), QPoint(10, 20));
    QTRY_COMPARE(Find<QLabel>("Label8")->text(), QString("11.00 : 477.00"));
  }

  void drawInRunModeShowsCutAndContour() {
    // A copy: the run writes its log beside the program, not into the source tree.
    QFile example(QFINDTESTDATA("../../examples/pocket-arcs.cnc"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    form_->LoadFile(WriteProgram("pocket-arcs.cnc", example.readAll()));
    Find<QComboBox>("ComboBox1")->setCurrentIndex(0);
    Click("Button2");
    QCOMPARE(Text("Button2"), QString("RUN"));
    Click("LineButton");
    QVERIFY(!form_->Running());
    const QImage image = CanvasImage(form_->canvas());
    int red = 0, black = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        red += c == qRgb(255, 0, 0);
        black += c == qRgb(0, 0, 0);
      }
    }
    QVERIFY(red > 10000);
    QVERIFY(black > 500);
    QCOMPARE(Text("FileButton"), QString("File"));
    QVERIFY(Find<QPushButton>("LineButton")->isEnabled());
  }

  void stepModePausesAfterEachMove() {
    form_->LoadFile(WriteProgram("steps.cnc", "G1 X10 Y0 Z-1\r\nG1 X20 Y0 Z-1\r\nEND\r\n"));
    std::vector<int32_t> seen;
    Later(100, [&] {
      seen.push_back(form_->machine().PenX);
      QCOMPARE(Text("FileButton"), QString("NextPos"));
      QVERIFY(!Find<QPushButton>("LineButton")->isEnabled());
      Click("FileButton");  // NextPos
      Later(100, [&] {
        seen.push_back(form_->machine().PenX);
        Click("Button2");  // RUN: the run goes on without NextPos
      });
    });
    Click("LineButton");
    QCOMPARE(seen, (std::vector<int32_t>{10, 20}));
    QCOMPARE(Text("Button2"), QString("RUN"));
    QCOMPARE(Text("FileButton"), QString("File"));
  }

  // The readout shows the tool where each STEP pause holds it and where the run ends, in the
  // decimal separator of the user's locale, however the run hands the position over.
  void readoutAtEachPauseAndAtTheEnd() {
    const struct {
      QLocale locale;
      const char* paused;
      const char* ended;
    } cases[] = {{QLocale::c(), "12.00 : -5.00 : -1", "0.00 : 0.00 : 10"},
                 {QLocale(QLocale::German), "12,00 : -5,00 : -1", "0,00 : 0,00 : 10"}};
    for (const auto& c : cases) {
      QLocale::setDefault(c.locale);
      form_->LoadFile(WriteProgram("readout.cnc", "G71\r\nG1 X12 Y-5 Z-1\r\nEND\r\n"));
      QString paused;
      Later(100, [&] {
        paused = Find<QLabel>("Label8")->text();
        Click("FileButton");  // NextPos
      });
      Click("LineButton");
      QCOMPARE(paused, QString(c.paused));
      QCOMPARE(Find<QLabel>("Label8")->text(), QString(c.ended));
    }
  }

  // DRAW clicked with the mouse is disabled by the run, and the focus moves on to the radius
  // field; Space there must still be NextPos, not a blank typed into the field.
  void spaceIsNextPosWhereverTheFocusIs() {
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    form_->LoadFile(
        WriteProgram("space.cnc", "G1 X10 Y0 Z-1\r\nG1 X20 Y0 Z-1\r\nG1 X30 Y0 Z-1\r\nEND\r\n"));
    auto* radius = Find<QLineEdit>("Edit3");
    std::vector<int32_t> seen;
    QWidget* focusInRun = nullptr;
    Later(100, [&] {
      seen.push_back(form_->machine().PenX);
      focusInRun = QApplication::focusWidget();
      radius->setFocus();  // wherever the run left it, the field is where the bug showed
      QTest::keyClick(radius, Qt::Key_Space);
      Later(100, [&] {
        seen.push_back(form_->machine().PenX);
        QTest::keyClick(Find<QPushButton>("Button1"), Qt::Key_Space);  // not STOP
        Later(100, [&] {
          seen.push_back(form_->machine().PenX);
          Click("Button2");
        });
      });
    });
    Click("LineButton");
    QCOMPARE(seen, (std::vector<int32_t>{10, 20, 30}));
    QCOMPARE(radius->text(), QString("50"));
    QVERIFY(focusInRun != Find<QPushButton>("LineButton"));
    // Outside a run Space is an ordinary key again.
    radius->setFocus();
    QTest::keyClick(radius, Qt::Key_Space);
    QCOMPARE(radius->text(), QString("50 "));
  }

  void stepPauseWaitsWithoutSpinning() {
    form_->LoadFile(WriteProgram("pause.cnc", "G1 X10 Y0 Z-1\r\nEND\r\n"));
    // A pause that sleeps passes through the event loop once for each of the few events that
    // arrive while it waits; one that polls passes through it without end. Counted, not timed,
    // so that a loaded machine cannot change the verdict.
    auto* dispatcher = QAbstractEventDispatcher::instance();
    int passes = 0;
    bool counting = false;
    const auto count = [&] { passes += counting; };
    const auto awake = connect(dispatcher, &QAbstractEventDispatcher::awake, count);
    const auto blocking = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, count);
    Later(50, [&] {
      counting = true;
      Later(400, [&] {
        counting = false;
        Click("Button2");
      });
    });
    Click("LineButton");
    disconnect(awake);
    disconnect(blocking);
    QVERIFY2(passes < 200, qPrintable(QString::number(passes)));
  }

  void stopDuringAMoveRestoresTheControls() {
    form_->LoadFile(
        WriteProgram("long.cnc", "G71\r\nG1 X50000 Y0 Z-1\r\nG1 X0 Y10 Z-1\r\nEND\r\n"));
    Click("Button2");
    // At the run's first pass through the event loop, inside the first move of 5,000,000
    // steps, however slow the machine.
    Later(0, [&] { Click("Button1"); });
    Click("LineButton");
    QCOMPARE(Text("FileButton"), QString("File"));
    QVERIFY(Find<QPushButton>("LineButton")->isEnabled());
    QVERIFY(!form_->machine().StopRequested);
    // The run stopped inside the first move; the readout shows where.
    const int64_t steps = form_->machine().StepCount;
    QVERIFY2(steps > 0 && steps < 5000000, qPrintable(QString::number(steps)));
    const QString where = Find<QLabel>("Label8")->text();
    QVERIFY2(where != "0.00 : 0.00 : 10" && where != "50000.00 : 0.00 : -1", qPrintable(where));
  }

  void secondFileReplacesTheFirst() {
    form_->LoadFile(WriteProgram("a.cnc", "G1 X1\r\nG1 X2\r\nG1 X3\r\n"));
    form_->LoadFile(WriteProgram("b.cnc", "G1 X9\r\n"));
    QCOMPARE(form_->machine().ProgramLines, (std::vector<std::string>{"G1 X9"}));
    QVERIFY(form_->windowTitle().endsWith("b.cnc"));
  }

  void closingDuringARunEndsItFirst() {
    // Closed during a long move (at the run's first pass through the event loop), and during
    // the STEP pause after a short one: either way the run ends and the window closes.
    for (const char* program : {"G71\r\nG1 X50000 Y0 Z-1\r\nEND\r\n", "G1 X10 Y0 Z-1\r\nEND\r\n"}) {
      if (!form_->isVisible()) init();
      form_->LoadFile(WriteProgram("close.cnc", program));
      Later(0, [&] { form_->close(); });
      Click("LineButton");
      QVERIFY(!form_->Running());
      QVERIFY(!form_->isVisible());
    }
  }

  // A log name that is a symbolic link is never written through: the run draws, the link's
  // target stays as it was, and a message says why there is no log, at the first STEP pause.
  void aLogThatIsALinkIsToldAndLeftAlone() {
    const QString target = WriteProgram("target.txt", "keep me");
    QVERIFY(QFile::link(target, dir_.filePath("linked.LOG")));
    form_->LoadFile(WriteProgram("linked.cnc", "G1 X10 Y0 Z-1\r\nG1 X20 Y0 Z-1\r\nEND\r\n"));
    bool toldDuringThePause = false;
    Later(100, [&] {
      toldDuringThePause = form_->findChild<QMessageBox*>("ProblemMessage") != nullptr;
      Click("Button2");  // RUN
    });
    Click("LineButton");
    QVERIFY(toldDuringThePause);
    QCOMPARE(form_->findChildren<QMessageBox*>("ProblemMessage").size(), 1);  // told once
    auto* message = form_->findChild<QMessageBox*>("ProblemMessage");
    QVERIFY(message != nullptr);
    QVERIFY2(message->text().contains("is a symbolic link; this run writes no log"),
             qPrintable(message->text()));
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep me"));
    QVERIFY(Find<QPushButton>("LineButton")->isEnabled());
  }

  // Out of memory during a DRAW: a message, and the window stays with its controls back.
  void outOfMemoryInADrawIsToldAndTheWindowStays() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than the limit allows");
#endif
    // Ten million lines: the run's word cache alone needs about 160 MB, more than the limit
    // gives and than the heap that earlier tests left free.
    form_->LoadFile(WriteProgram("big.cnc", QByteArray("G1X1\r").repeated(10000000)));
    Click("Button2");  // RUN
    rlimit before;
    ::getrlimit(RLIMIT_AS, &before);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit tight = before;
    tight.rlim_cur = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (16 << 20);
    QVERIFY(::setrlimit(RLIMIT_AS, &tight) == 0);
    Click("LineButton");
    ::setrlimit(RLIMIT_AS, &before);
    auto* message = form_->findChild<QMessageBox*>("ProblemMessage");
    QVERIFY(message != nullptr);
    QCOMPARE(message->text(), QString("There is not enough memory to draw this program."));
    QVERIFY(!form_->Running());
    QVERIFY(Find<QPushButton>("LineButton")->isEnabled());
    QCOMPARE(Text("FileButton"), QString("File"));
    QVERIFY(form_->isVisible());
  }

  void upDownCountsFromOneToNinetyNine() {
    auto* edit = Find<QLineEdit>("Edit3");
    auto* upDown = Find<UpDown>("UpDown1");
    edit->setText("98");
    upDown->StepBy(1);
    upDown->StepBy(1);
    QCOMPARE(edit->text(), QString("99"));
    edit->setText("abc");
    upDown->StepBy(-1);
    QCOMPARE(edit->text(), QString("1"));
  }
};

}  // namespace rodida

QTEST_MAIN(rodida::ViewMainTest)
#include "view_main_test.moc"
