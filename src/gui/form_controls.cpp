/*
 * Builds the main window's controls at fixed pixel positions and lays them out again for other
 * window sizes. The constructor sets the font and creates the drawing, the panel and the open
 * dialog, then links the tab order and the shortcuts, which need the buttons to exist. The
 * drawing's frame, the drawing and the panel get their geometry only in Place, which has to be
 * called with the form's size. The controls are children of the form or of its panel and frame, so
 * Qt deletes them with it.
 */
#include "gui/form_controls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <initializer_list>

#include "gui/paint_box.h"
#include "gui/up_down.h"

namespace rodida {

namespace {

// The designed layout: the client area, the group box with the drawing, the panel.
constexpr QSize kClientSize(895, 585);
constexpr QRect kGroupBox(8, 8, 884, 513);
constexpr QPoint kPaintBoxInGroup(2, 15);
constexpr int kPanelHeight = 57;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(place);
  label->adjustSize();
  return label;
}

// The captions under the controls share one row. Each starts at its designed place unless the
// caption before it, in the platform's font, would run into it: then it starts just after that
// one. With narrow fonts nothing moves.
constexpr int kCaptionGap = 4;

// Expects the captions from left to right, since each is checked only against the one before.
// QRect's right() is the last pixel inside, hence the 1. A caption at 136 that is 160 wide ends at
// 295, so the next may start at 300 and one designed for 288 moves there; if it were 60 wide, the
// next would stay.
void KeepCaptionsApart(std::initializer_list<QLabel*> leftToRight) {
  int freeFrom = 0;
  for (QLabel* caption : leftToRight) {
    caption->adjustSize();
    if (caption->x() < freeFrom) caption->move(freeFrom, caption->y());
    freeFrom = caption->geometry().right() + 1 + kCaptionGap;
  }
}

}  // namespace

FormControls::FormControls(QWidget& form, RasterCanvas& canvas) {
  form.setObjectName("Form1");
  QFont font = form.font();
  font.setPixelSize(11);  // the designed font: 8 pt, 11 pixels high
  // Must come before the controls are created: they inherit this font, and the labels measure
  // their text with it as they are made.
  form.setFont(font);
  form.resize(kClientSize);
  CreateDrawing(form, canvas);
  CreatePanel(form);
  CreateOpenDialog(form);
  SetTabOrder();
  CreateShortcuts(form);
}

void FormControls::CreateDrawing(QWidget& form, RasterCanvas& canvas) {
  drawingFrame_ = new QGroupBox(&form);
  drawingFrame_->setObjectName("Temperaturferlauf");
  // The selector names the frame's object name, so that the white background stays off the widgets
  // inside it. Changing the name means changing it here too.
  drawingFrame_->setStyleSheet("QGroupBox#Temperaturferlauf { background: white; }");
  drawing_ = new PaintBox(canvas, drawingFrame_);
  drawing_->setObjectName("PaintBox1");
}

void FormControls::CreatePanel(QWidget& form) {
  panel_ = new QWidget(&form);
  panel_->setObjectName("Panel1");
  arcStatus_ = MakeLabel(panel_, "Label3", "", {16, 24});
  arcStatus_->setMinimumWidth(100);
  runModeButton_ = MakeButton(panel_, "Button2", "STEP", {128, 10, 75, 30});
  QLabel* runModeCaption = MakeLabel(panel_, "Label1", "LaufModus", {136, 42});
  stopButton_ = MakeButton(panel_, "Button1", "STOP", {208, 10, 75, 30});
  compensationChoice_ = new QComboBox(panel_);
  compensationChoice_->setObjectName("ComboBox1");
  compensationChoice_->addItems({"Links", "keine", "Rechts"});
  compensationChoice_->setGeometry(288, 8, 73, 21);
  QLabel* compensationCaption = MakeLabel(panel_, "Label2", "RadiusKorrektur", {288, 42});
  cutterRadiusField_ = new QLineEdit("50", panel_);
  cutterRadiusField_->setObjectName("Edit3");
  cutterRadiusField_->setGeometry(368, 8, 41, 28);
  cutterRadiusUpDown_ = new UpDown(cutterRadiusField_, panel_);
  cutterRadiusUpDown_->setObjectName("UpDown1");
  // Starts at 368 + 41 = 409, flush with the right edge of the field it belongs to.
  cutterRadiusUpDown_->setGeometry(409, 8, 25, 28);
  QLabel* radiusCaption = MakeLabel(panel_, "Label4", QString::fromUtf8("FräserRadius"), {368, 42});
  KeepCaptionsApart({runModeCaption, compensationCaption, radiusCaption});
  drawButton_ = MakeButton(panel_, "LineButton", "DRAW", {448, 10, 75, 30});
  fileButton_ = MakeButton(panel_, "FileButton", "File", {528, 10, 75, 30});
  positionReadout_ = MakeLabel(panel_, "Label8", "   0:0", {624, 16});
  QFont readoutFont = positionReadout_->font();
  readoutFont.setPixelSize(16);
  positionReadout_->setFont(readoutFont);
  // Leaves room for longer positions: 624 + 260 = 884, still within the designed width of 895.
  positionReadout_->setMinimumWidth(260);
  positionReadout_->adjustSize();  // to the larger font
}

