// A Qt image's pixels as the raster keeps them, to hand pictures made in a test to the PNG code.
#pragma once

#include <QImage>
#include <cstdint>

#include "raster/picture_view.h"

namespace rodida::testing {

// `image` must be of QImage::Format_RGB32 (its rows then have no gap) and outlive the view.
inline PictureView ViewOf(const QImage& image) {
  return PictureView{image.width(), image.height(),
                     reinterpret_cast<const uint32_t*>(image.constBits())};
}

}  // namespace rodida::testing
