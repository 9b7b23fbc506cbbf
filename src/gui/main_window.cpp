/*
 * Builds the window around the simulation form and keeps its panels, actions and status bar in
 * step with the form. The constructor makes the parts in order of dependence, then ConnectForm
 * routes the form's signals to the handlers below. During a run these handlers turn program lines
 * into editor lines through editorLineOf_ and pass them to the listing and the status bar. A
 * selection in the listing, the findings or the picture ends in Highlight, whose line
 * PaintHighlight draws over the picture. Closing during a run is put off by a flag that RunEnded
 * acts on once the run's call stack has unwound.
 */
#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "gui/file_at_hand.h"
#include "gui/findings_panel.h"
#include "gui/help_menu.h"
#include "gui/import_job.h"
#include "gui/import_offer.h"
#include "gui/paint_box.h"
#include "gui/picture_marks.h"
#include "gui/picture_navigator.h"
#include "gui/picture_pick.h"
#include "gui/program_listing.h"
#include "gui/run_status.h"
#include "gui/stored_setting.h"
#include "gui/view_main.h"
#include "gui/view_switch.h"
#include "gui/window_language.h"

namespace rodida {

namespace {

// The form's designed client area, which the central widget keeps at the default size.
constexpr QSize kFormSize(895, 585);
// FitToForm gives the docks these sizes and then grows the window around them: with both docks
// shown it comes to about 895 + 330 = 1225 wide and 585 + 130 = 715 high, plus bars, titles and
// separators.
constexpr int kListingWidth = 330;
constexpr int kFindingsHeight = 130;

// Keys under which the user's choices are stored: a renamed key makes the stored choice unread,
// and the default given to StoredSwitch applies again.
constexpr const char* kListingShownKey = "view/listing";
constexpr const char* kFindingsShownKey = "view/findings";
constexpr const char* kToolBarShownKey = "view/toolbar";
constexpr const char* kDrawOnChangeKey = "files/drawOnChange";

}  // namespace

// The form comes first, because the navigator, the marks and the view switch are each built on its
// drawing or its controls. The import job must exist before the cancel button is connected to it,
// and before UpdateActions asks whether it runs.
MainWindow::MainWindow(QSettings& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings) {
  setObjectName("MainWindow");
  form_ = new TForm1(this);
  setCentralWidget(form_);
  status_ = new RunStatus(statusBar());
  import_ = new ImportJob(this);
  connect(import_, &ImportJob::progressed, this, &MainWindow::ImportProgressed);
  connect(import_, &ImportJob::finished, this, &MainWindow::ImportFinished);
  cancelImport_ = new QPushButton(tr("Cancel import"));
  cancelImport_->setObjectName("CancelImportButton");
  // Hidden before it is added, since the status bar shows an added widget that was not hidden
  // explicitly. The status bar becomes its parent and owner.
  cancelImport_->hide();
  statusBar()->addPermanentWidget(cancelImport_);
  connect(cancelImport_, &QPushButton::clicked, import_, &ImportJob::Cancel);
  navigator_ = new PictureNavigator(form_->Controls().Drawing());
  marks_ = new PictureMarks(settings_, *form_, *navigator_, *statusBar());
  views_ = new ViewSwitch(*form_, *statusBar(), this);
  // The ruler, the grid and the extents read the plan's X and Y: the side views show none.
  PaintBox& drawing = form_->Controls().Drawing();
  // The capture moves the present function out before the new one is assigned, so the lambda wraps
  // it and does not call itself. Code that assigns paintMarks after this drops the test for the
  // side views.
  drawing.paintMarks = [this, marks = std::move(drawing.paintMarks)](QPainter& painter) {
    if (!views_->ShowsSide()) marks(painter);
  };
  file_ = new FileAtHand(settings_, this);
  // The order matters: CreateActions connects to file_, CreateMenus places the actions and the
  // docks' toggle actions, and RestoreView sets the visibility of the tool bar that CreateMenus
  // makes. UpdateActions needs the actions and the recent menu, so it comes after them.
  CreateDocks();
  CreateActions();
  CreateMenus();
  ConnectForm();
  RestoreView();
  status_->Ready(-1);
  ShowTool();
  UpdateActions();
}

void MainWindow::CreateDocks() {
  // Made without a parent: setWidget below hands it to the dock, which owns it from then on. The
  // findings panel is handed over in the same way.
  listing_ = new ProgramListing;
  listingDock_ = new QDockWidget(tr("Program"), this);
  listingDock_->setObjectName("ListingDock");
  listingDock_->setWidget(listing_);
  addDockWidget(Qt::RightDockWidgetArea, listingDock_);

  findings_ = new FindingsPanel;
  findingsDock_ = new QDockWidget(tr("Findings"), this);
  findingsDock_->setObjectName("FindingsDock");
  findingsDock_->setWidget(findings_);
  addDockWidget(Qt::BottomDockWidgetArea, findingsDock_);
  // The listing runs the whole height, beside the findings too.
  setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

  offer_ = new ImportOffer(settings_, listing_);
  listing_->SetBar(offer_);
  connect(offer_, &ImportOffer::importRequested, this, &MainWindow::Import);
  // The path in the signal is ignored: the form loads again the name that its machine holds.
  // During a run the request is dropped, as loading would replace the program being run.
  connect(offer_, &ImportOffer::asWrittenRequested, this, [this](const QString&) {
    if (!form_->Running()) form_->LoadFile(form_->machine().FileName);
  });
  connect(offer_, &ImportOffer::radiusOffered, this, [this](int value) {
    // Setting the text counts as an edit of the field, so a changed radius also starts the recheck
    // timer connected in ConnectForm.
    form_->Controls().CutterRadiusField().setText(QString::number(value));
  });

  connect(listing_, &ProgramListing::lineClicked, this, &MainWindow::SelectLine);
  connect(findings_, &FindingsPanel::lineActivated, this, &MainWindow::SelectLine);
}

void MainWindow::CreateActions() {
  auto action = [this](const QString& text, QKeySequence key, const char* name) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    return a;
  };
  openAction_ = action(tr("&Open..."), QKeySequence::Open, "OpenAction");
  openAction_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  connect(openAction_, &QAction::triggered, form_, &TForm1::OpenOrNextPos);
  reloadAction_ = action(tr("&Reload"), QKeySequence(Qt::CTRL | Qt::Key_R), "ReloadAction");
  reloadAction_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  connect(reloadAction_, &QAction::triggered, this, &MainWindow::Reload);
  saveAction_ = action(tr("&Save picture..."), QKeySequence(Qt::CTRL | Qt::Key_S), "SaveAction");
  saveAction_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  connect(saveAction_, &QAction::triggered, this, &MainWindow::SaveCurrentPicture);
  logAction_ = action(tr("Open the &log"), QKeySequence(Qt::CTRL | Qt::Key_L), "LogAction");
  connect(logAction_, &QAction::triggered, this, &MainWindow::OpenLog);
  drawOnChangeAction_ = action(tr("&DRAW again when the file changes"), {}, "DrawOnChangeAction");
  drawOnChangeAction_->setCheckable(true);
  // Set before the signal is connected, so that restoring the choice does not write it back to the
  // settings.
  drawOnChangeAction_->setChecked(StoredSwitch(settings_, kDrawOnChangeKey, false));
  connect(drawOnChangeAction_, &QAction::toggled, this,
          [this](bool on) { settings_.setValue(kDrawOnChangeKey, on); });
  connect(file_, &FileAtHand::changedOnDisk, this, &MainWindow::ChangedOnDisk);
}

