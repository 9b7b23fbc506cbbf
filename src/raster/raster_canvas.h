// A canvas that paints into its own pixel buffer, the picture the window shows and the headless
// runner saves as PNG. It writes the pixels itself, by one rule, so that the picture is exactly the
// picture of the lines it is given:
//
// - Points are pixels: (x, y) is column x, row y.
// - A thin pen (width 1 or less) draws each line as a standard one-pixel line with both ends:
//   along its major axis (x when |dx| >= |dy|) every pixel from one end to the other, and on the
//   minor axis the exact position rounded with halves towards the larger coordinate. A unit step
//   thus colours just its two pixels, and a line of length 0 its one pixel.
// - A pen of width w >= 2 colours every pixel whose centre lies within w / 2 of the line, both
//   ends and every join round (distance <= w / 2, ties included). For odd w a line's points are
//   pixel centres; for even w they are pixel corners: the centres lie half a pixel right of and
//   below the points. So a band along one row or column is exactly w pixels wide, for odd w
//   centred on the line, for even w with w / 2 pixels on each side of the line drawn through the
//   top-left corners of its pixels.
// - Wide pens are computed exactly in integers while coordinates and width stay within 2^28
//   pixels, thin lines while coordinates stay within 2^60. Beyond that a wide line is first cut
//   to the picture grown by half the pen and two pixels (which loses nothing of the picture; no
//   pen is ever narrowed) and then, like a thin line that far out, computed in extended
//   precision.
//
// Speed: a run hands over millions of unit steps, most of them to the pixel where the last one
// ended. Steps that stay in their pixel are dropped, steps that go on in the same direction are
// merged into one line (the same pixels), and a wide pen's lines collect, row by row, the span
// of pixels they cover while the path goes on in one vertical direction: the pixels such a path
// covers in one row are always one span, so each row is filled once. Pending spans are painted
// when the pen changes, the path jumps or turns back vertically, and when the picture is read.
//
// The relief (raster/relief.h), when kept, is fed by the same batches: a batch holds lines that
// cut to one Z, so that painting a batch's pixels lowers the same cells to that Z. A line that
// cuts to another Z first paints what is pending. The cutting lines are those drawn in red.
#pragma once

#include <cstdint>
#include <vector>

#include "core/canvas.h"
#include "raster/large_pages.h"
#include "raster/picture_view.h"
#include "raster/relief.h"

namespace rodida {

class RasterCanvas : public Canvas {
 public:
  RasterCanvas(int width, int height);

  void MoveTo(int64_t x, int64_t y) override;
  void LineTo(int64_t x, int64_t y) override;
  void FillRect(int left, int top, int right, int bottom) override;
  // The pixel at the current position is painted (or pending) with the pen.
  bool RepeatedLineToIsNoOp() const override { return thinEndPainted_ || pending_; }
  // The next lines, if drawn in red, cut to z (the lines of another pen cut nothing).
  void SetStrokeZ(int32_t z) override;

  // Paints what is pending; the picture is then complete.
  void Flush();
  // The complete picture (what is pending is painted first); valid until the next Resize.
  PictureView Picture();
  // A new size, keeping the picture anchored at the bottom-left corner.
  void Resize(int width, int height);
  // Whether the canvas keeps a relief of the cut from now on: a new one starts at Z 0
  // everywhere, one kept already stays. FillRect clears it where it clears the picture (a DRAW
  // starts so), Resize resizes it as the picture. The picture is the same with it or without.
  void KeepRelief(bool keep);
  // The complete relief (what is pending is painted first); its depth is nullptr when none is
  // kept. Valid until the next Resize or KeepRelief.
  DepthView Relief();
  // Counts the drawing operations, so that a viewer repaints only when something was drawn.
  uint64_t Changes() const { return changes_; }

  // The pixel value of a pen colour: 0xFFRRGGBB, white for the window colour.
  static uint32_t PixelOf(Color color);

 protected:
  void PenChanging() override {
    Flush();
    thinEndPainted_ = false;
    batchZ_ = 0;  // until the next lines' Z is told
  }

 private:
  // Column offsets from a line's start of the pixels a short wide line covers, per row offset.
  struct RowShape {
    int64_t width = -1;
    int64_t top = 0;  // the row offset of the first entry
    std::vector<int64_t> left, right;
  };

  bool Continues(int64_t x, int64_t y) const;
  void ThinLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
  // The thin line, whose pixels lower the relief to the batch's Z when `kCuts`.
  template <bool kCuts>
  void ThinLineOf(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
  void Plot(int64_t x, int64_t y);
  void Cut(int64_t x, int64_t y);
  void WideLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
  void TouchRows(int64_t first, int64_t last);
  void AddSpan(int64_t row, int64_t left, int64_t right);
  void AddShape(const RowShape& shape, int64_t x, int64_t y, int64_t toX);
  void FlushSpans();
  const RowShape& Shape(int kind);
  uint32_t PenRgb();

  // Width() times Height() pixels, row by row from the top.
  std::vector<uint32_t, LargePageAllocator<uint32_t>> pixels_;
  ReliefPlane relief_;
  // The Z the lines batched now cut to; 0 for lines that cut nothing (and without a relief).
  int32_t batchZ_ = 0;
  int64_t curX_ = 0;
  int64_t curY_ = 0;
  uint64_t changes_ = 0;
  // Nothing has been drawn since the canvas was made or last cleared whole: every pixel is
  // white and every relief cell at Z 0.
  bool blank_ = true;

  // The thin pen has painted the current position's pixel since the last move or pen change.
  bool thinEndPainted_ = false;

  // The wide line not yet handed to the spans: from (startX_, startY_) to the current position.
  bool pending_ = false;
  int64_t startX_ = 0;
  int64_t startY_ = 0;

  // Spans per row of the path drawn since the last flush, which goes one way vertically.
  std::vector<int64_t> spanLeft_, spanRight_;
  int64_t spanTop_ = 0, spanBottom_ = -1;
  int spanDirection_ = 0;

  RowShape shapes_[3][2];  // a dot, a step down-right, a step down-left; two widths each
  int nextSlot_[3] = {0, 0, 0};
  Color rgbOf_ = 0;
  uint32_t rgb_ = 0;
  bool rgbValid_ = false;
};

}  // namespace rodida
