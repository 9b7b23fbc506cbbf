// A host without a window: fixed settings, what a run shows kept as text, RUN mode (no waits).
#pragma once

#include <string>
#include <utility>

#include "core/host.h"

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

}  // namespace rodida
