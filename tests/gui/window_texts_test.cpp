// The window's texts and states say what is so: one count of lines from ready to finished,
// counts and durations in words a reader expects, readouts in the loaded program's unit, the
// picture of a program gone with it, the log readable inside the window where no viewer opens
// it, and texts that fit their room instead of being cut off.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QtTest>

#include "gui/canvas_image.h"
#include "gui/findings_panel.h"
#include "gui/log_view.h"
#include "gui/main_window.h"
#include "gui/paint_box.h"
#include "gui/program_listing.h"
#include "gui/run_status.h"
#include "gui/view_main.h"
#include "log/log_name.h"
#include "window_fixture.h"

namespace rodida {

namespace {

// Each of the cases that made the program's count and the editor's differ: a comment line, an
// empty line, a line of blanks, an LF inside a line, a lone CR, the end line and lines after it.
// An editor shows 10 lines.
const QByteArray kMixedLines =
    "G71\r\n; a comment\r\n\r\nG1 X10 Y0 Z-1\nG1 X20 Y0 Z-1\r\n   \r\nG1 X0 Y5 Z-1\rE\r\n"
    "after the end\r\n\r\n";

bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    }
  }
  return true;
}

}  // namespace

class WindowTextsTest : public WindowFixture {
  Q_OBJECT

 private:
  QImage Picture() { return CanvasImage(Form().canvas()).copy(); }

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void countsAndDurationsInWords() {
    const struct {
      qint64 milliseconds;
      const char* text;
    } durations[] = {{0, "0 ms"},       {12, "12 ms"},        {999, "999 ms"},
                     {1000, "1.00 s"},  {9994, "9.99 s"},     {9995, "10.0 s"},
                     {59949, "59.9 s"}, {59950, "1 min 0 s"}, {125400, "2 min 5 s"}};
    for (const auto& duration : durations) {
      QCOMPARE(DurationText(duration.milliseconds), QString(duration.text));
    }
    QCOMPARE(LinesText(0), QString("0 lines"));
    QCOMPARE(LinesText(1), QString("1 line"));
    QCOMPARE(LinesText(2), QString("2 lines"));
    RunStatus& status = window_->Status();
    status.Ready(1);
    QCOMPARE(status.State(), QString("Ready: 1 line"));
    status.Finished(1, 1, 5);
    QCOMPARE(status.State(), QString("Finished: 1 line, 1 step, 5 ms"));
    status.Finished(2, 3000000000, 1500);
    QCOMPARE(status.State(), QString("Finished: 2 lines, 3000000000 steps, 1.50 s"));
  }

  // Ready and finished count the lines the listing shows, whatever the reader makes of them.
  void oneCountOfLinesFromReadyToFinished() {
    Open(WriteProgram("mixed.cnc", kMixedLines));
    QCOMPARE(window_->Listing().LineCount(), 10);
    QCOMPARE(window_->Status().State(), QString("Ready: 10 lines"));
    DrawInRunMode();
    QVERIFY2(window_->Status().State().startsWith("Finished: 10 lines, "),
             qPrintable(window_->Status().State()));
  }

  // Z is in whole program units, and before a run the readouts are in the loaded program's
  // unit: none without G70 or G71, and at once when another program is loaded.
  void readoutsInTheLoadedProgramsUnit() {
    QCOMPARE(window_->Status().ToolText(), QString("Tool X 0.00  Y 0.00  Z 0"));
    Open(WriteProgram("inch.cnc", "G70\r\nG1 X1 Y1 Z-1\r\nE\r\n"));
    QCOMPARE(window_->Status().ToolText(), QString("Tool X 0.00  Y 0.00  Z 0 inch"));
    DrawInRunMode();
    QTest::mouseMove(&Drawing(), QPoint(100, 100));
    QVERIFY2(window_->Status().PointerText().endsWith(" inch"),
             qPrintable(window_->Status().PointerText()));
    Open(WriteProgram("metric.cnc", "G71\r\nG1 X10 Y10 Z-1\r\nE\r\n"));
    QVERIFY2(window_->Status().PointerText().endsWith(" mm"),
             qPrintable(window_->Status().PointerText()));
    QCOMPARE(window_->Status().ToolText(), QString("Tool X 0.00  Y 0.00  Z 10 mm"));
  }

