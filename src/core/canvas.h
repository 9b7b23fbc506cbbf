// The drawing surface the simulator paints on: one pen, a current position, a brush fill.
//
// Colours are colour values of the form 0x00BBGGRR (red in the low byte), so that the pen
// colour the simulator reads back compares with the values it set (255 is pure red).
#pragma once

#include <cstdint>

namespace rodida {

using Color = uint32_t;

constexpr Color kBlack = 0x000000;
constexpr Color kRed = 0x0000FF;
constexpr Color kBlue = 0xFF0000;
// The system's window colour; canvases show it as white.
constexpr Color kWindowColor = 0x80000005;

// The pen and the size live here, so that reading and setting them (which the simulator does
// at every step) costs no virtual call; a canvas that batches its strokes hears of a pen change
// before it happens.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // Pixel coordinates from the top-left corner; points far off the surface are allowed.
  virtual void MoveTo(int64_t x, int64_t y) = 0;
  // A line with the pen from the current position to (x, y), which becomes the current position.
  virtual void LineTo(int64_t x, int64_t y) = 0;
  // Fills [left, right) x [top, bottom) with the background brush (white).
  virtual void FillRect(int left, int top, int right, int bottom) = 0;

  // Whether a LineTo to the current position, right after a LineTo that ended there with the
  // same pen, leaves the picture as it is; step drawing then leaves such repeats out. A canvas
  // that says so keeps only its own size: lines that stay beyond its right or top edge by more
  // than half the pen paint nothing, and step drawing leaves out the steps between them too.
  virtual bool RepeatedLineToIsNoOp() const { return false; }

  Color PenColor() const { return penColor_; }
  void SetPenColor(Color color) {
    if (color == penColor_) return;
    PenChanging();
    penColor_ = color;
  }
  // Pen width in pixels as set: 0 is the thinnest line; negative widths draw as the thinnest.
  int64_t PenWidth() const { return penWidth_; }
  void SetPenWidth(int64_t width) {
    if (width == penWidth_) return;
    PenChanging();
    penWidth_ = width;
  }

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The relief seam: a canvas that keeps a depth map of the cut says so in a plain field, and
  // step drawing then tells it, before each LineTo, the Z the line cuts to (the lower of the
  // pen's Z before and after the step). A canvas without a relief costs one test a step.
  bool KeepsRelief() const { return keepsRelief_; }
  virtual void SetStrokeZ(int32_t /*z*/) {}

 protected:
  Canvas(int width, int height) : width_(width), height_(height) {}
  // Called before the pen's colour or width changes.
  virtual void PenChanging() {}
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void SetKeepsRelief(bool keeps) { keepsRelief_ = keeps; }

 private:
  int width_;
  int height_;
  Color penColor_ = kBlack;
  int64_t penWidth_ = 1;
  bool keepsRelief_ = false;
};

}  // namespace rodida
