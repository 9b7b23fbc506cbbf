// The main window around the form, driven as a user would: the listing follows the run, a line
// highlights its path and a click on the picture finds the line, the picture can be enlarged
// and panned while the readout stays exact, the file at hand is reloaded, failures are told
// and keep what was loaded, and the window's log is the headless runner's.
#include "gui/main_window.h"

#include <sys/stat.h>

#include <QAbstractItemView>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <fstream>

#include "gui/canvas_image.h"
#include "gui/findings_panel.h"
#include "gui/import_offer.h"
#include "gui/paint_box.h"
#include "gui/picture_navigator.h"
#include "gui/program_listing.h"
#include "gui/run_status.h"
#include "gui/view_main.h"
#include "import/flatten.h"
#include "log/log_name.h"
#include "raster/picture_run.h"
#include "reader/program_loader.h"
#include "window_fixture.h"

namespace rodida {

namespace {

// Two cuts at right angles, a comment line and an empty line between them, so that editor and
// program lines differ: program lines 0..4 are editor lines 1, 2, 4, 6, 7.
const QByteArray kCorner =
    "G71\r\nG1 X0 Y0 Z-1\r\n; along X\r\nG1 X40 Y0 Z-1\r\n\r\nG1 X40 Y30 Z-1\r\nEND\r\n";

// Halfway between the ends of a stroke, in canvas pixels: on a straight move's path.
QPoint Middle(const PathStroke& stroke) {
  const PathPoint a = stroke.points.front(), b = stroke.points.back();
  return (QPoint(a.x, a.y) + QPoint(b.x, b.y)) / 2;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class MainWindowTest : public WindowFixture {
  Q_OBJECT

 private:
  void Later(int ms, std::function<void()> action) {
    QTimer::singleShot(ms, window_.get(), action);
  }
  // An import runs beside the event loop: until it has ended.
  void AwaitImport() { QTRY_VERIFY_WITH_TIMEOUT(!window_->Importing(), 20000); }
  QString Readout() { return Find<QLabel>("Label8")->text(); }
  void MovePointer(QPoint at) { QTest::mouseMove(&Drawing(), at); }
  void Wheel(QPoint at, int notches) {
    QWheelEvent wheel(at, Drawing().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Drawing(), &wheel);
  }

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  // At the default size the drawing keeps its designed size with every panel shown, and no
  // panel covers the form.
  void panelsLeaveTheDrawingItsSize() {
    QVERIFY(window_->ListingDock().isVisible());
    QVERIFY(window_->FindingsDock().isVisible());
    QCOMPARE(Drawing().size(), QSize(880, 496));
    QCOMPARE(Form().size(), QSize(895, 585));
    const QRect form(Form().mapTo(window_.get(), QPoint()), Form().size());
    for (QDockWidget* dock : {&window_->ListingDock(), &window_->FindingsDock()}) {
      QVERIFY2(!dock->geometry().intersects(form), qPrintable(dock->objectName()));
    }
  }

  // What is shown or hidden is remembered for the next start.
  void shownPanelsAreRemembered() {
    window_->ListingDock().toggleViewAction()->trigger();
    QVERIFY(!window_->ListingDock().isVisible());
    window_.reset();
    MakeWindow();
    QVERIFY(!window_->ListingDock().isVisible());
    QVERIFY(window_->FindingsDock().isVisible());
  }

  // Wherever the run is, at a refresh in RUN and at a STEP pause, the listing marks the editor
  // line of the block being executed (not its neighbour), paints that row and has it in view.
  void theListingMarksTheExecutedRowInView() {
    QByteArray program = "G71\r\n";
    for (int k = 1; k <= 3000; ++k) {
      program += "G1 X" + QByteArray::number(k % 2 * 800) + " Y" + QByteArray::number(k) +
                 " Z-1\r\n; cut " + QByteArray::number(k) + "\r\n";
    }
    Open(WriteProgram("long.cnc", program + "END\r\n"));
    auto* view = window_->Listing().findChild<QListView*>();
    QVERIFY(view != nullptr);
    int seen = 0;
    int scrolledTo = 0;
    const auto check = [&](int programLine) {
      const int line = window_->EditorLineOf(programLine);
      if (line < 1) return;
      ++seen;
      QCOMPARE(window_->Listing().Current(), line);
      const int row = line - 1;
      QScrollBar* bar = view->verticalScrollBar();
      QVERIFY2(row >= bar->value() && row < bar->value() + bar->pageStep(),
               qPrintable(QString("row %1 out of view at %2").arg(row).arg(bar->value())));
      // A row that had left the view was brought to the view's top third, as far as the
      // listing reaches.
      if (bar->value() != scrolledTo) {
        QCOMPARE(bar->value(),
                 std::clamp(row - bar->pageStep() / 3, bar->minimum(), bar->maximum()));
      }
      scrolledTo = bar->value();
      const QImage shown = view->viewport()->grab().toImage();
      const auto colourOf = [&](int r) {
        const QRect rect = view->visualRect(view->model()->index(r, 0));
        return shown.pixelColor(rect.right() - 2, rect.center().y());
      };
      QCOMPARE(colourOf(row), QColor(120, 200, 120));
      QVERIFY(colourOf(row + 1) != QColor(120, 200, 120));
    };
    connect(&Form(), &TForm1::refreshed, this, check);
    connect(&Form(), &TForm1::paused, this, [&](int programLine) {
      check(programLine);
      if (seen > 3) Click("Button2");  // on to the end in RUN
      Click("FileButton");             // NextPos
    });
    Click("LineButton");  // STEP: a few pauses, then RUN with its refreshes
    QVERIFY(!Form().Running());
    QVERIFY2(seen > 5, qPrintable(QString("only %1 refreshes and pauses").arg(seen)));
  }

  // The listing shows the file as an editor does: a line ends at CR LF, LF or CR, the text is
  // UTF-8 where all of it is, else Latin-1, and what follows a byte 26 is shown too.
  void theListingShowsTheFileAsAnEditorDoes() {
    const struct {
      const char* what;
      QByteArray text;
      QStringList rows;
    } cases[] = {
        {"CR LF", "G1 X1\r\nG1 X2\r\n", {"G1 X1", "G1 X2"}},
        {"LF and CR", "G1 X1\nG1 X2\rEND", {"G1 X1", "G1 X2", "END"}},
        {"empty lines", "G1 X1\r\n\r\n\nEND\r\n", {"G1 X1", "", "", "END"}},
        {"an empty file", "", {""}},
        {"UTF-8", "; Fr\xc3\xa4ser\r\nEND\r\n", {QString::fromUtf8("; Fräser"), "END"}},
        {"Latin-1", "; Fr\xe4ser\r\nEND\r\n", {QString::fromUtf8("; Fräser"), "END"}},
        {"byte order marks",
         "\xef\xbb\xbf"
         "G1 X1\r\n\xef\xbb\xbf; b\r\n",
         {"G1 X1", QString(QChar(0xFEFF)) + "; b"}},
        {"past a byte 26", "END\r\n\x1a\r\nnotes\r\n", {"END", "\x1a", "notes"}},
    };
    auto* lines = Find<QAbstractItemView>("ListingLines");
    for (const auto& c : cases) {
      Open(WriteProgram("listed.cnc", c.text));
      const QAbstractItemModel& model = *lines->model();
      QCOMPARE(model.rowCount(), c.rows.size());
      QCOMPARE(window_->Listing().LineCount(), c.rows.size());
      const int width = static_cast<int>(QString::number(c.rows.size()).size());
      for (int row = 0; row < c.rows.size(); ++row) {
        QCOMPARE(model.index(row, 0).data(Qt::DisplayRole).toString(),
                 QString("%1  %2").arg(row + 1, width).arg(c.rows.at(row)));
      }
    }
  }

  // A settings file with values that are no switches (edited by hand, damaged) gives the
  // defaults; the texts a settings file holds for a switch are read as such.
  void unreadableSettingsTakeTheirDefaults() {
    window_.reset();
    settings_.reset();
    {
      QFile file(dir_.filePath("settings.ini"));
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write("[files]\ndrawOnChange=@Variant(garbage\n[view]\nlisting=maybe\nfindings=0\n");
    }
    OpenSettings();
    MakeWindow();
    QVERIFY(!window_->findChild<QAction*>("DrawOnChangeAction")->isChecked());
    QVERIFY(window_->ListingDock().isVisible());
    QVERIFY(!window_->FindingsDock().isVisible());
  }

  // The listing shows the file's lines with editor numbers; at every STEP pause the block being
  // executed is highlighted and the status bar names its editor line.
  void currentLineAtAStepPause() {
    Open(WriteProgram("corner.cnc", kCorner));
    QCOMPARE(window_->EditorLineOf(2), 4);
    std::vector<int> current;
    std::vector<QString> states;
    std::vector<QString> tools;
    Later(100, [&] {
      tools.push_back(window_->Status().ToolText());
      current.push_back(window_->Listing().Current());
      states.push_back(window_->Status().State());
      // Space is NextPos in the main window too, wherever the focus is.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window_.get(),
                      Qt::Key_Space);
      Later(100, [&] {
        tools.push_back(window_->Status().ToolText());
        current.push_back(window_->Listing().Current());
        states.push_back(window_->Status().State());
        Click("Button2");  // RUN: on to the end
      });
    });
    Click("LineButton");
    // Program lines 1 and 2 (editor lines 2 and 4) each end in a pause.
    QCOMPARE(current, (std::vector<int>{2, 4}));
    QVERIFY2(states.at(1).startsWith("Paused at line 4"), qPrintable(states.at(1)));
    QVERIFY2(window_->Status().State().startsWith("Finished: 7 lines"),
             qPrintable(window_->Status().State()));
    QCOMPARE(tools.at(1), QString("Tool X 40.00  Y 0.00  Z -1 mm"));
    // Where the run left the tool: back at the start, whatever the overlay does afterwards.
    QCOMPARE(window_->Status().ToolText(), QString("Tool X 0.00  Y 0.00  Z 10 mm"));
  }

  // STOP in the middle of a move: the status bar names the line it stopped at. Closing the
  // window during a run stops the run first and then closes.
  void stopAndCloseDuringARun() {
    Open(WriteProgram("long.cnc", "G71\r\n\r\nG1 X50000 Y0 Z-1\r\nG1 X0 Y10 Z-1\r\nEND\r\n"));
    Click("Button2");  // RUN
    Later(0, [&] { Click("Button1"); });
    Click("LineButton");
    QCOMPARE(window_->Status().State(), QString("Stopped at line 3"));
    Later(0, [&] { window_->close(); });
    Click("LineButton");
    QVERIFY(!Form().Running());
    QTRY_VERIFY(!window_->isVisible());
  }

  // A line's path is highlighted over the picture, never in it; a click on the picture selects
  // the line whose move passed nearest.
  void lineHighlightsItsPathAndAClickFindsTheLine() {
    Open(WriteProgram("corner.cnc", kCorner));
    DrawInRunMode();
    const QImage picture = CanvasImage(Form().canvas()).copy();
    const PathRecord& record = Form().RunHost().Record();
    const auto alongY = record.PathOf(3);  // G1 X40 Y30: editor line 6
    QVERIFY(!alongY.empty());
    window_->SelectLine(6);
    QCOMPARE(window_->HighlightedLine(), 3);
    QCOMPARE(window_->Listing().Selected(), 6);
    QCOMPARE(CanvasImage(Form().canvas()), picture);
    // The highlight shows on the screen over the middle of that move, not over the other one.
    const QImage shown = Drawing().grab().toImage();
    const QPoint middle = Middle(alongY.front());
    QVERIFY(shown.pixelColor(middle) != picture.pixelColor(middle));
    const QPoint other = Middle(record.PathOf(2).front());
    QCOMPARE(shown.pixelColor(other), picture.pixelColor(other));

    window_->SelectLine(1);  // G71 drew nothing
    QCOMPARE(window_->HighlightedLine(), 0);
    QTest::mouseClick(&Drawing(), Qt::LeftButton, Qt::NoModifier, other + QPoint(0, 3));
    QCOMPARE(window_->Listing().Selected(), 4);
    QCOMPARE(window_->HighlightedLine(), 2);
    QTest::mouseClick(&Drawing(), Qt::LeftButton, Qt::NoModifier, middle + QPoint(-2, 0));
    QCOMPARE(window_->Listing().Selected(), 6);
  }

  // The wheel zooms around the pointer, dragging pans, fitting shows the whole picture: the
  // readout maps the pointer through the view, so at 1:1 it reads what it read before.
  void zoomAndPanKeepTheReadoutExact() {
    const QPoint at(100, 200);
    MovePointer(at);
    const QString whole = Readout();
    QCOMPARE(whole, QString("101.00 : 297.00"));
    Wheel(at, 3);
    QVERIFY(Drawing().Zoom().scale > 1.9);
    MovePointer(at + QPoint(1, 0));
    MovePointer(at);
    QCOMPARE(Readout(), whole);  // the point under the pointer stays
    // Dragged by 40 pixels to the right: the picture point now under `at` is the one that was
    // 40 screen pixels to its left.
    const QPoint leftOf = Drawing().PicturePixelAt(at - QPoint(40, 0));
    QTest::mousePress(&Drawing(), Qt::LeftButton, Qt::NoModifier, at);
    for (int dx = 10; dx <= 40; dx += 10) {
      QMouseEvent move(QEvent::MouseMove, at + QPoint(dx, 0), Drawing().mapToGlobal(at),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&Drawing(), &move);
    }
    QTest::mouseRelease(&Drawing(), Qt::LeftButton, Qt::NoModifier, at + QPoint(40, 0));
    QCOMPARE(Drawing().PicturePixelAt(at), leftOf);
    window_->Navigator().Fit();
    QVERIFY(Drawing().Zoom().IsWhole());
    MovePointer(at + QPoint(1, 0));
    MovePointer(at);
    QCOMPARE(Readout(), whole);
    // Zooming out never goes below the whole picture.
    Wheel(at, -5);
    QVERIFY(Drawing().Zoom().IsWhole());
    QVERIFY2(window_->Status().PointerText() == "Pointer X 101.00  Y 297.00",
             qPrintable(window_->Status().PointerText()));
  }

  // Changed on disk: loaded again, and drawn again when the user asked for it.
  void reloadAfterTheFileChanged() {
    const QString path = WriteProgram("changing.cnc", "G1 X10 Y0 Z-1\r\nEND\r\n");
    Open(path);
    QCOMPARE(Form().machine().ProgramLines.size(), size_t{2});
    WriteProgram("changing.cnc", "G1 X10 Y0 Z-1\r\nG1 X20 Y0 Z-1\r\nEND\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(Form().machine().ProgramLines.size(), size_t{3}, 5000);
    QCOMPARE(window_->Listing().Heading(), path);

    Click("Button2");  // RUN, so that the DRAW on change runs through
    window_->SetDrawOnChange(true);
    const QString log = QString::fromStdString(LogFileName(path.toStdString()));
    QVERIFY(!QFile::exists(log));
    WriteProgram("changing.cnc", "G1 X30 Y0 Z-1\r\nEND\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 5000);
    QTRY_VERIFY(!Form().Running());
    QVERIFY(ReadAll(log).contains("G1X30Y0Z-1"));

    // Ctrl+R reads it again by hand.
    window_->SetDrawOnChange(false);
    QFile::remove(log);
    WriteProgram("changing.cnc", "END\r\n");
    window_->Reload();
    QCOMPARE(Form().machine().ProgramLines, (std::vector<std::string>{"END"}));
  }

  // A file that changes while a run uses it is loaded again once the run has ended, not in the
  // middle of it.
  void aFileChangedDuringARunIsReloadedAfterIt() {
    const QString path = WriteProgram("during.cnc", "G1 X10 Y0 Z-1\r\nG1 X20 Y0 Z-1\r\nEND\r\n");
    Open(path);
    bool changed = false;
    connect(&Form(), &TForm1::paused, this, [&] {
      if (!changed) {
        changed = true;
        WriteProgram("during.cnc", "G1 X30 Y0 Z-1\r\nEND\r\n");
        // The watcher tells of it while the run waits; the run keeps its program.
        QTest::qWait(300);
        QCOMPARE(Form().machine().ProgramLines.size(), size_t{3});
      }
      Click("FileButton");  // NextPos
    });
    Click("LineButton");
    QVERIFY(changed);
    QTRY_COMPARE_WITH_TIMEOUT(Form().machine().ProgramLines.size(), size_t{2}, 5000);
  }

  // A file that is missing, a folder, a pipe: told in the status bar and the findings, the
  // program loaded before stays, and DRAW logs that one, not the refused one.
  void aFileThatCannotBeLoadedKeepsThePreviousProgram() {
    const QString good = WriteProgram("good.cnc", "G1 X10 Y0 Z-1\r\nEND\r\n");
    Open(good);
    const QString pipe = dir_.filePath("pipe.cnc");
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    QDir(dir_.path()).mkdir("folder.cnc");
    const struct {
      QString path;
      const char* told;
    } refused[] = {{dir_.filePath("missing.cnc"), "does not exist"},
                   {dir_.filePath("folder.cnc"), "this is a folder"},
                   {pipe, "not a regular file"}};
    for (const auto& file : refused) {
      Open(file.path);
      QCOMPARE(Form().machine().FileName, good.toStdString());
      QCOMPARE(Form().machine().ProgramLines.size(), size_t{2});
      QCOMPARE(Form().windowTitle(), good);
      QVERIFY2(window_->Status().State().contains(file.told),
               qPrintable(window_->Status().State()));
      const std::vector<Finding> shown = window_->Findings().Shown();
      QVERIFY(!shown.empty());
      QCOMPARE(shown.front().severity, Severity::Error);
      QVERIFY2(QString::fromStdString(shown.front().text).contains("loaded before stays"),
               shown.front().text.c_str());
      // Only the last file's: the errors of those before do not pile up.
      QCOMPARE(std::count_if(shown.begin(), shown.end(),
                             [](const Finding& f) {
                               return f.text.find("before stays") != std::string::npos;
                             }),
               1);
    }
    DrawInRunMode();
    QVERIFY(QFile::exists(dir_.filePath("good.LOG")));
    QVERIFY(!QFile::exists(dir_.filePath("missing.LOG")));
    QVERIFY(!QFile::exists(dir_.filePath("pipe.LOG")));
  }

  // A name that is not UTF-8 is loaded by its bytes, as rodida-sim loads it.
  void aNameThatIsNotUtf8Loads() {
    const std::string name = QFile::encodeName(dir_.path()).toStdString() + "/teil-\xe4.cnc";
    // The temporary folder cannot remove a name it cannot decode: the test removes it.
    const std::unique_ptr<const char, void (*)(const char*)> removed(
        name.c_str(), [](const char* path) { std::remove(path); });
    std::ofstream(name, std::ios::binary) << "G1 X10 Y0 Z-1\r\nEND\r\n";
    window_->Open(name);
    QCOMPARE(Form().machine().FileName, name);
    QCOMPARE(Form().machine().ProgramLines.size(), size_t{2});
    // Chosen in the dialog (or from the recent list), it comes as text that lost its bytes.
    Open(WriteProgram("other.cnc", "END\r\n"));
    Form().LoadFile(QFile::decodeName(QByteArray::fromStdString(name)));
    QCOMPARE(Form().machine().FileName, name);
  }

  // With every panel shown, a DRAW in the window writes the headless runner's log and draws its
  // picture, pixel for pixel.
  void theWindowsLogIsTheHeadlessOne() {
    QFile example(QFINDTESTDATA("../../examples/pocket-arcs.cnc"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QString path = WriteProgram("pocket-arcs.cnc", example.readAll());
    Open(path);
    DrawInRunMode();
    const QByteArray windowLog = ReadAll(dir_.filePath("pocket-arcs.LOG"));
    QVERIFY(windowLog.size() > 1000);

    HeadlessSettings settings;
    settings.programPath = path.toStdString();
    settings.programLines = LoadProgram(settings.programPath).lines;
    settings.logPath = dir_.filePath("headless.LOG").toStdString();
    RasterCanvas headless(880, 496);
    RunHeadlessPicture(settings, headless);
    QCOMPARE(windowLog, ReadAll(dir_.filePath("headless.LOG")));
    QCOMPARE(CanvasImage(Form().canvas()), CanvasImage(headless));
  }

  // A DRAW after a compensated DRAW of another program is that program's own: the window's
  // log and picture are the headless runner's, which starts afresh.
  void aDrawAfterAnotherProgramIsItsOwn() {
    const auto copy = [&](const char* name) {
      QFile example(QFINDTESTDATA(QString("../../examples/") + name));
      example.open(QIODevice::ReadOnly);
      return WriteProgram(name, example.readAll());
    };
    Open(copy("contour-g41-g42.cnc"));
    DrawInRunMode();
    const QString path = copy("rounded-plate.cnc");
    Open(path);
    DrawInRunMode();

    HeadlessSettings settings;
    settings.programPath = path.toStdString();
    settings.programLines = LoadProgram(settings.programPath).lines;
    settings.logPath = dir_.filePath("headless.LOG").toStdString();
    RasterCanvas headless(880, 496);
    RunHeadlessPicture(settings, headless);
    QCOMPARE(ReadAll(dir_.filePath("rounded-plate.LOG")), ReadAll(dir_.filePath("headless.LOG")));
    QCOMPARE(CanvasImage(Form().canvas()), CanvasImage(headless));
  }

  // The program check's findings are listed at their editor lines, the listing marks those
  // lines and carries the finding as tooltip, and a click on a finding goes to its line.
  void findingsAreShownAtTheirLines() {
    Open(WriteProgram("rapid.cnc", "G71\r\n\r\nG0 X10 Y0 Z5\r\nG1 X10 Y0 Z-1\r\nEND\r\n"));
    const std::vector<Finding> shown = window_->Findings().Shown();
    const auto rapid = std::find_if(shown.begin(), shown.end(), [](const Finding& f) {
      return f.line == 3 && f.text.find("G0") != std::string::npos;
    });
    QVERIFY2(rapid != shown.end(), shown.empty() ? "none" : shown.front().text.c_str());
    auto* lines = Find<QAbstractItemView>("ListingLines");
    const QModelIndex row = lines->model()->index(2, 0);
    QVERIFY(row.data(Qt::ToolTipRole).toString().contains("G0"));
    QVERIFY(row.data(Qt::BackgroundRole).isValid());
    QVERIFY(!lines->model()->index(3, 0).data(Qt::ToolTipRole).isValid());
    auto& panel = window_->Findings();
    const int at = static_cast<int>(rapid - shown.begin());
    QTreeWidgetItem* item = panel.topLevelItem(at);
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, Qt::NoModifier,
                      panel.visualItemRect(item).center());
    QCOMPARE(window_->Listing().Selected(), 3);
  }

  // A program of the common dialect is offered for import; one click imports it, the title and
  // the listing say so, the run speaks of the original's lines, and the choice is remembered
  // for the file.
  void aCommonProgramIsImportedAndRemembered() {
    const QString path = WriteProgram("common.ngc",
                                      "(a slot)\ng21 g90\ng0 x10 y0\ng1 z-1 f100\n"
                                      "g1 x30\nm2\n");
    Open(path);
    auto* import = Find<QPushButton>("ImportButton");
    QVERIFY(import->isVisible());
    QVERIFY(!window_->Imported());
    QTest::mouseClick(import, Qt::LeftButton);
    AwaitImport();
    QVERIFY(window_->Imported());
    QVERIFY(window_->windowTitle().contains("imported"));
    QVERIFY(window_->Listing().Heading().contains("imported"));
    QVERIFY(Find<QPushButton>("AsWrittenButton")->isVisible());
    // The import's findings, at the original's lines: the F word dropped at line 4.
    const std::vector<Finding> shown = window_->Findings().Shown();
    QVERIFY2(std::any_of(shown.begin(), shown.end(),
                         [](const Finding& f) {
                           return f.line == 4 && f.text.find("F100") != std::string::npos;
                         }),
             shown.empty() ? "no findings" : shown.front().text.c_str());
    QCOMPARE(Form().machine().FileName, path.toStdString());
    // The cut at Z -1 ends at line 5 of the original: the pause after it names that line.
    std::vector<int> pausedAt;
    std::function<void()> next = [&] {
      pausedAt.push_back(window_->Listing().Current());
      if (pausedAt.size() < 8) {
        Click("FileButton");
        Later(50, next);
      } else {
        Click("Button2");
      }
    };
    Later(100, next);
    Click("LineButton");
    QVERIFY2(std::find(pausedAt.begin(), pausedAt.end(), 5) != pausedAt.end(),
             qPrintable(QString::number(pausedAt.front())));
    QVERIFY(QFile::exists(dir_.filePath("common.LOG")));

    window_.reset();
    MakeWindow();
    Open(path);
    AwaitImport();
    QVERIFY(window_->Imported());
    QTest::mouseClick(Find<QPushButton>("AsWrittenButton"), Qt::LeftButton);
    QVERIFY(!window_->Imported());
    window_.reset();
    MakeWindow();
    Open(path);
    QVERIFY(!window_->Imported());
  }

  // Common G-code with LF line ends whose first line is a ";" comment (as written, one comment
  // line) is offered the import all the same, and imported.
  void aLeadingCommentHidesNoCommonProgram() {
    Open(WriteProgram("slot.ngc", "; a slot\ng21 g90\ng0 x10 y0\ng1 z-1 f100\ng1 x30\nm2\n"));
    QVERIFY(Find<QPushButton>("ImportButton")->isVisible());
    QVERIFY(window_->Offer().findChild<QLabel*>()->text().contains("common G-code"));
    Click("ImportButton");
    AwaitImport();
    QVERIFY(window_->Imported());
    QVERIFY(window_->windowTitle().contains("imported from common G-code"));
  }

  // A program of this dialect with LF line ends is offered the import that only converts its
  // line ends; imported, its DRAW writes the log and draws the picture of the same program
  // with CR LF.
  void aProgramOfThisDialectWithLfLineEndsOnlyGetsCrLf() {
    const QString path = WriteProgram("corner.cnc", QByteArray(kCorner).replace("\r\n", "\n"));
    Open(path);
    QVERIFY(Find<QPushButton>("ImportButton")->isVisible());
    const QString offered = window_->Offer().findChild<QLabel*>()->text();
    QVERIFY2(offered.contains("with LF line ends") &&
                 offered.contains("only converts its line ends to CR LF"),
             qPrintable(offered));
    Click("ImportButton");
    AwaitImport();
    QVERIFY(window_->Imported());
    QVERIFY(window_->windowTitle().contains("imported as Rodida's own dialect"));
    // The listing shows the original's lines.
    QCOMPARE(window_->Listing().LineCount(), 7);
    QVERIFY(Find<QAbstractItemView>("ListingLines")
                ->model()
                ->index(2, 0)
                .data()
                .toString()
                .endsWith("; along X"));
    const std::vector<Finding> shown = window_->Findings().Shown();
    QVERIFY(std::none_of(shown.begin(), shown.end(),
                         [](const Finding& f) { return f.severity == Severity::Error; }));
    DrawInRunMode();

    HeadlessSettings settings;
    settings.programPath = path.toStdString();
    settings.programLines = SplitProgramText(kCorner.toStdString());
    settings.logPath = dir_.filePath("headless.LOG").toStdString();
    RasterCanvas headless(880, 496);
    RunHeadlessPicture(settings, headless);
    const QByteArray windowLog = ReadAll(dir_.filePath("corner.LOG"));
    QVERIFY(windowLog.size() > 300);
    QCOMPARE(windowLog, ReadAll(dir_.filePath("headless.LOG")));
    QCOMPARE(CanvasImage(Form().canvas()), CanvasImage(headless));
  }

  // An import runs beside the event loop: the window tells how far it has come, DRAW waits,
  // and Cancel stops rs274 at once, keeping the program as written.
  void anImportRunsBesideTheWindowAndCanBeCancelled() {
    if (!FlattenerInstalled()) QSKIP("rs274 (Debian package linuxcnc-uspace) is not installed");
    // A loop without end: rs274 would run until the import's time limit.
    Open(WriteProgram("endless.ngc",
                      "g21 g90\n#1 = 0\no100 while [1]\ng1 x1 y0 z-1 f100\ng1 x0 y1\n"
                      "#1 = [#1 + 1]\no100 endwhile\nm2\n"));
    Click("ImportButton");
    QVERIFY(window_->Importing());
    auto* cancel = Find<QPushButton>("CancelImportButton");
    QVERIFY(cancel->isVisible());
    QVERIFY(!Find<QPushButton>("LineButton")->isEnabled());
    // The window keeps handling events, and tells how far the import has come.
    QTRY_VERIFY_WITH_TIMEOUT(window_->Status().State().contains("moves so far"), 10000);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(cancel, Qt::LeftButton);
    AwaitImport();
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!cancel->isVisible());
    QVERIFY(!window_->Imported());
    QVERIFY(Find<QPushButton>("LineButton")->isEnabled());
    const std::vector<Finding> shown = window_->Findings().Shown();
    QVERIFY(std::any_of(shown.begin(), shown.end(), [](const Finding& f) {
      return f.text.find("the import was cancelled") != std::string::npos;
    }));
  }

  // An import that stops keeps the program as written and says so, naming the file, with the
  // import's own finding at the line that stopped it.
  void anImportThatStopsNamesTheFile() {
    const QString path = WriteProgram("off-circle.ngc", "g21 g90\ng2 x10 y0 i3 j0\nm2\n");
    Open(path);
    QTest::mouseClick(Find<QPushButton>("ImportButton"), Qt::LeftButton);
    AwaitImport();
    QVERIFY(!window_->Imported());
    const std::vector<Finding> shown = window_->Findings().Shown();
    const auto told = [&](auto matches) {
      return std::any_of(shown.begin(), shown.end(), matches);
    };
    QVERIFY(told([&](const Finding& f) {
      return f.text.rfind(path.toStdString() + ": the import stopped", 0) == 0;
    }));
    QVERIFY(told([](const Finding& f) { return f.line == 2 && f.severity == Severity::Error; }));
  }

  // What only the run can tell, an arc walk that never met its end, is a finding at the arc's
  // editor line after the DRAW.
  // It is there as soon as the program is loaded (the check walks the program as DRAW does),
  // and a DRAW shows it once, not twice.
  void aMissedArcEndIsAFindingAtItsLine() {
    Open(WriteProgram("arc.cnc", "G71\r\n\r\nG1 X0 Y0 Z-1\r\nG3 X30 Y0 I10 J0 Z-1\r\nEND\r\n"));
    const auto missed = [this] {
      std::vector<int> lines;
      for (const Finding& finding : window_->Findings().Shown()) {
        if (finding.text.find("(E-)") != std::string::npos) lines.push_back(finding.line);
      }
      return lines;
    };
    QCOMPARE(missed(), std::vector<int>{4});
    DrawInRunMode();
    QCOMPARE(Find<QLabel>("Label3")->text(), QString("E-"));
    QTest::qWait(50);
    QCOMPARE(missed(), std::vector<int>{4});
  }

  // A log that may not be written (a symbolic link) is told in the findings and the status
  // bar too, and the link's target stays as it was.
  void aLogThatMayNotBeWrittenIsTold() {
    const QString target = WriteProgram("target.txt", "keep me");
    QVERIFY(QFile::link(target, dir_.filePath("linked.LOG")));
    Open(WriteProgram("linked.cnc", "G1 X10 Y0 Z-1\r\nEND\r\n"));
    DrawInRunMode();
    QVERIFY2(window_->Status().State().contains("symbolic link"),
             qPrintable(window_->Status().State()));
    const std::vector<Finding> shown = window_->Findings().Shown();
    QVERIFY(!shown.empty());
    QCOMPARE(shown.front().severity, Severity::Error);
    QCOMPARE(ReadAll(target), QByteArray("keep me"));
  }

  // Opened files are listed in Open recent, the latest first, and kept for the next start.
  void recentFilesAreKept() {
    const QString first = WriteProgram("first.cnc", "END\r\n");
    const QString second = WriteProgram("second.cnc", "END\r\n");
    Open(first);
    Open(second);
    window_.reset();
    MakeWindow();
    auto* recent = Find<QMenu>("RecentMenu");
    QCOMPARE(recent->actions().size(), 2);
    QCOMPARE(recent->actions().at(0)->text(), second);
    recent->actions().at(1)->trigger();
    QCOMPARE(Form().machine().FileName, first.toStdString());
  }

  // Save picture writes the picture as PNG, and never over the program.
  void savePictureWritesThePngAndKeepsTheProgram() {
    const QString program = WriteProgram("corner.cnc", kCorner);
    Open(program);
    DrawInRunMode();
    const QString png = dir_.filePath("corner.png");
    QVERIFY(window_->SavePicture(png));
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), CanvasImage(Form().canvas()));
    QVERIFY(!window_->SavePicture(program));
    QCOMPARE(ReadAll(program), kCorner);
    QVERIFY2(window_->Status().State().contains("part program"),
             qPrintable(window_->Status().State()));
  }
};

}  // namespace rodida

QTEST_MAIN(rodida::MainWindowTest)
#include "main_window_test.moc"
