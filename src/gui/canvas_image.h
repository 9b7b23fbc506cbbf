// The raster canvas's picture as a QImage for painting and comparing, without a copy: the image
// reads the canvas's own pixels (0xFFRRGGBB, the layout of QImage::Format_RGB32). It shows what
// is drawn later too, and is valid until the canvas is resized; take a new one for each paint.
#pragma once

#include <QImage>

#include "raster/raster_canvas.h"

namespace rodida {

inline QImage CanvasImage(RasterCanvas& canvas) {
  const PictureView picture = canvas.Picture();
  // The const buffer makes the image read-only: writing to it would copy it first.
  return QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.width, picture.height,
                static_cast<qsizetype>(picture.width) * 4, QImage::Format_RGB32);
}

}  // namespace rodida
