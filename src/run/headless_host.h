// A host without a window: fixed settings, what a run shows kept as text, RUN mode (no waits).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/host.h"
#include "core/machine.h"

namespace rodida {

class HeadlessHost : public Host {
 public:
  HeadlessHost(std::string cutterRadiusText, CompensationSide side, char decimalSeparator = '.')
      : radius_(std::move(cutterRadiusText)), side_(side), separator_(decimalSeparator) {}

  std::string CutterRadiusText() override { return radius_; }
  CompensationSide CompensationChoice() override { return side_; }
  char DecimalSeparator() override { return separator_; }
  void ShowPosition(const std::string& text) override { position = text; }
  // Only the last text is kept: the one where the run's last move ends.
  bool ShowsPassingPositions() override { return false; }
  void ClearArcStatus() override { arcStatus.clear(); }
  void AppendArcStatus(const std::string& mark) override { arcStatus += mark; }
  void RunStarted() override { running = true; }
  void RunEnded() override { running = false; }
  void ProcessMessages() override {}
  // The pump does nothing.
  int64_t PumpInterval() override { return 0; }
  void WaitForMessages() override {}

  std::string position = "   0:0";
  std::string arcStatus;
  bool running = false;

 private:
  std::string radius_;
  CompensationSide side_;
  char separator_;
};

// The headless host that tells `onMark` each mark the run appends to the arc status ("A-",
// "E-"), with the machine as it is then: Data[2] is the block being executed.
class ArcStatusHost : public HeadlessHost {
 public:
  using OnMark = std::function<void(const Machine&, const std::string& mark)>;
  ArcStatusHost(const Machine& m, OnMark onMark, std::string cutterRadiusText,
                CompensationSide side, char decimalSeparator = '.')
      : HeadlessHost(std::move(cutterRadiusText), side, decimalSeparator),
        m_(m),
        onMark_(std::move(onMark)) {}
  void AppendArcStatus(const std::string& mark) override {
    HeadlessHost::AppendArcStatus(mark);
    if (onMark_) onMark_(m_, mark);
  }

 private:
  const Machine& m_;
  OnMark onMark_;
};

}  // namespace rodida
