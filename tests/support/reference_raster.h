// The picture that a canvas's recorded calls must give, computed pixel by pixel from the drawing
// rule alone, to check the raster canvas against:
// - a pen of width 1 or less draws a line as the pixels along its major axis (x when |dx| >=
//   |dy|), from end to end, each in the minor coordinate nearest to the line, halves up;
// - a wider pen of width w colours the pixels whose centres lie within w / 2 of the line (round
//   ends), where the line's points are pixel centres for odd w and, for even w, lie half a pixel
//   left of and above the centres;
// - FillRect paints white. Later calls paint over earlier ones.
// And the relief those calls must give: every cell at Z 0 to begin with (and where FillRect
// paints), each red line lowering the cells it covers to the Z it was recorded with, one line at
// a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/recording_canvas.h"

namespace rodida::testing {

class ReferencePicture {
 public:
  ReferencePicture(int width, int height);

  void Replay(const std::vector<RecordingCanvas::Record>& records);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A colour value (0x00BBGGRR); white where nothing or the window colour was drawn.
  Color At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // The relief's cells, row by row from the top.
  const std::vector<int32_t>& Depths() const { return depths_; }

 private:
  void Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Color color, int64_t width);
  void ThinLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Color color);
  void WideLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Color color, int64_t width);
  void Set(int64_t x, int64_t y, Color color);

  int width_;
  int height_;
  std::vector<Color> pixels_;
  std::vector<int32_t> depths_;
  // The Z the line being drawn cuts to; 0 for lines that cut nothing.
  int32_t lineZ_ = 0;
};

// The colour value of an RGB pixel.
inline Color ColorOfRgb(int red, int green, int blue) {
  return static_cast<Color>(red) | static_cast<Color>(green) << 8 | static_cast<Color>(blue) << 16;
}

}  // namespace rodida::testing
