// Saving the drawing as a PNG picture.
//
// The picture is encoded in memory and then written as a new file that takes the picture's
// name once it is complete (a failed save leaves an older picture whole), through the guard the
// log passes too: never through a symbolic link, never over the part program or the log.
#pragma once

#include <string>
#include <vector>

#include "core/output_file.h"
#include "raster/picture_view.h"

namespace rodida {

// Saves `picture` as PNG (raster/png_encoder.h) at `path` unless it would be one of `keep`;
// returns an empty text, or a sentence saying why the picture was not written ("the picture X is
// the part program").
std::string SavePicture(const PictureView& picture, const std::string& path,
                        const std::vector<KeptFile>& keep);

}  // namespace rodida
