// What the tests of the main window share: a temporary folder for programs and settings, the
// window made on those settings, and the few moves a user makes in it. Each test class derives
// from it and keeps its own slots, init() and cleanup().
#pragma once

#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "gui/main_window.h"
#include "gui/paint_box.h"
#include "gui/view_main.h"

namespace rodida {

class WindowFixture : public QObject {
 protected:
  QTemporaryDir dir_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<MainWindow> window_;

  TForm1& Form() { return window_->Form(); }
  PaintBox& Drawing() { return Form().Controls().Drawing(); }

  // The settings file in the temporary folder, as it stands.
  void OpenSettings() {
    settings_ = std::make_unique<QSettings>(dir_.filePath("settings.ini"), QSettings::IniFormat);
  }
  // A window on the settings, shown and exposed.
  void MakeWindow() {
    window_ = std::make_unique<MainWindow>(*settings_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  // A window as at a first start: no settings stored, numbers in the C locale.
  void SetUpWindow() {
    QLocale::setDefault(QLocale::c());
    OpenSettings();
    settings_->clear();
    MakeWindow();
  }
  // The window closed before the settings it writes to.
  void TearDownWindow() {
    window_.reset();
    settings_.reset();
  }

  // Writes `text` as the file `name` in the temporary folder, over what was there.
  QString WriteProgram(const QString& name, const QByteArray& text) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
  }
  void Open(const QString& path) { window_->Open(QFile::encodeName(path).toStdString()); }

  // A control of the window by its object name; a missing one ends the test program.
  template <typename T>
  T* Find(const char* name) {
    T* widget = window_->findChild<T*>(name);
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }
  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

  // DRAW in RUN mode: the run goes to its end without pausing.
  void DrawInRunMode() {
    if (Find<QPushButton>("Button2")->text() == "STEP") Click("Button2");
    Click("LineButton");
    QVERIFY(!Form().Running());
  }
};

}  // namespace rodida
