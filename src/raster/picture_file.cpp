#include "raster/picture_file.h"

#include <QBuffer>
#include <array>
#include <cstdint>
#include <cstring>

namespace rodida {

namespace {

// Qt takes a PNG quality q as zlib level (100 - q) * 9 / 91: 80 is level 1, the quickest that
// compresses. A drawing's rows repeat and its colours are few, so the file stays a few
// kilobytes; the default level takes more than twice as long for a file two kilobytes smaller.
constexpr int kPngQuality = 80;

// The palette being built: colour to index, in a small open-addressed table.
class Palette {
 public:
  // The index of `rgb`, added where it is new; -1 when the palette is full.
  int IndexOf(QRgb rgb) {
    uint32_t slot = (rgb * 0x9E3779B1u) >> (32 - kSlotBits);
    for (;; slot = (slot + 1) & (kSlots - 1)) {
      Slot& s = slots_[slot];
      if (s.index >= 0 && s.rgb == rgb) return s.index;
      if (s.index >= 0) continue;
      if (colors_.size() == 256) return -1;
      s = Slot{rgb, static_cast<int>(colors_.size())};
      colors_.push_back(rgb);
      return s.index;
    }
  }
  const QList<QRgb>& Colors() const { return colors_; }

 private:
  static constexpr int kSlotBits = 10;  // four times the largest palette: short probes
  static constexpr uint32_t kSlots = 1u << kSlotBits;
  struct Slot {
    QRgb rgb = 0;
    int index = -1;
  };
  std::array<Slot, kSlots> slots_{};
  QList<QRgb> colors_;
};

// The drawing as a palette image of its own colours, each pixel its exact colour; an image
// of another format or of more than 256 colours goes through Qt's conversion. Qt's conversion
// gives the same pixels, but looks every pixel up on its own: a drawing's pixels mostly repeat
// the one before.
QImage PaletteImage(const QImage& image) {
  const auto qtConversion = [&image] {
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  };
  if (image.format() != QImage::Format_RGB32) return qtConversion();
  QImage indexed(image.size(), QImage::Format_Indexed8);
  if (indexed.isNull()) return qtConversion();
  Palette palette;
  QRgb last = 0;
  int lastIndex = -1;
  const int width = image.width();
  for (int y = 0, height = image.height(); y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    // A row of a drawing is a few runs of one colour: each run is looked up once.
    for (int x = 0; x < width;) {
      const QRgb rgb = in[x];
      int end = x + 1;
      while (end < width && in[end] == rgb) ++end;
      if (rgb != last || lastIndex < 0) {
        last = rgb;
        lastIndex = palette.IndexOf(rgb);
        if (lastIndex < 0) return qtConversion();
      }
      std::memset(out + x, lastIndex, static_cast<size_t>(end - x));
      x = end;
    }
  }
  indexed.setColorTable(palette.Colors());
  indexed.setDotsPerMeterX(image.dotsPerMeterX());
  indexed.setDotsPerMeterY(image.dotsPerMeterY());
  indexed.setOffset(image.offset());
  for (const QString& key : image.textKeys()) indexed.setText(key, image.text(key));
  return indexed;
}

}  // namespace

QByteArray PngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  PaletteImage(image).save(&buffer, "PNG", kPngQuality);
  return bytes;
}

std::string SavePicture(const QImage& image, const std::string& path,
                        const std::vector<KeptFile>& keep) {
  const QByteArray png = PngOf(image);
  if (png.isEmpty()) return "the picture " + path + " could not be encoded";
  const std::string problem =
      ReplaceFileContent(path, std::string_view(png.constData(), png.size()), keep);
  return problem.empty() ? problem : "the picture " + path + " " + problem;
}

}  // namespace rodida