  // Opening another file takes the picture of the program before away; reloading the same
  // file keeps it until DRAW.
  void anotherFileClearsThePicture() {
    const QString first = WriteProgram("first.cnc", "G71\r\nG1 X40 Y30 Z-1\r\nE\r\n");
    Open(first);
    DrawInRunMode();
    QVERIFY(!AllWhite(Picture()));
    window_->Reload();
    QVERIFY(!AllWhite(Picture()));
    Open(WriteProgram("second.cnc", "G71\r\nG1 X10 Y10 Z-1\r\nE\r\n"));
    QVERIFY(AllWhite(Picture()));
  }

  // A file removed from disk is not said to be loaded again: its load error is all there is.
  void aRemovedFileIsNotLoadedAgain() {
    const QString path = WriteProgram("removed.cnc", "G71\r\nG1 X10 Y0 Z-1\r\nE\r\n");
    Open(path);
    QVERIFY(QFile::remove(path));
    const auto told = [this](const char* text) {
      const std::vector<Finding> shown = window_->Findings().Shown();
      return std::any_of(shown.begin(), shown.end(), [text](const Finding& f) {
        return f.text.find(text) != std::string::npos;
      });
    };
    QTRY_VERIFY(told("does not exist"));
    QVERIFY(!told("loaded again"));
  }

  // Where no viewer opens the log, the window shows it itself; before a DRAW it says there is
  // none.
  void theLogIsShownInsideWhereNoViewerOpensIt() {
    int asked = 0;
    window_->openInViewer = [&asked](const QString&, std::function<void()> failed) {
      ++asked;
      failed();
    };
    QAction* openLog = Find<QAction>("LogAction");
    const QString program = WriteProgram("logged.cnc", "G71\r\nG1 X10 Y0 Z-1\r\nE\r\n");
    Open(program);
    openLog->trigger();
    QCOMPARE(asked, 0);
    QCOMPARE(window_->Status().State(), QString("There is no log yet: DRAW writes it."));
    DrawInRunMode();
    openLog->trigger();
    QCOMPARE(asked, 1);
    auto* view = window_->findChild<LogView*>("LogView");
    QVERIFY(view != nullptr);
    QVERIFY(view->isVisible());
    QFile log(QString::fromStdString(LogFileName(program.toStdString())));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString whole = QString::fromUtf8(log.readAll()).replace("\r\n", "\n").trimmed();
    QVERIFY(!whole.isEmpty());
    QCOMPARE(view->Text().trimmed(), whole);
    QVERIFY2(view->Note().contains("read-only"), qPrintable(view->Note()));
    view->close();
  }

  // A large log is read a part at a time, whole lines each, and the view says how much it
  // shows.
  void aLargeLogIsReadAPartAtATime() {
    QByteArray text;
    for (int i = 1; i <= 400; ++i) text += "line " + QByteArray::number(i) + "\r\n";
    const QString path = WriteProgram("large.LOG", text);
    LogView view(path, window_.get(), 1000);
    QVERIFY(!view.Complete());
    QVERIFY2(view.Note().contains("the first"), qPrintable(view.Note()));
    QVERIFY(view.Text().endsWith(QString("\nline %1").arg(view.Text().count('\n') + 1)));
    while (!view.Complete()) view.ReadMore();
    QCOMPARE(view.Text(), QString::fromUtf8(text).replace("\r\n", "\n").chopped(1));
    QVERIFY2(!view.Note().contains("the first"), qPrintable(view.Note()));
  }

  // A long line scrolls sideways, a long finding wraps, a long status text stays clear of the
  // readouts beside it.
  void longTextsAreNotCutOff() {
    const QByteArray longLine = "G1 X10 Y0 Z-1 " + QByteArray(300, 'F') + "\r\nE\r\n";
    Open(WriteProgram("long.cnc", longLine));
    auto* lines = Find<QListView>("ListingLines");
    QTRY_VERIFY(lines->horizontalScrollBar()->maximum() > 0);

    FindingsPanel& findings = window_->Findings();
    findings.AddMessage(Severity::Note, "short");
    findings.AddMessage(Severity::Note, QString("a long finding ").repeated(40));
    QTRY_VERIFY(findings.visualItemRect(findings.topLevelItem(1)).height() >
                2 * findings.visualItemRect(findings.topLevelItem(0)).height());

    const QString message = QString("a status text that is much too long ").repeated(20);
    window_->Status().Message(message);
    QCOMPARE(window_->Status().State(), message);
    auto* state = Find<QLabel>("RunState");
    auto* tool = Find<QLabel>("ToolPosition");
    QTRY_VERIFY(state->geometry().right() < tool->geometry().left());
    QCOMPARE(state->toolTip(), message);
    QVERIFY(state->text().endsWith("…"));
  }
};

}  // namespace rodida

QTEST_MAIN(rodida::WindowTextsTest)
#include "window_texts_test.moc"
