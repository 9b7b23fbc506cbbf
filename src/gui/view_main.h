// Form1, the program's one window: the drawing above, the control panel below. It owns the
// machine state, the picture and the loaded program, and handles what the user does with the
// controls: loading a file, DRAW, STEP/RUN, NextPos, STOP. The controls are built as designed by
// FormControls (form_controls.h); while DRAW runs, FormHost (form_host.h) is the run's host.
//
// For the program view around it (main_window.h) the form tells what it does through signals:
// a program loaded or refused, a run started, paused, refreshed at screen rate, ended, and what
// kept a run from being done.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/machine.h"
#include "gui/form_controls.h"
#include "gui/form_host.h"
#include "log/sim_log.h"
#include "motion/path_extents.h"
#include "raster/raster_canvas.h"
#include "reader/program_loader.h"

namespace rodida {

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // Loads a part program as a choice in the file dialog does. A file that cannot be read is
  // refused (loadFailed) and the program loaded before stays. The path as bytes is the file's
  // name as the system spells it, whatever its encoding.
  void LoadFile(const QString& path);
  void LoadFile(const std::string& path);
  // Loads `program`, which stands for the file at `path` (the file's own lines, or an import of
  // it): the log goes beside that file. `text` is the file's whole text, which the listing shows.
  void Load(const std::string& path, LoadedProgram program, std::string text);
  // The program as last loaded: its lines and their editor lines (what the check reads), and
  // the text of its file.
  const LoadedProgram& Loaded() const { return loaded_; }
  const std::shared_ptr<const std::string>& LoadedText() const { return loadedText_; }
  bool Running() const { return running_; }
  Machine& machine() { return m_; }
  RasterCanvas& canvas() { return canvas_; }
  const SimLog& log() const { return log_; }
  FormControls& Controls() { return controls_; }
  FormHost& RunHost() { return host_; }
  // The extents of the last run's path and cut (empty before a run and after a load).
  const PathExtents& Extents() const { return extents_; }
  // Replaces the file dialog (tests); returns the chosen path or an empty text.
  std::function<QString()> chooseFile;

  // Handlers.
  void FormCreate();
  // File: opens a program; during a run it is NextPos.
  void OpenOrNextPos();
  void Stop();
  void ToggleRunMode();
  void Draw();

 signals:
  void programLoaded();
  void loadFailed(const QString& path, const QString& why);
  void runStarted();
  // The run waits in STEP mode, at the block of `programLine`.
  void paused(int programLine);
  // The picture was brought up to date during a run (at screen rate, never per step).
  void refreshed(int programLine);
  void runEnded();
  // The pointer is over picture pixel (x, y).
  void pointerMoved(int x, int y);
  // What kept a run from being done, in words.
  void problem(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ConnectControls();
  void ConnectHost();
  QString ChooseFile();
  void Paused(int programLine);
  void ShowProblem(const QString& text);
  void ShowLogProblem();

  Machine m_;
  LoadedProgram loaded_;
  // Shared with the listing, which shows it: a large program's text is held once.
  std::shared_ptr<const std::string> loadedText_ = std::make_shared<const std::string>();
  RasterCanvas canvas_;
  SimLog log_;
  FormControls controls_;
  FormHost host_;
  PathExtents extents_;
  bool running_ = false;
  bool closeAfterRun_ = false;
  bool logProblemShown_ = false;
};

}  // namespace rodida
