// The picture as PNG bytes. A drawing has a handful of colours (no antialiasing), so it is
// written with a palette of its own colours, packed into as few bits a pixel as they need: a
// fraction of the data to compress, and every pixel exact. A picture of more than 256 colours
// is written as 8-bit RGB, just as exact.
#pragma once

#include <string>

#include "raster/picture_view.h"

namespace rodida {

// The PNG file of `picture`; empty when it cannot be encoded (no memory for it).
std::string PngOf(const PictureView& picture);

}  // namespace rodida
