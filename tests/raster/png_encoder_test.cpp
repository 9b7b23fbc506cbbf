// The PNG of a picture, read back by Qt's decoder, holds exactly its pixels: palette pictures
// packed into 1, 2, 4 and 8 bits at every width a row's last byte can end at, long runs, runs
// of every length and repeated rows, pictures of more
// than 256 colours as RGB, one pixel, and data spread over several chunks.
#include "raster/png_encoder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

#include "core/canvas.h"
#include "gui/canvas_image.h"
#include "raster/raster_canvas.h"
#include "support/image_view.h"

namespace rodida {
namespace {

using testing::ViewOf;

// A picture of `colors` colours, each a pixel apart from the next in both directions.
QImage Colours(int width, int height, int colors) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int k = (x * 31 + y * 17) % colors;
      image.setPixel(x, y, qRgb(k % 256, k / 256 * 128, k * 7 % 256));
    }
  }
  return image;
}

// A picture of one colour.
QImage Filled(int width, int height, QRgb rgb) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(rgb);
  return image;
}

// Colours that change at no regular distance: hardly compressible.
QImage Noise(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1103515245u + 12345u;
      image.setPixel(x, y, qRgb(state >> 24, state >> 16 & 0xFF, state >> 8 & 0xFF));
    }
  }
  return image;
}

// Long runs of `colors` colours that start and end at every offset within a byte, each band of
// rows repeated: the runs the encoder packs a byte at a time and the rows it takes again.
QImage Bands(int width, int height, int colors) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const int band = y / 3;
    for (int x = 0; x < width; ++x) {
      const int k = (x + band * 5) / (9 + band % 7) % colors;
      image.setPixel(x, y, qRgb(k * 40 % 256, k * 90 % 256, 255 - k));
    }
  }
  return image;
}

// Runs of two colours of every length from 1 to 40 in turn, each row starting a pixel further
// on: runs that end at every place within the sixteen and the four pixels compared at once.
QImage Lengths(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    int length = 1, left = y, colour = 0;
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, colour == 0 ? qRgb(255, 255, 255) : qRgb(255, 0, 0));
      if (--left > 0) continue;
      colour ^= 1;
      length = length % 40 + 1;
      left = length;
    }
  }
  return image;
}

// White rows above, a colour a pixel below: the encoder keeps the runs it reads from the top
// until they become too many, then reads the picture again.
QImage WhiteAboveFineBelow(int width, int height) {
  QImage image = Colours(width, height, 2);
  for (int y = 0; y < height / 2; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
  }
  return image;
}

// The header's bit depth and colour type.
struct Header {
  int depth = 0;
  int colorType = 0;
};

Header HeaderOf(const std::string& png) {
  if (png.size() < 26 || png.compare(12, 4, "IHDR") != 0) return {};
  return Header{static_cast<uint8_t>(png[24]), static_cast<uint8_t>(png[25])};
}

// Empty when the PNG read back is `image`; else what differs.
std::string ReadBackDifference(const std::string& png, const QImage& image) {
  QImage read;
  if (!read.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                         "PNG")) {
    return "Qt cannot read it";
  }
  if (read.size() != image.size()) return "another size";
  read = read.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (read.pixel(x, y) != image.pixel(x, y)) {
        return "row " + std::to_string(y) + " column " + std::to_string(x);
      }
    }
  }
  return "";
}

TEST(PngOf, HoldsEveryPixelInTheFewestBits) {
  constexpr int kPalette = 3, kRgb = 2;
  const struct Case {
    const char* name;
    QImage image;
    Header header;
  } cases[] = {
      {"one white pixel", Filled(1, 1, qRgb(255, 255, 255)), {1, kPalette}},
      {"one red pixel", Filled(1, 1, qRgb(255, 0, 0)), {1, kPalette}},
      {"a white drawing", Filled(880, 496, qRgb(255, 255, 255)), {1, kPalette}},
      {"2 colours, 1 wide", Colours(1, 9, 2), {1, kPalette}},
      {"2 colours, 7 wide", Colours(7, 5, 2), {1, kPalette}},
      {"2 colours, 9 wide", Colours(9, 5, 2), {1, kPalette}},
      {"3 colours, 3 wide", Colours(3, 4, 3), {2, kPalette}},
      {"4 colours, 5 wide", Colours(5, 4, 4), {2, kPalette}},
      {"5 colours, 3 wide", Colours(3, 6, 5), {4, kPalette}},
      {"16 colours, 17 wide", Colours(17, 6, 16), {4, kPalette}},
      {"17 colours, 19 wide", Colours(19, 6, 17), {8, kPalette}},
      {"long runs of 2 colours", Bands(203, 40, 2), {1, kPalette}},
      {"runs of every length up to 40", Lengths(997, 20), {1, kPalette}},
      {"white above, a colour a pixel below", WhiteAboveFineBelow(61, 40), {2, kPalette}},
      {"long runs of 4 colours", Bands(203, 40, 4), {2, kPalette}},
      {"long runs of 16 colours", Bands(203, 40, 16), {4, kPalette}},
      {"long runs of 200 colours", Bands(203, 40, 200), {8, kPalette}},
      {"256 colours a pixel apart", Colours(37, 29, 256), {8, kPalette}},
      {"257 colours", Colours(37, 29, 257), {8, kRgb}},
      {"more colours than a palette, 1 pixel wide", Colours(1, 300, 300), {8, kRgb}},
      {"noise over several chunks", Noise(1001, 501), {8, kRgb}},
  };
  for (const Case& c : cases) {
    const std::string png = PngOf(ViewOf(c.image));
    const Header header = HeaderOf(png);
    EXPECT_EQ(header.depth, c.header.depth) << c.name;
    EXPECT_EQ(header.colorType, c.header.colorType) << c.name;
    EXPECT_EQ(ReadBackDifference(png, c.image), "") << c.name;
  }
}

// The canvas's own drawing: the pen's colours and the window colour, at an odd width.
TEST(PngOf, HoldsTheCanvasPixels) {
  RasterCanvas canvas(101, 37);
  const struct Pen {
    Color color;
    int64_t width;
  } pens[] = {{kRed, 7}, {kBlue, 1}, {kBlack, 1}, {kWindowColor, 3}, {0x00C0FFEE, 2}};
  int64_t x = 0;
  for (const Pen& pen : pens) {
    canvas.SetPenColor(pen.color);
    canvas.SetPenWidth(pen.width);
    canvas.MoveTo(x, 0);
    canvas.LineTo(x + 40, 36);
    canvas.LineTo(100 - x, 18);
    x += 17;
  }
  const std::string png = PngOf(canvas.Picture());
  EXPECT_EQ(HeaderOf(png).colorType, 3);
  EXPECT_EQ(ReadBackDifference(png, CanvasImage(canvas)), "");
}

TEST(PngOf, NothingToEncodeGivesNoFile) {
  EXPECT_EQ(PngOf(PictureView{}), "");
}

}  // namespace
}  // namespace rodida