void MainWindow::CreateMenus() {
  QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
  fileMenu->addAction(openAction_);
  recentMenu_ = fileMenu->addMenu(tr("Open &recent"));
  recentMenu_->setObjectName("RecentMenu");
  fileMenu->addAction(reloadAction_);
  fileMenu->addAction(drawOnChangeAction_);
  fileMenu->addSeparator();
  fileMenu->addAction(saveAction_);
  fileMenu->addAction(logAction_);
  fileMenu->addSeparator();
  // Quitting goes through close(), and so through closeEvent, which stops a run before the window
  // goes.
  QAction* quit = fileMenu->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
  quit->setObjectName("QuitAction");
  UpdateRecentMenu();

  toolBar_ = addToolBar(tr("Tools"));
  toolBar_->setObjectName("ToolBar");
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toolBar_->addAction(openAction_);
  toolBar_->addAction(reloadAction_);
  toolBar_->addAction(saveAction_);
  toolBar_->addSeparator();

  QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
  QAction* fit =
      viewMenu->addAction(tr("&Fit the whole picture"), navigator_, &PictureNavigator::Fit);
  fit->setObjectName("FitAction");
  fit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_0), QKeySequence(Qt::Key_Home)});
  fit->setToolTip(tr("Show the whole picture at 1:1 (Ctrl+0, Home)"));
  QAction* in = viewMenu->addAction(tr("Zoom &in"), navigator_, &PictureNavigator::ZoomIn);
  in->setShortcut(QKeySequence::ZoomIn);
  QAction* out = viewMenu->addAction(tr("Zoom &out"), navigator_, &PictureNavigator::ZoomOut);
  out->setShortcut(QKeySequence::ZoomOut);
  toolBar_->addAction(fit);
  toolBar_->addAction(in);
  toolBar_->addAction(out);
  marks_->AddActions(*viewMenu);
  views_->AddTo(*viewMenu, *toolBar_);
  viewMenu->addSeparator();
  for (QDockWidget* dock : {listingDock_, findingsDock_}) {
    viewMenu->addAction(dock->toggleViewAction());
    // Triggered, not toggled: the dock shows or hides itself on the same signal, before this.
    connect(dock->toggleViewAction(), &QAction::triggered, this, &MainWindow::RememberView);
  }
  QAction* toolBarShown = toolBar_->toggleViewAction();
  toolBarShown->setText(tr("Tool bar"));
  viewMenu->addAction(toolBarShown);
  // As with the docks, triggered comes from the user's choice and not from setVisible, so
  // RestoreView causes no write here.
  connect(toolBarShown, &QAction::triggered, this, &MainWindow::RememberView);
  viewMenu->addSeparator();
  viewMenu->addMenu(
      CreateLanguageMenu(settings_, this, [this](const QString& text) { status_->Message(text); }));
  AddHelpMenu(*this);
}

