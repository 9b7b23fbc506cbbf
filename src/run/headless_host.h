// A host without a window: fixed control values, labels kept as text, RUN mode (no waits).
#pragma once

#include <string>

#include "core/host.h"

namespace rodida {

class HeadlessHost : public Host {
 public:
  HeadlessHost(std::string edit3, int comboIndex, char decimalSeparator = '.')
      : edit3_(std::move(edit3)), combo_(comboIndex), separator_(decimalSeparator) {}

  std::string Edit3Text() override { return edit3_; }
  int ComboBox1Index() override { return combo_; }
  void SetLabel8(const std::string& text) override { label8 = text; }
  void SetLabel3(const std::string& text) override { label3 = text; }
  void AppendLabel3(const std::string& text) override { label3 += text; }
  std::string FileButtonCaption() override { return fileButton; }
  void SetFileButtonCaption(const std::string& caption) override { fileButton = caption; }
  void SetLineButtonEnabled(bool enabled) override { lineButtonEnabled = enabled; }
  void ProcessMessages() override {}
  void WaitForMessages() override {}
  char DecimalSeparator() override { return separator_; }

  std::string label8 = "   0:0";
  std::string label3;
  std::string fileButton = "File";
  bool lineButtonEnabled = true;

 private:
  std::string edit3_;
  int combo_;
  char separator_;
};

}  // namespace rodida
