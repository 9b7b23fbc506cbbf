#include "raster/picture_file.h"

#include <QBuffer>

namespace rodida {

QByteArray PngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
      .save(&buffer, "PNG");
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
