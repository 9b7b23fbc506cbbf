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

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Pixel coordinates from the top-left corner; points far off the surface are allowed.
  virtual void MoveTo(int64_t x, int64_t y) = 0;
  // A line with the pen from the current position to (x, y), which becomes the current position.
  virtual void LineTo(int64_t x, int64_t y) = 0;
  // Fills [left, right) x [top, bottom) with the background brush (white).
  virtual void FillRect(int left, int top, int right, int bottom) = 0;

  virtual Color PenColor() const = 0;
  virtual void SetPenColor(Color color) = 0;
  // Pen width in pixels as set: 0 is the thinnest line; negative widths draw as the thinnest.
  virtual int64_t PenWidth() const = 0;
  virtual void SetPenWidth(int64_t width) = 0;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

}  // namespace rodida
