// Canvases that keep what is drawn in memory: one that records every operation (for tests) and
// one that only keeps the pen state (for measuring the simulator without drawing).
#pragma once

#include <cstdint>
#include <vector>

#include "core/canvas.h"

namespace rodida {

class PenStateCanvas : public Canvas {
 public:
  PenStateCanvas(int width, int height) : Canvas(width, height) {}
  void MoveTo(int64_t x, int64_t y) override {
    x_ = x;
    y_ = y;
  }
  void LineTo(int64_t x, int64_t y) override {
    x_ = x;
    y_ = y;
  }
  void FillRect(int, int, int, int) override {}
  bool RepeatedLineToIsNoOp() const override { return true; }
  int64_t X() const { return x_; }
  int64_t Y() const { return y_; }

 private:
  int64_t x_ = 0;
  int64_t y_ = 0;
};

class RecordingCanvas : public PenStateCanvas {
 public:
  enum class Op { kMoveTo, kLineTo, kFillRect };
  struct Record {
    Op op;
    int64_t x;
    int64_t y;
    Color color;
    int64_t width;
    int32_t z;  // the Z the line cuts to, as step drawing told it; 0 without a relief
  };

  using PenStateCanvas::PenStateCanvas;
  // From now on step drawing tells the canvas the Z of every line, which is recorded.
  void KeepRelief() { SetKeepsRelief(true); }
  void SetStrokeZ(int32_t z) override { strokeZ_ = z; }
  void MoveTo(int64_t x, int64_t y) override {
    PenStateCanvas::MoveTo(x, y);
    records.push_back({Op::kMoveTo, x, y, PenColor(), PenWidth(), 0});
  }
  void LineTo(int64_t x, int64_t y) override {
    PenStateCanvas::LineTo(x, y);
    records.push_back({Op::kLineTo, x, y, PenColor(), PenWidth(), strokeZ_});
  }
  // Every call is recorded, repeats too.
  bool RepeatedLineToIsNoOp() const override { return false; }
  void FillRect(int left, int top, int right, int bottom) override {
    records.push_back({Op::kFillRect, left, top, PenColor(), int64_t{right} * 100000 + bottom, 0});
  }

  std::vector<Record> records;

 private:
  int32_t strokeZ_ = 0;
};

}  // namespace rodida
