// The designed form, Form1: its name, font and client size, and its controls with their
// designed object names, texts, places and tab order: the drawing in its group box above, the
// control panel below. It builds them and hands them out by what they mean; what the controls
// do is the form's (view_main.h) and the run's host's (form_host.h).
#pragma once

#include <QSize>

class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rodida {

class PaintBox;
class RasterCanvas;

class FormControls {
 public:
  // Builds them on `form`; the drawing shows `canvas`.
  FormControls(QWidget& form, RasterCanvas& canvas);
  FormControls(const FormControls&) = delete;
  FormControls& operator=(const FormControls&) = delete;

  // Lays out the group box with the drawing and the panel for a form of `size`: the drawing
  // takes what the form has beyond its designed size, the panel keeps its height at the bottom.
  void Place(QSize size);

  PaintBox& Drawing() { return *drawing_; }
  // "A-" and "E-" for the arcs whose walk missed their start or end.
  QLabel& ArcStatus() { return *arcStatus_; }
  // The coordinates under the pointer, and the tool position during a run.
  QLabel& PositionReadout() { return *positionReadout_; }
  // STEP / RUN.
  QPushButton& RunModeButton() { return *runModeButton_; }
  QPushButton& StopButton() { return *stopButton_; }
  // RadiusKorrektur: "Links", "keine", "Rechts", in the order of CompensationSide.
  QComboBox& CompensationChoice() { return *compensationChoice_; }
  // FräserRadius: tenths of a program unit, as typed.
  QLineEdit& CutterRadiusField() { return *cutterRadiusField_; }
  QPushButton& DrawButton() { return *drawButton_; }
  // File; NextPos during a run.
  QPushButton& FileButton() { return *fileButton_; }
  QFileDialog& OpenDialog() { return *openDialog_; }

 private:
  void CreateDrawing(QWidget& form, RasterCanvas& canvas);
  void CreatePanel(QWidget& form);
  void CreateOpenDialog(QWidget& form);
  void SetTabOrder();
  void CreateShortcuts(QWidget& form);

  QGroupBox* drawingFrame_;
  PaintBox* drawing_;
  QWidget* panel_;
  QLabel* arcStatus_;
  QLabel* positionReadout_;
  QPushButton* runModeButton_;
  QPushButton* stopButton_;
  QComboBox* compensationChoice_;
  QLineEdit* cutterRadiusField_;
  QWidget* cutterRadiusUpDown_;
  QPushButton* drawButton_;
  QPushButton* fileButton_;
  QFileDialog* openDialog_;
};

}  // namespace rodida
