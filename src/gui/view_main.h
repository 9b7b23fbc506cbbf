// Form1, the program's one window: the drawing above, the control panel below. It owns the
// machine state, the picture and the controls, and serves the simulation as its host; the DRAW
// run itself is the core's.
#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "core/host.h"
#include "core/machine.h"
#include "gui/paint_box.h"
#include "gui/raster_canvas.h"
#include "gui/up_down.h"
#include "log/sim_log.h"

namespace rodida {

class TForm1 : public QWidget, public Host {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // Loads a part program as a choice in the file dialog does.
  void LoadFile(const QString& path);
  bool Running() const { return running_; }
  Machine& machine() { return m_; }
  RasterCanvas& canvas() { return canvas_; }
  const SimLog& log() const { return log_; }
  // Replaces the file dialog (tests); returns the chosen path or an empty text.
  std::function<QString()> chooseFile;

  // Handlers.
  void FormCreate();
  void FileButtonClick();
  void Button1Click();
  void Button2Click();
  void PaintBox1MouseMove(int x, int y);
  void LineButtonClick();

  // Host.
  std::string Edit3Text() override;
  int ComboBox1Index() override;
  void SetLabel8(const std::string& text) override;
  void SetLabel3(const std::string& text) override;
  void AppendLabel3(const std::string& text) override;
  std::string FileButtonCaption() override;
  void SetFileButtonCaption(const std::string& caption) override;
  void SetLineButtonEnabled(bool enabled) override;
  void ProcessMessages() override;
  void WaitForMessages() override;
  char DecimalSeparator() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateControls();
  void CreateShortcuts();
  QString ChooseFile();
  void ShowPicture();
  void ShowProblem(const QString& text);
  void ShowLogProblem();

  Machine m_;
  RasterCanvas canvas_;
  SimLog log_;
  bool running_ = false;
  bool closeAfterRun_ = false;
  bool logProblemShown_ = false;
  QElapsedTimer pumpClock_;
  QElapsedTimer pictureClock_;
  int pumpSkips_ = 0;
  uint64_t shownChanges_ = 0;

  QGroupBox* Temperaturferlauf;
  PaintBox* PaintBox1;
  QWidget* Panel1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label8;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* LineButton;
  QPushButton* FileButton;
  QComboBox* ComboBox1;
  QLineEdit* Edit3;
  UpDown* UpDown1;
  QFileDialog* OpenDialog1;
};

}  // namespace rodida