void FormControls::CreateOpenDialog(QWidget& form) {
  openDialog_ = new QFileDialog(&form, QString(), QDir::currentPath());
  openDialog_->setObjectName("OpenDialog1");
  // Both spellings are listed because file names can be case-sensitive.
  openDialog_->setNameFilters({"CNC Daten (*.CNC *.cnc)", "alle Dateien (*)"});
  openDialog_->setDefaultSuffix("cnc");
  openDialog_->setFileMode(QFileDialog::ExistingFile);
}

void FormControls::SetTabOrder() {
  // Each call puts the second widget right after the first, so the calls form a chain and their
  // order matters. It runs from DRAW through the radius, the compensation and the file to STOP and
  // STEP, not from left to right.
  QWidget::setTabOrder(drawButton_, cutterRadiusField_);
  QWidget::setTabOrder(cutterRadiusField_, cutterRadiusUpDown_);
  QWidget::setTabOrder(cutterRadiusUpDown_, compensationChoice_);
  QWidget::setTabOrder(compensationChoice_, fileButton_);
  QWidget::setTabOrder(fileButton_, stopButton_);
  QWidget::setTabOrder(stopButton_, runModeButton_);
}

void FormControls::CreateShortcuts(QWidget& form) {
  auto add = [&form](QKeySequence key, QPushButton* button, const QString& what) {
    auto* shortcut = new QShortcut(key, &form);
    shortcut->setWhatsThis(what);  // for the Help menu's list of shortcuts
    // The key clicks the button itself, so whatever is connected to the button runs the same way
    // for both. With the button as context, the connection ends when the button is deleted.
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
      if (button->isEnabled()) button->click();
    });
    button->setToolTip(QString("%1 (%2)").arg(what, key.toString(QKeySequence::NativeText)));
  };
  add(QKeySequence(Qt::Key_F5), drawButton_,
      QCoreApplication::translate("FormControls", "Draw the loaded program"));
  add(QKeySequence(Qt::Key_Escape), stopButton_,
      QCoreApplication::translate("FormControls", "Stop the run"));
  // Only the tooltip is set for this button; the Space key it mentions gets no shortcut here.
  fileButton_->setToolTip(QCoreApplication::translate(
      "FormControls", "Open a part program; during a run: the next move (Space)"));
  runModeButton_->setToolTip(QCoreApplication::translate(
      "FormControls", "Switch between stopping after every move and running through"));
}

void FormControls::Place(QSize size) {
  // The frame takes up all the growth and the panel keeps its height at the bottom edge. For 1000
  // x 700 the growth is 105 x 115: the frame becomes 989 x 628, the drawing in it 985 x 611, and
  // the panel starts at 643. A smaller window gives negative growth and shrinks the frame the same
  // way.
  const QSize grow = size - kClientSize;
  drawingFrame_->setGeometry(kGroupBox.adjusted(0, 0, grow.width(), grow.height()));
  drawing_->setGeometry(kPaintBoxInGroup.x(), kPaintBoxInGroup.y(),
                        drawingFrame_->width() - 2 * kPaintBoxInGroup.x(),
                        drawingFrame_->height() - kPaintBoxInGroup.y() - 2);
  panel_->setGeometry(0, size.height() - kPanelHeight, size.width(), kPanelHeight);
}

}  // namespace rodida