void MainWindow::ConnectForm() {
  // The form calls back through this function for a file name, and through paintOverlay for the
  // highlight. Both capture the window, which owns the form as its central widget.
  form_->chooseFile = [this] { return ChooseProgram(); };
  form_->Controls().Drawing().paintOverlay = [this](QPainter& painter) { PaintHighlight(painter); };
  connect(form_, &TForm1::programLoaded, this, &MainWindow::ProgramLoaded);
  connect(form_, &TForm1::loadFailed, this, &MainWindow::LoadFailed);
  connect(form_, &TForm1::runStarted, this, &MainWindow::RunStarted);
  connect(form_, &TForm1::refreshed, this, &MainWindow::Refreshed);
  connect(form_, &TForm1::paused, this, &MainWindow::Paused);
  connect(form_, &TForm1::runEnded, this, &MainWindow::RunEnded);
  connect(form_, &TForm1::problem, this, &MainWindow::Problem);
  connect(form_, &TForm1::pointerMoved, this, [this](int x, int y) {
    status_->Pointer(form_->machine(), x, y, form_->Controls().Drawing().height());
  });
  connect(form_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
  connect(navigator_, &PictureNavigator::clicked, this, &MainWindow::PictureClicked);
  // The check reads the radius and the compensation side: once they are settled, check again.
  recheck_ = new QTimer(this);
  // Each start() begins the 300 ms anew, so typing 250 with 100 ms between the keys makes one
  // check, 300 ms after the last key, instead of three.
  recheck_->setSingleShot(true);
  recheck_->setInterval(300);
  // A check that falls due during a run is skipped, not put off: RunEnded makes one itself.
  connect(recheck_, &QTimer::timeout, this, [this] {
    if (!form_->Running()) Check();
  });
  // The overload without arguments is named because start(int) would take the chosen index as the
  // interval in milliseconds.
  connect(&form_->Controls().CompensationChoice(), &QComboBox::currentIndexChanged, recheck_,
          qOverload<>(&QTimer::start));
  connect(&form_->Controls().CutterRadiusField(), &QLineEdit::textChanged, recheck_,
          qOverload<>(&QTimer::start));
}

// Shown or hidden as the user left them; on first start everything is shown.
void MainWindow::RestoreView() {
  listingDock_->setVisible(StoredSwitch(settings_, kListingShownKey, true));
  findingsDock_->setVisible(StoredSwitch(settings_, kFindingsShownKey, true));
  toolBar_->setVisible(StoredSwitch(settings_, kToolBarShownKey, true));
}

// Called when a toggle action is used and when the window closes. A dock closed by the button in
// its title triggers no action, so its state is stored at closing.
void MainWindow::RememberView() {
  // While hidden (closing, or before the first show) the docks report themselves hidden.
  if (!isVisible()) return;
  settings_.setValue(kListingShownKey, listingDock_->isVisible());
  settings_.setValue(kFindingsShownKey, findingsDock_->isVisible());
  settings_.setValue(kToolBarShownKey, toolBar_->isVisible());
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (fitted_) return;
  // Set before fitting, because FitToForm delivers posted events and resizes. Later shows leave
  // the size the user has chosen.
  fitted_ = true;
  FitToForm();
}

// Grows the window by what its panels take, so that the form keeps its designed size.
void MainWindow::FitToForm() {
  resizeDocks({listingDock_}, {kListingWidth}, Qt::Horizontal);
  resizeDocks({findingsDock_}, {kFindingsHeight}, Qt::Vertical);
  // Each try adds what the form lacks: at 895 by 555 the window grows by 0 and 30. The tries are
  // limited because the screen or the window system may refuse the size, and the loop would then
  // never end.
  for (int tries = 0; tries < 4 && form_->size() != kFormSize; ++tries) {
    resize(size() + (kFormSize - form_->size()));
    // The pending layout requests are delivered and the layout is applied at once. Otherwise the
    // loop would test the form's old size and add the same difference again.
    QApplication::sendPostedEvents();
    layout()->activate();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Stored here, while the window is still visible: RememberView does nothing once it is hidden.
  RememberView();
  if (!form_->Running()) {
    event->accept();
    return;
  }
  // The run is inside a handler further up the stack: stop it, close when it has returned.
  form_->machine().StopRequested = true;
  // RunEnded calls close() again when it finds this flag, and closeEvent then accepts because no
  // run is left.
  closeAfterRun_ = true;
  event->ignore();
}

void MainWindow::RunStarted() {
  runClock_.start();
  // Takes the highlight off, so that the overlay draws nothing over the new picture until a line
  // is selected again.
  Highlight(-1);
  status_->Running(0, editorLineCount_);
  UpdateActions();
}

void MainWindow::Refreshed(int programLine) {
  const int line = EditorLineOf(programLine);
  // A program line without an editor line gives 0, and the listing then keeps its last mark
  // instead of losing it between two refreshes.
  if (line > 0) listing_->SetCurrent(line);
  status_->Running(line, editorLineCount_);
  ShowTool();
}

void MainWindow::Paused(int programLine) {
  const int line = EditorLineOf(programLine);
  listing_->SetCurrent(line);
  status_->Paused(line);
  ShowTool();
}

// A stopped run leaves the listing's mark where it was and names the last line in the status bar;
// a finished one clears the mark with 0.
void MainWindow::RunEnded() {
  const Machine& m = form_->machine();
  if (m.StopRequested) {
    status_->Stopped(EditorLineOf(form_->RunHost().LastLine()));
  } else {
    status_->Finished(editorLineCount_, m.StepCount, runClock_.elapsed());
    listing_->SetCurrent(0);
  }
  ShowTool();
  // The handlers run after the run has unwound (the findings of the run with them, once the
  // picture is there): closing or reloading inside it would pull the program from under it.
  QTimer::singleShot(0, this, [this] {
    Check();
    UpdateActions();
    // Closing goes before a reload that is also waiting, since a file loaded into a closing window
    // would serve nothing.
    if (closeAfterRun_) {
      close();
    } else if (reloadAfterRun_) {
      // Cleared before the call, so that a request made again inside it is kept.
      reloadAfterRun_ = false;
      ChangedOnDisk();
    }
  });
}

void MainWindow::Problem(const QString& text) {
  status_->Message(text);
  findings_->AddMessage(Severity::Error, text);
}

void MainWindow::ShowTool() {
  // During a run the numbers are in the unit in force; before it in the loaded program's.
  if (form_->Running()) status_->SetUnit(form_->machine().UnitFactor);
  const FormHost::Tool tool = form_->RunHost().ShownTool();
  status_->Tool(tool.x, tool.y, tool.z);
}

int MainWindow::EditorLineOf(int programLine) const {
  if (programLine < 0 || static_cast<size_t>(programLine) >= editorLineOf_.size()) return 0;
  return editorLineOf_[static_cast<size_t>(programLine)];
}

int MainWindow::ProgramLineOf(int editorLine) const {
  const auto at = std::lower_bound(editorLineOf_.begin(), editorLineOf_.end(), editorLine);
  return at != editorLineOf_.end() && *at == editorLine
             ? static_cast<int>(at - editorLineOf_.begin())
             : -1;
}

void MainWindow::SelectLine(int editorLine) {
  listing_->Select(editorLine);
  // An editor line where no program line starts gives -1, which takes the old highlight off.
  Highlight(ProgramLineOf(editorLine));
}

// Does not go through SelectLine: where two program lines share an editor line, that would
// highlight the first of them and not the one clicked.
void MainWindow::PictureClicked(QPoint pixel) {
  const PaintBox& drawing = form_->Controls().Drawing();
  // Canvas rows are counted from the picture's top, which sits at the drawing's bottom edge.
  const int row = pixel.y() - (drawing.height() - form_->canvas().Height());
  // NearestLine also reports how far the path is from the click, and WithinReach judges that
  // distance with the zoom scale.
  double distance = 0;
  int32_t programLine = views_->NearestLine(pixel.x(), row, &distance);
  if (!WithinReach(form_->RunHost().Record(), programLine, distance, drawing.Zoom().scale))
    programLine = -1;
  // A click far from every path selects nothing (0 clears the listing's selection).
  listing_->Select(programLine < 0 ? 0 : EditorLineOf(programLine));
  Highlight(programLine);
}

// Asks for a repaint only; PaintHighlight draws the line when the drawing next paints itself. A -1
// takes the highlight away by the same route.
void MainWindow::Highlight(int programLine) {
  highlighted_ = programLine;
  form_->Controls().Drawing().update();
}

// The highlighted line's path over the picture: a translucent band a little wider than the
// pen that drew it, so that the cut under it stays visible.
void MainWindow::PaintHighlight(QPainter& painter) {
  if (highlighted_ < 0) return;
  // The same offset as in PictureClicked, applied the other way: with a drawing 500 high and a
  // canvas 400 high, canvas row 20 is painted at 120.
  const int top = form_->Controls().Drawing().height() - form_->canvas().Height();
  painter.save();
  painter.translate(0, top);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const PathStroke& stroke : form_->RunHost().Record().PathOf(highlighted_)) {
    QPolygonF polyline;
    polyline.reserve(static_cast<qsizetype>(stroke.points.size()));
    // Placed by the view switch, so that the band lies on the path in the view that is shown, plan
    // or side.
    for (const PathPoint& point : stroke.points) polyline.append(views_->Place(point));
    // The width is at least 7: a stroke of 1 counts as 3 and gets 4 more, and one of 10 gives 14.
    // Each stroke has its own pen, since the widths within one line's path may differ.
    painter.setPen(QPen(QColor(0, 150, 255, 150), std::max(stroke.width, 3) + 4, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(polyline);
  }
  // Gives back the painter's offset, pen and hint, so that what is painted after the overlay is
  // not shifted.
  painter.restore();
}

// Nothing here watches the run, the import or the loaded file, so code that changes one of them
// must call this. Opening, reloading and saving wait until both run and import are over; the log
// needs only a loaded file and can be read during a run.
void MainWindow::UpdateActions() {
  const bool idle = !form_->Running() && !import_->Running();
  const bool loaded = !form_->machine().FileName.empty();
  openAction_->setEnabled(idle);
  reloadAction_->setEnabled(idle && loaded);
  recentMenu_->setEnabled(idle && !recentMenu_->isEmpty());
  saveAction_->setEnabled(idle);
  logAction_->setEnabled(loaded);
}

}  // namespace rodida
